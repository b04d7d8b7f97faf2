#pragma once
// A strip of tabs below a drawing: one tab per item, the current one wider and in bold, buttons at
// the right end that scroll the strip while held and close the current tab. The owner decides
// through the notifications whether a tab may become current or be removed.
#include "foundation/vy_list.h"
#include "foundation/vy_object.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <string>

namespace kx {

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

    // The child window (top margin + tab height + gaps high); an existing one is kept.
    platform::Window* Create(int x, int y, int width, platform::Window* parent);
    platform::Window* Hwnd() const { return hwnd_; }
    void Resize(int x, int y, int width);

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

    // ---- Messages (the window procedure calls these) ----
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
    bool closeShown_ = true;

private:
    friend std::intptr_t TabStripProcedure(platform::Window*, uint32_t, uintptr_t, intptr_t);
    enum Button { kNoButton = -1, kScrollLeft = 0, kScrollRight = 1, kClose = 2 };
    Button ButtonAt(int x, int y) const;
    CVyBaseTab* TabAt(int x) const;
    bool MakeCurrent(CVyBaseTab* tab);
    void Invalidate();

    platform::Window* hwnd_ = nullptr;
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
