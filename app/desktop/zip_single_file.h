#pragma once
// A one-entry ZIP archive of a file, as the KMZ export packs its KML document.
#include <string>

// Writes the archive anew with one entry, the source file deflated under the entry name, by default
// its own name without folder (64-bit sizes when it needs them). When the source is missing or the
// archive cannot be written, says so, leaves any earlier archive untouched and answers false.
bool ZipSingleFile(const std::u16string& source, const std::u16string& archive, const std::u16string& entryName = {});
