#pragma once
// A report template: an HTML page written by hand in which named sections mark the parts a report
// copies, once or once per item. Section N starts at the first line holding "<N>" and ends at the
// first line from the top holding "</N>"; both marker lines belong to it, whatever else they hold.
// Markers are plain text, matched with their case.
#include <string>
#include <string_view>
#include <vector>

// The lines of a text, split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::u16string> SplitTextLines(std::u16string_view text);

class HtmlTemplate {
public:
    HtmlTemplate() = default;
    // The template's bytes: UTF-8 (a byte-order mark is dropped), or Windows-1252 when they are not
    // well-formed UTF-8, as older templates were written. Lines end at CR LF, LF or CR.
    explicit HtmlTemplate(std::string_view bytes);

    const std::vector<std::u16string>& Lines() const { return lines_; }
    // Appends the lines above the section's start line (all of them when none starts it); true when
    // the start line was found.
    bool AppendHead(std::u16string_view section, std::u16string& out) const;
    // Appends the section's lines (none without a start line; an end marker above the start stops
    // the copy before anything is copied); true when the start line was found.
    bool AppendSection(std::u16string_view section, std::u16string& out) const;

private:
    std::vector<std::u16string> lines_;
};
