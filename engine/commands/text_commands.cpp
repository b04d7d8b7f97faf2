/*
 * Places a single line of text from a dialog plus up to three values given on screen. Start
 * creates the text, loads the values remembered from the last run and lets RunDialog decide
 * whether picking follows. From then on pending_ holds the items still to be given; the prompt,
 * the click, the typed text and the preview test its flags in the same order, point, height,
 * angle, and must stay in step. Each item given clears its flag, and NextItem then prompts for the
 * next one or completes the run.
 */
#include "commands/text_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/text_style.h"
#include "database/text_style_font.h"
#include "database/text_style_table.h"
#include "entities/text.h"
#include "entities/text_creation.h"
#include "entities/window_text.h"
#include "foundation/engine_context.h"
#include "foundation/error_box.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"

#include <cstdlib>
#include <string>
#include <type_traits>

namespace kx {

namespace text_commands_detail {

// The step at which clicks, typed values and the preview act; at other steps the handlers return
// at once.
constexpr int kPickingStep = 1;

// The lambda runs when this constant is initialized, so both commands are registered without an
// explicit call.
const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_TEXT::kId, &MakeBuiltIn<KxCmd_TEXT>);
    RegisterBuiltInCommand(KxCmd_WTEXT::kId, &MakeBuiltIn<KxCmd_WTEXT>);
    return true;
}();

// The number the text begins with, blanks first allowed; 0 when it begins with none.
double LeadingNumber(std::u16string_view text)
{
    // Copying stops at the first non-ASCII character, so strtod sees plain bytes only. "2.5 mm"
    // gives 2.5; "abc" and an empty text give 0, because strtod returns 0 when it converts
    // nothing.
    std::string ascii;
    for (char16_t c : text) {
        if (c >= 0x80)
            break;
        ascii.push_back(static_cast<char>(c));
    }
    return std::strtod(ascii.c_str(), nullptr);
}

// The text's insertion point, height and rotation, put back after a preview has tried others.
template <class Text>
class PreviewPlacement {
public:
    explicit PreviewPlacement(Text& text)
        : text_(text),
          position_(text.position),
          height_(text.height),
          rotation_(text.rotation)
    {
    }
    // The geometry is recomputed after the three setters, so that it matches the restored values
    // and not the tried ones.
    ~PreviewPlacement()
    {
        text_.SetPosition(position_);
        text_.SetHeight(height_);
        text_.SetAngle(rotation_);
        text_.UpdateGeometry();
    }
    PreviewPlacement(const PreviewPlacement&) = delete;
    PreviewPlacement& operator=(const PreviewPlacement&) = delete;

private:
    Text& text_;
    CGePoint position_;
    double height_;
    double rotation_;
};

} // namespace text_commands_detail

template <class Text>
bool KxCmdTextPlacing<Text>::Start(int)
{
    step = kIdleStep;
    // A default KxTextOnScreen has all flags true, so they are cleared explicitly: nothing is
    // pending until a dialog is confirmed.
    pending_ = KxTextOnScreen{false, false, false};
    if (!MayStart() || !StartShape())
        return false;
    if (remembered) {
        Recall();
        // The choices are shared between windows, so this window's own remembered set replaces
        // what another window may have left there.
        Choices() = remembered->onScreen;
    }
    if (!RunDialog())
        return false;
    // Remember carries the earlier onScreen set over, so the choices just confirmed are stored
    // here, once picking is known to follow.
    if (remembered)
        remembered->onScreen = Choices();
    return true;
}

template <class Text>
void KxCmdTextPlacing<Text>::Recall()
{
    const Remembered& r = *remembered;
    Reshape([&] {
        Text& text = Placed();
        text.SetText(r.string);
        text.SetHeight(r.height);
        text.SetAngle(r.angle);
        text.SetAlignment(r.alignment);
        text.SetWidthFactor(r.widthFactor);
        // Decided at compile time, so KxDbTextWin need not have these three setters.
        if constexpr (std::is_same_v<Text, KxDbText>) {
            text.SetOblique(r.oblique);
            text.SetUpsideDown(r.upsideDown);
            text.SetBackward(r.backward);
        }
    });
}

// Builds a fresh record and replaces the old one whole. The insertion point is not among the
// values kept.
template <class Text>
void KxCmdTextPlacing<Text>::Remember()
{
    const Text& text = Placed();
    Remembered r;
    if (remembered)
        r.onScreen = remembered->onScreen;
    r.string = text.Text();
    r.height = text.ShownHeight();
    r.angle = text.rotation;
    r.alignment = text.alignment;
    r.widthFactor = text.ShownWidthFactor();
    if constexpr (std::is_same_v<Text, KxDbText>) {
        r.oblique = text.ShownOblique();
        r.upsideDown = (text.genFlags & kTextUpsideDown) != 0;
        r.backward = (text.genFlags & kTextBackward) != 0;
    }
    remembered = r;
}

