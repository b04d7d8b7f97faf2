#pragma once
// The property window: a child window the host places in one of its panels, listing as name and
// value rows the properties of the entities selected in the attached drawing window, or, with
// nothing selected, those of the drawing, its current view and (paper space) its layout. A drop-down
// list on top narrows a mixed selection to one kind; rows are grouped under headers that collapse;
// a description box explains the current row; values are edited in place. One serves the whole run.
#include "commands/prop_window_link.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/ui/window.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class KxDbBlock;
class KxDbDrawing;
struct KxPropDesc;

// One kind of entity present in the selection.
struct KxPropFilterItem {
    static constexpr size_t kMaxName = 31;
    int32_t typeCode = 0;
    std::u16string typeName;
    int32_t count = 0;
};

class KxPropWindow : public KxPropWindowLink {
public:
    static constexpr int kMaxRows = 300;
    static constexpr int kMaxFilterItems = 30;
    static constexpr size_t kMaxValueText = 4095;
    static constexpr int kFilterListId = 701;
    static constexpr int kInPlaceListId = 702;
    static constexpr int kGroupGap = 8;
    static constexpr int kScrollBarWidth = 13;

    struct Colors {
        platform::Color background = platform::Rgb(237, 236, 234);
        platform::Color grid = platform::Rgb(198, 194, 186);
        platform::Color group = platform::Rgb(128, 128, 150);
        platform::Color groupText = platform::Rgb(255, 255, 255);
        platform::Color text = platform::Rgb(0, 0, 0);
        platform::Color nameCell = platform::Rgb(237, 236, 234);
        platform::Color currentNameCell = platform::Rgb(10, 36, 106);
        platform::Color valueCell = platform::Rgb(255, 255, 255);
        platform::Color readOnlyValueCell = platform::Rgb(237, 236, 234);
    };

    // One row of the list; id 0 makes it a group header.
    struct KxPropRow {
        std::u16string name;
        std::u16string description;
        std::u16string valueText;
        int32_t id = 0;
        int32_t kind = 1; // KxPropKind
        int32_t intValue = 0;
        bool collapsed = false;
        bool readOnly = false;
        bool hiddenValue = false;
        bool rebuildOnChange = false;
        bool varies = false;
        std::vector<int32_t> choices;
        std::array<std::u16string, 3> choiceCaptions;
        int y = 0; // top in content coordinates
        // The descriptor index the row came from; rows the list refused leave no row behind.
        int listIndex = 0;

        bool IsHeader() const { return id == 0; }
    };

    // The window child of the parent at the place given (parent client coordinates). When the
    // system window cannot be made the object stays without one and every export refuses it.
    KxPropWindow(platform::Window* parent, int x, int y, int width, int height);
    ~KxPropWindow() override;

    // ---- Operations behind the exports and the drawing window ----
    void SetDrawingWindow(KxWindow* window) override;
    void Update(bool rebuild) override;
    void DropCurrentRow() override;
    void Resize(int x, int y, int width, int height);
    // Kept only strictly between 0.2 and 0.8; no repaint.
    bool SetSplit(double ratio);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    double Split() const { return split_; }
    // The system window exists.
    bool HasWindow() const;

    // ---- Rows ----
    void ClearRows();
    // Builds the rows for the filter list's chosen entry.
    void ShowRows();
    void RefreshValues();
    void Layout();
    void UpdateScrollBar();
    void AddRow(const KxPropDesc& descriptor, const std::u16string* valueText);
    void AddGroupRow(std::u16string_view name);
    void SetValueText(KxPropRow& row, std::u16string_view text);
    void AddFilterItem(int32_t typeCode, std::u16string_view typeName);
    void FillFilterCombo();

    // ---- Painting and input (prop_window_paint.cpp, prop_window_input.cpp) ----
    std::intptr_t HandleMessage(uint32_t kind, uintptr_t wparam, intptr_t lparam);
    void Paint();
    void PaintRows(platform::Canvas& dc);
    // 0 none, else 1 to 3.
    int HitButton(int x, int y) const;
    // The row shown at the height (client coordinates), not hidden by a collapsed group; -1 for none.
    int HitRow(int y) const;
    void OpenRowTableDialog(int rowIndex);
    void MoveUp();
    void MoveDown();
    void SetCurrentRow(int index);

    // ---- Editors and value painters (prop_window_editors.cpp, prop_value_painters.cpp) ----
    void BeginEdit(bool activate);
    // The edit box or the drop-down list over the current text or choice row's value cell.
    void OpenInPlaceEditor(const KxPropRow& row);
    // The rows edited through a dialog, a question or a click; the pattern and switch rows act only
    // when `activate` is set (a click on the row already current, or Enter), the long text at once.
    void EditInDialog(const KxPropRow& row, bool activate);
    void EndEdit(bool commit);
    void CommitListChoice();
    void DrawValue(const platform::Rect& rect, int32_t propertyId, int32_t value, platform::Canvas& dc,
                   bool selected) const;
    // The text of a row's value cell for every kind but the list rows, which their painter draws.
    static std::u16string ValueCellText(const KxPropRow& row);
    // The caption of the int value of a two- or three-state row.
    static std::u16string GetChoiceCaption(const KxPropRow& row);
    static int32_t NextChoiceValue(const KxPropRow& row);

