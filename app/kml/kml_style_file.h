#pragma once
// A KML style file (".KNI", INI text): the take-off's grouping options in the section "GENERAL" and
// each row's KML style in a section named by the row's kind code. Writing changes only the sections
// and keys written. Names and texts keep line breaks and characters the file's code page lacks
// through an escape that text typed by a user never holds, so files without such names read as
// they always did.
#include "app/takeoff/kml_row_style.h"
#include "platform/core/ini_file.h"

#include <string>
#include <string_view>

// How the take-off splits its rows beside layer and block.
struct KmlGrouping {
    bool byLineType = true; // and by text style
    bool byWidth = false;
    bool byColour = false;

    bool operator==(const KmlGrouping&) const = default;
};

// The file's text in memory, which the file's reads and writes go through; the rules are KmlStyleFile's.
KmlGrouping ReadKmlGrouping(const platform::IniDocument& text);
void ReadKmlRowStyle(const platform::IniDocument& text, const std::u16string& kindCode, const std::u16string& layerName,
                     KmlRowStyle& style);
// False, the text then unchanged, when a value cannot be held by it.
bool WriteKmlGrouping(platform::IniDocument& text, const KmlGrouping& grouping);
bool WriteKmlRowStyle(platform::IniDocument& text, const std::u16string& kindCode, const std::u16string& layerName,
                      const KmlRowStyle& style);

class KmlStyleFile {
public:
    // A missing file reads as empty.
    explicit KmlStyleFile(std::u16string fileName) : file_(std::move(fileName)) {}
    const std::u16string& FileName() const { return file_.FileName(); }

    KmlGrouping ReadGrouping() const { return ReadKmlGrouping(file_.Document()); }
    // Fills every field of the style from the kind's section; a missing or unreadable key gives its
    // default: the row's layer name for the folder, the field's own value for the fixed label and the
    // colouring.
    void ReadRowStyle(const std::u16string& kindCode, const std::u16string& layerName, KmlRowStyle& style) const
    {
        ReadKmlRowStyle(file_.Document(), kindCode, layerName, style);
    }

    bool HasSection(const std::u16string& name) const;

    // False when the file cannot be written.
    bool WriteGrouping(const KmlGrouping& grouping);
    bool WriteRowStyle(const std::u16string& kindCode, const std::u16string& layerName, const KmlRowStyle& style);

private:
    platform::IniFile file_;
};

// The form of a section name or text in the file, and back; a text without line breaks, escapes or
// characters outside the file's code page is its own form.
std::u16string KniEscaped(std::u16string_view text);
std::u16string KniUnescaped(std::u16string_view text);
