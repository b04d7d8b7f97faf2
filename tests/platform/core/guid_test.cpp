/*
 * Checks GUIDs in their two text forms, the strictness of the parser, and newly made random ones.
 * Text and bytes are converted in both directions, so a byte order mistake shows up even if both
 * directions share it, because the expected text is spelt out.
 */
#include "platform/core/guid.h"

#include <gtest/gtest.h>

#include <set>

using platform::Guid;
using platform::GuidTextForm;

TEST(Guid, TextFormsFollowTheWindowsMemoryLayout)
{
    // Data1 0x6B29FC40, Data2 0xCA47, Data3 0x1067, then eight bytes as they stand.
    const Guid guid{{0x40, 0xFC, 0x29, 0x6B, 0x47, 0xCA, 0x67, 0x10, 0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
    // Bytes 40 FC 29 6B print as 6b29fc40, since the first three groups are stored lowest byte
    // first. The plain form is lower case and the braced one upper case; parsing takes either,
    // even mixed.
    EXPECT_EQ(platform::GuidToText(guid), u"6b29fc40-ca47-1067-b31d-00dd010662da");
    EXPECT_EQ(platform::GuidToText(guid, GuidTextForm::Braced), u"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(platform::ParseGuid(u"6b29fc40-ca47-1067-b31d-00dd010662da"), guid);
    EXPECT_EQ(platform::ParseGuid(u"{6B29FC40-CA47-1067-b31d-00DD010662DA}"), guid);
}

TEST(Guid, MalformedTextsDoNotParse)
{
    // Several of these have the right length of 36, so counting characters is not enough: one has
    // a hyphen misplaced, others start with a blank or a plus, which the C number functions would
    // accept.
    for (std::u16string_view text :
         {u"", u"6b29fc40-ca47-1067-b31d-00dd010662d", u"6b29fc40-ca47-1067-b31d-00dd010662daa",
          u"6b29fc40ca47-1067-b31d-00dd010662da-", u"6b29fc40-ca47-1067-b31d-00dd010662dg",
          u"{6b29fc40-ca47-1067-b31d-00dd010662da", u"(6b29fc40-ca47-1067-b31d-00dd010662da)",
          u" 6b29fc40-ca47-1067-b31d-00dd010662d", u"+b29fc40-ca47-1067-b31d-00dd010662da"})
        EXPECT_FALSE(platform::ParseGuid(text).has_value()) << std::string(text.begin(), text.end());
}

TEST(Guid, NewGuidsAreRandomVersion4AndRoundTripThroughText)
{
    std::set<std::u16string> seen;
    for (int i = 0; i < 100; ++i) {
        Guid guid = platform::NewGuid();
        EXPECT_FALSE(guid.IsNull());
        EXPECT_EQ(guid.bytes[7] >> 4, 4);      // version in the high nibble of Data3
        EXPECT_EQ(guid.bytes[8] & 0xC0, 0x80); // RFC 4122 variant
        auto text = platform::GuidToText(guid);
        EXPECT_EQ(text.size(), 36u);
        // Index 14 is the first digit of the third group, after 8 + 1 + 4 + 1 characters.
        EXPECT_EQ(text[14], u'4');
        EXPECT_EQ(platform::ParseGuid(text), guid);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_TRUE(Guid{}.IsNull());
}
