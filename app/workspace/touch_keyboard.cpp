/*
 * Draws an on-screen AZERTY keyboard and turns pointer presses into injected keys. The key table
 * is built once and serves painting, hit testing and KeyRect alike. TouchKeyboardProc finds the
 * object through the window's user data and calls Paint, or hands the key KeyAt finds to Press.
 * Press changes shifted_ and Paint reads it, so each change must invalidate the window.
 */
#include "app/workspace/touch_keyboard.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace touch_keyboard_detail {

constexpr char16_t kClass[] = u"TouchKeyboard";
constexpr int kUnit = 40, kGap = 3, kMargin = 4;
constexpr int kColumns = 14, kRows = 5;
// The sums give 14 * 40 + 8 = 568 by 5 * 40 + 8 = 208.
constexpr int kWidth = kColumns * kUnit + 2 * kMargin, kHeight = kRows * kUnit + 2 * kMargin;
// Room left under the keyboard for the main window's command line and status bar.
constexpr int kBottomClearance = 140;

// The three texts run in parallel and must be equally long, as AzertyKeys indexes them all by the
// length of captions. In the first row, index 1 is "é", shifted "2", sent as virtual key "2".
struct KeyRow {
    double indent; // in key units
    std::u16string_view captions, shiftedCaptions;
    // The virtual key of each caption, as a French keyboard's key sends it.
    std::u16string_view keys;
};

// The AZERTY rows of character keys, each key one unit wide.
const KeyRow kCharacterRows[] = {
    {0, u"&é\"'(-è_çà)=", u"1234567890°+", u"1234567890\u00DB\u00BB"},
    {0.5, u"azertyuiop^$", u"AZERTYUIOP¨£", u"AZERTYUIOP\u00DD\u00BA"},
    {0.75, u"qsdfghjklmù*", u"QSDFGHJKLM%µ", u"QSDFGHJKLM\u00C0\u00DC"},
    {1.5, u"<wxcvbn,;:!", u">WXCVBN?./§", u"\u00E2WXCVBN\u00BC\u00BE\u00BF\u00DF"},
};

// Column and width are in key units, and the gap comes off the right and bottom edges. Box(1.5, 3,
// 1) gives left 4 + 60 = 64, top 4 + 120 = 124, right 101 and bottom 161.
platform::Rect Box(double column, int row, double width)
{
    const int left = kMargin + static_cast<int>(column * kUnit);
    const int top = kMargin + row * kUnit;
    return {left, top, left + static_cast<int>(width * kUnit) - kGap, top + kUnit - kGap};
}

std::vector<TouchKeyboard::Key> AzertyKeys()
{
    std::vector<TouchKeyboard::Key> keys;
    int row = 0;
    for (const KeyRow& r : kCharacterRows) {
        for (std::size_t i = 0; i < r.captions.size(); ++i)
            keys.push_back({std::u16string(1, r.captions[i]),
                            std::u16string(1, r.shiftedCaptions[i]),
                            r.keys[i],
                            Box(r.indent + static_cast<double>(i), row, 1),
                            {}});
        ++row;
    }
    // These captions are names or signs, so the text to type is given apart; Maj needs none, as
    // Press handles it first. The boxes fill the space the character rows leave: the first row
    // ends at column 12, the second at 12.5, and the fourth starts at 1.5.
    keys.push_back({u"←", u"←", platform::key::Back, Box(12, 0, 2), u"\b"});
    keys.push_back({u"Entrée", u"Entrée", platform::key::Return, Box(12.5, 1, 1.5), u"\r"});
    keys.push_back({u"Maj", u"Maj", platform::key::Shift, Box(0, 3, 1.5), {}});
    keys.push_back({u"Espace", u"Espace", platform::key::Space, Box(3, 4, 7), u" "});
    return keys;
}

TouchKeyboard* KeyboardOf(platform::Window* window)
{
    return reinterpret_cast<TouchKeyboard*>(platform::GetUserData(window));
}

} // namespace touch_keyboard_detail

using namespace touch_keyboard_detail;

