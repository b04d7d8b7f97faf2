/*
 * Carries the snap and grid switches between the actions, the engine's view record and the status
 * bar, and fills the paper, scale and colour controls. The snap handlers change the view record or
 * run an engine command, then call SyncSnapActions, which brings the other actions' checks into
 * line. SavedSnapModes keeps the object-snap bits while snapping is suspended, so they can be put
 * back afterwards.
 */
#include "app/workspace/workspace_form.h"

#include "app/desktop/tools.h"
#include "app/model/colour_texts.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/table_cursor.h"
#include "app/view/open_drawings.h"

#include "platform/core/number_text.h"
#include "platform/ui/input.h"

namespace snap_modes_detail {

namespace forms = platform::forms;

// The view setting that a switch action stands for, 0 for the others.
int SwitchProperty(int tag)
{
    // Callers use the 0 as a test, so a tag without a property falls through to ModeBit or is
    // passed over.
    switch (tag) {
    case kxCmdGrid:
        return kxPropViewGrid;
    case kxCmdGridSnap:
        return kxPropViewGridSnap;
    case kxCmdObjectSnap:
        return kxPropViewObjectSnap;
    case kxCmdPolar:
        return kxPropViewPolar;
    case kxCmdOrtho:
        return kxPropViewOrtho;
    default:
        return 0;
    }
}

// The object-snap mode bit of a mode action, 0 for the others.
int ModeBit(int tag)
{
    // The bits do not rise with the tags: kSnapNodeTag + 4 gives 256 and kSnapNodeTag + 5 gives
    // 16, so a shift by the offset would not do. The table needs one entry for each tag from
    // kSnapNodeTag to kSnapInsertionTag, in unbroken sequence.
    static constexpr int kBits[] = {1, 2, 4, 8, 256, 16, 32, 64, 128, 512}; // in the tags' order
    return tag >= kSnapNodeTag && tag <= kSnapInsertionTag ? kBits[tag - kSnapNodeTag] : 0;
}

} // namespace snap_modes_detail

using namespace snap_modes_detail;

KxHandle TFormG::ViewRecord() const
{
    return view_ ? view_->GetView() : nullptr;
}

// Brings the view into line with the checks of the whole action list, not just the one clicked.
// The sender is then excepted from the synchronisation, so its check stays as the user set it.
void TFormG::tbSnapClick(forms::Action& sender)
{
    const KxHandle view = ViewRecord();
    EngineApi::kxPropPutInt(view, kxPropViewObjectSnapMode, 0);
    SnapsSuspended = 0;
    for (const auto& action : actionSnap_.Actions())
        if (const int property = SwitchProperty(action->Tag()))
            EngineApi::kxPropPutBool(view, property, action->Checked() ? 1 : 0);
    // The view is asked, as the switches have just been written to it. The checked mode actions
    // are then joined into one mask: bits 1 and 4 give 5.
    if (EngineApi::kxPropGetBool(view, kxPropViewObjectSnap)) {
        int modes = 0;
        for (const auto& action : actionSnap_.Actions())
            if (action->Checked())
                modes |= ModeBit(action->Tag());
        EngineApi::kxPropPutInt(view, kxPropViewObjectSnapMode, modes);
        // SyncSnapActions writes SavedSnapModes back into the view, so the new modes must be saved
        // before it is called. They are read back from the view to save what it actually holds.
        SavedSnapModes = EngineApi::kxPropGetInt(view, kxPropViewObjectSnapMode);
    } else {
        if (view_)
            EngineApi::kxWndExeCommand(view_->GetWindow(), sender.Tag(), sender.Checked() ? 1 : 0);
        SnapsSuspended = 1;
    }
    if (view_)
        view_->Redraw();
    SyncSnapActions(&sender);
}

void TFormG::SnapOkExecute(forms::Action& sender)
{
    EngineApi::kxPropPutBool(ViewRecord(), kxPropViewObjectSnap, sender.Checked() ? 1 : 0);
    SnapsSuspended = sender.Checked() ? 1 : 0;
    SyncSnapActions(&sender);
}

