#pragma once
// The base of every interactive command a drawing window runs: the window starts it, feeds it the
// user's clicks, typed text and cursor moves, lets it draw its rubber band and finishes it. One
// object per command and window, reused for every run: Start resets the command's own state.
#include "database/prop_table_fwd.h"
#include "foundation/ge_point.h"
#include "foundation/property_cells.h"
#include "foundation/vy_object.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Canvas;
class Menu;
} // namespace platform

namespace kx {

class KxDbBlock;
class KxDbDrawing;
class KxDbEntity;
class KxDbView;
class KxWindow;

// The name a user reads for a command: a built-in command's in the loaded language (its tag is
// "CMDNAME_" and the name); a host's command keeps its own.
std::u16string ShownCommandName(const std::u16string& name);

class KxCommand : public CVyObject {
public:
    static constexpr uint16_t kBuiltInTag = 8426;
    static constexpr uint16_t kHostTag = 8427;
    static constexpr size_t kMaxName = 15;
    // The step of a command not started, or whose run has ended.
    static constexpr int kIdleStep = 0;
    // The step of a command whose user picks the objects it works on (StartWithSelection).
    static constexpr int kSelectingStep = 101;

    // The name keeps at most 15 characters.
    KxCommand(std::u16string_view name, int commandId, KxWindow* window,
              platform::Cursor cursor = platform::Cursor::None, uint16_t tag = kBuiltInTag);

    // True: the command waits for input and the window runs its loop until done is set. False: the
    // command did all its work here. param is the caller's value (0 from menus, keys and names).
    virtual bool Start(int param) = 0;
    // Once after the loop, or at once when Start answered false.
    virtual void Finish() = 0;
    // Text typed on the command line while the command runs.
    virtual void OnText(std::u16string_view text) = 0;
    // The cursor point in world units after grid and object snap.
    virtual void OnLButtonDown(const CGePoint& point) = 0;
    virtual void OnLButtonUp(const CGePoint& point) = 0;
    virtual void OnRButtonDown(const CGePoint& point) = 0;
    virtual void OnRButtonUp(const CGePoint& point) = 0;
    // The rubber band for the cursor at the point, with previewColor; refreshes the cursor prompt.
    virtual void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) = 0;

    const std::u16string& Name() const { return name_; }
    void SetName(std::u16string_view name);
    int Id() const { return id_; }
    void SetId(int commandId) { id_ = commandId; }
    KxWindow* Window() const { return window_; }
    platform::Cursor GetCursor() const { return cursor_; }
    bool IsHostDriven() const { return marker == kHostTag; }

    // None without a window or a current view.
    KxDbView* GetView() const;
    KxDbBlock* GetBlock() const;
    KxDbDrawing* GetDrawing() const;

    // The localized text of the key as the command line's prompt (and a history line).
    void PromptLine(std::u16string_view key);
    // The cursor prompt of the step by CURSORPROMPT: nothing at 0 or less, the text alone at 2, else
    // the command's name, ": " and the text; 60 characters of the text at most.
    void Prompt(std::u16string_view key);
    // The same for a text made by the command (measured values).
    void PromptText(std::u16string_view text);

    // Switches the cross-hair off once, keeping the setting in force for RestoreSnap.
    void HideCrossCursor();
    // The cross-hair setting HideCrossCursor kept, back in force.
    void RestoreCrossCursor();
    // The user picks objects: object snap and snap to grid are suspended, the cross-hair hidden and
    // the window selects with its left clicks until RestoreSnap.
    void PromptSelect();
    // Leaves picking: the selection mode, the cross-hair, object snap and snap to grid as they were.
    void RestoreSnap();
    void SuspendSnap();
    void ResumeSnap();
    bool IsPicking() const { return snapSuspended; }

    // The typed point from the view's rubber-band base toward the window's cursor.
    bool ParsePoint(std::u16string_view text, CGePoint& out, bool noDistanceForm) const;
    // The entity nearest to the point (the cursor) within the pick box, or none.
    KxDbEntity* PickAt(const CGePoint& point) const;
    // The same by the entities' own curves: the inside of an unfilled closed shape does not count.
    KxDbEntity* PickOnCurveAt(const CGePoint& point) const;
    KxDbEntity* PickAtCursor() const;
    // Ends the command after the message being handled.
    void Cancel();
    // The object-snap overrides (ids 1100 to 1110) and the snap settings (1111) as menu entries.
    static void AddSnapMenu(platform::Menu* menu);
    // The one-shot snap mode bit of an override entry 1100 to 1110; 0 for any other id.
    static uint32_t SnapOverrideMode(int id);

