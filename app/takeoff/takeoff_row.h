#pragma once
// One row of a quantity take-off: the entities of a block that share one key (their kind and, as
// the take-off's grouping asks, their layer, line type or text style, colour and width or text
// height), their count, summed lengths and areas, and the handles of those entities.
#include "app/model/decimal_text.h"
#include "app/model/entity.h"
#include "app/model/selection_set.h"
#include "app/takeoff/kml_row_style.h"
#include "engine/api/Kadrix.h"

#include <string>

// What a take-off keeps in its rows' keys; each is 0 or 1. Block references always keep their
// block, whatever byBlock says: no computation reads it.
struct TakeoffGrouping {
    int byLayer = 1;
    int byLineType = 1; // texts: their style and height
    int byColour = 1;
    int byBlock = 1;
    int byWidth = 1; // polylines: their constant width
    // The program's, which writes a width in a row's code.
    char16_t decimalSeparator = LocaleDecimalSeparator();
};

struct RowKey {
    KxHandle layer = nullptr;    // null when not grouped by layer
    int kind = 0;                // engine type code, plus kClosedKindOffset when closed
    KxHandle block = nullptr;    // referenced block of block references
    KxHandle lineType = nullptr; // line type, or text style for texts
    int colour = 0;              // colour number, 256 by layer
    double width = 0;            // polyline width or text height; compared exactly
};

// The entity's key under that grouping; false when the entity is left out of every take-off (a
// reference to a block whose name begins with "*").
bool MakeRowKey(KxHandle entity, const TakeoffGrouping& grouping, RowKey& key);

// A row also carries how its objects become KML (kml_row_style.h).
class cUnMetre : public RowKey, public KmlRowStyle {
public:
    // The row's entity list is bound to the block.
    explicit cUnMetre(KxHandle measured);

    void ClearKey();
    bool MatchesKey(const RowKey& key) const;

    // 1 surface, 2 line, 3 point or block, 4 text, 5 other.
    int ComputeGeomClass() const;
    int GetGeomClass() const { return ComputeGeomClass(); }
    // The label of the row's kind, "2 POLYLIGNE" or "1 CONTOUR".
    std::u16string GetTypeLabel() const;
    // Names of the key's layer, line type or text style and block; empty when the key has none.
    std::u16string GetLayerName() const;
    std::u16string GetLineTypeName() const;
    std::u16string GetStyleName() const { return GetLineTypeName(); }
    std::u16string GetBlockName() const;
    // The key's colour as an RGB value: its palette colour, the layer's for a colour by layer.
    int KeyColourRgb() const;
    // The row code of the KML style files, shaped by a grouping: the take-off's the row belongs to,
    // which has no line type, width or colour part when it groups by none.
    std::u16string GetKindCode(const TakeoffGrouping& grouping) const;

    int GetCount() const { return count; }
    double GetLength() const { return length; }
    double GetArea() const { return area; }
    const cSelect& Entities() const { return entities; }

    bool IsSelected() const { return selected; }
    // Selects or unselects the row's entities in their block.
    void SetSelected(bool on);
    bool IsIncluded() const { return !excluded; }
    // An excluded row's entities stay out of the take-off's later computations (cMetre::Compute);
    // the drawing does not mark them, so table windows and exports still see them.
    void SetIncluded(bool included);

private:
    friend class cMetre;

    int count = 0;
    double length = 0;
    double area = 0;
    bool selected = false;
    bool excluded = false;
    cSelect entities;
};

// Rows by type label, then layer name, each by UTF-16 code units: -1, 0 or 1.
int CompareRows(const cUnMetre& a, const cUnMetre& b);
