/*
 * Works out the user's configuration and documents folders from environment variables and, for
 * documents, a user-dirs.dirs file in the configuration folder. The home path is read first, since
 * both the default configuration folder and "$HOME" values build on it. Nothing is cached: each
 * call reads its sources again.
 */
#include "platform/core/user_folders.h"

#include "platform/core/utf.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace platform {

std::string UserDirFromText(std::string_view text, std::string_view key, const std::string& home)
{
    std::string found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // On a blank line the search gives npos; min turns that into the line's size, as
        // remove_prefix must not go past the end.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        // This test also rejects a longer name that merely begins with the key.
        if (!line.starts_with('=')) // a shell assignment: no blank around the sign
            continue;
        line.remove_prefix(1);
        if (line.size() < 2 || line.front() != '"' || line.find('"', 1) == std::string_view::npos)
            continue;
        line = line.substr(1, line.find('"', 1) - 1);
        // With home "/home/u", "$HOME/Docs" gives "/home/u/Docs". A value of neither form leaves
        // an earlier find in place.
        if (line.starts_with("$HOME"))
            found = home + std::string(line.substr(5));
        else if (line.starts_with('/'))
            found = std::string(line);
    }
    // Stopping at one character keeps the root folder "/" from becoming empty.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

namespace user_folders_detail {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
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
    // A relative value is ignored as if unset.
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
    // If the file cannot be opened, the text reads as empty and the home folder is the result.
    std::ifstream in(ConfigFolderPath(home) + "/user-dirs.dirs", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string documents = UserDirFromText(text, "XDG_DOCUMENTS_DIR", home);
    return Utf8ToUtf16(documents.empty() ? home : documents);
}

} // namespace platform