// The modes are saved after the command and before the synchronisation, which would otherwise put
// the earlier ones back over a change the command made. The excepted action is "snap", whichever
// action was the sender.
void TFormG::_SnapExecExecute(forms::Action& sender)
{
    if (view_)
        EngineApi::kxWndExeCommand(view_->GetWindow(), sender.Tag(), 0);
    SavedSnapModes = EngineApi::kxPropGetInt(ViewRecord(), kxPropViewObjectSnapMode);
    SyncSnapActions(&FindAction(u"snap"));
}

void TFormG::_snapExecute(forms::Action& sender)
{
    _SnapExecExecute(sender);
}

void TFormG::SyncSnapActions(forms::Action* except)
{
    const KxHandle view = ViewRecord();
    // The check of SnapOk decides here, whatever value a caller gave SnapsSuspended before.
    SnapsSuspended = FindAction(u"SnapOk").Checked() ? 0 : 1;
    int mask = 0;
    if (!SnapsSuspended) {
        EngineApi::kxPropPutInt(view, kxPropViewObjectSnapMode, SavedSnapModes);
        mask = SavedSnapModes;
    }
    // With 5 saved and snapping on, the actions of bits 1 and 4 are checked and the other modes
    // cleared. While suspended, the mode actions reached here are unchecked, but SavedSnapModes
    // keeps its bits.
    for (const auto& action : actionSnap_.Actions()) {
        const int tag = action->Tag();
        // kxCmdObjectSnap has a switch property too, so without this test its check would be
        // overwritten below.
        if (action.get() == except || tag == kxCmdObjectSnap || tag == kxCmdSnapSettings)
            continue;
        if (const int property = SwitchProperty(tag))
            action->SetChecked(EngineApi::kxPropGetBool(view, property) != 0);
        else if (const int bit = ModeBit(tag))
            action->SetChecked(!SnapsSuspended && (mask & bit) != 0);
    }
}

void TFormG::BuildStatusBar()
{
    // The click handlers know a panel by its place in this list, counted from 0: PROP is 4, ACCR
    // 5, CLAVIER 7 and GRILLE 8. A panel inserted before them shifts these numbers, and the
    // handlers must follow.
    stBar.SetPanels({
        {.width = 200, .hint = u"Coordonnées du curseur\nClick pour changer de système de coordonnées"},
        {.width = 300},
        {.width = 200},
        {.width = 200},
        {.text = u"PROP", .hint = u"Affiche les propriétés des objets", .dark = true},
        {.text = u"ACCR",
         .hint = u"Accrochages\nActive le mode d'accrochage\nClick gauche pour sélection des accrochages"},
        {.text = u"ORTHO", .hint = u"Mode Orthogonal\nActive le mode Orthogonal\nClick gauche pour paramétrer"},
        {.text = u"CLAVIER",
         .hint = u"CLAVIER SURGISSANT\nActive le clavier surgissant\nClick gauche pour activer le mode Auto"},
        {.text = u"GRILLE", .hint = u"Affichage ou non\nde la grille", .dark = true},
    });
    stBar.OnPanelClick = [this](int panel) { stBarPanelClick(panel); };
    stBar.OnPanelRightClick = [this](int panel) { stBarPanelRightClick(panel); };
}

