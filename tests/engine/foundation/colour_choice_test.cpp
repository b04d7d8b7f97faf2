#include "foundation/colour_choice.h"

#include "window_system_fixture.h"

#include "platform/ui/colour_dialog.h"
#include "platform/ui/message.h"

using namespace kx;
using platform::DialogDriver;
using platform::Rgb;
namespace id = platform::colour_dialog_id;

namespace {
class ColourChoiceTest : public WindowSystemTest {};

TEST_F(ColourChoiceTest, CustomColoursAreKeptBetweenOpenings)
{
    auto& custom = EngineArea<ColourChoiceArea>().customColours;
    custom[15] = Rgb(1, 2, 3);
    platform::Color colour = Rgb(200, 0, 0);
    platform::ScriptDialog(platform::kColourTemplate,
                           {[](DialogDriver& d) {
                                EXPECT_EQ(platform::GetWindowRect(d.Dialog()).left, 40);
                                EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Red), u"200");
                                d.Type(id::Green, u"20");
                            },
                            [](DialogDriver& d) { d.Click(id::AddCustom); },
                            [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    ASSERT_TRUE(ChooseColorDialog(platform::Point{40, 50}, nullptr, colour));
    EXPECT_EQ(colour, Rgb(200, 20, 0));
    EXPECT_EQ(custom[0], Rgb(200, 20, 0));

    // A second opening works on the same custom colours, which a cancel keeps; the colour stays.
    platform::ScriptDialog(platform::kColourTemplate,
                           {[](DialogDriver& d) { d.Type(id::Blue, u"9"); },
                            [](DialogDriver& d) { d.Click(id::AddCustom); },
                            [](DialogDriver& d) { d.Press(platform::key::Escape); }});
    EXPECT_FALSE(ChooseColorDialog(std::nullopt, nullptr, colour));
    EXPECT_EQ(colour, Rgb(200, 20, 0));
    EXPECT_EQ(custom[0], Rgb(200, 20, 9));
    EXPECT_EQ(custom[15], Rgb(1, 2, 3));
}

} // namespace
