#pragma once
// A layer's attribute-table window of this run and the values it lists. What must read a table
// whether or not its window was made (the KML texts, the GIS exports) reads the layer itself.
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

class TFSig;

// The window the layer's number names, none when it names no live window of this layer.
TFSig* LayerTableWindow(KxHandle layer);

// The distinct texts of a grid column as the window shows them; the list is left as it is without a
// window.
void ListLayerColumnValues(KxHandle layer, int column, std::vector<std::u16string>& list);
