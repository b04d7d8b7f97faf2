/*
 * Lets the user edit a drawing's unit settings in a modal dialog, on working copies held in a
 * UnitsWork. Fill loads the controls from it, OnChange takes each edit back into it and refreshes
 * the samples and the direction picture, and Store writes the values in range to the drawing after
 * OK. The base angle is kept in radians, counter-clockwise, whatever direction is shown; WriteBase
 * and OnChange convert it at the edit box. While the filling guard is held, the dialog procedure
 * ignores commands, so the program's own writes are not taken for edits.
 */
#include "dialogs/units_dialog.h"

#include "database/drawing.h"
#include "database/measure_text.h"
#include "dialogs/dialog_conventions.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/paint.h"

#include <array>
#include <cmath>

namespace kx {

namespace units_dialog_detail {

namespace id = units_id;

constexpr int kHelpTopic = 36;
constexpr int kPrecisions = 9;
constexpr int kBaseChars = 9;
constexpr int kBaseDecimals = 5;
constexpr int kArrowSize = 3;
constexpr platform::Color kBaseColour = platform::Rgb(0, 0, 255);
constexpr platform::Color kDirectionColour = platform::Rgb(255, 0, 0);

// The order is fixed by the stored setting: lunits counts from 1, so item 0 stands for lunits 1.
constexpr std::u16string_view kLinearTypes[] = {u"LUNIT_SCIEN", u"LUNIT_DECIM", u"LUNIT_ENGIN", u"LUNIT_ARCHI",
                                                u"LUNIT_FRACT"};
// The item index is the insunits value itself, 0 to 20; an entry inserted in the middle would
// shift the meaning of those after it.
constexpr std::u16string_view kInsertUnits[] = {
    u"IU_UNDEF", u"IU_INCH",      u"IU_FEET",   u"IU_MILE",  u"IU_MILLI", u"IU_CENTI", u"IU_METER",
    u"IU_KILOM", u"IU_MICROINCH", u"IU_MILS",   u"IU_YARDS", u"IU_ANGST", u"IU_NANOM", u"IU_MICRON",
    u"IU_DECIM", u"IU_DEKAM",     u"IU_HECTOM", u"IU_GIGAM", u"IU_ASTRO", u"IU_LIGHT", u"IU_PARS"};
// The item index is the aunits value, 0 to 4.
constexpr std::u16string_view kAngleTypes[] = {u"AUNIT_DEGREE", u"AUNIT_DMS", u"AUNIT_GRAD", u"AUNIT_RADIAN",
                                               u"AUNIT_SURVEY"};
constexpr std::u16string_view kDirections[] = {u"ANGLE_DIRCCW", u"ANGLE_DIRCW"};
// The precision each degrees-minutes-seconds item stands for.
constexpr int kDmsPrecisions[] = {0, 2, 4, 5, 6, 7, 8};

// Lives on the stack of UnitsDialog for as long as the dialog runs. The numbers are copies, but
// drawing is a reference, which UpdateSamples needs for formatting angles.
struct UnitsWork {
    KxDbDrawing& drawing;
    int lunits;
    int luprec;
    int insunits;
    int aunits;
    double angbase; // radians, counter-clockwise
    bool clockwise;
    int auprec;
    DialogUpdateGuard filling;
};

// "0", then "0." and 1 to 8 zeros.
std::u16string DecimalItem(int precision)
{
    return precision == 0 ? u"0" : u"0." + std::u16string(size_t(precision), u'0');
}

// Builds the sample of a degrees-minutes-seconds item: item 0 has degrees, 1 adds minutes, 2 adds
// seconds, and from 3 on the seconds get item - 2 decimals, so item 6 shows four.
std::u16string DmsItem(int item)
{
    // The three spaces pad a short separator setting: substr throws when its start lies past the
    // end of the string.
    const std::u16string marks = CurrentOptions().angleSeparators + u"   ";
    std::u16string text = u"0" + marks.substr(0, 1);
    if (item >= 1)
        text += u"00" + marks.substr(1, 1);
    if (item >= 2)
        text += u"00" + (item >= 3 ? u"." + std::u16string(size_t(item - 2), u'0') : u"") + marks.substr(2, 1);
    return text;
}

// The way back from kDmsPrecisions, which also places the precisions missing there: 1 goes with 2
// to item 1, 3 goes with 4 to item 2, and from 5 on the item is the precision less 2, so 8 gives
// item 6.
int DmsItemOfPrecision(int precision)
{
    if (precision <= 0)
        return 0;
    return precision <= 4 ? (precision + 1) / 2 : precision - 2;
}

void FillCombo(platform::Window* dialog, int item, const std::vector<std::u16string>& texts, int selected)
{
    platform::Window* combo = platform::GetDialogItem(dialog, item);
    platform::ComboResetContent(combo);
    for (const std::u16string& text : texts)
        platform::ComboAddString(combo, text);
    platform::ComboSetCurSel(combo, selected);
}

// N is deduced from the array, so a longer key table needs no change here.
template <size_t N>
std::vector<std::u16string> Texts(const std::u16string_view (&keys)[N])
{
    std::vector<std::u16string> texts;
    for (std::u16string_view key : keys)
        texts.push_back(DialogText(key));
    return texts;
}

// The list depends on the angle type, so it must be refilled whenever w.aunits changes.
// Degrees-minutes-seconds has seven items, mapped through kDmsPrecisions; the other types have
// nine, whose index is the precision itself.
void FillAnglePrecisions(platform::Window* dialog, const UnitsWork& w)
{
    std::vector<std::u16string> texts;
    if (w.aunits == kAngleDms) {
        for (int item = 0; item < int(std::size(kDmsPrecisions)); ++item)
            texts.push_back(DmsItem(item));
        FillCombo(dialog, id::AnglePrec, texts, DmsItemOfPrecision(w.auprec));
        return;
    }
    const std::u16string suffix = w.aunits == kAngleGrads ? u"g" : w.aunits == kAngleRadians ? u"r" : u"";
    for (int p = 0; p < kPrecisions; ++p)
        texts.push_back(DecimalItem(p) + suffix);
    FillCombo(dialog, id::AnglePrec, texts, w.auprec);
}

// Shows the base angle as measured in the chosen direction: 30 degrees counter-clockwise is
// negated to -30 when clockwise is set, then normalized.
void WriteBase(platform::Window* dialog, UnitsWork& w)
{
    // Without the guard, setting the text could come back as an edit, and OnChange would replace
    // w.angbase with the value rounded to five decimals.
    DialogUpdateGuard::Hold filling(w.filling);
    const double shown = NormalizeAngle(w.clockwise ? -w.angbase : w.angbase);
    platform::SetDialogItemText(dialog, id::Base, FormatReal(shown * kDegreesPerRadian, kBaseDecimals));
}

void UpdateSamples(platform::Window* dialog, UnitsWork& w)
{
    std::u16string linear;
    for (double value : {1.57, 2.00390625, 3.141592653589793})
        linear += (linear.empty() ? u"" : u", ") + FormatReal(value, w.luprec);
    platform::SetDialogItemText(dialog, id::LinearSample, linear);
    // The angle texts come from the drawing's settings: borrow them for the working ones.
    KxDrawingUnits& units = w.drawing.units;
    // This has to be a copy, not a reference, to keep the old values while units is overwritten.
    // The fields are assigned directly rather than through ChangeSetting, which would mark the
    // drawing modified for a mere preview.
    const KxDrawingUnits kept = units;
    units.angdir = w.clockwise ? 1 : 0;
    units.angbase = NormalizeAngle(w.angbase);
    units.auprec = w.auprec;
    // The two angles are in radians: a quarter of pi, which is 45 degrees, and 1 radian, about
    // 57.3 degrees.
    const std::u16string at45 = FormatAngle(w.aunits, &w.drawing, true, 0.7853981633974485);
    const std::u16string at1 = FormatAngle(w.aunits, &w.drawing, true, 1.0);
    units.angdir = kept.angdir;
    units.angbase = kept.angbase;
    if (kept.auprec >= 0 && kept.auprec < kPrecisions)
        units.auprec = kept.auprec;
    platform::SetDialogItemText(dialog, id::AngleSample, u"5<" + at45 + u"   3<" + at1);
}

void Fill(platform::Window* dialog, UnitsWork& w)
{
    // Held until the function returns, so that no command raised by half-filled controls reaches
    // OnChange.
    DialogUpdateGuard::Hold filling(w.filling);
    FillCombo(dialog, id::Direction, Texts(kDirections), w.clockwise ? 1 : 0);
    FillCombo(dialog, id::AngleType, Texts(kAngleTypes), w.aunits);
    // From the setting counted from 1 to the list index counted from 0; OnChange adds the 1 again.
    FillCombo(dialog, id::LinearType, Texts(kLinearTypes), w.lunits - 1);
    FillCombo(dialog, id::InsertUnits, Texts(kInsertUnits), w.insunits);
    FillAnglePrecisions(dialog, w);
    std::vector<std::u16string> precisions;
    for (int p = 0; p < kPrecisions; ++p)
        precisions.push_back(DecimalItem(p));
    FillCombo(dialog, id::LinearPrec, precisions, w.luprec);
    WriteBase(dialog, w);
    UpdateSamples(dialog, w);
    SetDialogTexts(dialog, u"DG_DRWUNITS",
                   {{id::LinearGroup, u"DG_UNIT_LINEAR"},
                    {id::LinearLabel, u"DG_UNIT_UNIT"},
                    {id::LinearPrecLabel, u"DG_UNIT_PREC"},
                    {id::InsertLabel, u"DG_UNIT_INS"},
                    {id::AngleGroup, u"DG_UNIT_ANGULAR"},
                    {id::AngleLabel, u"DG_UNIT_UNIT"},
                    {id::AnglePrecLabel, u"DG_UNIT_PREC"},
                    {id::DirectionLabel, u"DG_UNIT_ADIR"},
                    {id::BaseLabel, u"DG_UNIT_ABASE"},
                    {id::SampleGroup, u"DG_UNIT_SAMPLE"},
                    {platform::kIdOk, u"DG_OK"},
                    {platform::kIdCancel, u"DG_CANCEL"},
                    {id::Help, u"DG_HELP"}});
}

// The picture is owner-drawn: invalidating it leads to a DrawItem message, which paints it from
// the current working values.
void RepaintPicture(platform::Window* dialog)
{
    platform::InvalidateRect(platform::GetDialogItem(dialog, id::Picture), nullptr, true);
}

// Answers the selection changes and the base angle's edits; false for other commands.
bool OnChange(platform::Window* dialog, UnitsWork& w, int item, std::uint32_t code)
{
    if (item == id::Base) {
        if (code != platform::notify::EditChange)
            return false;
        // Despite its name, this holds radians once the typed number has been multiplied.
        const double degrees = ReadDialogNumber(dialog, id::Base, kBaseChars) * kRadiansPerDegree;
        // Undoes the sign change of WriteBase. The edit box is not rewritten here, so the user's
        // half-typed text stays as it is.
        w.angbase = NormalizeAngle(w.clockwise ? -degrees : degrees);
        RepaintPicture(dialog);
        UpdateSamples(dialog, w);
        return true;
    }
    if (code != platform::notify::ComboSelChange)
        return false;
    const int selected = platform::ComboGetCurSel(platform::GetDialogItem(dialog, item));
    // With nothing selected there is no value to take; the command still counts as answered.
    if (selected < 0)
        return true;
    switch (item) {
    case id::LinearType:
        w.lunits = selected + 1;
        break;
    case id::LinearPrec:
        w.luprec = selected;
        break;
    case id::AngleType:
        w.aunits = selected;
        {
            DialogUpdateGuard::Hold filling(w.filling);
            // The items change their text and perhaps their number with the type. w.auprec is
            // kept, and the item nearest to it in the new list is selected.
            FillAnglePrecisions(dialog, w);
        }
        break;
    case id::AnglePrec:
        // In degrees-minutes-seconds the item is looked up: item 3 means precision 5. For the
        // other types item 3 is precision 3.
        w.auprec =
            w.aunits == kAngleDms && selected < int(std::size(kDmsPrecisions)) ? kDmsPrecisions[selected] : selected;
        break;
    case id::Direction:
        w.clockwise = !w.clockwise;
        // The base direction itself stays put; only the number describing it changes, as it is now
        // measured the other way round.
        WriteBase(dialog, w);
        RepaintPicture(dialog);
        break;
    // The insertion units end here too: they affect no sample, and their selection is read when OK
    // is pressed.
    default:
        return false;
    }
    UpdateSamples(dialog, w);
    return true;
}

// The arrowhead of size d at (x, y) pointing along angle a.
void Arrowhead(platform::Canvas& dc, int x, int y, double a, platform::Color colour)
{
    const double d = kArrowSize;
    std::array<platform::Point, 3> points;
    // With d = 3 the tip lies 7.5 pixels ahead of (x, y) and the back corners 1.5 behind it, 3 to
    // each side, so the head extends beyond the end of the line it is put on.
    const CGePoint shape[] = {{-0.5 * d, d}, {2.5 * d, 0}, {-0.5 * d, -d}};
    for (size_t i = 0; i < points.size(); ++i) {
        CGePoint p = shape[i];
        RotatePoint(p, CGePoint(), a);
        // Angles are computed with y upwards, pixel rows count downwards, hence the subtraction.
        points[i] = {int(x + p.x), int(y - p.y)};
    }
    dc.SelectPen({platform::PenStyle::Solid, 1, colour});
    dc.SelectBrush(platform::Brush::SolidColor(colour));
    dc.Polygon(points);
}

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Drawing Units";
    t.width = 234;
    t.height = 259;
    const std::uint32_t list = style::TabStop | combo_style::DropDownList;
    // The captions set here are replaced by Fill through SetDialogTexts, and the combo boxes start
    // empty. The OwnerDraw style of the picture is what brings the DrawItem messages.
    t.controls = {
        {control_class::Button, u"Length", id::LinearGroup, 6, 4, 222, 72, button_style::GroupBox},
        {control_class::Static, u"Type :", id::LinearLabel, 14, 16, 90, 8, 0},
        {control_class::ComboBox, u"", id::LinearType, 14, 26, 90, 190, list},
        {control_class::Static, u"Precision :", id::LinearPrecLabel, 130, 16, 90, 8, 0},
        {control_class::ComboBox, u"", id::LinearPrec, 130, 26, 90, 137, list},
        {control_class::Static, u"Units to scale inserted content :", id::InsertLabel, 14, 46, 197, 8, 0},
        {control_class::ComboBox, u"", id::InsertUnits, 14, 57, 90, 190, list},
        {control_class::Button, u"Angle", id::AngleGroup, 6, 82, 222, 106, button_style::GroupBox},
        {control_class::Static, u"Type :", id::AngleLabel, 14, 94, 90, 8, 0},
        {control_class::ComboBox, u"", id::AngleType, 14, 104, 90, 140, list},
        {control_class::Static, u"Precision :", id::AnglePrecLabel, 130, 94, 90, 8, 0},
        {control_class::ComboBox, u"", id::AnglePrec, 130, 104, 90, 140, list},
        {control_class::Static, u"Direction :", id::DirectionLabel, 14, 126, 90, 8, 0},
        {control_class::ComboBox, u"", id::Direction, 14, 136, 90, 56, list},
        {control_class::Static, u"Base angle :", id::BaseLabel, 14, 158, 90, 8, 0},
        {control_class::Edit, u"", id::Base, 14, 168, 90, 14, style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::Static, u"", id::Picture, 136, 124, 78, 58, static_style::OwnerDraw},
        {control_class::Button, u"Sample Output", id::SampleGroup, 6, 194, 222, 38, button_style::GroupBox},
        {control_class::Static, u"", id::LinearSample, 14, 206, 204, 8, 0},
        {control_class::Static, u"", id::AngleSample, 14, 218, 204, 8, 0},
        {control_class::Button, u"OK", kIdOk, 69, 239, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 123, 239, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 177, 239, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kUnitsTemplate, t);
}

// The values in range replace the drawing's; each change marks the drawing modified.
void Store(KxDbDrawing& drawing, const UnitsWork& w)
{
    KxDrawingUnits& units = drawing.units;
    // A value out of range leaves the drawing's setting as it was: if the drawing came with a
    // luprec of 12 and the user never picked another, 12 stays.
    auto storeInRange = [&drawing](int32_t& field, int value, int low, int high) {
        if (value >= low && value <= high)
            drawing.ChangeSetting(field, int32_t(value));
    };
    storeInRange(units.lunits, w.lunits, 1, 5);
    storeInRange(units.luprec, w.luprec, 0, 8);
    storeInRange(units.insunits, w.insunits, 0, 20);
    storeInRange(units.aunits, w.aunits, 0, 4);
    storeInRange(units.auprec, w.auprec, 0, 8);
    // These two need no range check: the direction can only be 0 or 1, and the angle is
    // normalized.
    drawing.ChangeSetting(units.angdir, int32_t(w.clockwise ? 1 : 0));
    drawing.ChangeSetting(units.angbase, NormalizeAngle(w.angbase));
}

} // namespace units_dialog_detail

// Draws dotted axes, a grey line at 45 degrees, the base direction as a blue arrow, and a red half
// circle from it showing which way angles grow. The base is counter-clockwise in both cases. The
// box must start at (0, 0), since its right and bottom serve as width and height.
void PaintUnitsDirection(platform::Canvas& dc, const platform::Rect& box, double base, bool clockwise)
{
    using namespace units_dialog_detail;
    const int right = box.right;
    const int bottom = box.bottom;
    const int cx = right / 2;
    const int cy = bottom / 2;
    // Both radii follow the height alone: a bottom of 100 gives cy 50, r1 35 and r2 27, the
    // fraction being cut off.
    const int r1 = cy * 70 / 100;
    const int r2 = cy * 55 / 100;
    dc.FillRect(box, platform::Brush::SolidColor(platform::kWindowFace));
    dc.SelectPen({platform::PenStyle::Dot, 1, platform::kText});
    dc.MoveTo({0, cy});
    dc.LineTo({right, cy});
    dc.MoveTo({cx, 0});
    dc.LineTo({cx, bottom});
    dc.SelectPen({platform::PenStyle::Solid, 1, platform::kShadow});
    dc.MoveTo({cx, cy});
    dc.LineTo({cx + r1, cy - r1});

    CGePoint tip(r1, 0);
    RotatePoint(tip, CGePoint(), base);
    const int tipX = int(cx + tip.x);
    const int tipY = int(cy - tip.y);
    dc.SelectPen({platform::PenStyle::Solid, 1, kBaseColour});
    dc.MoveTo({cx, cy});
    dc.LineTo({tipX, tipY});
    Arrowhead(dc, tipX, tipY, base, kBaseColour);

    CGePoint start(r2, 0);
    RotatePoint(start, CGePoint(), base);
    CGePoint end = start;
    RotatePoint(end, CGePoint(), clockwise ? -kPi : kPi);
    // The head points along the circle's tangent where the half turn ends. For base 0 the end lies
    // at the left: counter-clockwise the arrow points down at 270 degrees, clockwise up at 90.
    const double arrow = AngleOfVector(end) + (clockwise ? -kPi / 2 : kPi / 2);
    const platform::Rect circle{cx - r2, cy - r2, cx + r2, cy + r2};
    const platform::Point endPixel{int(cx + end.x), int(cy - end.y)};
    dc.SelectPen({platform::PenStyle::Solid, 1, kDirectionColour});
    // The canvas draws arcs counter-clockwise: a clockwise half turn is the same arc from its end.
    if (clockwise)
        dc.Arc(circle, endPixel, {tipX, tipY});
    else
        dc.Arc(circle, {tipX, tipY}, endPixel);
    Arrowhead(dc, endPixel.x, endPixel.y, arrow, kDirectionColour);
}

// Returns true only when OK was pressed and the drawing is not read-only, after the values have
// been stored.
bool UnitsDialog(KxDbDrawing& drawing, platform::Window* parent)
{
    using namespace units_dialog_detail;
    const KxDrawingUnits& units = drawing.units;
    // The order follows the fields of UnitsWork. An angdir other than 1 is taken as
    // counter-clockwise.
    UnitsWork w{drawing,           units.lunits, units.luprec,
                units.insunits,    units.aunits, units.angbase,
                units.angdir == 1, units.auprec, {}};
    // Must come before DialogBox, which finds the template by its name.
    RegisterTemplate();
    const std::intptr_t result = platform::DialogBox(
        kUnitsTemplate, parent,
        [&w](platform::Window* dialog, std::uint32_t kind, std::uintptr_t wp, std::intptr_t l) -> std::intptr_t {
            switch (kind) {
            case platform::Message::InitDialog:
                CentreDialogOnScreen(dialog);
                SetDialogIcons(dialog);
                Fill(dialog, w);
                return 0;
            case platform::Message::DrawItem: {
                const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(l);
                if (item.controlId != id::Picture)
                    return 0;
                PaintUnitsDirection(*item.canvas, item.rect, w.angbase, w.clockwise);
                return 1;
            }
            case platform::Message::Command: {
                if (w.filling.IsSet())
                    return 1;
                const int item = platform::CommandId(wp);
                if (item == platform::kIdOk) {
                    // OnChange does not track this list, so it is read before the dialog closes.
                    // Without a selection the value from the drawing is kept.
                    const int insert = platform::ComboGetCurSel(platform::GetDialogItem(dialog, id::InsertUnits));
                    if (insert >= 0)
                        w.insunits = insert;
                    platform::EndDialog(dialog, platform::kIdOk);
                } else if (item == platform::kIdCancel) {
                    // Any result other than kIdOk makes UnitsDialog skip Store.
                    platform::EndDialog(dialog, 0);
                } else if (item == id::Help) {
                    FireHostEvent<HostEvent::Help>(static_cast<void*>(&w.drawing), kHelpTopic);
                } else {
                    OnChange(dialog, w, item, platform::CommandCode(wp));
                }
                return 1;
            }
            default:
                return 0;
            }
        });
    // A locked drawing takes no edits from the dialogs.
    if (result != platform::kIdOk || drawing.readOnly)
        return false;
    Store(drawing, w);
    return true;
}

} // namespace kx
