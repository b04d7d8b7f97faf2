#pragma once
// The take-off of a KML export recomputed whenever a style file is opened or its grouping options
// change: the rows follow the options, and each row reads its KML style from the file's section of
// its kind.
#include "app/kml/kml_style_file.h"
#include "engine/api/Kadrix.h"

class cMetre;

// Computes the take-off afresh over the block (model space), grouped by layer and block and as the
// options say, and makes it the current take-off, whose grouping shapes the rows' kind codes; then
// every row reads its style. Answers the number of rows, 0 for a block without entities (nothing is
// computed then).
int RecomputeKmlTakeoff(cMetre& takeoff, KxHandle block, const KmlGrouping& grouping, const KmlStyleFile& styles);
