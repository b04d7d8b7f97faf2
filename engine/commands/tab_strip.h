#pragma once
// A strip of tabs below a drawing: one tab per item, the current one wider and in bold, buttons at
// the right end that scroll the strip while held and close the current tab. The owner decides
// through the notifications whether a tab may become current or be removed.
#include "foundation/vy_list.h"
#include "foundation/vy_object.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Canvas;
}

namespace kx {

// The strip's font: the face at the character height, bold for the current tab.
platform::Font TabFont(std::u16string_view face, int height, bool bold);

class CVyBaseTab : public CVyObject {
public:
    static constexpr size_t kMaxText = 64;

    CVyBaseTab* NextTab() const { return static_cast<CVyBaseTab*>(Next()); }
    const std::u16string& Text() const { return text_; }
    // An empty text leaves the old one; a new one wants measuring again.
    void SetText(std::u16string_view text);
    // The widths for the face at height h: the text (with "*" when marked) plus h x 10 / 8, and in
    // bold plus h x 10 / 7 and the extra; both 0 when the text cannot be measured.
    void Measure(std::u16string_view face, int height, int extra);

    std::u16string tooltip;
    int width = 0;
    int selectedWidth = 0;
    int left = 0;
    int right = 0;
    bool modified = false;
    bool hovered = false;
    void* user = nullptr;

private:
    std::u16string text_;
};

class CVyCtrlTabs {
public:
    static constexpr int kLeftmostOffset = -13;
    static constexpr int kButtonRoom = 50;
    static constexpr uintptr_t kScrollLeftTimer = 101;
    static constexpr uintptr_t kScrollRightTimer = 102;
    static constexpr int kMaxRepeatStep = 50;

    CVyCtrlTabs() = default;
    virtual ~CVyCtrlTabs();
    CVyCtrlTabs(const CVyCtrlTabs&) = delete;
    CVyCtrlTabs& operator=(const CVyCtrlTabs&) = delete;

    // The child window (top margin + tab height + gaps high) with its tooltip; an existing one is
    // kept.
    platform::Window* Create(int x, int y, int width, platform::Window* parent);
    platform::Window* Hwnd() const { return hwnd_; }
    platform::Window* ToolTip() const { return toolTip_; }
    void Resize(int x, int y, int width);
    // The strip's height: top margin, tab height and the two gaps.
    int Height() const { return topMargin_ + tabHeight_ + 2 * gap_; }
    // Tooltip texts of the scroll and close buttons, at most 31 characters each.
    void SetButtonTips(std::u16string_view left, std::u16string_view right, std::u16string_view close);

    CVyBaseTab* AddTab(std::u16string_view text, void* user, bool select);
    // None: the current tab. A removed current tab hands over to its next neighbour, else the
    // previous one. True when the tab went.
    bool RemoveTab(CVyBaseTab* tab);
    void RemoveAll();
    bool SelectByUser(void* user);
    // Places the tabs from 0 and scrolls the current one into view.
    void Layout();

    CVyBaseTab* FirstTab() const { return static_cast<CVyBaseTab*>(tabs_.Head()); }
    CVyBaseTab* Current() const { return current_; }
    int ScrollOffset() const { return scrollOffset_; }
    int VisibleWidth() const { return visibleWidth_; }
    int TotalWidth() const { return totalWidth_; }
    int RepeatStep() const { return repeatStep_; }
    bool CanScrollLeft() const { return scrollOffset_ > kLeftmostOffset; }
    bool CanScrollRight() const { return visibleWidth_ < totalWidth_ - scrollOffset_; }

    // The whole strip as it shows, from the client origin.
    void Paint(platform::Canvas& dc) const;

    // ---- Messages (the window procedure calls these) ----
    void OnPaint();
    void OnMouseMove(int x, int y);
    void OnMouseLeave();
    // The text of the tab or button under the pointer.
    std::u16string ToolTipText() const;
    // Moves the tip as it shows; true as it is placed.
    bool PlaceToolTip() const;
    void OnLButtonDown(int x, int y);
    void OnLButtonUp();
    void OnRButtonDown(int x);
    void OnRButtonUp(int x, int y);
    void OnTimer(uintptr_t id);

protected:
    virtual void OnTabCleared(CVyBaseTab&) {}
    virtual bool OnTabRemove(CVyBaseTab&) { return true; }
    virtual bool OnTabSelect(CVyBaseTab&) { return true; }
    virtual bool OnCloseButton(CVyBaseTab&) { return false; }
    virtual void OnContextMenu(CVyBaseTab&, platform::Point) {}
    virtual void OnCommand(int) {}

    std::u16string fontFace_ = u"Tahoma";
    int fontHeight_ = 13;
    int topMargin_ = 0;
    int tabHeight_ = 17;
    int gap_ = 3;
    int textOffset_ = 1;
    int selectedTextOffset_ = 3;
    bool frame_ = true;
    bool baseline_ = true;
    bool closeShown_ = true;
    platform::Color backgroundColour_ = platform::Rgb(255, 255, 255);
    platform::Color tabFillColour_ = platform::Rgb(245, 241, 211);
    platform::Color outlineColour_ = platform::Rgb(0, 0, 0);
    platform::Color textColour_ = platform::Rgb(0, 0, 0);
    platform::Color currentFillColour_ = platform::Rgb(200, 200, 200);
    platform::Color secondPenColour_ = platform::Rgb(0, 0, 0);
    platform::Color currentTextColour_ = platform::Rgb(0, 0, 0);

private:
    friend std::intptr_t TabStripProcedure(platform::Window*, uint32_t, uintptr_t, intptr_t);
    enum Button { kNoButton = -1, kScrollLeft = 0, kScrollRight = 1, kClose = 2 };
    Button ButtonAt(int x, int y) const;
    CVyBaseTab* TabAt(int x) const;
    bool MakeCurrent(CVyBaseTab* tab);
    void Invalidate();
    bool CanPress(Button button) const;
    void PaintTab(platform::Canvas& dc, const CVyBaseTab& tab, bool current) const;
    void PaintButtons(platform::Canvas& dc) const;

    platform::Window* hwnd_ = nullptr;
    platform::Window* toolTip_ = nullptr;
    std::u16string buttonTips_[3] = {u"Scroll left", u"Scroll right", u"Close"};
    Button hotButton_ = kNoButton;
    bool buttonPressed_ = false;
    int width_ = 0;
    int scrollOffset_ = kLeftmostOffset;
    int visibleWidth_ = 0;
    int totalWidth_ = 0;
    int buttonX_[3] = {};
    int buttonY_ = 0;
    int repeatStep_ = 1;
    bool rightPressed_ = false;
    CVyList tabs_;
    CVyBaseTab* current_ = nullptr;
};

} // namespace kx
