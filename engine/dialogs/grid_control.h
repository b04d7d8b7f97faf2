#pragma once
// The table control of the engine's dialogs: a report list whose lines carry row objects. The rows
// give their cell texts, check and apply edited values and compare themselves for sorting; the grid
// adds cells painted by the rows or the owner, a current cell, a multi-row marking, in-place editing
// in an edit box or a drop-down list, sorting by a header click, and dragging a row onto another
// window of the owner. Each dialog keeps one grid for the whole run; its windows live with the
// dialog, its rows until they are deleted.
#include "foundation/vy_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kx {

class CVyCtrlGrid;

namespace grid_id {
inline constexpr int List = 101, Edit = 102, DropDown = 103;
}
namespace grid_kind {
// The low byte says how a cell is shown and edited; Action marks a column whose clicks keep the marks.
inline constexpr int32_t Left = 0, Right = 1, DropDown = 2, OwnerPainted = 3, Action = 256;
} // namespace grid_kind

class CVyTRow : public CVyObject {
public:
    // The cell's text; the grid shows at most 2047 characters of it.
    virtual std::u16string GetCellText(CVyCtrlGrid& grid, int32_t column) = 0;
    // Checks an edited text and applies it to what the row shows; the grid ignores the answer.
    virtual bool EditCell(CVyCtrlGrid& grid, int32_t column, std::u16string_view text) = 0;
    // Negative, zero or positive for this row before, with or after the other in that direction.
    virtual int Compare(const CVyTRow& other, int32_t column, bool ascending) const = 0;

    bool marked = false;
    bool shownMarked = false; // what the user saw marked at the last paint; owners act on these
    int32_t background = -1;  // -1: white
    int32_t textColour = -1;  // -1: black
    bool readOnly = false;    // no editor, and no click, double-click or Enter handler
};

struct CVyGridColumn {
    void SetTitle(std::u16string_view text) { title = text; }

    int32_t id = 0;
    std::u16string title;
    int32_t width = 1; // read back from the list at each paint, so the owner keeps the user's widths
    int32_t kind = grid_kind::Left;
    bool sortable = false;
};

// What the owner's drop target is asked while a row is dragged over it, and told on the drop.
struct GridDropQuery {
    int32_t code = 0;
    int32_t x = 0, y = 0; // screen
};

class CVyCtrlGrid {
public:
    static constexpr int kMaxColumns = 100;
    static constexpr int kLineHeight = 18;
    static constexpr int kDropDownEntryHeight = 15;
    static constexpr size_t kMaxCellText = 2047;

    CVyCtrlGrid();
    CVyCtrlGrid(const CVyCtrlGrid&) = delete;
    CVyCtrlGrid& operator=(const CVyCtrlGrid&) = delete;

    bool AddColumn(int32_t kind, int32_t id, std::u16string_view title, int32_t width, bool sortable);
    bool Create(int x, int y, int width, int height, platform::Window* parent, int controlId);

    // Fill sequence: DeleteAllRows, Adopt each row (counting it in rowCount), optionally the sort
    // column and direction and the current column, Rebuild, SelectRow.
    void Rebuild();
    bool SelectRow(CVyTRow* row);
    void DeleteAllRows();
    bool DeleteRow(CVyTRow* row);
    CVyTRow* GetRowAt(int line) const;
    int FindRowIndex(const CVyTRow* row) const;
    void ClearMarks();
    bool Sort();
    int CompareRows(const CVyTRow* first, const CVyTRow* second) const;

    void EditCurrent();
    void OpenEdit(int line, int column);
    void CloseEditor(bool commit);
    void OpenDropDown(bool drop);
    void CommitDropDown();

    static std::intptr_t StaticWndProc(platform::Window* window, std::uint32_t kind, std::uintptr_t w, std::intptr_t l);
    std::intptr_t WndProc(std::uint32_t kind, std::uintptr_t w, std::intptr_t l);

    // Windows: null while none exists.
    platform::Window* hwnd = nullptr;
    platform::Window* list = nullptr;
    platform::Window* edit = nullptr;
    platform::Window* dropDown = nullptr;
    std::uint32_t listExStyle;

    // The cell under the edit box, and its rectangle in list coordinates when the box opened.
    int editRow = -1, editColumn = -1;
    platform::Rect editRect;

    std::array<CVyGridColumn, kMaxColumns> columns;
    int columnCount = 0;

    CVyList rows;
    int rowCount = 0;
    CVyTRow* currentRow = nullptr;
    int currentRowIndex = 0;
    int currentColumn = 0;

    int sortColumn = -1;
    bool sortAscending = true;
    std::shared_ptr<platform::Bitmap> arrowDown, arrowUp;

    // Row dragging onto the owner's drop target.
    CVyTRow* draggedRow = nullptr;
    bool dragging = false;
    platform::Window* dropTarget = nullptr;
    platform::Window* notifyWindow = nullptr;
    std::uintptr_t messageParam = 0;
    int32_t baseCode = 0;
    platform::Cursor savedCursor = platform::Cursor::Arrow;
    platform::Cursor refuseCursor = platform::Cursor::No;
    platform::Cursor acceptCursor = platform::Cursor::Hand;

    std::function<void(platform::Canvas&, const platform::Rect&, CVyCtrlGrid&, CVyTRow*, int32_t)> OnCellPaint;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, bool& startEdit)> OnCellClick;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t)> OnRightClick;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, bool& startEdit)> OnDoubleClick;
    std::function<void(CVyCtrlGrid&, CVyTRow*)> OnInsertKey;
    std::function<void(CVyCtrlGrid&, CVyTRow*)> OnDeleteKey;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, bool& startEdit)> OnEnterKey;
    std::function<bool(CVyCtrlGrid&, CVyTRow*, int32_t, std::uint32_t key)> OnNavigationKey;
    std::function<void(CVyCtrlGrid&, CVyTRow*)> OnCurrentRowChanged;
    std::function<void(CVyCtrlGrid&, int32_t, int& count)> OnDropDownCount;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, int index, std::uintptr_t& value, bool& isCurrent)>
        OnDropDownItem;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, std::uintptr_t value)> OnDropDownCommit;
    std::function<void(CVyCtrlGrid&, CVyTRow*, int32_t, std::uintptr_t value, platform::Canvas&, const platform::Rect&,
                       bool selected)>
        OnDropDownPaint;

    // The keys the in-place editor's keyboard hook hands back while an editor is open.
    void OnEditorKey(std::uint32_t key);

private:
    void PaintRow(const platform::DrawItemInfo& item);
    void PaintDropDownItem(const platform::DrawItemInfo& item);
    std::intptr_t OnListNotify(const platform::ListViewNotify& note);
    bool ItemChanging(const platform::ListViewNotify& note);
    void ItemChanged(const platform::ListViewNotify& note);
    std::intptr_t ListKey(std::uint32_t key);
    void ListClick(const platform::ListViewNotify& note, bool right);
    void ListDoubleClick(const platform::ListViewNotify& note);
    void HeaderClick(int column);
    void ShowSortArrow(int column);
    void BeginDrag(int line);
    void DragMove(std::intptr_t packedPoint, bool drop);
    void WatchEdit();
    void ForgetWindows();
    int ColumnUnderPointer() const;
    bool InActionColumn() const;
    void RepaintList();
};

// The 8 x 8 sort arrow of a header: upward for ascending, downward for descending.
std::shared_ptr<platform::Bitmap> MakeGridSortArrow(bool ascending);

// The grid whose in-place editor is open, if any: one editor in the whole process at a time.
CVyCtrlGrid* ActiveEditingGrid();

} // namespace kx
