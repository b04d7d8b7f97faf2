// The drawing window's mouse and keyboard: the cursor point with its snapping, the overlay that
// follows the pointer, picking and selection windows, grip dragging, real-time pan, the context and
// snap menus, the fixed keys, the shortcut table and typing on the command line.
#include "commands/command_state.h"
#include "commands/prop_window_link.h"
#include "commands/shortcut_table.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "foundation/engine_cursors.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/core/ascii_case.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

#include <cmath>
#include <cstdlib>

namespace kx {

namespace window_input_detail {

// Host key bits (1 Shift, 2 Ctrl) and button bits (1 left, 2 right, 4 middle) of the mouse flags.
int HostKeys(int flags)
{
    // Bits 2 and 3 of the flags move down to bits 0 and 1: flags of 12 give 3, Shift and Ctrl
    // together.
    return (flags >> 2) & 3;
}

int HostButtons(int flags)
{
    // Left and right already sit in the two lowest bits; the middle button is moved to 4.
    return (flags & 3) | (flags & platform::mouse_keys::Middle ? 4 : 0);
}

// The coordinate that moved less from the base takes the base's (y on a tie); the other keeps a
// whole number of distance steps from the base when the step is on.
void ApplyOrtho(CGePoint& point, const CGePoint& base, const KxPolarSnap& polar)
{
    const double dx = point.x - base.x;
    const double dy = point.y - base.y;
    const double step = polar.IsDistStepOn() ? polar.GetDistStep() : 0;
    // A step of 0, which also stands for the step being off, returns the distance unchanged and
    // keeps the division from running on zero.
    auto stepped = [step](double d) { return step > 0 ? std::round(d / step) * step : d; };
    // With base (0, 0), point (7, 3) and step 5, dx is the larger: y becomes 0 and x becomes
    // round(1.4) * 5 = 5.
    if (std::fabs(dx) >= std::fabs(dy)) {
        point.y = base.y;
        point.x = base.x + stepped(dx);
    } else {
        point.x = base.x;
        point.y = base.y + stepped(dy);
    }
}

// The window from the first corner to the cursor selects, crossing when drawn leftwards, and the
// window picks again.
void CloseSelectionWindow(KxWindow& window, bool remove)
{
    CGeRect rect;
    rect.SetFromPoints(window.selCorner, window.Cursor());
    // Written as a negation so that a window of no width, with both x equal, counts as crossing
    // too.
    window.SelectByRect(rect, !(window.Cursor().x > window.selCorner.x), remove);
    window.selectMode = 1;
}

// Fixed keys and the ids they run.
struct FixedKey {
    uint32_t key;
    int id;
};
// OnKeyDown searches this table ahead of the shortcut table and without looking at Shift or Ctrl,
// so a shortcut for one of these keys would never be reached.
constexpr FixedKey kFixedKeys[] = {
    {platform::key::PageUp, 424},   {platform::key::PageDown, 423}, {platform::key::Home, 425},
    {platform::key::Left, 407},     {platform::key::Up, 409},       {platform::key::Right, 408},
    {platform::key::Down, 410},     {platform::key::Delete, 307},   {platform::key::Add, 401},
    {platform::key::Subtract, 402},
};

// Ctrl with a letter, and Shift+Insert.
int EditKeyId(uint32_t key, bool ctrl, bool shift)
{
    // Ctrl together with Shift is left out and gives 0, as does any other letter. On 0, OnKeyDown
    // goes on to its later steps, the shortcut table among them.
    if (ctrl && !shift) {
        switch (key) {
        case 'Z':
            return 304;
        case 'Y':
            return 305;
        case 'X':
            return 301;
        case 'C':
            return 302;
        case 'V':
            return 303;
        default:
            return 0;
        }
    }
    return !ctrl && shift && key == platform::key::Insert ? 303 : 0;
}

// A Ctrl+Shift click released this close to the top-left corner shows the about box.
constexpr int kAboutCorner = 7;

} // namespace window_input_detail

void KxWindow::OnKeyUp(uint32_t virtualKey)
{
    // OnKeyDown sets this flag for nearly all keys; releasing any key lifts it again.
    swallowChars_ = false;
    if (virtualKey == platform::key::Shift)
        shiftHeld_ = false;
    else if (virtualKey == platform::key::Control)
        ctrlHeld_ = false;
}

// Sets cursor_ from a pixel and tries the snaps in a fixed order, the first hit winning: active
// regions, host, grips, object snap, polar, ortho, grid. Returns whether one applied, and mostly
// moves px and py to the snapped point. Clicks pass snapAll as true, moves as false.
bool KxWindow::ScreenToWorld(int& px, int& py, bool snapAll)
{
    if (!view_)
        return false;
    KxViewState& state = view_->State();
    const EngineOptions& options = CurrentOptions();
    // The option is in pixels and the snaps measure in drawing units: 10 pixels at 0.5 units per
    // pixel make an aperture of 5.
    const double aperture = options.snapApertureSize * state.unitsPerPixel;
    cursor_ = state.PixelToWorld(px, py);
    // Cleared on each call, so that a mark from the previous position doesn't stay when nothing is
    // found now.
    snapMarkKind = 0;
    // Returns true so that callers can finish with it in a single return statement.
    auto follow = [&] {
        const platform::Point pixel = state.WorldToPixel(cursor_);
        px = pixel.x;
        py = pixel.y;
        return true;
    };

    // Active regions take the cursor only onto their grips: nothing else snaps in their presence.
    if (GetBlock() && GetBlock()->FirstActVport())
        return SnapToActVportGrip(snapAll, aperture) && follow();

    // The host writes into copies; cursor_ takes them over only when the event reports true.
    double hostX = cursor_.x;
    double hostY = cursor_.y;
    if (FireHostEvent<HostEvent::MouseSnap>(static_cast<void*>(this), aperture, &hostX, &hostY)) {
        cursor_ = CGePoint(hostX, hostY);
        return follow();
    }
    if (options.grips && view_->SnapToGrip(cursor_, gripHooked_ ? &hookedPoint_ : nullptr, aperture))
        return follow();

    // Object snap, polar and ortho serve a point that is being placed. With no such command and no
    // hooked grip, only the grid is left to try.
    if ((running_ && running_->usesObjectSnap) || gripHooked_) {
        CGePoint base;
        const bool hasBase = GetRubberBase(base);
        if (state.snap.IsActive()) {
            state.snap.SetReference(hasBase, base);
            CGePoint found = cursor_;
            uint32_t kind = 0;
            bool within = false;
            if (state.ObjectSnap(found, aperture, kind, within)) {
                snapMark = found;
                snapMarkKind = kind;
                // Without the magnet a move just shows the mark and leaves cursor_ under the
                // pointer, while a click still takes the found point. Either way the function
                // returns, so polar, ortho and grid don't shift the point afterwards.
                if (snapAll || options.snapMagnet) {
                    cursor_ = found;
                    if (options.snapMagnet)
                        follow();
                }
                return true;
            }
        }
        // Polar and ortho measure from the base point and have no meaning without one.
        if (hasBase) {
            // Passed in as the wish for an intersection and read again after the call to decide
            // whether to show the mark.
            bool intersect = state.snap.WantsIntersection();
            CGePoint tracked = cursor_;
            if (state.PolarSnap(tracked, aperture, intersect)) {
                cursor_ = tracked;
                if (intersect) {
                    snapMark = tracked;
                    snapMarkKind = kSnapIntersection;
                }
                return follow();
            }
            // A grip drag has no running command to forbid ortho, so the view's setting alone
            // decides.
            if (state.orthoOn && (!running_ || running_->allowsOrtho)) {
                window_input_detail::ApplyOrtho(cursor_, base, state.polar);
                return follow();
            }
        }
    }
    if (state.snapOn && state.SnapToGrid(cursor_))
        return follow();
    return false;
}

void KxWindow::ShowDrawingCursor()
{
    // With focus and no arrow option the system cursor is hidden, because OnMouseMove draws the
    // drawing's own cursor into the overlay.
    platform::SetCursor(!hasFocus || CurrentOptions().cursorArrow ? DrawingCursor() : platform::Cursor::None);
}

void KxWindow::OnMouseMove(int px, int py, int keys)
{
    using namespace window_input_detail;
    if (!view_)
        return;
    ShowDrawingCursor();
    // Without focus neither cursor_ nor the last pixel is updated; OnPanButtonDown has to allow
    // for that.
    if (!hasFocus)
        return;
    KxViewState& state = view_->State();
    if (panning) {
        platform::SetCursor(EngineCursor(kPanCursor));
        // The last pixel moves on only when a pan happens, so short moves add up: with a panStep
        // of 3, two moves of 2 pixels pan once by 4.
        if (std::abs(px - lastPx_) > CurrentOptions().panStep || std::abs(py - lastPy_) > CurrentOptions().panStep) {
            constexpr int kPanToken = 5;
            state.PushZoomHistory(kPanToken);
            // The y difference is taken the other way round because pixels count downwards and the
            // drawing's y upwards.
            state.Pan((lastPx_ - px) * state.unitsPerPixel, (py - lastPy_) * state.unitsPerPixel);
            UpdateScrollBars();
            Redraw();
            lastPx_ = px;
            lastPy_ = py;
        }
        return;
    }
    // Stored before ScreenToWorld can change px and py: OnLButtonDown compares a click with the
    // raw position, and DrawOverlays replays it.
    lastPx_ = px;
    lastPy_ = py;
    lastKeys_ = keys;
    cursorSeen_ = true;
    ScreenToWorld(px, py, false);
    // The cursor is drawn on a copy of the back buffer, which then goes to the window in one blit.
    // The back buffer itself stays free of the cursor, so the next move wipes out the old one
    // without redrawing the drawing.
    if (width_ > 0 && height_ > 0 && platform::IsWindow(hwnd_)) {
        platform::Canvas overlay(platform::CanvasKind::Memory, overlayBuffer_);
        overlay.Blit({0, 0}, *backBuffer_, {0, 0, width_, height_});
        DrawCursor(overlay, px, py, HostKeys(keys), state.GetColor(kViewCursor, false));
        platform::GetWindowCanvas(hwnd_)->Blit({0, 0}, *overlayBuffer_, {0, 0, width_, height_});
        platform::TrackMouseLeave(hwnd_);
    }
    FireHostEvent<HostEvent::MouseMove>(static_cast<void*>(this), HostButtons(keys), HostKeys(keys), px, py, cursor_.x,
                                        cursor_.y);
}

void KxWindow::DrawOverlays()
{
    // A full replay of the last move, so it snaps again and fires the host's MouseMove event too,
    // and without focus it paints nothing.
    OnMouseMove(lastPx_, lastPy_, lastKeys_);
}

// Offers a press to its takers in turn: focus, active viewports, the running command or hooked
// grips, a grip under the cursor, the host, and last the selection. Most of them end the handling
// when they take it.
void KxWindow::OnLButtonDown(int px, int py, int keys)
{
    using namespace window_input_detail;
    if (!view_ || printPreview)
        return;
    // The click that brings the focus does nothing else, so it can't pick or place a point by
    // accident.
    if (!hasFocus) {
        if (KxPropWindowLink* propWindow = PropWindow())
            propWindow->DropCurrentRow();
        platform::SetFocus(hwnd_);
        return;
    }
    // Kept because the next call may move px and py to a snapped point.
    const platform::Point raw{px, py};
    ScreenToWorld(px, py, true);
    if (PressOnActVports())
        return;
    KxViewState& state = view_->State();
    // A command gets the click only at the pixel of the last move seen, the place for which the
    // user was shown the cursor and its snap mark.
    const bool atLastMove = cursorSeen_ && raw == LastPixel();
    if (running_ && !running_->IsPicking()) {
        if (atLastMove) {
            KxCommand& command = *running_;
            command.keys = HostKeys(keys);
            command.px = px;
            command.py = py;
            // The command's handler may advance step, but the host must see the step that was
            // clicked. If a click takes step from 0 to 1, the event runs with 0 and step is then
            // put back to 1.
            command.clickStep = command.step;
            command.OnLButtonDown(cursor_);
            if (!command.IsHostDriven()) {
                const int step = command.step;
                command.step = command.clickStep;
                FireBuiltInCmdMouseDown(HostObject{&command}, 1, HostKeys(keys), px, py, cursor_.x, cursor_.y);
                command.step = step;
            }
            // A snap mode chosen for one point ends with the click that used it.
            state.snap.oneShot = 0;
        }
    } else if (!running_ && gripHooked_) {
        if (atLastMove)
            state.snap.oneShot = 0;
        DropHookedGrips(cursor_);
        return;
    }
    // Swallows a single click, after a running command has had its turn but before grips, host and
    // selection.
    if (skipNextClick) {
        skipNextClick = false;
        return;
    }
    // Grips go ahead of picking. Mode 0 then keeps the clicks of the drag from selecting anything.
    if (selectMode == 1 && HookGripAtCursor()) {
        selectMode = 0;
        return;
    }
    if (FireHostEvent<HostEvent::MouseDown>(static_cast<void*>(this), 1, HostKeys(keys), px, py, cursor_.x, cursor_.y))
        return;
    KxDbDrawing* drawing = GetDrawing();
    // Checked after the host event, so the host still hears of clicks in a read-only drawing; only
    // selecting is left out.
    if (drawing && drawing->readOnly)
        return;
    const bool shift = keys & platform::mouse_keys::Shift;
    if (selectMode == 1) {
        // A click on empty space opens a selection window when pickAuto is on; mode 2 means that
        // its first corner is set.
        if (!SelectAtPoint(GetPickRect(), shift) && CurrentOptions().pickAuto) {
            selCorner = cursor_;
            selectMode = 2;
        }
    } else if (selectMode == 2 && !CurrentOptions().pickDrag) {
        // With pickDrag off the second click closes the window; with it on, OnLButtonUp does so
        // when the button is released.
        CloseSelectionWindow(*this, shift);
    }
}

void KxWindow::OnLButtonUp(int px, int py, int keys)
{
    using namespace window_input_detail;
    if (!view_)
        return;
    // Compared with the whole mask, since testing for a non-zero result would accept either key
    // alone.
    const int bothModifiers = int(platform::mouse_keys::Shift | platform::mouse_keys::Control);
    if ((keys & bothModifiers) == bothModifiers && px <= kAboutCorner && py <= kAboutCorner)
        ShowAbout();
    // No snapping happens on release: cursor_ is still the point of the last move or press.
    if (running_ && !running_->IsPicking())
        running_->OnLButtonUp(cursor_);
    if (CurrentOptions().pickDrag && selectMode == 2) {
        CloseSelectionWindow(*this, keys & platform::mouse_keys::Shift);
        return;
    }
    FireHostEvent<HostEvent::MouseUp>(static_cast<void*>(this), 1, HostKeys(keys), px, py, cursor_.x, cursor_.y);
}

void KxWindow::OnLButtonDblClk(int px, int py, int keys)
{
    using namespace window_input_detail;
    if (!view_)
        return;
    if (printPreview) {
        // The preview runs the same command for a double click, the right button and Return.
        ExecCommand(7, 0);
        return;
    }
    if (ToggleViewportAtCursor())
        return;
    FireHostEvent<HostEvent::MouseDblClk>(static_cast<void*>(this), HostButtons(keys), HostKeys(keys), px, py,
                                          cursor_.x, cursor_.y);
}

void KxWindow::OnMenuButtonDown(int px, int py, int keys)
{
    using namespace window_input_detail;
    if (!view_)
        return;
    if (printPreview) {
        ExecCommand(7, 0);
        return;
    }
    if (running_) {
        // A running command takes the right button for itself, so neither the host event nor the
        // context menu follows.
        running_->RestoreSnap();
        running_->keys = HostKeys(keys);
        running_->px = px;
        running_->py = py;
        running_->OnRButtonDown(cursor_);
        return;
    }
    if (FireHostEvent<HostEvent::MouseDown>(static_cast<void*>(this), 2, HostKeys(keys), px, py, cursor_.x, cursor_.y))
        return;
    platform::Menu* menu = platform::CreatePopupMenu();
    // Filled for each click, because the entries depend on the selection and the grip at this
    // moment.
    ShowContextMenu(menu);
    platform::TrackPopupMenu(menu, platform::track_flag::LeftButton, platform::ClientToScreen(hwnd_, {px, py}), hwnd_);
    platform::DestroyMenu(menu);
    Redraw();
}

void KxWindow::OnMenuButtonUp(int px, int py, int keys)
{
    // The release is passed on only while a command runs; without one, the host gets no
    // right-button MouseUp from here.
    if (!view_ || !running_)
        return;
    running_->OnRButtonUp(cursor_);
    FireHostEvent<HostEvent::MouseUp>(static_cast<void*>(this), 2, window_input_detail::HostKeys(keys), px, py,
                                      cursor_.x, cursor_.y);
}

void KxWindow::OnPanButtonDown(int px, int py, int keys)
{
    if (!view_)
        return;
    const bool shift = keys & platform::mouse_keys::Shift;
    // The option swaps the two meanings: when it is off, Shift with the middle button opens the
    // snap menu and the plain button pans; when it is on, the other way round. With no command
    // running the button pans in both cases.
    if (running_ && shift != CurrentOptions().snapMiddleButtonMenu) {
        platform::Menu* menu = platform::CreatePopupMenu();
        KxCommand::AddSnapMenu(menu);
        platform::TrackPopupMenu(menu, platform::track_flag::LeftButton, platform::ClientToScreen(hwnd_, {px, py}),
                                 hwnd_);
        platform::DestroyMenu(menu);
        Redraw();
        return;
    }
    // Moves without focus were not recorded, so the last pixel may be far away. Setting it here
    // keeps the first pan step from jumping, and the focus is needed because OnMouseMove pans only
    // with it.
    if (!hasFocus) {
        lastPx_ = px;
        lastPy_ = py;
        platform::SetFocus(hwnd_);
    }
    panning = true;
    // Capture brings the moves and the release here even when the pointer leaves the window;
    // otherwise panning could stay on.
    platform::SetCapture(hwnd_);
    ShowBackBuffer();
    platform::SetCursor(EngineCursor(kPanCursor));
}

void KxWindow::OnPanButtonUp()
{
    panning = false;
    Redraw();
    platform::ReleaseCapture();
    ShowDrawingCursor();
}

// The order of the tests decides who gets a key: host, fixed keys, editing keys, Escape, preview,
// Backspace, shortcuts, Return or space, and last plain typing.
void KxWindow::OnKeyDown(uint32_t virtualKey, int keyData)
{
    using namespace window_input_detail;
    namespace key = platform::key;
    // Set before any return, so a key that is used up here leaves no character on the command
    // line. Only a key that passes all the tests clears it at the end.
    swallowChars_ = true;
    if (!view_)
        return;
    // Recorded ahead of the host event and the focus test, so the modifiers stay right even when
    // the key goes no further.
    if (virtualKey == key::Shift)
        shiftHeld_ = true;
    else if (virtualKey == key::Control)
        ctrlHeld_ = true;
    const bool ctrl = ctrlHeld_;
    const bool shift = shiftHeld_;
    if (FireHostEvent<HostEvent::KeyDown>(static_cast<void*>(this), int(virtualKey), keyData, int(ctrl), int(shift)))
        return;
    if (!hasFocus)
        return;
    for (const FixedKey& fixed : kFixedKeys) {
        if (fixed.key == virtualKey) {
            ExecCommand(fixed.id, 0);
            return;
        }
    }
    if (ctrl && shift && virtualKey == 'V') {
        ShowAbout();
        return;
    }
    if (const int id = EditKeyId(virtualKey, ctrl, shift)) {
        ExecCommand(id, 0);
        return;
    }
    if (virtualKey == key::Escape) {
        // Escape first offers to close the block editor; only if that returns false does it leave
        // the active regions and cancel.
        if (!AskCloseBlockEditor()) {
            EscapeActiveRegions();
            Escape();
        }
        return;
    }
    // Fixed and editing keys have been handled by now; in the preview nothing beyond Return gets
    // through, so no text is typed.
    if (printPreview) {
        if (virtualKey == key::Return)
            ExecCommand(7, 0);
        return;
    }
    // Backspace is used up even when there is nothing to delete.
    if (virtualKey == key::Back) {
        if (!typed_.empty()) {
            typed_.pop_back();
            ShowTyped(typed_);
        }
        return;
    }
    const int modifiers = (shift ? kShortcutShift : 0) | (ctrl ? kShortcutCtrl : 0);
    char16_t c = KeyToChar(virtualKey, shift, platform::IsKeyToggled(key::CapsLock));
    // Upper case makes letters match a shortcut whatever Caps Lock says; Shift counts through the
    // modifiers instead. Keys without a character are looked up by their virtual key.
    c = platform::AsciiUpper(c);
    const std::optional<KxShortcut> shortcut = c ? FindShortcut(kShortcutCharacter, c, modifiers)
                                                 : FindShortcut(kShortcutVirtualKey, int(virtualKey), modifiers);
    if (shortcut) {
        ExecCommand(shortcut->id, shortcut->param);
        return;
    }
    if (!c)
        return;
    // Space ends the line just as Return does. While a command is picking, both act as its right
    // button, which gets the typed text no further.
    if (c == u'\r' || c == u' ') {
        if (running_ && running_->IsPicking()) {
            running_->RestoreSnap();
            running_->OnRButtonDown(cursor_);
            return;
        }
        // The line is taken out and typed_ emptied before it runs, so whatever the command does
        // starts from an empty line. An empty line is passed on too.
        const std::u16string line = std::move(typed_);
        typed_.clear();
        ExecCommandText(line);
        return;
    }
    // The key types: what it types comes next, as the keyboard layout gives it ("é" where the US
    // key map has "2").
    swallowChars_ = false;
}

void KxWindow::OnChar(char16_t c)
{
    // Space and control characters stop here, since OnKeyDown has already dealt with space, Return
    // and Backspace.
    if (swallowChars_ || !view_ || !hasFocus || printPreview || c <= u' ' || c == 0x7F)
        return;
    c = platform::AsciiUpper(c);
    // At kMaxTyped characters further ones are dropped and the line stays as it is.
    if (typed_.size() < kMaxTyped) {
        typed_ += c;
        ShowTyped(typed_);
    }
}

} // namespace kx
