#pragma once
// Helpers of the tests of the concrete tables: the common record of a hand-built old record, and a
// font manager stand-in for the text-style bindings.
#include "database/text_style_font.h"
#include "database_test_support.h"

#include <string>
#include <vector>

namespace db_test {

// The common record in the current layout (version 45 and later), without XData.
inline RecordBytes& PutCommonRecord(RecordBytes& bytes, int64_t id, std::u16string_view name, uint32_t flags = 0)
{
    bytes.Put(id).Text(name).Text(u"").Put(int32_t(flags));
    for (int i = 0; i < 5; ++i)
        bytes.Put(int32_t(0));
    for (int i = 0; i < 5; ++i)
        bytes.Put(0.0);
    return bytes;
}

// Loaded fonts known by name; a name with an extension matches a font of that file title.
class FakeFonts {
public:
    struct Font {
        std::u16string name;
    };

    static std::vector<Font>& Loaded()
    {
        static std::vector<Font> fonts;
        return fonts;
    }

    // Installs the lookups with the given fonts, the first being the default.
    static void Install(std::vector<std::u16string> names)
    {
        Loaded().clear();
        for (auto& name : names)
            Loaded().push_back({std::move(name)});
        FontLookups().match = [](std::u16string_view name) -> KxFont* {
            std::u16string_view title = name.substr(0, name.find(u'.'));
            for (Font& font : Loaded())
                if (font.name == title)
                    return reinterpret_cast<KxFont*>(&font);
            return nullptr;
        };
        FontLookups().defaultFont = [] { return reinterpret_cast<KxFont*>(&Loaded().front()); };
        FontLookups().nameOf = [](const KxFont& font) { return reinterpret_cast<const Font&>(font).name; };
        FontLookups().isTrueType = [](const KxFont&) { return false; };
    }

    static KxFont* Get(size_t index) { return reinterpret_cast<KxFont*>(&Loaded()[index]); }
};

} // namespace db_test
