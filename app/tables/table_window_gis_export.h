#pragma once
// What the table window's MIF export needs of the program: the table of coordinate systems it offers
// ("FormatMIF.dat") and the question that chooses one. The shell installs the installed table and the
// workspace's question; without them the export asks nothing and writes an undefined system.
#include <optional>
#include <string>

// The system chosen, its name first (empty: not defined), the layer's current name shown; none when
// the user cancels.
using GisSystemQuestion = std::optional<std::u16string> (*)(const std::u16string& current);
using GisSystemTablePath = std::u16string (*)();
void SetGisExportSystems(GisSystemTablePath table, GisSystemQuestion question);
