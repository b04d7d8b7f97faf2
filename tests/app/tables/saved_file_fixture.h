#pragma once
// Files a window saves through the save dialog: the dialog scripted with the entry chosen and the
// name typed, and the bytes written read back.
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace saved_file_fixture {

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scripts the next file dialog of that template: the entry chosen (from 1; 0 keeps the dialog's) and
// the name typed.
inline void ScriptFile(std::u16string_view dialog, int entry, const std::filesystem::path& path)
{
    platform::ScriptDialog(dialog,
                           {[entry, path](platform::DialogDriver& d) {
                                if (entry)
                                    d.Choose(platform::file_dialog_id::Filter, entry - 1);
                                d.Type(platform::file_dialog_id::FileName, path.u16string());
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
}

} // namespace saved_file_fixture
