#pragma once
// Helpers of the typed property get and put that entities and table records share: colours and
// records into the property value cells.
#include "database/table_record.h"

#include <cstdint>

namespace kx {

// The colour's text ("ByLayer", "r, g, b", the index...) in the text cell.
void ColorToTextCell(uint32_t color);
// The palette index in the int cell; the bool cell tells that the colour is not RGB.
void ColorToIndexCells(uint32_t color);
// The colour resolved to RGB without a drawing in the int cell; the bool cell tells that it is RGB.
void ColorToRgbCells(uint32_t color);
// The record in the handle cell and its name in the text cell; both empty for none.
void RecordToCells(const KxDbTableRecord* record);
// The record of the kind in the handle cell when it belongs to the drawing; null otherwise.
KxDbTableRecord* RecordInHandleCell(KxObjectType kind, const KxDbDrawing* drawing);
} // namespace kx
