/*
 * Checks that case folding and case-blind comparison touch only ASCII letters.
 */
#include "platform/core/ascii_case.h"

#include <gtest/gtest.h>

TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    // The characters @ [ ` { sit just outside the letter ranges, so a bound off by one shows.
    EXPECT_EQ(platform::AsciiLowered(u"ZoomStep-É@[`{"), u"zoomstep-É@[`{");
    EXPECT_EQ(platform::AsciiUppered(u"ZoomStep-é@[`{"), u"ZOOMSTEP-é@[`{");
    EXPECT_TRUE(platform::EqualsIgnoringAsciiCase(u"zoomstep", u"ZOOMSTEP"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase(u"é", u"É"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase(u"abc", u"abcd"));
    EXPECT_FALSE(platform::EqualsIgnoringAsciiCase(u"a@", u"a`")) << "0x40 and 0x60 are not letters";
}
