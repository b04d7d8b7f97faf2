/*
 * Thin wrappers without state of their own that turn the platform layer's message boxes, cursor,
 * file search and network answers into the ints and UTF-16 texts the program works with.
 */
#include "app/desktop/tools.h"

#include "platform/core/default_program.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/file_system.h"
#include "platform/core/host_info.h"
#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/ui/input.h"


int DialogAnswer(int result)
{
    switch (result) {
    case 0:
        return -1;
    case 1:
    case 6:
        return 1;
    case 4:
        return 3;
    case 5:
        return 4;
    case 7:
        return 2;
    case 13:
        return 20;
    case 14:
        return 10;
    // A result without a case, 2 for instance, gives 0, whereas a result of 0 gives -1, so callers
    // can tell the two apart.
    default:
        return 0;
    }
}

int AskYesNo(const std::u16string& text)
{
    const platform::MessageAnswer answer = platform::ShowMessageBox(
        {nullptr, text, kProgramTitle, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
    return DialogAnswer(static_cast<int>(answer));
}

void SetBusyCursor(bool busy)
{
    platform::SetCursor(busy ? platform::Cursor::Wait : platform::Cursor::Arrow);
    ProcessMessages();
}

std::u16string GetProgramFolder()
{
    return platform::ProgramFolder() + u"/";
}

int ListFiles(const std::u16string& folder, const std::u16string& mask, std::vector<std::u16string>& list)
{
    std::u16string base = folder;
    // One trailing separator is dropped, so "a/" and "a" both search "a/" followed by the mask.
    if (!base.empty() && (base.back() == u'/' || base.back() == u'\\'))
        base.pop_back();
    for (const platform::FileEntry& entry : platform::FindFiles(base + u"/" + mask))
        if (entry.attributes == platform::kAttributeArchive)
            list.push_back(entry.name);
    // Names already in the list count too: two held before and three found give 5.
    return static_cast<int>(list.size());
}

std::u16string GetLocalHostInfo(int mode)
{
    const std::u16string name = platform::LocalHostName();
    // An empty name is answered at once, with no address looked up for it.
    if (mode == 1 || name.empty())
        return name;
    return platform::FirstIpv4Address(name);
}

int IsInternetConnected()
{
    return platform::IsNetworkConnected() ? 1 : 0;
}

void OpenWithViewer(const std::u16string& file)
{
    platform::OpenWithDefaultProgram(file);
}