template <class Text>
bool KxCmdTextPlacing<Text>::RunDialog()
{
    bool confirmed = false;
    Reshape([&] {
        confirmed = KxDialogSlot<KxTextObjectDialog>::Ask(Window() ? Window()->Hwnd() : nullptr, GetDrawing(), Placed(),
                                                          Choices());
    });
    if (confirmed) {
        // Runs before the on-screen picks, so the next run gets the dialog's height and angle, not
        // those clicked later, unless the dialog is reopened and confirmed again.
        Remember();
        pending_ = Choices();
    }
    const CGePoint base = Placed().position;
    // The text's position is passed only when the point is already settled; while it is still to
    // be picked, null is passed.
    return PickAfterDialog(confirmed, pending_.Any(), pending_.point ? nullptr : &base);
}

template <class Text>
const char16_t* KxCmdTextPlacing<Text>::StepPrompt() const
{
    if (pending_.point)
        return u"TEXT_POINT";
    return pending_.height ? u"TEXT_HEIGHT" : u"TEXT_ANGLE";
}

template <class Text>
void KxCmdTextPlacing<Text>::NextItem()
{
    if (pending_.Any())
        PromptLine(StepPrompt());
    else
        Complete();
}

template <class Text>
void KxCmdTextPlacing<Text>::OnLButtonDown(const CGePoint& point)
{
    if (step != text_commands_detail::kPickingStep)
        return;
    Text& text = Placed();
    if (pending_.point) {
        pending_.point = false;
        Reshape([&] { text.SetPosition(point); });
        // A remaining height or angle is measured from the insertion point, so the rubber line
        // starts there.
        if (pending_.Any())
            SetRubberBase(&point);
    } else if (pending_.height) {
        pending_.height = false;
        // The height is the distance from the insertion point: with the text at (2, 3), a click at
        // (5, 7) gives 5.
        Reshape([&] { text.SetHeight(text.position.DistanceTo(point)); });
    } else if (pending_.angle) {
        pending_.angle = false;
        Reshape([&] { text.SetAngle(AngleFromPoints(point, text.position)); });
    }
    NextItem();
}

template <class Text>
void KxCmdTextPlacing<Text>::OnText(std::u16string_view typed)
{
    if (step != text_commands_detail::kPickingStep)
        return;
    Text& text = Placed();
    if (pending_.point) {
        // This branch leaves pending_.point set; OnLButtonDown is where a point clears it.
        OnTextAsPoint(typed);
    } else if (pending_.height) {
        // A height not above 0 leaves the one the dialog gave; the run goes on all the same.
        const double height = text_commands_detail::LeadingNumber(typed);
        pending_.height = false;
        if (height > 0)
            Reshape([&] { text.SetHeight(height); });
        NextItem();
    } else if (pending_.angle) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), typed, false);
        // Unlike an unusable height, an unreadable angle leaves its flag set, so the user can type
        // it again.
        if (!angle)
            return;
        pending_.angle = false;
        Reshape([&] { text.SetAngle(*angle); });
        NextItem();
    }
}

template <class Text>
void KxCmdTextPlacing<Text>::OnRButtonDown(const CGePoint&)
{
    if (step != text_commands_detail::kPickingStep)
        return;
    // Items already given are no longer pending, so the reopened dialog shows them as settled and
    // asks on screen only for the rest.
    Choices() = pending_;
    RunDialog();
}

template <class Text>
void KxCmdTextPlacing<Text>::PreviewStep(platform::Canvas& dc, const CGePoint& cursor)
{
    if (step != text_commands_detail::kPickingStep)
        return;
    Text& text = Placed();
    Reshape([&] {
        // Lives until the end of the lambda, after DrawShape, so the text is drawn with the tried
        // values and put back within the same Reshape.
        text_commands_detail::PreviewPlacement<Text> restore(text);
        if (pending_.point) {
            text.SetPosition(cursor);
        } else {
            if (pending_.height)
                text.SetHeight(text.position.DistanceTo(cursor));
            else
                text.SetAngle(AngleFromPoints(cursor, text.position));
            DrawRubberLine(dc, text.position, cursor);
        }
        text.UpdateGeometry();
        DrawShape(dc);
    });
}

// The member definitions are in this source file, so the template is instantiated here for both
// text types; another type would need its own line.
template class KxCmdTextPlacing<KxDbText>;
template class KxCmdTextPlacing<KxDbTextWin>;

KxDbEntity* KxCmd_TEXT::NewShape(KxDbBlock& block)
{
    return AddText(block, true);
}

KxTextOnScreen& KxCmd_TEXT::Choices() const
{
    return EngineArea<KxTextOnScreenChoices>().text;
}

KxDbEntity* KxCmd_WTEXT::NewShape(KxDbBlock& block)
{
    return AddTextWin(block, true);
}

KxTextOnScreen& KxCmd_WTEXT::Choices() const
{
    return EngineArea<KxTextOnScreenChoices>().winText;
}

// A missing drawing, style or font is refused with the same message as a font that is not
// TrueType. Start asks this before StartShape, so a refused run creates no text.
bool KxCmd_WTEXT::MayStart()
{
    const KxDbDrawing* drawing = GetDrawing();
    const auto* style = drawing ? static_cast<const KxDbTextStyle*>(drawing->TextStyles().Active()) : nullptr;
    if (style && style->Font() && FontLookups().isTrueType(*style->Font()))
        return true;
    ShowErrorBox(std::u16string(GetLangText(u"TEXT_NOTTFONT")));
    return false;
}

} // namespace kx
