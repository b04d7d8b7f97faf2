// A host's block references through the loaded library only: inserting blocks by handle and by
// identifier, binding them, and walking, finding and adding a reference's attributes.
#include "engine/api/kadrix_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives block references through the function table of the loaded library, with opaque handles
// and no engine types. The fixture makes a new drawing for each test, holding the model space and
// an empty block, Borne, and deletes it afterwards. One test follows attribute values from a
// block's definition into its reference. The other inserts by identifier and then runs the resolve
// step, which settles which references stay.
const KadrixLibrary& kx = Kadrix();

class HostBlockRefSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateDrawing) << "the library did not load";
        drawing = kx.kxCreateDrawing();
        ASSERT_TRUE(drawing);
        // The first block record of a new drawing is its model space, the block the tests insert
        // into.
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        symbol = kx.kxDrwAddBlock(drawing, u"Borne", 0, 0);
        ASSERT_TRUE(model && symbol);
    }
    void TearDown() override { kx.kxDeleteDrawing(drawing); }

    std::vector<std::u16string> Attributes(KxHandle reference)
    {
        std::vector<std::u16string> found;
        for (KxHandle a = kx.kxBlkRefGetFirstAtt(reference); a; a = kx.kxBlkRefGetNextAtt(reference, a)) {
            // Each text comes back in the same buffer.
            const std::u16string tag = kx.kxPropGetStr(a, kxPropAttTag);
            found.push_back(tag + u"=" + kx.kxPropGetStr(a, kxPropAttValue));
        }
        return found;
    }

    KxHandle drawing = nullptr;
    KxHandle model = nullptr;
    KxHandle symbol = nullptr;
};

TEST_F(HostBlockRefSuite, AReferenceCarriesItsOwnAttributeValues)
{
    KxHandle plain = kx.kxBlockAddBlockRef(model, symbol, 5, 6, 2, -1.5707963267948966);
    ASSERT_TRUE(plain);
    EXPECT_EQ(kx.kxPropGetFloat(plain, kxPropBlkRefScaleX), 2);
    // The angle reads back within one positive turn: -1.5708 + 6.2832 = 4.7124, which is three
    // quarter turns.
    EXPECT_NEAR(kx.kxPropGetFloat(plain, kxPropBlkRefAngle), 3 * 1.5707963267948966, 1e-12);
    EXPECT_EQ(kx.kxBlkRefGetFirstAtt(plain), nullptr) << "the block has no definitions";
    EXPECT_EQ(kx.kxBlockAddBlockRef(model, model, 0, 0, 1, 0), nullptr) << "the model space into itself";
    EXPECT_EQ(kx.kxBlockAddBlockRef(model, plain, 0, 0, 1, 0), nullptr) << "not a block";

    KxHandle definitions = kx.kxDrwAddBlock(drawing, u"Lot", 0, 0);
    // The tag is stored in capitals with its space replaced, so "lot no" comes back as LOT_NO.
    ASSERT_TRUE(kx.kxBlockAddAttDef(definitions, 0, u"lot no", u"Lot ?", u"0", 1, 1, 0, 2.5, 1, 0, 0));
    KxHandle holder = kx.kxBlockAddBlockRef(definitions, symbol, 0, 0, 1, 0);
    ASSERT_TRUE(holder);
    // Lot already holds a reference to Borne from the lines above, so Lot inside Borne would close
    // the circle.
    EXPECT_EQ(kx.kxBlockAddBlockRef(symbol, definitions, 0, 0, 1, 0), nullptr) << "a loop through Lot";
    KxHandle reference = kx.kxBlockAddBlockRef(model, definitions, 0, 0, 1, 0);
    EXPECT_EQ(Attributes(reference), std::vector<std::u16string>{u"LOT_NO=0"}) << "made from the definition";
    KxHandle added = kx.kxBlkRefAddAtt(reference, u"owner", u"Dupré");
    ASSERT_TRUE(added);
    EXPECT_EQ(Attributes(reference), (std::vector<std::u16string>{u"LOT_NO=0", u"OWNER=Dupré"}));
    // Tags are found whatever their case: "Owner" finds OWNER.
    EXPECT_EQ(kx.kxBlkRefGetAtt(reference, u"Owner"), added);
    EXPECT_EQ(kx.kxBlkRefGetAtt(reference, u"area"), nullptr);
    EXPECT_EQ(kx.kxBlkRefGetNextAtt(plain, added), added) << "an attribute of another reference";
}

TEST_F(HostBlockRefSuite, ReferencesByIdentifierAreBoundOrErased)
{
    const int identifier = int(kx.kxPropGetInt(symbol, kxPropRecordId));
    ASSERT_NE(identifier, 0);
    KxHandle byId = kx.kxBlockAddBlockRefID(model, identifier, 1, 2, 1, 0);
    // An identifier no block carries still gives a reference; only an empty or zero one is refused
    // at once.
    KxHandle missing = kx.kxBlockAddBlockRefIDH(model, u"7FFFFF", 1, 2, 1, 0);
    ASSERT_TRUE(byId && missing);
    EXPECT_EQ(kx.kxBlockAddBlockRefIDH(model, u"", 1, 2, 1, 0), nullptr);
    EXPECT_EQ(kx.kxBlockAddBlockRefID(model, 0, 1, 2, 1, 0), nullptr);
    // Binding decides: the reference to Borne stays, and the one whose block was not found is
    // erased.
    EXPECT_EQ(kx.kxDrwResolveBlocks(drawing, 0), 1);
    EXPECT_FALSE(kx.kxPropGetBool(byId, kxPropEntErased));
    EXPECT_TRUE(kx.kxPropGetBool(missing, kxPropEntErased));
}

} // namespace
