#pragma once
// One row of the property window: what an entity (or the drawing) tells the window about one of its
// properties through its ListProps slot. The row names the property identifier the value texts and
// the typed get and put use, its caption and help text from the language table, the editor kind,
// a few switches and, for choice rows, the choices.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class KxDbDrawing;
class KxDbTableRecord;

// Editor kinds of a row.
enum KxPropKind : int32_t {
    kPropKindHeader = 0,
    kPropKindText = 1,     // a value typed as text
    kPropKindChoice = 2,   // one of the choice values
    kPropKindLongText = 5, // edited in the text editor
    kPropKindPattern = 6,
    kPropKindAssociative = 7,
    kPropKindSwitch = 8, // no / yes
    kPropKindColor = 9,
    kPropKindTinPointType = 10,
};

// Row switches of Set.
enum : int {
    kPropReadOnly = 1,
    kPropRelist = 2, // the window lists every row again after a change
    kPropLocked = 4, // greyed; also read-only
};

// The choice of a colour row that asks for another colour; the drawing's own colour row has its own.
constexpr int32_t kChoicePickColor = -100762;
constexpr int32_t kChoicePickDrawingColor = -100761;

// Colour rows offer the drawing's colour list by position. The position of a colour, -1 when it is
// not listed or there is no drawing.
int32_t ColorListPosition(const KxDbDrawing* drawing, uint32_t color);
// The colour at a typed position; false for a position outside the list.
bool ColorAtListPosition(const KxDbDrawing* drawing, int32_t position, uint32_t& color);

struct KxPropDesc {
    static constexpr size_t kMaxCaption = 31;
    static constexpr size_t kMaxHelp = 255;
    static constexpr size_t kMaxChoices = 2000;
    static constexpr size_t kMaxChoiceCaption = 15;

    // A group header: id 0, read-only, the caption only.
    void SetHeader(std::u16string_view text);
    // Fills the row: the text is the caption, "//", then the help text.
    bool Set(int32_t propertyId, int32_t rowKind, std::u16string_view text, int switches);
    void SetText(std::u16string_view text);
    void SetChoices(std::u16string_view first, std::u16string_view second, std::u16string_view third);
    // The no / yes captions of a switch row.
    void SetNoYesChoices();
    // Dropped once kMaxChoices are held.
    void AddChoice(int32_t value);
    // The positions 0 .. n-1 of the drawing's colour list (none without a drawing), then the choice
    // that asks for another colour.
    void AddColorListChoices(const KxDbDrawing* drawing, int32_t pickChoice);
    // -1, -2, -3 (by layer, by block, default), then the standard lineweights in hundredths of a mm.
    void AddLineweightChoices();
    // With the layer filter applied to the layer lists: the layers it shows, then the active layer and
    // `own` (may be null) when it left them out.
    void AddFilteredLayerChoices(const KxDbDrawing& drawing, const KxDbTableRecord* own);
    // Layer, linetype and style rows offer serial numbers: sorts them by the records' names.
    void SortChoices(const KxDbDrawing& drawing);

    int32_t id = 0;
    std::u16string caption;
    std::u16string help;
    int32_t kind = kPropKindText;
    uint8_t readOnly = 0;
    uint8_t locked = 0;
    uint8_t relist = 0;
    std::vector<int32_t> choices;
    std::array<std::u16string, 3> choiceCaptions;
};

// One row of a property list's table: the identifier (0 for a group header), its kind, its switches
// and the language tag of its caption.
struct KxPropRow {
    int32_t propertyId;
    int32_t kind; // KxPropKind
    int switches;
    const char16_t* key;
};

// The descriptor of the row with the switches given: a group header, or the row captioned in the
// loaded language.
void FillPropRow(const KxPropRow& row, int switches, KxPropDesc& descriptor);

} // namespace kx
