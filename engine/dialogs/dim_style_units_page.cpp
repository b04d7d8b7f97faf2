// The Units page of the dimension style sheet: how linear and angular measurements are written, the
// text around them, their scales and the overall scale of the dimension's features.
#include "database/dim_style.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/dim_style_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kx {

namespace dim_style_units_page_detail {

namespace id = dim_units_id;

// Longest prefix or suffix taken over from the edits, in UTF-16 units; Read cuts off what goes
// beyond it.
constexpr size_t kAffixChars = 11;
// Precisions 0 to 8. Each sample list below has this many entries, so a precision is at the same
// time the position of its sample in the list.
constexpr int kPrecisions = 9;
// One bit in each of the stored zero suppression values. The other bits are not shown on this page
// and have to survive a read.
constexpr int32_t kLinearNoZeros = 8;
constexpr int32_t kAngularNoZeros = 2;
// In the order of the items of the separator list. Act indexes this array by the selected item and
// SeparatorItem goes the other way, so the three must agree.
constexpr char16_t kSeparators[] = {u'.', u',', u' '};
// Stored linear formats start at 1 while list items start at 0, hence the - 1 in Fill and the + 1
// in Act.
enum LinearFormat { kScientific = 1, kDecimal, kEngineering, kArchitectural, kFractional };
// Angular formats start at 0, so value and list item are the same number.
enum AngularFormat { kDegrees, kDegMinSec, kGrads, kRadians };

// Adds the unit controls to the common page and registers it. Captions stay empty until Start.
void RegisterTemplate()
{
    using namespace platform;
    // The angular group ends at 4 + 72 = 76, which leaves the room below it, right of the linear
    // group, for the sample.
    DialogTemplate t = DimStylePageTemplate(160, 112, 130, 80);
    const std::uint32_t list = style::TabStop | style::VScroll | combo_style::DropDownList;
    const std::uint32_t edit = style::TabStop | style::Border | edit_style::AutoHScroll;
    const std::uint32_t box = style::TabStop | button_style::AutoCheckBox;
    const std::vector<ControlSpec> controls = {
        {control_class::Button, u"", id::LinearGroup, 6, 4, 146, 154, button_style::GroupBox},
        {control_class::Static, u"", id::FormatLabel, 12, 17, 50, 10, 0},
        {control_class::ComboBox, u"", id::Format, 64, 15, 82, 80, list},
        {control_class::Static, u"", id::PrecisionLabel, 12, 33, 50, 10, 0},
        {control_class::ComboBox, u"", id::Precision, 64, 31, 82, 100, list},
        {control_class::Static, u"", id::SeparatorLabel, 12, 49, 50, 10, 0},
        {control_class::ComboBox, u"", id::Separator, 64, 47, 82, 60, list},
        {control_class::Static, u"", id::RoundLabel, 12, 65, 50, 10, 0},
        {control_class::Edit, u"", id::Round, 64, 63, 82, 12, edit},
        {control_class::Static, u"", id::PrefixLabel, 12, 81, 50, 10, 0},
        {control_class::Edit, u"", id::Prefix, 64, 79, 82, 12, edit},
        {control_class::Static, u"", id::SuffixLabel, 12, 97, 50, 10, 0},
        {control_class::Edit, u"", id::Suffix, 64, 95, 82, 12, edit},
        {control_class::Static, u"", id::ScaleLabel, 12, 113, 50, 10, 0},
        {control_class::Edit, u"", id::Scale, 64, 111, 82, 12, edit},
        {control_class::Button, u"", id::LinearZeros, 12, 129, 130, 10, box},
        {control_class::Button, u"", id::AngularGroup, 158, 4, 136, 72, button_style::GroupBox},
        {control_class::Static, u"", id::AngularFormatLabel, 164, 17, 40, 10, 0},
        {control_class::ComboBox, u"", id::AngularFormat, 206, 15, 82, 80, list},
        {control_class::Static, u"", id::AngularPrecisionLabel, 164, 33, 40, 10, 0},
        {control_class::ComboBox, u"", id::AngularPrecision, 206, 31, 82, 100, list},
        {control_class::Button, u"", id::AngularZeros, 164, 51, 124, 10, box},
        {control_class::Static, u"", id::OverallLabel, 6, 166, 110, 10, 0},
        {control_class::Edit, u"", id::Overall, 118, 164, 34, 12, edit},
    };
    t.controls.insert(t.controls.end(), controls.begin(), controls.end());
    RegisterDialogTemplate(kDimStyleUnitsTemplate, t);
}

// The count must not be negative, as the cast would turn it into a huge length; the callers here
// pass 1 to 8.
std::u16string Zeros(int count)
{
    return std::u16string(size_t(count), u'0');
}

// "0", then "0." with 1 to 8 zeros, each between the head and the tail.
std::vector<std::u16string> DecimalSamples(std::u16string_view head, std::u16string_view tail)
{
    std::vector<std::u16string> samples = {std::u16string(head) + u"0" + std::u16string(tail)};
    // For the scientific format, n = 2 gives 0.00E+01.
    for (int n = 1; n < kPrecisions; ++n)
        samples.push_back(std::u16string(head) + u"0." + Zeros(n) + std::u16string(tail));
    return samples;
}

// The first sample, then the fractions 1/2 to 1/256, each between the head and the tail and padded
// to the width.
std::vector<std::u16string> FractionSamples(std::u16string_view first, std::u16string_view head,
                                            std::u16string_view tail, size_t width)
{
    std::vector<std::u16string> samples = {std::u16string(first)};
    for (int n = 1; n < kPrecisions; ++n) {
        std::u16string text = std::u16string(head) + u"0 1/";
        // The digits are plain ASCII, so each char can be widened on its own.
        for (char c : std::to_string(1 << n))
            text += char16_t(c);
        text += tail;
        // The width is that of the longest entry, the one with 1/256: 7 characters for 0 1/256. So
        // 0 1/2, which has 5, gets two spaces. The max keeps resize from cutting a text that is
        // longer than the width.
        text.resize(std::max(text.size(), width), u' ');
        samples.push_back(text);
    }
    return samples;
}

// The entries of the precision list for a stored linear format. Decimal has no case of its own and
// shares the default with values outside the enum.
std::vector<std::u16string> LinearSamples(int32_t format)
{
    switch (format) {
    case kScientific:
        return DecimalSamples(u"", u"E+01");
    case kEngineering:
        return DecimalSamples(u"0'-", u"\" ");
    case kArchitectural:
        return FractionSamples(u"0'-0\" ", u"0'-", u"\"", 11);
    case kFractional:
        return FractionSamples(u"0", u"", u"", 7);
    default:
        return DecimalSamples(u"", u"");
    }
}

// The entries of the precision list for a stored angular format; plain degrees are covered by the
// default.
std::vector<std::u16string> AngularSamples(int32_t format)
{
    switch (format) {
    case kDegMinSec: {
        // Here the first steps add minutes and then seconds instead of decimals. These three
        // entries and the six with decimals of a second make up the nine, so precision 4 shows as
        // 0d00'00.00".
        std::vector<std::u16string> samples = {u"0d", u"0d00'", u"0d00'00\" "};
        for (int n = 1; n <= kPrecisions - 3; ++n)
            samples.push_back(u"0d00'00." + Zeros(n) + u"\" ");
        return samples;
    }
    case kGrads:
        return DecimalSamples(u"", u"g");
    case kRadians:
        return DecimalSamples(u"", u"r");
    default:
        return DecimalSamples(u"", u"");
    }
}

// Replaces the list's entries, since they depend on the format, and selects the one whose position
// is the precision. A precision outside 0 to 8 leaves nothing selected rather than showing a wrong
// one.
void FillPrecisions(platform::Window* combo, const std::vector<std::u16string>& samples, int32_t precision)
{
    platform::ComboResetContent(combo);
    for (const std::u16string& sample : samples)
        platform::ComboAddString(combo, sample);
    platform::ComboSetCurSel(combo, precision >= 0 && precision < kPrecisions ? precision : -1);
}

// A separator that is neither a period nor a comma shows as the space item.
int SeparatorItem(int32_t separator)
{
    return separator == u'.' ? 0 : separator == u',' ? 1 : 2;
}

// Values reach the style by two ways. The edits and check boxes are read back together by Read,
// while the five lists are written one at a time by Act when their selection changes, because a
// new format must also refill the precision list beside it.
class UnitsPage : public DimStyleValuesPage {
public:
    explicit UnitsPage(DimStyleSheet& sheet) : DimStyleValuesPage(sheet, dim_style_page::Units) {}

private:
    void Start() override
    {
        SetDialogItemTexts(page_,
                           {{id::LinearGroup, u"DG_DS_LUNIT"},
                            {id::FormatLabel, u"DG_DS_LUFMT"},
                            {id::PrecisionLabel, u"DG_DS_LUPREC"},
                            {id::SeparatorLabel, u"DG_DS_LUDEC"},
                            {id::RoundLabel, u"DG_DS_ROUND"},
                            {id::PrefixLabel, u"DG_DS_PREFIX"},
                            {id::SuffixLabel, u"DG_DS_SUFFIX"},
                            {id::ScaleLabel, u"DG_DS_MSCALE"},
                            {id::LinearZeros, u"DG_DS_SUPZERO"},
                            {id::AngularGroup, u"DG_DS_AUNITS"},
                            {id::AngularFormatLabel, u"DG_DS_AUFMT"},
                            {id::AngularPrecisionLabel, u"DG_DS_AUPREC"},
                            {id::AngularZeros, u"DG_DS_SUPZERO"},
                            {id::OverallLabel, u"DG_DS_SCALE"}});
        // The items must follow LinearFormat from kScientific on, as their positions are turned
        // into stored values.
        for (const char16_t* key :
             {u"DIMS_SCIENTIFIC", u"DIMS_DECIMAL", u"DIMS_ENGINEER", u"DIMS_ARCHITEC", u"DIMS_FRACTION"})
            platform::ComboAddString(Item(id::Format), DialogText(key));
        // In the order of AngularFormat.
        for (const char16_t* key : {u"AUNIT_DEGREE", u"AUNIT_DMS", u"AUNIT_GRAD", u"AUNIT_RADIAN"})
            platform::ComboAddString(Item(id::AngularFormat), DialogText(key));
        // In the order of kSeparators.
        for (const char16_t* key : {u"DIMS_PERIOD", u"DIMS_COMMA", u"DIMS_SPACE"})
            platform::ComboAddString(Item(id::Separator), DialogText(key));
    }

