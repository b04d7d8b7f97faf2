#pragma once
// What GDAL's ogrinfo, a reader no one here wrote, prints of every layer and feature of a file;
// options go before the file ("--config GDAL_SKIP LIBKML" leaves one driver to read it).
#include <cstdio>
#include <filesystem>
#include <string>

inline std::string PeerReport(const std::filesystem::path& file, const std::string& options = "")
{
    std::string output;
    if (FILE* pipe = popen(("ogrinfo " + options + " -al -ro '" + file.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}
