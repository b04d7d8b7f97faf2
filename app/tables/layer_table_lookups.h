#pragma once
// A layer's attribute table as its table window of this run answers for it: every look-up answers
// from the window's table model, and 0, -1 or an empty text for a layer without a window. What must
// read a table whether or not its window was made (the KML texts, the GIS exports) reads the layer.
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

class TFSig;

// The window the layer's number names, none when it names no live window of this layer.
TFSig* LayerTableWindow(KxHandle layer);

// The grid's column count (the table's columns plus the entity column, at least 2); columns are
// numbered from 1 to count - 1.
int GetLayerColumnCount(KxHandle layer);
std::u16string GetLayerColumnName(KxHandle layer, int column);
// The column's type letter.
std::u16string GetLayerColumnFormat(KxHandle layer, int column);
// The column's size as a number (10.2 for a width of 10 with 2 decimals).
double GetLayerColumnNumber(KxHandle layer, int column);
// The entity's value of that value number (column i holds value number i - 1).
std::u16string GetLayerEntityValue(KxHandle layer, KxHandle entity, int valueNumber);
// The value number of the column shown under that name; -1 when none.
int FindLayerColumn(KxHandle layer, const std::u16string& name);
std::u16string GetEntityValueByName(KxHandle layer, const std::u16string& name, KxHandle entity);
// The distinct texts of a grid column as the window shows them; the list is left as it is without a
// window.
void ListLayerColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list);
