/*
 * Turns a stored lineweight into the text shown in lists. One flag, shared across the engine,
 * decides at the time of each call between millimetres and inches.
 */
#include "dialogs/lineweight_text.h"

#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/core/number_text.h"
#include "platform/gfx/device_caps.h"

namespace kx {

namespace lineweight_text_detail {

struct ListingUnit {
    bool inches = false;
};

} // namespace lineweight_text_detail

bool LineweightsListedInInches()
{
    return EngineArea<lineweight_text_detail::ListingUnit>().inches;
}

void ListLineweightsInInches(bool inches)
{
    EngineArea<lineweight_text_detail::ListingUnit>().inches = inches;
}

std::u16string LineweightText(int32_t value)
{
    switch (value) {
    case kLineweightByLayer:
        return std::u16string(GetLangText(u"PROP_BYLAYER"));
    case kLineweightByBlock:
        return std::u16string(GetLangText(u"PROP_BYBLOCK"));
    case kLineweightDefault:
        return std::u16string(GetLangText(u"PROP_DEFAULT"));
    default:
        // Values are hundredths of a millimetre: 50 gives 0.50 mm, or 0.5 / 25.4 = 0.0197, written
        // as 0.020. Inches need the third decimal, or thin weights would read 0.00.
        if (LineweightsListedInInches())
            return platform::FormatDoubleW(value / 100.0 / platform::kMillimetresPerInch, 'f', 3) + u" \"";
        return platform::FormatDoubleW(value / 100.0, 'f', 2) + u" mm";
    }
}

} // namespace kx