    // Shows the style's values. The two precision lists are built here and not in Start, because
    // their entries follow the style's formats.
    void Fill(const KxDbDimStyle& style) override
    {
        const KxDimStyleValues& v = style.values;
        for (auto [control, value] :
             {std::pair{id::Round, v.roundingStep}, {id::Scale, v.measurementScale}, {id::Overall, v.overallScale}})
            ShowNumber(control, value);
        std::u16string prefix, suffix;
        style.GetPrefixSuffix(prefix, suffix);
        // Shown through ShowText so that Read can tell whether the user changed them.
        ShowText(id::Prefix, prefix);
        ShowText(id::Suffix, suffix);
        platform::CheckDialogButton(page_, id::LinearZeros, (v.linearZeroSuppression & kLinearNoZeros) ? 1 : 0);
        platform::CheckDialogButton(page_, id::AngularZeros, (v.angularZeroSuppression & kAngularNoZeros) ? 1 : 0);
        // Format 2, decimal, selects item 1.
        platform::ComboSetCurSel(Item(id::Format), v.linearUnitFormat - 1);
        platform::ComboSetCurSel(Item(id::AngularFormat), v.angularUnitFormat);
        FillPrecisions(Item(id::Precision), LinearSamples(v.linearUnitFormat), v.linearPrecision);
        FillPrecisions(Item(id::AngularPrecision), AngularSamples(v.angularUnitFormat), v.angularPrecision);
        platform::ComboSetCurSel(Item(id::Separator), SeparatorItem(v.decimalSeparator));
    }