std::intptr_t TouchKeyboardProc(platform::Window* window, std::uint32_t kind, std::uintptr_t wparam,
                                std::intptr_t lparam)
{
    // Null until the constructor has stored the object and again once the destructor has cleared
    // it; messages in those spans get the default handling.
    TouchKeyboard* keyboard = KeyboardOf(window);
    if (keyboard) {
        switch (kind) {
        case platform::Message::Paint:
            keyboard->Paint();
            return 0;
        case platform::Message::LButtonDown:
        // A quick second press can arrive as a double click, and would type nothing without this
        // case.
        case platform::Message::LButtonDoubleClick:
            if (const TouchKeyboard::Key* key = keyboard->KeyAt(platform::ParamPoint(lparam)))
                keyboard->Press(*key);
            return 0;
        default:
            break;
        }
    }
    return platform::DefaultWindowProc(window, kind, wparam, lparam);
}

TouchKeyboard::TouchKeyboard(platform::Window* owner) : keys_(AzertyKeys())
{
    platform::RegisterWindowClass({kClass, &TouchKeyboardProc, 0, platform::Cursor::Hand, 0xA0A0A0});
    platform::WindowSpec spec;
    spec.className = kClass;
    spec.text = u"Clavier";
    spec.style = platform::style::Popup | platform::style::Border;
    spec.exStyle = platform::ex_style::NoActivate | platform::ex_style::TopMost;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.parent = owner;
    window_ = platform::CreateWindow(spec);
    platform::SetUserData(window_, reinterpret_cast<std::uintptr_t>(this));
}

TouchKeyboard::~TouchKeyboard()
{
    // The window may already have gone with its owner. If not, the pointer is cleared first, so
    // that messages sent during the destruction do not reach this object.
    if (platform::IsWindow(window_)) {
        platform::SetUserData(window_, 0);
        platform::DestroyWindow(window_);
    }
}

void TouchKeyboard::Show(bool show)
{
    if (show) {
        const platform::Size screen = platform::GetScreenSize();
        const platform::Rect r = platform::GetWindowRect(window_);
        // On a 1920 x 1080 screen a 568 x 208 window goes to left 676 and top 1080 - 208 - 140 =
        // 732. On a low screen the top stops at 0.
        platform::MoveWindow(window_, (screen.width - r.Width()) / 2,
                             std::max(0, screen.height - r.Height() - kBottomClearance), r.Width(), r.Height());
        platform::BringToTop(window_);
    }
    platform::ShowWindow(window_, show);
}

bool TouchKeyboard::Visible() const
{
    return platform::IsWindow(window_) && platform::IsVisible(window_);
}

platform::Rect TouchKeyboard::KeyRect(std::u16string_view caption) const
{
    for (const Key& key : keys_)
        if (key.caption == caption)
            return key.box;
    return {};
}

const TouchKeyboard::Key* TouchKeyboard::KeyAt(platform::Point client) const
{
    // A point in the gap between keys lies in no box, so a press there does nothing.
    for (const Key& key : keys_)
        if (key.box.Contains(client))
            return &key;
    return nullptr;
}

void TouchKeyboard::Press(const Key& key)
{
    // Maj injects nothing: it only toggles the state, so a second press takes it back.
    if (key.virtualKey == platform::key::Shift) {
        shifted_ = !shifted_;
        platform::InvalidateRect(window_, nullptr, true);
        return;
    }
    // The key goes to the focus as the real key's press and release, with the character it types.
    const std::u16string& typed = !key.typed.empty() ? key.typed : shifted_ ? key.shiftedCaption : key.caption;
    // The text goes with the press alone, so a touch types it once. With Maj on, the "é" key sends
    // the same virtual key but the text "2".
    platform::InjectKey(key.virtualKey, true, typed);
    platform::InjectKey(key.virtualKey, false);
    if (shifted_) {
        shifted_ = false;
        platform::InvalidateRect(window_, nullptr, true);
    }
}

void TouchKeyboard::Paint()
{
    platform::PaintSession paint(window_);
    platform::Canvas& canvas = paint.Canvas();
    for (const Key& key : keys_) {
        const bool lit = key.virtualKey == platform::key::Shift && shifted_;
        canvas.FillRect(key.box, platform::Brush::SolidColor(lit ? platform::kSelection : platform::kWindowBackground));
        platform::FrameRect(canvas, key.box, platform::kDarkShadow);
        platform::DrawTextInBox(canvas, shifted_ ? key.shiftedCaption : key.caption, key.box,
                                platform::draw_text::kCenter | platform::draw_text::kVCenter,
                                lit ? platform::kSelectionText : platform::kText);
    }
}
