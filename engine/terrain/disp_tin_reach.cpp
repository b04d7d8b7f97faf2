// How far a surface's point marks and labels reach past its points on the screen. A surface may hold
// a million points: each name is measured from a table of character advances, and the numbers and
// heights only at their widest, so that no label is laid out.
#include "foundation/number_format.h"
#include "platform/core/number_text.h"
#include "platform/gfx/font.h"
#include "platform/gfx/scaled_font.h"
#include "terrain/disp_tin.h"
#include "terrain/tin_model.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kx {

namespace disp_tin_reach_detail {

// Text widths in one font, from the advance of each character: Latin text is measured once per
// character, the rest is taken at the font's widest character.
class CharacterWidths {
public:
    explicit CharacterWidths(const platform::ScaledFont& font) : font_(font) { known_.fill(-1); }

    int Width(std::u16string_view text)
    {
        int width = 0;
        for (const char16_t c : text)
            width += Advance(c);
        return width;
    }

private:
    int Advance(char16_t c)
    {
        if (c >= known_.size())
            return font_.Metrics().maxCharWidth;
        if (known_[c] < 0)
            known_[c] = font_.Advance(std::u16string_view(&c, 1));
        return known_[c];
    }

    const platform::ScaledFont& font_;
    std::array<int, 256> known_;
};

} // namespace disp_tin_reach_detail

KxScreenReach CDispTIN::ReachPastExtents(double unitsPerScreenPixel) const
{
    if (!tin.flags[kTinShowPoints] || !(unitsPerScreenPixel <= kPointLabelUnitsPerPixel))
        return {};
    const CTinPoint* first = static_cast<const CTinPoint*>(tin.points.Head());
    if (!first)
        return {};
    KxScreenReach reach{kMarkBefore, kMarkAfter, kMarkAfter, kMarkBefore};
    const bool names = tin.flags[kTinShowPointType];
    const bool numbers = tin.flags[kTinShowPointNumbers];
    const bool heights = tin.flags[kTinShowPointZ];
    const platform::Font labelFont = platform::Font::DefaultGui();
    const platform::ScaledFont* font = labelFont.Scaled();
    if (!font || !(names || numbers || heights))
        return reach;

    disp_tin_reach_detail::CharacterWidths widths(*font);
    int widestName = 0;
    int lowestNumber = first->number, highestNumber = first->number;
    double lowestZ = first->z, highestZ = first->z;
    for (const CVyObject* member = first; member; member = member->Next()) {
        const auto& point = static_cast<const CTinPoint&>(*member);
        if (names)
            widestName = std::max(widestName, widths.Width(point.Name()));
        lowestNumber = std::min(lowestNumber, point.number);
        highestNumber = std::max(highestNumber, point.number);
        lowestZ = std::min(lowestZ, point.z);
        highestZ = std::max(highestZ, point.z);
    }
    const int cell = font->Metrics().height;
    KxScreenReach labels;
    if (widestName > 0) {
        labels.left = kNameGap + widestName;
        labels.above = cell - kLabelLift;
        labels.below = kLabelLift;
    }
    if (numbers) {
        const int widest = std::max(widths.Width(platform::FormatInteger(lowestNumber)),
                                    widths.Width(platform::FormatInteger(highestNumber)));
        labels.Widen({0, double(kNumberGap + widest), 0, double(kLabelLift + cell)});
    }
    if (heights) {
        const auto width = [&](double z) {
            return widths.Width(FormatNumber(false, false, 'f', z, kHeightDecimals, u'.'));
        };
        const double half = std::max(width(lowestZ), width(highestZ)) / 2.0;
        labels.Widen({half, half, double(kHeightDrop + cell), 0});
    }
    reach.Widen(labels);
    return reach;
}

} // namespace kx
