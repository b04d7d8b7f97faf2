#pragma once
// How the objects of one take-off row become KML: whether they are transferred, their folder,
// colours, widths, opacity, icon, label, described attributes, 3D options and an optional colouring
// by the values of an attribute column. The settings window edits these fields, the style files keep
// them and the KML writer reads them.
#include <string>
#include <vector>

struct KmlRowStyle {
    bool transfer = false;
    int visible = 1; // the row's folder shows when the file is opened
    // Colours are 24-bit values with red in the low byte (red + green * 256 + blue * 65536).
    int lineColour = 0; // lines, outlines and text labels
    double lineWidth = 1;
    int fillColour = 0;
    int fillOpacity = 0;           // percent; 0 means no fill
    std::u16string attributeList;  // attribute and measure names, each followed by "|"
    bool nearbyAttributes = false; // the attributes come from the nearest reference of attributeBlock
    std::u16string attributeBlock;
    std::u16string labelAttribute; // the attribute that names the placemark
    bool nearbyLabel = false;      // the label comes from the nearest reference of labelBlock
    std::u16string labelBlock;
    std::u16string fixedLabel;
    std::u16string labelCellText; // the label column's text when the style file was saved
    std::u16string icon;          // icon file of points and block references
    bool mode3D = false;          // coordinates carry altitudes
    bool extendToGround = false;
    double relativeHeight = 0; // altitude above the ground; 0 means the absolute Z
    bool addPointZ = false;    // the point's Z is added to relativeHeight
    std::u16string folderName;
    std::u16string colouring; // see MakeColouringText; empty means no colouring

    bool operator==(const KmlRowStyle&) const = default;
};

// One coloured value of a colouring, as the colouring table holds it.
struct KmlColouringEntry {
    std::u16string value;
    int lineColour = 0; // also the label colour of text rows
    std::u16string widthText;
    int fillColour = 0;
    std::u16string opacityText;
    std::u16string icon;
};

// The colouring text: the extra-data pairs "CH" (the attribute column coloured by its values) and
// "VAL" (the entries, each ended by "\", their six fields joined by "|", a text field keeping those
// separators escaped: AppendStoredListField).
std::u16string MakeColouringText(const std::u16string& column, const std::vector<KmlColouringEntry>& entries);
// The "CH" column name.
std::u16string ColouringColumn(const std::u16string& colouring);
// Entry n (from 1) as written; empty past the entries (an empty entry ends them).
std::u16string ColouringEntry(const std::u16string& colouring, int n);
// Field 1 to 6 of entry n, as it was given.
std::u16string ColouringField(const std::u16string& colouring, int n, int field);
