#pragma once
// The drawing window: a child window of the host that shows one view of a drawing at a time. It
// paints the view into its back buffer and draws the cursor and the running command's rubber band
// over a copy of it; it holds the commands that can run in it, runs them by id or typed name in a
// nested message loop, keeps the command line's history in the view and answers the window
// properties 301 to 329.
#include "commands/command.h"
#include "database/prop_table_fwd.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/property_cells.h"
#include "foundation/vy_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class PrinterContext;
}

namespace kx {

class KxCmd1Step;
class KxCmd_USERPOINT;
class KxActVport;
class KxCmdWindow;
class KxPropWindowLink;
class KxDbBlock;
class KxDbDrawing;
class KxDbEntity;
class KxDbView;
class KxDbViewportBase;
class KxRPlanRec;
class KxVertex;
class KxViewTabs;

class KxWindow {
public:
    static constexpr uint32_t kTag = 0x24AB3CF;
    static constexpr size_t kMaxPrompt = 60;
    static constexpr size_t kMaxTyped = 63;
    static constexpr size_t kMaxHistory = 4096; // characters, the line ends included

    enum Flags : int {
        kHorizontalScroll = 1,
        kVerticalScroll = 2,
        kThinBorder = 4,
        kSunkenEdge = 8,
        kStaticEdge = 16,
        kTabBar = 256, // the layout tab bar along the bottom, with frames round the drawing
    };
    static constexpr int kFrameWidth = 3;

    // A visible child of the parent with no view; the built-in commands are created, then the host
    // adds its own in its AddCommand event.
    KxWindow(platform::Window* parent, int x, int y, int width, int height, int flags);
    ~KxWindow();
    KxWindow(const KxWindow&) = delete;
    KxWindow& operator=(const KxWindow&) = delete;