void TFormG::stBarPanelClick(int panel)
{
    switch (panel) {
    case 0: {
        const platform::Point pointer = platform::GetPointerPosition();
        // The menu is placed 300 above the pointer, as the click comes from the status bar: y 1000
        // becomes 700.
        asSysCoord.Popup({pointer.x, pointer.y - 300}, Handle());
        break;
    }
    case 4: {
        const bool show = !PanProp.Visible();
        PanProp.Show(show);
        // The splitter's side is set at each opening, since a right click on this panel may have
        // changed PropPanelLeft in between.
        if (show)
            Split.SetAlign(PropPanelLeft ? forms::Align::Left : forms::Align::Right);
        Split.Show(show);
        // Dark stands for off, here as for the grid's panel 8.
        stBar.SetPanelDark(4, !show);
        PanDessinResize();
        break;
    }
    case 5:
        // Opening the menu switches nothing: its own check item does.
        asSnap.Popup(platform::GetPointerPosition(), Handle());
        break;
    case 8: {
        const KxHandle view = ViewRecord();
        // The new state is the opposite of the view's own value, not of the panel's look, so a
        // grid switched elsewhere still toggles correctly.
        const bool grid = !EngineApi::kxPropGetBool(view, kxPropViewGrid);
        EngineApi::kxPropPutBool(view, kxPropViewGrid, grid ? 1 : 0);
        stBar.SetPanelDark(8, !grid);
        if (view_)
            view_->Redraw();
        break;
    }
    case 7: {
        bool& keyboardOn = program_.touchKeyboardOn;
        keyboardOn = !keyboardOn;
        Clavier.Show(keyboardOn);
        break;
    }
    default:
        break;
    }
}

void TFormG::stBarPanelRightClick(int panel)
{
    if (panel == 4) {
        PropPanelLeft = PropPanelLeft ? 0 : 1;
        PanProp.SetAlign(PropPanelLeft ? forms::Align::Left : forms::Align::Right);
    } else if (panel == 5) {
        _SnapExecExecute(FindAction(u"snap"));
    } else if (panel == 7) {
        // Sets the flag alone; the keyboard window stays shown or hidden as it was.
        program_.touchKeyboardOn = AskYesNo(u"On active le clavier surgissant O/N") == 1;
    }
}

void TFormG::FillPaperFormats()
{
    cbFormatPage.Clear();
    // PaperSides reads the measurements out of these texts, so a new format must be written with
    // "(", two whole numbers and " x " between them. Their order is free: A3's 420 x 297 is sorted
    // to 297 and 420. The first entry has no measurements and so leaves the typed sides alone.
    for (const auto& [text, code] : std::initializer_list<std::pair<const char16_t*, int>>{{u"<Personalisé>", 0},
                                                                                           {u"A4 (210 x 297)", 5},
                                                                                           {u"A3 (420 x 297)", 4},
                                                                                           {u"A2 (420 x 594)", 3},
                                                                                           {u"A1 (594 x 841)", 2},
                                                                                           {u"A0 (840 x 1189)", 1},
                                                                                           {u"B6 (125 x 176)", 17},
                                                                                           {u"B5 (176 x 250)", 16},
                                                                                           {u"B4 (250 x 353)", 15},
                                                                                           {u"B3 (353 x 500)", 14},
                                                                                           {u"B2 (500 x 707)", 13},
                                                                                           {u"B1 (707 x 1000)", 12},
                                                                                           {u"B0 (1000 x 1414)", 11}})
        cbFormatPage.Add(text, code);
    cbFormatPage.SetItemIndex(0);
    cbEchelle.Clear();
    // Code 0 marks a scale of one's own: cbEchelleChange fills in the denominator only for codes
    // above 0.
    cbEchelle.Add(u"< perso>", 0);
    for (const int denominator : {50, 100, 200, 500, 1000, 1250, 2000, 2500, 5000, 10000, 20000, 25000, 50000})
        cbEchelle.Add(u"1/" + platform::FormatInteger(denominator), denominator);
    cbEchelle.SelectCode(500);
}

void TFormG::bColorClick()
{
    if (!view_)
        return;
    EngineApi::kxWndExeCommand(view_->GetWindow(), kxCmdColor, 0);
    const KxHandle drawing = view_->GetDrawing();
    const std::u16string current = PropText(drawing, kxPropDrawingColor);
    // "ByLayer" is not a colour itself, so the button is filled with the current layer's colour
    // while its text still says ByLayer.
    const std::u16string shown = current == u"ByLayer"
        ? cTable::AttachLayer(PropHandle(drawing, kxPropDrawingCurrentLayer)).GetColorText()
        : current;
    bColor.SetFill(ColorNameToRgb(shown));
    bColor.SetText(current);
}