    // ---- Shared bodies of the built-in commands (command_shared.cpp) ----
    // The typed text read as a point (a bare number: a distance along the rubber line) goes to
    // OnLButtonDown; any other text that is not empty is refused (RefuseTypedText).
    void OnTextAsPoint(std::u16string_view text);
    // "Invalid value." on the command line, then the prompt that was there again.
    void RefuseTypedText();
    // 1100 to 1110: the next point's one-shot snap override; 1111: the object-snap settings. False for
    // any other id.
    bool OnSnapMenuCommand(int choice);
    // AddSnapMenu as the popup "Snap Overrides" of the menu.
    static void AppendSnapSubmenu(platform::Menu* menu);
    // The key's text as the menu's entry, with a check mark when checked.
    static void AppendEntry(platform::Menu* menu, int id, std::u16string_view key, bool checked = false);
    // A separator, "Input Coordinate..." with the id and the snap popup: the tail of most menus.
    static void AppendInputEntries(platform::Menu* menu, int inputId);
    // TrackMenu's answer for a snap entry it carried out: no menu entry has a negative id.
    static constexpr int kSnapHandled = -1;
    // Tracks the menu at the cursor and destroys it; a snap entry is carried out here and answers
    // kSnapHandled, a dismissed menu 0. The window is redrawn.
    int TrackMenu(platform::Menu* menu);
    // The coordinate dialog from the reference with point as its default; true with the confirmed
    // point. The window is redrawn and takes the focus back.
    bool AskCoordinate(const CGePoint& reference, CGePoint& point);
    // Reads a value dialog's text: nothing for a text the command refuses.
    using ValueReader = std::function<std::optional<double>(std::u16string_view)>;
    // The one-line value dialog at the cursor, showing the kept text (30 characters at most) and keeping
    // what is confirmed for the next time. A confirmed text the reader refuses gets "Invalid value."
    // and the dialog again; nothing when cancelled.
    std::optional<double> AskValue(std::u16string_view titleKey, std::u16string_view promptKey, std::u16string& kept,
                                   const ValueReader& read);
    // A plain number above the minimum.
    static ValueReader NumberAbove(double minimum);
    // The message box "Invalid value." with the warning icon.
    static void WarnInvalidValue();
    // The coordinate dialog from the rubber-band base (the origin without one) and the cursor; the
    // confirmed point is handled as a click.
    void InputCoordinateAsClick();
    // The window redrawn and given the keyboard focus back.
    void FinishRedraw();
    // The opening of the commands that edit the selection: without PICKFIRST the selection is emptied;
    // true when a selection is at hand, otherwise kSelectingStep and picking.
    bool StartWithSelection();
    // A made entity becomes part of the drawing: the host hears of it, it is one undo step and every
    // view shows it.
    void CommitEntity(KxDbEntity& entity);
    // The end and direction (radians) of the segment just drawn, for arcs continuing from it.
    void SetLastSegment(const CGePoint& end, double direction);
    // The rubber line from the point to the cursor with a marker at the point, in the preview colour.
    void DrawRubberLine(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor);

    // ---- Command properties 5102 to 5151 through the value cells (command_properties.cpp) ----
    // False for an id outside the table, and for the host's own values on an engine command.
    bool GetProp(int propertyId) const;
    bool PutProp(int propertyId, PropCellKind cellKind);
    static std::span<const KxPropSpec<KxCommand>> PropTable();
    // Both coordinates within n pixels of the command window's current view, bounds included.
    bool EqualPoints(const CGePoint& a, const CGePoint& b, double n) const;

    uint8_t savedCrossCursor = 0;
    bool crossCursorSaved = false;
    int clickStep = 0; // step, taken just before each left press
    bool savedOsnap = false;
    bool savedSnap = false;
    int step = kIdleStep; // the concrete command's input step
    bool usesObjectSnap = false;
    bool allowsOrtho = true;
    bool done = false;
    bool snapSuspended = false;
    int keys = 0; // key flags of the last mouse message given to the command
    int px = 0;   // and its pixel position
    int py = 0;
    uint32_t previewColor = 0;

private:
    std::u16string name_;
    int id_;
    KxWindow* window_;
    platform::Cursor cursor_;
};

} // namespace kx
