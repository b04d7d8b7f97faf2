/*
 * Moves the engine options between memory and KEY=value text through one table. OptionFields ties
 * each key to the address of an option, with its decimals, range and text limit; reading, writing
 * and range lookup walk that same table, so a row added there takes part in all three. Apply
 * chooses the parser by the pointer type in the row, and ValueText chooses the print the same way.
 * The rows point into the EngineOptions object they were built from, so the table is built anew
 * from CurrentOptions() for each use.
 */
#include "foundation/option_profile.h"

#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "foundation/vy_profile.h"
#include "platform/core/code_page.h"
#include "platform/core/file_replace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

namespace kx {

namespace option_profile_detail {

// Beyond this a real's fixed-point text would not fit in a line the reader takes whole.
constexpr double kLargestReal = 1e100;

// One option under its key: where it lives, the decimals a real is written with, the range a number
// must lie in to be read (none when minimum >= maximum) and the longest text read.
struct OptionField {
    const char* key;
    // The pointer type decides how the value is handled: bool as zero or non-zero, int32_t checked
    // against the range, uint32_t stored without a range check, double read with the store's own
    // range test, and text passed to a setter.
    std::variant<bool*, int32_t*, uint32_t*, double*, std::u16string*> value;
    int decimals = 3;
    OptionRange range = {};
    size_t textLimit = 0;
};

// The order of the rows is the order of the lines OptionLines writes. A text row needs a
// textLimit, because Apply takes 0 to mean that the value is read at the full piece size.
std::vector<OptionField> OptionFields(EngineOptions& o)
{
    UnitDefaults& u = o.units;
    return {
        {"TPLDRWNEW", &o.newDrawingTemplate, 0, {}, 127},
        {"TPLDIR", &o.templateFolder, 0, {}, 255},
        {"SHOWBLOCKBP", &o.showBlockBasePoint},
        {"SHOWHIDBLOCKS", &o.showHiddenBlocks},
        {"AUTOSEL", &o.autoSelect},
        {"PICKFIRST", &o.pickFirst},
        {"PICKAUTO", &o.pickAuto},
        {"PICKDRAG", &o.pickDrag},
        {"PICKADD", &o.pickAdd},
        {"PICKBOX", &o.pickBox, 0, {2, 30}},
        {"UNSELAFTER", &o.unselectAfter},
        {"SELINPGON", &o.selectInsidePolygons},
        {"SELBYLAYER", &o.selectByLayer},
        {"SELPENSTYLE", &o.selectPenStyle},
        {"SELPENSIZE", &o.selectPenSize, 0, {1, 5}},
        {"SELPENCOLOR", &o.selectPenColor},
        {"DRAGPENSTYLE", &o.dragPenStyle},
        {"DRAGPENSIZE", &o.dragPenSize, 0, {1, 5}},
        {"DRAGPENCOLOR", &o.dragPenColor},
        {"GRIPS", &o.grips},
        {"GRIPSIZE", &o.gripSize, 0, {2, 30}},
        {"GRIPCOLOR", &o.gripColor},
        {"GRIPOBJLIM", &o.gripObjectLimit, 0, {1, 1000}},
        {"MARKPLINEVER", &o.markPolylineVertices},
        {"ZOOMSTEP", &o.zoomStep, 3, {1.01, 3}},
        {"PANHORSTEP", &o.panHorizontalStep, 3, {0.01, 1}},
        {"PANVERSTEP", &o.panVerticalStep, 3, {0.01, 1}},
        {"RTSCROLLBAR", &o.realTimeScrollBars},
        {"CURSORARROW", &o.cursorArrow},
        {"CURSORCROSS", &o.cursorCross},
        {"SIZECROSS", &o.crossSize, 0, {-200, 100}},
        {"SPLINESEGS", &o.splineSegments, 0, {2, 50}},
        {"PIXENT", &o.pixelEntities},
        {"CHARBOXSIZE", &o.charBoxSize, 3, {3, 30}},
        {"CHARFILLSIZE", &o.charFillSize, 3, {3, 100}},
        {"CHARQUALITY", &o.charQuality, 0, {1, 7}},
        {"PANSTEP", &o.panStep, 0, {0, 50}},
        {"PANLOWRES", &o.panLowResolution},
        {"PANFILLING", &o.panFilling},
        {"PANHATCH", &o.panHatch},
        {"PANPLWIDTH", &o.panPolylineWidth},
        {"PANLWEIGHT", &o.panLineweight},
        {"PANLTYPE", &o.panLinetype},
        {"PANFILLCHAR", &o.panFillChar},
        {"PANRECTCHAR", &o.panRectChar, 0, {0, 50}},
        {"ANGSEPDMS", &o.angleSeparators, 0, {}, 7},
        {"CURSORPROMPT", &o.cursorPrompt},
        {"COLORBACKM", &o.colorBackModel},
        {"COLORBACKP", &o.colorBackPaper},
        {"COLORFOREM", &o.colorForeModel},
        {"COLORFOREP", &o.colorForePaper},
        {"COLORCURSORM", &o.colorCursorModel},
        {"COLORCURSORP", &o.colorCursorPaper},
        {"COLORPAPER", &o.colorPaper},
        {"COLORPAPER2", &o.colorPaperShadow},
        {"LUNITS", &u.linearUnits, 0, {1, 5}},
        {"LUPREC", &u.linearPrecision, 0, {0, 8}},
        {"INSUNITS", &u.insertionUnits, 0, {0, 20}},
        {"AUNITS", &u.angularUnits, 0, {0, 4}},
        {"ANGBASE", &u.angleBase, 5},
        {"ANGDIR", &u.angleClockwise},
        {"AUPREC", &u.angularPrecision, 0, {0, 8}},
        {"PDMODE", &u.pointMode},
        {"PDSIZE", &u.pointSize, 5, {-kLargestReal, kLargestReal}},
        {"MEASCOLORPNT", &o.measurePointColor},
        {"MEASCOLORLINE", &o.measureLineColor},
        {"MEASLINESIZE", &o.measureLineSize, 0, {1, 5}},
        {"MEASFILLAREA", &o.measureFillArea},
        {"OSMAGNET", &o.snapMagnet},
        {"OSMARK", &o.snapMarker},
        {"OSAPERBOX", &o.snapApertureBox},
        {"OSMBMENU", &o.snapMiddleButtonMenu},
        {"OSMARKSIZE", &o.snapMarkerSize, 0, {2, 30}},
        {"OSAPERSIZE", &o.snapApertureSize, 0, {2, 30}},
        {"OSMARKCOLOR", &o.snapMarkerColor},
        {"EXPLODEARC", &o.explodeArcs},
    };
}

void ApplyText(const OptionField& field, std::u16string_view text)
{
    // Texts go through their setters instead of being assigned through the row's pointer. The last
    // branch takes every key not named before it, so a new text option needs a branch of its own
    // or its value would end up in the angle separators.
    const std::string_view key = field.key;
    if (key == "TPLDRWNEW")
        SetNewDrawingTemplate(text);
    else if (key == "TPLDIR")
        SetTemplateDir(text);
    else
        SetAngleSeparators(text);
}

bool Within(const OptionRange& range, double value)
{
    // Both ends belong to the range: {2, 30} takes 2 and 30. The default {0, 0} has minimum >=
    // maximum and so lets every value through.
    return range.minimum >= range.maximum || (value >= range.minimum && value <= range.maximum);
}

// False when the store holds the key with a value the option refuses; the option then stays as it was.
bool Apply(const OptionField& field, const CVyProfile& store)
{
    const std::u16string key = platform::AnsiToUtf16(field.key);
    std::u16string text;
    // Texts keep at most their limit, numbers are read whole.
    const size_t capacity = field.textLimit ? field.textLimit + 1 : CVyProfile::kMaxPieceBytes;
    // A missing key counts as success, so that ApplyOptions does not report it as an ignored line.
    if (!store.GetString(key, text, capacity))
        return true;
    if (std::holds_alternative<std::u16string*>(field.value)) {
        ApplyText(field, text);
    } else if (bool* const* flag = std::get_if<bool*>(&field.value)) {
        **flag = LeadingInteger(text) != 0;
    } else if (int32_t* const* number = std::get_if<int32_t*>(&field.value)) {
        // Text without a leading digit reads as 0, which a range such as 2 to 30 refuses and a
        // range such as 0 to 8 accepts.
        const int32_t value = LeadingInteger(text);
        if (!Within(field.range, value))
            return false;
        **number = value;
    } else if (uint32_t* const* colour = std::get_if<uint32_t*>(&field.value)) {
        **colour = uint32_t(LeadingInteger(text));
    } else {
        // NaN as the default tells a refused value from any number read.
        double value = store.GetReal(std::nan(""), field.range.minimum, field.range.maximum, key);
        if (std::isnan(value))
            return false;
        // The base angle has no range in its row; it is normalized before it is stored, while the
        // other reals are stored as read.
        if (std::string_view(field.key) == "ANGBASE")
            value = NormalizeAngle(value);
        *std::get<double*>(field.value) = value;
    }
    return true;
}

std::string ValueText(const OptionField& field)
{
    // The cut comes after the conversion, so the 254 counts ANSI bytes and not UTF-16 units.
    if (std::u16string* const* text = std::get_if<std::u16string*>(&field.value))
        return platform::Utf16ToAnsi(**text).substr(0, 254);
    if (bool* const* flag = std::get_if<bool*>(&field.value))
        return **flag ? "1" : "0";
    if (int32_t* const* number = std::get_if<int32_t*>(&field.value))
        return std::to_string(**number);
    // Printed as signed because LeadingInteger holds its result in the signed 32-bit range.
    // 0xFFFFFFFF is written as -1 and reads back as the same bits, whereas "4294967295" would come
    // back as 2147483647.
    if (uint32_t* const* colour = std::get_if<uint32_t*>(&field.value))
        return std::to_string(int32_t(**colour));
    const double value = *std::get<double*>(field.value);
    // Zeros are not trimmed, and digits beyond the row's decimals are lost in the file: with 3
    // decimals 1.23456 is written as "1.235". The separator is '.' whatever the user's language.
    return platform::Utf16ToAnsi(FormatNumber(false, false, 'f', value, field.decimals, u'.'));
}

} // namespace option_profile_detail

int32_t LeadingInteger(std::u16string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    // One sign at most is taken, so "--5" stops at the second '-' and gives 0.
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    int64_t value = 0;
    // Stops at the first character that is no digit: "12abc" gives 12.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at] - u'0');
        // Held within the 32-bit range rather than wrapping onto another value.
        if (value > INT32_MAX)
            value = int64_t(INT32_MAX) + 1;
    }
    // The held value is one past INT32_MAX so that "-2147483648" can still reach INT32_MIN. For a
    // positive number the clamp takes that extra one off again, so "9999999999" gives 2147483647.
    value = negative ? -value : value;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::vector<std::u16string> ApplyOptions(const CVyProfile& store)
{
    // Each option is applied on its own, so a refused value does not hold back the others. The
    // refused lines are gathered in the order of the table, whatever their order in the store.
    std::vector<std::u16string> ignored;
    for (const option_profile_detail::OptionField& field : option_profile_detail::OptionFields(CurrentOptions()))
        if (!option_profile_detail::Apply(field, store))
            ignored.push_back(store.Line(platform::AnsiToUtf16(field.key)));
    return ignored;
}

OptionRange RangeOf(const void* option)
{
    // The address is compared with every row, whatever type the row points to. It must lie in the
    // object CurrentOptions() returns: a field of a copied EngineOptions has another address and
    // gets the empty range.
    for (const option_profile_detail::OptionField& field : option_profile_detail::OptionFields(CurrentOptions()))
        if (std::visit([option](auto* value) { return static_cast<const void*>(value) == option; }, field.value))
            return field.range;
    return {};
}

std::string OptionLines()
{
    // The signature is not part of this text; WriteOptionsProfile puts it in front.
    std::string lines;
    for (const option_profile_detail::OptionField& field : option_profile_detail::OptionFields(CurrentOptions()))
        lines += std::string(field.key) + "=" + option_profile_detail::ValueText(field) + "\n";
    return lines;
}

std::u16string IgnoredLinesText(std::u16string_view path, const std::vector<std::u16string>& lines)
{
    // Each line is preceded by a line break, so the list begins with one and is empty when no line
    // was ignored.
    std::u16string list;
    for (const std::u16string& line : lines)
        list += u'\n' + line;
    return FormatPrintf(GetLangText(u"DG_OPT_IGNORED"), {path, list});
}

bool ReadOptionsProfile(std::u16string_view path, std::vector<std::u16string>& ignored)
{
    // The file is loaded into a local store first, so when Load refuses it both the options and
    // `ignored` stay as they were.
    CVyProfile store;
    if (!store.Load(path, kProfileSignature))
        return false;
    ignored = ApplyOptions(store);
    return true;
}

bool WriteOptionsProfile(std::u16string_view path)
{
    // The signature has to come first, since ReadOptionsProfile gives the same constant to Load as
    // the condition for taking the file.
    return platform::WriteFileReplacing(path, std::string(kProfileSignature) + "\n" + OptionLines());
}

} // namespace kx
