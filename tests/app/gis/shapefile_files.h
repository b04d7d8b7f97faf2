#pragma once
// The committed shapefile fixtures, and what GDAL's reader prints of a file.
#include "command_output.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace shapefile_files {

inline std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "shapefiles" / name;
}

inline std::string PeerListing(const std::filesystem::path& path)
{
    return CommandOutput("ogrinfo -al -ro '" + path.string() + "' 2>&1");
}

} // namespace shapefile_files
