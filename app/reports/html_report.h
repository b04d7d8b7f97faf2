#pragma once
// An HTML report written from a template: parts of the template are copied into the report in
// order, the tags in braces ("{NAME}") of what has been copied so far are filled with values, and the
// report is saved as a ".HTM" file in an output folder and handed to the desktop's HTML viewer.
//
// Values are HTML-escaped, and what a value brings in is never read as a tag: a "{NAME}" typed in a
// value stays as typed. The report is written in UTF-8 (with a byte-order mark, which browsers
// trust over a template's own charset declaration), so every character survives.
#include "app/reports/html_template.h"

#include <string>
#include <vector>

class cHTML {
public:
    // Creates the output folder (one level; an existing one stays) and loads the template; a path
    // that names no file leaves the template empty, and the report then empty too.
    cHTML(const std::u16string& templatePath, const std::u16string& outputFolder);

    bool CopyUntilSection(const std::u16string& section);
    bool CopySection(const std::u16string& section);
    // Fills every occurrence of the tag copied so far with the value, escaped, its line breaks
    // turned into "<BR>" and its small accented letters into entities; false when the tag did not
    // occur (nothing changes).
    bool ReplaceTag(const std::u16string& tag, const std::u16string& value);
    // The same with the file-name part of the path (after the last separator or colon), escaped.
    bool ReplaceTagWithFileName(const std::u16string& tag, const std::u16string& path);

    // The output folder, the file-name part of the name, its extension changed to ".HTM".
    std::u16string ReportPath(const std::u16string& name) const;
    // Replaces an older report of that path; false when the file could not be written.
    bool Save(const std::u16string& name) const;
    // Hands the saved report to the desktop's default program.
    void Open(const std::u16string& name) const;

    // The report as copied and filled so far.
    std::u16string Text() const;
    // The template's path; empty when the file did not exist.
    const std::u16string& TemplateFile() const { return templateFile_; }

private:
    // A run of the report: template text, where tags are looked for, or a value filled in.
    struct Piece {
        std::u16string text;
        bool value = false;
    };
    void AppendTemplateText(const std::u16string& text);
    bool Fill(const std::u16string& tag, const std::u16string& html);

    std::u16string templateFile_;
    std::u16string outputFolder_;
    HtmlTemplate template_;
    std::vector<Piece> output_;
};

// The file-name part of a path: after its last slash, backslash or colon.
std::u16string PathFileName(const std::u16string& path);
// The lines of the text (split at CR LF, LF or CR; a final line break adds no line) joined by "<BR>".
std::u16string HtmlLineBreaksToBR(std::u16string_view text);
// The small accented letters à â ä è é ê ë î ï ô ö ù û ü ç as their named entities.
std::u16string HtmlAccentsToEntities(std::u16string_view text);
// "&", "<", ">", '"' and "'" as entities.
std::u16string HtmlEscape(std::u16string_view text);