    // The lists are missing here on purpose: Act handles them, and Read does not look at them.
    bool Reads(int control) const override
    {
        switch (control) {
        case id::Round:
        case id::Prefix:
        case id::Suffix:
        case id::Scale:
        case id::LinearZeros:
        case id::AngularZeros:
        case id::Overall:
            return true;
        default:
            return false;
        }
    }

    void Read(KxDbDimStyle& style) override
    {
        KxDimStyleValues& v = style.values;
        v.roundingStep = ReadNumber(id::Round, v.roundingStep);
        v.measurementScale = ReadNumber(id::Scale, v.measurementScale);
        v.overallScale = ReadNumber(id::Overall, v.overallScale);
        // Setting the template replaces the style's whole text, so it is done only after one of
        // the two edits was changed. Otherwise a read caused by another control could cut a long
        // prefix or suffix. Both are taken from the page, since the template is made of the two
        // together.
        if (Edited(id::Prefix) || Edited(id::Suffix)) {
            const std::u16string prefix = platform::GetDialogItemText(page_, id::Prefix).substr(0, kAffixChars);
            const std::u16string suffix = platform::GetDialogItemText(page_, id::Suffix).substr(0, kAffixChars);
            // The <> stands where the measured value goes: prefix R and suffix mm give R<>mm.
            style.SetTextTemplate(prefix + u"<>" + suffix);
        }
        const bool linearZeros = platform::IsDialogButtonChecked(page_, id::LinearZeros) != 0;
        const bool angularZeros = platform::IsDialogButtonChecked(page_, id::AngularZeros) != 0;
        // Sets or clears the one bit and keeps the rest: 1 becomes 9 when the box is ticked, and 9
        // becomes 1 again when it is cleared.
        v.linearZeroSuppression =
            linearZeros ? v.linearZeroSuppression | kLinearNoZeros : v.linearZeroSuppression & ~kLinearNoZeros;
        v.angularZeroSuppression =
            angularZeros ? v.angularZeroSuppression | kAngularNoZeros : v.angularZeroSuppression & ~kAngularNoZeros;
    }

