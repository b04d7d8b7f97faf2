#include "platform/core/user_folders.h"

#include "platform/core/utf.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace platform {

namespace user_folders_detail {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of one line of user-dirs.dirs, KEY="$HOME/Folder" or KEY="/absolute", or empty.
std::string ReadUserDir(const std::string& file, std::string_view key, const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    std::string found;
    while (std::getline(in, line)) {
        std::string_view text = line;
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
        if (!text.starts_with(key))
            continue;
        text.remove_prefix(key.size());
        if (!text.starts_with('=')) // a shell assignment: no blank around the sign
            continue;
        text.remove_prefix(1);
        if (text.size() < 2 || text.front() != '"' || text.find('"', 1) == std::string_view::npos)
            continue;
        text = text.substr(1, text.find('"', 1) - 1);
        if (text.starts_with("$HOME"))
            found = home + std::string(text.substr(5));
        else if (text.starts_with('/'))
            found = std::string(text);
    }
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

std::string HomePath()
{
    std::string home = Environment("HOME");
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

std::string ConfigFolderPath(const std::string& home)
{
    std::string config = Environment("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/')
        return config;
    return home.empty() ? std::string() : home + "/.config";
}

} // namespace user_folders_detail

std::u16string ConfigFolder()
{
    return Utf8ToUtf16(user_folders_detail::ConfigFolderPath(user_folders_detail::HomePath()));
}

std::u16string DocumentsFolder()
{
    using namespace user_folders_detail;
    std::string home = HomePath();
    if (home.empty())
        return {};
    std::string documents = ReadUserDir(ConfigFolderPath(home) + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR", home);
    return Utf8ToUtf16(documents.empty() ? home : documents);
}

} // namespace platform
