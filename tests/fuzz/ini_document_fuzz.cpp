// INI text from outside: parsing, writing back and parsing again must neither fail nor drift.
#include "platform/core/ini_document.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto document = platform::IniDocument::Parse(bytes);
    (void)document.Find(u"GENERAL", u"TLINE");
    (void)document.Find(u"", u"OK");
    document.Set(u"GENERAL", u"COLOR", u"1");
    document.Set(u"New section", u"LIB", u"ÿ|\\");
    std::string written = document.Serialize();
    auto reread = platform::IniDocument::Parse(written);
    if (reread.Serialize() != written || reread.Find(u"GENERAL", u"COLOR") != std::u16string(u"1"))
        std::abort();
    return 0;
}
