#pragma once
// The coordinate systems the layers record, once the drawing's coordinates were converted.
#include "engine/api/Kadrix.h"

#include <filesystem>
#include <string>
#include <vector>

// After the drawing's coordinates were converted into the system PROJ knows by the definition
// ("EPSG:3949"): every layer that records a coordinate system (a name, or its imported file's) records
// that one, by its name in the MIF coordinate-system table at systemTable, or none when the table does
// not hold it or cannot be read. The layers left, some of whose objects the conversion left where they
// were, keep the system they record.
void RecordConvertedSystem(KxHandle drawing, const std::filesystem::path& systemTable, const std::u16string& definition,
                           const std::vector<KxHandle>& layersLeft);