    // ---- State read by tests and the painters ----
    platform::Window* Hwnd() const { return hwnd_; }
    platform::Window* FilterList() const { return filterList_; }
    platform::Window* ScrollBar() const { return scrollBar_; }
    platform::Window* Editor() const { return editor_; }
    KxWindow* DrawingWindow() const;
    KxDbDrawing* Drawing() const;
    KxDbBlock* Block() const;
    int RowCount() const { return rowCount_; }
    const KxPropRow& Row(int index) const { return rows_[size_t(index)]; }
    KxPropRow& Row(int index) { return rows_[size_t(index)]; }
    int CurrentRow() const { return currentRow_; }
    int KindFilter() const { return kindFilter_; }
    int RowsAsked() const { return rowsAsked_; }
    int FilterItemCount() const { return int(filterItems_.size()); }
    const KxPropFilterItem& FilterItem(int index) const { return filterItems_[size_t(index)]; }
    int FilterTotal() const { return filterTotal_; }
    int RowHeight() const { return rowHeight_; }
    int ContentHeight() const { return contentHeight_; }
    int RowsTop() const { return rowsTop_; }
    int RowsWidth() const { return rowsWidth_; }
    int RowsHeight() const { return rowsHeight_; }
    int LeftMargin() const { return leftMargin_; }
    int ScrollOffset() const { return scrollOffset_; }
    bool ScrollBarShown() const { return scrollBarShown_; }
    int ButtonSize() const { return buttonSize_; }
    int ButtonsLeft() const { return buttonsLeft_; }
    int DescriptionTop() const { return descriptionTop_; }
    int DescriptionHeight() const { return descriptionHeight_; }
    const std::u16string& TooltipText() const { return tooltipText_; }
    bool ButtonPressed(int index) const { return buttonPressed_[size_t(index)]; }
    bool DraggingSplit() const { return draggingSplit_; }
    // The x of the line between the name and the value column.
    int SplitX() const;
    // The right border of the rows.
    int RightBorder() const;
    const Colors& Palette() const { return colors_; }
    const platform::Font& GuiFont() const { return font_; }

private:
    // The descriptor of a row under the kind filter, and its value text over the selection.
    bool ListRow(int index, KxPropDesc& descriptor) const;
    bool RowValueText(int32_t propertyId, std::u16string& text) const;
    void Repaint();
    // Input (prop_window_input.cpp).
    void OnScroll(uint32_t code, int position);
    void OnMouseMove(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnKeyDown(uint32_t key);
    bool OverSplit(int x, int y) const;
    // Editors (prop_window_editors.cpp).
    void CommitText(int32_t propertyId, std::u16string_view text);
    // The colour dialog of a list's colour-selection entry: the drawing takes the chosen colour
    // (its own row), or value becomes the colour's position in the drawing's colour list (an
    // entity's row), the list growing by it when it has room. False when nothing is to be committed.
    bool PickListColour(int32_t& value);
    void RedrawDrawingWindow();
    void FocusDrawingWindow();
    // Painting (prop_window_paint.cpp).
    void PaintDescription(platform::Canvas& dc);
    void PaintButtons(platform::Canvas& dc);
    void PaintValueCell(platform::Canvas& dc, const KxPropRow& row, const platform::Rect& cell) const;

    bool visible_ = true;
    platform::Window* hwnd_ = nullptr;
    platform::Window* filterList_ = nullptr;
    platform::Window* scrollBar_ = nullptr;
    platform::Window* tooltip_ = nullptr;
    platform::Window* editor_ = nullptr;
    int width_ = 100;
    int height_ = 100;
    bool scrollBarShown_ = false;
    int leftMargin_ = 0;
    int rowsTop_ = 0;
    int rowsWidth_ = 0;
    int rowsHeight_ = 0;
    int scrollOffset_ = 0;
    double split_ = 0.5;
    Colors colors_;
    std::vector<KxPropRow> rows_;
    int rowCount_ = 0;
    int currentRow_ = -1;
    int rowHeight_ = 0;
    int contentHeight_ = 0;
    bool overSplit_ = false;
    bool draggingSplit_ = false;
    int descriptionTop_ = 0;
    int descriptionHeight_ = 0;
    int valueColumnLeft_ = 0;
    int buttonSize_ = 0;
    int buttonsLeft_ = 0;
    std::vector<KxPropFilterItem> filterItems_;
    int filterTotal_ = 0;
    int kindFilter_ = 0;
    int rowsAsked_ = 0;
    KxWindow* drawingWindow_ = nullptr;
    std::u16string tooltipText_;
    int pressedButton_ = -1;
    std::array<bool, 3> buttonPressed_{};
    platform::Font font_;
};

// With on, the keyboard hook of the in-place editors, serving the window (any earlier hook of the
// process removed first); without, the hook removed.
void InstallPropEditHook(bool on, KxPropWindow* window);
// Removes the hook when it serves the window, which is going.
void ForgetPropEditHook(const KxPropWindow* window);

// The property window of a handle when it is alive and its system window exists; none otherwise.
KxPropWindow* LivePropWindowOf(void* handle);

} // namespace kx
