#pragma once
// The committed shapefile fixtures, and what GDAL's reader prints of a file.
#include <cstdio>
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
    std::string listing;
    FILE* pipe = popen(("ogrinfo -al -ro '" + path.string() + "' 2>&1").c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        listing.append(buffer, n);
    if (pipe)
        pclose(pipe);
    return listing;
}

} // namespace shapefile_files
