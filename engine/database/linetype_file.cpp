#include "database/linetype_file.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/native_path.h"

#include <memory>
#include <string>

namespace kx {

namespace linetype_file_detail {

struct Line {
    std::string bytes; // without the line end
    bool hasLineEnd = false;
    bool tooLong = false;
};

// Reads one line; a line longer than the limit is consumed whole and only flagged, so that its
// tail is never taken for a line of its own. False at the end of the file.
bool ReadLine(std::FILE* file, Line& line)
{
    line.bytes.clear();
    line.hasLineEnd = false;
    line.tooLong = false;
    int c = std::fgetc(file);
    if (c == EOF)
        return false;
    for (; c != EOF; c = std::fgetc(file)) {
        if (c == '\n') {
            line.hasLineEnd = true;
            break;
        }
        if (line.bytes.size() <= kMaxLinetypeFileLine)
            line.bytes.push_back(static_cast<char>(c));
    }
    if (!line.bytes.empty() && line.bytes.back() == '\r' && line.hasLineEnd)
        line.bytes.pop_back();
    line.tooLong = line.bytes.size() > kMaxLinetypeFileLine;
    // A zero byte ends the text of a line, and its line end with it.
    if (size_t zero = line.bytes.find('\0'); zero != std::string::npos) {
        line.bytes.resize(zero);
        line.hasLineEnd = false;
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace linetype_file_detail

LinetypeFileResult ReadLinetypeEntry(std::FILE* file, std::u16string_view name, LinetypeFileEntry& entry)
{
    using namespace linetype_file_detail;
    Line line;
    bool matched = false;
    std::u16string description;
    while (ReadLine(file, line)) {
        bool header = !line.bytes.empty() && line.bytes.front() == '*';
        if (header) {
            size_t comma = line.bytes.find(',');
            if (line.tooLong || !line.hasLineEnd || comma == std::string::npos)
                continue;
            std::u16string headerName = platform::AnsiToUtf16(std::string_view(line.bytes).substr(1, comma - 1));
            if (platform::EqualsIgnoringAsciiCase(headerName, name)) {
                matched = true;
                description = platform::AnsiToUtf16(std::string_view(line.bytes).substr(comma + 1));
            }
            continue;
        }
        if (!matched)
            continue;
        if (line.tooLong)
            return LinetypeFileResult::LineTooLong;
        if (!line.hasLineEnd || line.bytes.size() <= 2)
            return LinetypeFileResult::BadDefinition;
        entry.definition = platform::AnsiToUtf16(line.bytes);
        entry.description = std::move(description);
        return LinetypeFileResult::Found;
    }
    return matched ? LinetypeFileResult::BadDefinition : LinetypeFileResult::NameMissing;
}

LinetypeFileResult ReadLinetypeEntryFromFile(std::u16string_view path, std::u16string_view name,
                                             LinetypeFileEntry& entry)
{
    std::unique_ptr<std::FILE, linetype_file_detail::FileCloser> file(
        std::fopen(platform::NativePath(path).c_str(), "rb"));
    if (!file)
        return LinetypeFileResult::FileMissing;
    return ReadLinetypeEntry(file.get(), name, entry);
}

} // namespace kx
