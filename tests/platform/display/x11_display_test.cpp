// The X11 back end on a private Xvfb server: a window with a button appears on the server (read
// back with xwd), a click made on the server (xdotool) reaches the button's procedure, and a scripted
// dialog runs as it does without a server.
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box_dialog.h"
#include "xvfb_fixture.h"

#include <algorithm>

using namespace platform;
using xvfb_test::XwdImage;

namespace {

bool clicked = false;

std::intptr_t ParentProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Command && CommandId(wp) == 7 && CommandCode(wp) == notify::Clicked)
        clicked = true;
    return DefaultWindowProc(w, kind, wp, lp);
}

using X11DisplayTest = xvfb_test::XvfbTest;

TEST_F(X11DisplayTest, AWindowWithAButtonAppearsAndAServerClickReachesTheButton)
{
    RegisterWindowClass({u"XParent", &ParentProc, 0, Cursor::Arrow, 0xFFFFFF});
    WindowSpec spec;
    spec.className = u"XParent";
    spec.text = u"Veldra";
    spec.style = style::Visible | style::Caption;
    spec.x = 50;
    spec.y = 40;
    spec.width = 300;
    spec.height = 200;
    Window* top = CreateWindow(spec);
    WindowSpec b;
    b.className = control_class::Button;
    b.text = u"Cliquer";
    b.style = style::Child | style::Visible | button_style::PushButton;
    b.parent = top;
    b.id = 7;
    b.x = 100;
    b.y = 80;
    b.width = 100;
    b.height = 30;
    Window* button = CreateWindow(b);
    ASSERT_TRUE(button);
    const bool shown = true;
    RunUntil(shown); // paints and presents once

    XwdImage shot;
    ASSERT_TRUE(shot.Read("xwd -root -silent -display " + name)) << "xwd gave no 32-bit image";
    ASSERT_EQ(shot.width, 800);
    const Rect r = GetWindowRect(button);
    const Rect t = GetWindowRect(top);
    auto face = shot.Rgb(r.left + 5, r.top + 5);
    EXPECT_EQ(face, (std::array<int, 3>{240, 240, 240})) << "button face at " << r.left + 5 << "," << r.top + 5;
    EXPECT_EQ(shot.Rgb(t.left + 10, t.top + 10), (std::array<int, 3>{255, 255, 255})); // the class background
    EXPECT_EQ(shot.Rgb(5, 5), (std::array<int, 3>{0, 0, 0}));                          // the bare root window

    clicked = false;
    const Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const std::string click = "DISPLAY=" + name + " xdotool mousemove --sync " + std::to_string(centre.x) + " " +
        std::to_string(centre.y) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    RunUntil(clicked);
    EXPECT_TRUE(clicked);
}

std::intptr_t MinimumSizeProc(Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == Message::Sizing) {
        auto* r = reinterpret_cast<Rect*>(lp);
        r->right = std::max(r->right, r->left + 200);
        r->bottom = std::max(r->bottom, r->top + 150);
        return 1;
    }
    return DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(X11DisplayTest, AWindowResizedOnTheServerFollowsWithinTheSizeItAllows)
{
    RegisterWindowClass({u"XSized", &MinimumSizeProc, 0, Cursor::Arrow, 0xFFFFFF});
    WindowSpec spec;
    spec.className = u"XSized";
    spec.text = u"Taille";
    spec.style = style::Visible | style::Caption;
    spec.x = 20;
    spec.y = 20;
    spec.width = 300;
    spec.height = 200;
    Window* top = CreateWindow(spec);
    const bool once = true;
    RunUntil(once);
    for (auto [w, h, ew, eh] : {std::array<int, 4>{400, 300, 400, 300}, std::array<int, 4>{100, 100, 200, 150}}) {
        const std::string resize = "DISPLAY=" + name + " xdotool search --name Taille windowsize " + std::to_string(w) +
            " " + std::to_string(h);
        ASSERT_EQ(std::system(resize.c_str()), 0);
        bool settled = false;
        for (int i = 0; i < 100 && !settled; ++i) {
            RunUntil(once);
            settled = GetWindowRect(top).Width() == ew && GetWindowRect(top).Height() == eh;
            if (!settled)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(GetWindowRect(top).Width(), ew);
        EXPECT_EQ(GetWindowRect(top).Height(), eh);
    }
}

// The script acts while the server has nothing to give, instead of the loop waiting on the server
// for input that never comes.
TEST_F(X11DisplayTest, AScriptedDialogAnswersOnTheServer)
{
    ScriptDialog(kMessageBoxTemplate, {[](DialogDriver& d) { d.Click(kIdNo); }});
    DialogMessageBoxes dialogs;
    EXPECT_EQ(dialogs.Show({nullptr, u"Fermer ?", u"Veldra", MessageIcon::Question, MessageButtons::YesNo}),
              MessageAnswer::No);
    EXPECT_EQ(PendingDialogScripts(), 0);
    ResetDialogScripts();
}

} // namespace