    // Writes a newly selected list item straight to the style. Returning false leaves the
    // notification to the common handling; that covers the edits, the boxes and any other
    // notification of the lists, such as opening or closing.
    bool Act(KxDbDimStyle& style, int control, int code) override
    {
        if ((control != id::Format && control != id::AngularFormat && control != id::Precision &&
             control != id::AngularPrecision && control != id::Separator) ||
            code != platform::notify::ComboSelChange)
            return false;
        KxDimStyleValues& v = style.values;
        const int item = platform::ComboGetCurSel(Item(control));
        // Nothing is selected, so there is no value to store, but the notification still counts as
        // taken. The test also keeps -1 from being used as an index or a format below.
        if (item < 0)
            return true;
        // Marks the page as being filled until the return, because the precision list may be
        // emptied and refilled below, and that is not a change by the user.
        DialogUpdateGuard::Hold hold(Filling());
        switch (control) {
        case id::Format:
            v.linearUnitFormat = item + 1;
            // The precision itself stays as it is across a change of format: 3 is shown as 0.000
            // in decimal and as 0 1/8 in fractional.
            FillPrecisions(Item(id::Precision), LinearSamples(v.linearUnitFormat), v.linearPrecision);
            break;
        case id::AngularFormat:
            v.angularUnitFormat = item;
            FillPrecisions(Item(id::AngularPrecision), AngularSamples(v.angularUnitFormat), v.angularPrecision);
            break;
        case id::Precision:
            v.linearPrecision = item;
            break;
        case id::AngularPrecision:
            v.angularPrecision = item;
            break;
        // Of the five controls let through above, the separator is the one left.
        default:
            v.decimalSeparator = kSeparators[item];
            break;
        }
        return true;
    }
};

} // namespace dim_style_units_page_detail

// Registers the template, then hands out a procedure that keeps the page object alive. The page
// refers to the sheet, which has to outlive it.
platform::DialogProc DimStyleUnitsPage(DimStyleSheet& sheet)
{
    using namespace dim_style_units_page_detail;
    RegisterTemplate();
    return DimStylePageProc(std::make_shared<UnitsPage>(sheet));
}

} // namespace kx