    platform::Window* Hwnd() const { return hwnd_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // ---- Life and views ----
    // Nothing once the system window is gone. With a tab bar the rectangle holds the frames, the
    // drawing inside them and the tab bar along the bottom.
    void Resize(int x, int y, int width, int height);
    KxViewTabs* TabBar() const { return tabBar_.get(); }
    platform::Window* Frame(int side) const { return frames_[side]; } // left, top, right, bottom
    // The view's transform recomputed and the whole window invalidated.
    void Redraw();
    // The back buffer to the screen, which wipes the overlays.
    void ShowBackBuffer();
    // The bitmap the view is painted into before it reaches the screen; the host paints over it too.
    const std::shared_ptr<platform::Bitmap>& BackBuffer() const { return backBuffer_; }
    // The scroll bars, when the window has them, from the visible window within the view's content
    // extents; then the host hears the visible window through its Zoom event.
    void UpdateScrollBars();
    // With notify a tab bar is refilled from the view's drawing with the view's tab current, and the
    // host hears of it.
    void SelectView(KxDbView* view, bool notify);
    // Before the drawing shown is rebuilt (new, open): the running command ends (EndRunningCommand)
    // and whatever the window holds of that drawing goes (a hooked grip, a block being edited, the
    // view, the layout tabs). Nothing of one drawing reaches the next.
    void LeaveDrawing();
    // The next (previous) live view of the drawing that is not a model view, shown with notify; false
    // at the end of the list, which does not wrap around.
    bool NextView();
    bool PrevView();
    KxDbView* View() const { return view_; }
    KxDbDrawing* GetDrawing() const;
    KxDbBlock* GetBlock() const;
    // Attaches (none: detaches) the command window; attached, it takes the view's history and prompt.
    void SetCmdWindow(KxCmdWindow* window);
    // The attached command window while it lives (its frame's owner may destroy it first).
    KxCmdWindow* CmdWindow() const;
    // Attaches (none: detaches) the property window; attached, it learns this window and is
    // updated, rebuilt when there is a view.
    void SetPropWindow(KxPropWindowLink* window);
    // The attached property window while it lives.
    KxPropWindowLink* PropWindow() const;
    // rebuild after commands and selection changes; values only after view moves.
    void UpdatePropWindow(bool rebuild);
    // The window text shown without a view; none gives the engine's version text.
    void SetText(std::optional<std::u16string_view> text);
    const std::u16string& Text() const { return text_; }

    // ---- Zoom and pan: each pushes the visible window on the view's history first ----
    void ZoomRect(double left, double bottom, double right, double top);
    void ZoomScale(double factor);
    void Pan(double dx, double dy);
    void ZoomExtents();
    // A wheel notch at the client pixel: in for a positive delta, else out, by ZOOMSTEP.
    void ZoomAtPixel(int delta, int px, int py);

    // ---- Cursor and rubber band ----
    const CGePoint& Cursor() const { return cursor_; }
    // The raw world point of the pixel; nothing without a view.
    void MoveCursorTo(int px, int py);
    void SetRubberBase(const CGePoint* point);
    bool HasRubberBase() const;
    bool GetRubberBase(CGePoint& out) const;
    double GetRubberDistance() const;
    // The square of half side PICKBOX pixels about the cursor; zero without a view.
    CGeRect GetPickRect() const;
    double GetPickTolerance() const;
    // The cursor prompt: a blank, at most 60 characters and a blank.
    void SetPrompt(std::u16string_view text);
    const std::u16string& CursorPrompt() const { return prompt_; }

    // ---- Commands ----
    // Refused (none, the command destroyed) when its name is known, also as an alias, or its id is.
    KxCommand* AddCommand(std::unique_ptr<KxCommand> command);
    // By name in the window's list, then the one-step table, then (asked) the aliases.
    KxCommand* FindCommand(std::u16string_view name, bool useAliases);
    KxCommand* FindCommandById(int id) const;
    // True when handled. Asked while a command runs, the command is cancelled and the id runs once it
    // has finished; that first call answers false.
    bool ExecCommand(int id, int param);
    // A typed line: to the running command, else a command name (empty: the last one again).
    void ExecCommandText(std::u16string_view text);
    // Empties the selection and ends the running command after the current message.
    void Escape();
    // The host's point request. It is kept outside the command list: no name, id, repeat or Enter
    // reaches it, only ExecPointRequest.
    KxCmd_USERPOINT& PointRequest() const { return *pointRequest_; }
    // Runs the point request with its slot; false when it cannot start (no view, print preview, a
    // command running).
    bool ExecPointRequest(int slot);
    KxCommand* Running() const { return running_; }
    // The running command ends at once, its Finish run while its drawing is as it was (before the
    // drawing is saved or rebuilt: what a command has not made is no part of it); its loop ends at
    // the next message, and a command queued behind it is dropped.
    void EndRunningCommand();
    const CVyList& Commands() const { return commands_; }
    int selectMode = 0; // 0 nothing, 1 picking objects, 2 first corner of a selection window placed

    // ---- Saving (window_save.cpp) ----
    // None: under the drawing's file name, the old file kept as a backup; a name: under it; an empty
    // name, or none for a drawing without a file name: under the name the save dialog asks. Added to
    // the recent files when saved; a failure is told in an error box. False when not saved.
    bool SaveDrawing(std::optional<std::u16string_view> name);

    // ---- Clipboard (window_clipboard.cpp) ----
    // The shown block's selection to the clipboard; once it is there, a cut erases the selection and
    // a copy empties it. False with nothing selected, a busy clipboard or a failed write (told in a
    // box), and then the drawing is left as it was.
    bool CopyToClipboard(bool erase);
    // The clipboard's drawing data into the shown block, selected; true when entities came. With
    // basePointOut it receives the lower-left corner of the selection, else the view zooms to it.
    bool PasteClipboard(CGePoint* basePointOut);
    bool ClipboardHasData() const;

    // ---- Command line ----
    // The localized text (none: the idle prompt) as the command window's prompt; the line it replaces
    // goes to the history.
    void RefreshCmdLine(std::optional<std::u16string_view> key);
    // One line at the end of the view's history, dropping the oldest lines to stay in 4096.
    void AddHistoryLine(std::u16string_view text);
    void PrintLangLine(std::u16string_view key);
    void ShowTyped(std::u16string_view text);
    const std::u16string& Typed() const { return typed_; }

    // ---- Selection and grips ----
    // The topmost entity in the pick rectangle joins, leaves or replaces the selection (PICKADD and
    // toggle, the Shift key, decide); false when there is none.
    bool SelectAtPoint(const CGeRect& rect, bool toggle);
    // The entities inside the rectangle, with crossing also those crossing it, join the selection or,
    // with remove, leave it; how many there were.
    int SelectByRect(const CGeRect& rect, bool crossing, bool remove);
    // The same for the entities lying inside the polygon.
    int SelectByPolygon(std::span<const CGePoint> polygon, bool remove);
    // "Select objects: n found,  m total" as a history line.
    void PrintSelectionCount(int found);
    // The grips under the cursor are marked for dragging and the first one is hooked, its point the
    // rubber-band base; false when none lies within the snap aperture.
    bool HookGripAtCursor();
    // The marked grips move to the point, along the direction from the rubber-band base; the grip is
    // released and the window picks again.
    void DropHookedGrips(const CGePoint& point);
    void ReleaseGrip();
    bool GripHooked() const { return gripHooked_; }
    CGePoint selCorner;         // the first corner of the selection window
    bool skipNextClick = false; // the click a command took as its own (BLOCK's base point) picks nothing
    bool printPreview = false;
    bool panning = false;
    // PANRT's left button is held: the cursor overlay leaves the cross-hair out while the view moves.
    bool realTimePan = false;

    // ---- Context menu ----
    // Fills the menu with what suits the selection, the hooked grip and the last command.
    void ShowContextMenu(platform::Menu* menu);
    // The window's own menu entries (32101 to 32199); true only for a handled coordinate entry.
    bool OnContextCommand(int id);
    // ---- Vertex menu (window_vertex_menu.cpp) ----
    // With a vertex of the selected polyline, multiline or road plan under the cursor (for a road
    // plan also a straight), fills the menu for it and remembers the entity and the vertex; false,
    // nothing added, otherwise.
    bool AddVertexMenu(platform::Menu* menu, KxDbEntity& entity);
    // The vertex entries (32121 to 32146) on what the menu remembered; nothing when that entity is no
    // longer the one selected or the vertex no longer in it.
    void OnVertexCommand(int id);
    // The fillet radius typed in the value dialog at the cursor; false when cancelled, and "Invalid
    // value." when the text is no number or a negative one.
    bool AskFilletRadius();
    bool vertexEditing = false; // the vertex menus offer the current-vertex and reverse entries
    double filletRadius = 0;

    // ---- Block editing (window_block_edit.cpp) ----
    // The model view shows the ordinary block for editing, zoomed to it; the view the window showed
    // and the model view's window are kept for the return. False for any other block.
    bool EditBlock(KxDbBlock* block);
    // Back to model space in the model view at its kept window and to the view shown before; every
    // view is rebuilt, so the references show what the block now holds. False when no block is edited.
    bool ExitBlockEdit();
    bool EditsBlock() const { return editReturnView_ != nullptr; }
    // Before another view is shown: a shown ordinary block goes back to model space, its references
    // updated, zoomed to the extents with an empty zoom history; the editing is over.
    void PutEditedBlockBack();
    // Escape while a block is edited, nothing is selected and no command runs: "Close Block
    // Editor?", and on yes the editing ends. True when the question was asked.
    bool AskCloseBlockEditor();

    // ---- Layout viewports (window_viewports.cpp); each acts at the cursor ----
    // Nothing while a block is edited or model space is shown (425). A view showing an ordinary
    // block goes back to model space; any other view gives way to the drawing's first view.
    void ShowModel();
    // 426. On a layout: the viewport under the cursor is activated and its region shown in model
    // space. Elsewhere: the layout of the active region under the cursor, at the viewport's frame.
    void ShowViewportRegion();
    // On a layout, the viewport under the cursor: on (427) as 426, off (428) drops its record.
    void SetViewportActive(bool on);
    // Model space's active regions: frames and grips after the view; while one of their grips is
    // dragged, the frame the drop would give.
    void DrawActVportFrames(platform::Canvas& dc);
    void DrawActVportDrag(platform::Point at, platform::Canvas& dc);

    // ---- Overlays ----
    // Cross-hair, pick box or selection window, grip drag, the command's rubber band, snap mark and
    // track line over the back buffer, for the cursor at the pixel.
    void DrawCursor(platform::Canvas& dc, int px, int py, int keys, uint32_t color);
    void DrawCrossHair(platform::Canvas& dc);
    // Dotted and green when crossing, else solid and light blue; the fill is translucent.
    void DrawSelectionRect(const CGeRect& rect, platform::Canvas& dc, bool crossing, uint32_t color);
    // The grips of the selection, each by its kind.
    void DrawGrips(platform::Canvas& dc);
    // With vertex editing and MARKPLINEVER on, the index of each visible vertex of the one selected
    // polyline, multiline or road plan beside it, its current vertex outlined.
    void DrawVertexNumbers(platform::Canvas& dc);
    // While STRETCH runs: the point grips only, filled red.
    void DrawStretchGrips(platform::Canvas& dc);
    // The object-snap point of the last cursor update, kind 0 when none (32 a tracking crossing).
    CGePoint snapMark;
    uint32_t snapMarkKind = 0;

    // ---- Printing (window_print.cpp) ----
    static constexpr uintptr_t kPrintPreviewTimer = 349;
    // The view with its layout's print settings on the printer (none: the engine's printer), nothing
    // beyond the print window; then print preview ends. False without a view or when the printer
    // refused a document or a page.
    bool Print(platform::PrinterContext* printer);
    // Leaves print preview (its timer stopped) and redraws.
    void EndPrintPreview();
    // While print preview shows, the frame and the cursor overlay are drawn again.
    void OnPreviewTimer();
    // The sheet in red, its printable part dotted green and the print window in blue, in the view's
    // pixels; with text the preview's hint above the sheet.
    void DrawPreviewFrame(platform::Canvas& dc, bool withText);

    // ---- Properties 301 to 329 through the value cells; false for an id not in the table ----
    bool GetProp(int id) const;
    bool PutProp(int id, PropCellKind cell);
    static std::span<const KxPropSpec<KxWindow>> PropTable();
    // The cursor's position in the view's pixels (0, 0 without a view).
    platform::Point CursorPixel() const;
    int32_t userValue = 0;
    void* userHandle = nullptr;
    bool showPickBox = false;
    bool hasFocus = false;

    // ---- Messages (the window procedure calls these) ----
    // With the focus the window's view becomes its drawing's current view; idle, it picks by AUTOSEL.
    void OnSetFocus();
    void OnPaint();
    // The pointer's cursor over the window: without the focus the drawing cursor (global property
    // 31); with it, the same while the system cursor is on (CURSORARROW), else none, as the window
    // then draws its own cross-hair.
    void ShowDrawingCursor();
    // Mouse keys are the message's flags (platform::mouse_keys).
    void OnMouseMove(int px, int py, int keys);
    void OnLButtonDown(int px, int py, int keys);
    void OnLButtonUp(int px, int py, int keys);
    void OnLButtonDblClk(int px, int py, int keys);
    // The context button (right, or middle when the buttons are swapped) and the pan button.
    void OnMenuButtonDown(int px, int py, int keys);
    void OnMenuButtonUp(int px, int py, int keys);
    void OnPanButtonDown(int px, int py, int keys);
    void OnPanButtonUp();
    void OnKeyDown(uint32_t virtualKey, int keyData);
    // A character the keyboard typed: on the command line, unless the key press it came with was
    // taken for something else (a shortcut, Enter, Escape...).
    void OnChar(char16_t c);
    // A scroll-bar code (KxScrollCode) and the thumb's position for the thumb codes.
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    // The engine's name, version, build date and path in an information box; the window takes the
    // focus back.
    void ShowAbout();
    void OnKeyUp(uint32_t virtualKey);
    // The cursor point of the pixel after the host's, grip, object, polar, ortho and grid snapping
    // (snapAll: a press, which takes an object-snap point even without OSMAGNET); the pixel follows
    // the point it moved to. False when nothing moved it.
    bool ScreenToWorld(int& px, int& py, bool snapAll);

private:
    // What the session did to the edited block becomes one undo step of the space shown after it.
    void KeepBlockEditStep(KxDbBlock& edited, KxDbBlock* space);

    KxDbView* editReturnView_ = nullptr; // the view to show again when block editing ends
    CGeRect editSavedWindow_;            // the model view's window before block editing
    uint64_t editedBlockId_ = 0;         // the block edited, and where its history stood then
    uint64_t editStartSerial_ = 0;
    void OnScroll(bool vertical, int code, int position);
    // The frames and the tab bar (window_frames.cpp), placed over the rectangle.
    void CreateTabBar(platform::Window* parent, int x, int y, int width, int height);
    void PlaceInFrames(int x, int y, int width, int height);
    void DestroyTabBar();
    // Buffers at least as large as the client area.
    void FitBuffers();
    bool RunCommand(KxCommand& command, int param);
    // Everything after a run's loop: Finish, the run's undo step closed, the window's state put back.
    void CloseRun(KxCommand& command);
    // The run's view state is forgotten in the view shown now and in the one the command began in.
    void EndCommand(KxCommand& command, int savedSelectMode, KxDbView* startView);
    bool ExecFixedCommand(int id);
    // The drafting switches (grid, snap, lineweights, object snap, polar, ortho) and the snap
    // settings; false for any other id.
    bool ExecToggleCommand(int id);
    // The cursor overlay for the last mouse position, over a copy of the back buffer, to the screen.
    void DrawOverlays();
    // Grips and the like, drawn into the back buffer after the view.
    void DrawPaintOverlays(platform::Canvas& dc);
    void PaintEmpty(platform::Canvas& dc) const;
    bool StepView(bool forward);
    // Viewport parts (window_viewports.cpp).
    void ZoomToRegion(const CGeRect& region); // enlarged about its centre
    // The model view zoomed to the viewport's region, its selection emptied; activated, the region
    // also gets its editing frame and grips.
    void ShowModelRegion(KxDbViewportBase& viewport);
    void ShowActivatedRegion(KxDbViewportBase& viewport);
    // The double click on a layout's viewport: an active one is deactivated, another shown on the
    // model without its editing frame.
    bool ToggleViewportAtCursor();
    // Escape with no command, selection or grip to end: the activated viewports' model frames go,
    // which would otherwise stay until each is deactivated from its layout.
    void EscapeActiveRegions();
    // The context menu's viewport entries when the cursor is on a viewport or an active region;
    // false, nothing added, otherwise.
    bool AddViewportMenu(platform::Menu* menu);
    // The cursor onto an active region's grip within the aperture (select: a press takes it).
    bool SnapToActVportGrip(bool select, double aperture);
    // With active regions a press only drops the dragged grip or notes the one it took; false
    // without regions.
    bool PressOnActVports();
    platform::Point LastPixel() const { return {lastPx_, lastPy_}; }

    platform::Window* hwnd_ = nullptr;
    std::unique_ptr<KxViewTabs> tabBar_;
    platform::Window* frames_[4] = {};
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<platform::Bitmap> backBuffer_;
    std::shared_ptr<platform::Bitmap> overlayBuffer_;
    KxDbView* view_ = nullptr;
    std::u16string text_;
    int lastPx_ = 0;
    int lastPy_ = 0;
    bool cursorSeen_ = false; // a mouse move has placed the cursor since the last paint
    CGePoint cursor_;
    CVyList commands_;
    KxCmdWindow* cmdWindow_ = nullptr;
    KxPropWindowLink* propWindow_ = nullptr;
    std::u16string typed_;
    std::u16string prompt_;
    KxCommand* running_ = nullptr;
    // What the running command's end puts back: the selection mode and the view it began in.
    int runSelectMode_ = 0;
    KxDbView* runStartView_ = nullptr;
    std::unique_ptr<KxCmd1Step> oneStep_;
    std::unique_ptr<KxCmd_USERPOINT> pointRequest_;
    bool gripHooked_ = false;
    KxActVport* movingViewport_ = nullptr; // the region whose grip a press took, until the drop
    // What the vertex menu was opened on.
    KxDbEntity* menuEntity_ = nullptr;
    KxVertex* menuVertex_ = nullptr;
    KxRPlanRec* menuPlanVertex_ = nullptr;
    CGePoint hookedPoint_; // where the hooked grip is drawn
    int lastKeys_ = 0;
    // The scroll bars' positions as last set (horizontal, vertical), and the pixels each step of a
    // bar stands for.
    int scrollPos_[2] = {0, 0};
    int scrollScale_[2] = {1, 1};
    // Shift and Ctrl as the key messages handled so far left them: the key state of the moment may
    // already be ahead of the queue.
    bool shiftHeld_ = false;
    bool ctrlHeld_ = false;
    // The characters of the key pressed last are not typed (its press acted); a character that comes
    // without a key (composed from a dead key) is.
    bool swallowChars_ = false;
};

// The window whose system window this is, or none.
KxWindow* WindowOf(platform::Window* hwnd);

} // namespace kx
