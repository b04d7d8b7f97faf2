/*
 * Supplies the shell with number texts, message boxes, cursor, folder, host and viewer helpers
 * over the platform layer. The one piece of state kept here is the decimal separator: it is taken
 * from the user's locale on first use, can be replaced afterwards, and is used by both number
 * parsing and number formatting. The information box and the busy cursor run the waiting messages,
 * so handlers may execute inside those calls.
 */
#include "app/shell/tools.h"

#include "platform/core/default_program.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/file_system.h"
#include "platform/core/host_info.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"

#include <clocale>
#include <cmath>

namespace tools_detail {

// The user's locale says which separator its numbers use; the process itself stays in the C locale.
char16_t LocaleSeparator()
{
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string keep = saved ? saved : "C";
    char16_t separator = u'.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        // Only a single comma or point is accepted; a longer or different separator leaves the
        // point.
        if (point && (point[0] == ',' || point[0] == '.') && point[1] == 0)
            separator = static_cast<char16_t>(point[0]);
    }
    std::setlocale(LC_NUMERIC, keep.c_str());
    return separator;
}

char16_t& Separator()
{
    // Initialised on the first call, so the locale is read once; even a first call that sets the
    // separator reads it before overwriting it.
    static char16_t separator = LocaleSeparator();
    return separator;
}

} // namespace tools_detail

char16_t DecimalSeparator()
{
    return tools_detail::Separator();
}

void SetDecimalSeparator(char16_t separator)
{
    tools_detail::Separator() = separator;
}

double TextToFloat(const std::u16string& text, double fallback)
{
    if (text.empty())
        return 0;
    // A number the program wrote itself (FormatDecimal) carries the user's separator.
    std::u16string plain = text;
    // The parser is given points only: with a comma as separator, "3,5" becomes "3.5", and "3.5"
    // passes unchanged.
    if (DecimalSeparator() != u'.')
        for (char16_t& c : plain)
            if (c == DecimalSeparator())
                c = u'.';
    std::size_t used = 0;
    const double value = platform::ParseDouble(plain, &used);
    // The whole text must be used up, so "12abc" gives the fallback.
    return used == plain.size() ? value : fallback;
}

std::u16string FormatDecimal(int decimals, bool plusSign, double value)
{
    std::u16string text = decimals >= 0 && decimals <= 6 ? platform::FormatDoubleW(value, 'f', decimals)
                                                         : platform::FormatDoubleW(value, 'G', 15);
    for (char16_t& c : text)
        if (c == u'.')
            c = DecimalSeparator();
    // For example -0.004 with 2 decimals is first "-0.00", then "0.00".
    if (text.size() > 1 && text[0] == u'-' && text.find_first_not_of(u"0.,", 1) == std::u16string::npos)
        text.erase(0, 1); // a value that rounds to zero shows no sign, as the class library writes it
    // Tests the value, not the text: -0.004 gets no plus. Negative zero does pass this test, so
    // its minus has to be gone by now or the text would start with "+-".
    if (plusSign && value >= 0)
        text.insert(0, u"+");
    return text;
}

void ProcessMessages()
{
    // Handlers run before this returns, so a caller must not assume that its state is unchanged
    // afterwards.
    platform::Message message;
    while (platform::PeekMessage(message))
        platform::DispatchMessage(message);
}

void ShowInfoMessage(const std::u16string& text, const std::u16string&)
{
    ProcessMessages();
    platform::ShowMessageBox(
        {nullptr, text, kProgramTitle, platform::MessageIcon::Information, platform::MessageButtons::Ok});
}

int DialogAnswer(int result)
{
    // Several codes may share an answer, as 1 and 6 do; a code not listed, such as 2, answers 0.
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
    default:
        return 0;
    }
}

int AskYesNo(const std::u16string& text)
{
    const platform::MessageAnswer answer = platform::ShowMessageBox(
        {nullptr, text, kProgramTitle, platform::MessageIcon::Question, platform::MessageButtons::YesNo});
    // The enumerator's numeric value is the code looked up, so its numbering must agree with the
    // switch in DialogAnswer.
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
    // One trailing separator is dropped since the search path adds its own: "plans/" and "plans"
    // both search "plans/" plus the mask.
    if (!base.empty() && (base.back() == u'/' || base.back() == u'\\'))
        base.pop_back();
    for (const platform::FileEntry& entry : platform::FindFiles(base + u"/" + mask))
        if (entry.attributes == platform::kAttributeArchive)
            list.push_back(entry.name);
    // Counts what the list held before as well: 2 earlier names and 3 matches answer 5.
    return static_cast<int>(list.size());
}

std::u16string GetLocalHostInfo(int mode)
{
    const std::u16string name = platform::LocalHostName();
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
