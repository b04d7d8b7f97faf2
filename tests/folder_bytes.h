#pragma once
// What a folder holds, compared before and after a write that must leave it as it was.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

// Every entry by name with its bytes (a folder's as empty).
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        entries[entry.path().filename().string()] =
            entry.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    }
    return entries;
}
