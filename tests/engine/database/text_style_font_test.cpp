// Text styles bound to the fonts of the font manager: vector fonts from the Fonts folder, installed
// TrueType faces, and the default font for a font that is nowhere.
#include "database_test_support.h"

#include "database/text_style.h"
#include "engine/api/kadrix_ids.h"
#include "engine/foundation/vector_font_builder.h"
#include "foundation/engine_folders.h"
#include "foundation/font_manager.h"
#include "foundation/property_cells.h"
#include "scratch_folder.h"

namespace db_test {
namespace {

class TextStyleFontTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        font_test::TestFont romans = font_test::SimplexLike();
        romans.name = "romans";
        fonts.Write("romans.kxf", font_test::FontBytes(romans));
        ASSERT_TRUE(SetEngineFolder(fonts.Path("").u16string(), kFontsFolder));
        simplex = AddFontFromResource(font_test::FontImage(font_test::SimplexLike()), u"simplex");
        ASSERT_TRUE(simplex);
        ScanFonts();
    }

    bool IsTrueType(const KxDbTextStyle& style)
    {
        return style.GetProp(kxPropTextStyleTrueType) && ValueCells().boolValue;
    }

    ScratchFolder fonts;
    KxFont* simplex = nullptr;
    KxDbDrawing drawing;
};

TEST_F(TextStyleFontTest, StylesBindVectorTrueTypeAndMissingFonts)
{
    KxDbTextStyle vector(&drawing, u"Romans.shx");
    vector.BindFont();
    ASSERT_TRUE(vector.Font());
    EXPECT_NE(vector.Font(), simplex);
    EXPECT_EQ(vector.Font()->FileName(), u"romans.kxf");
    EXPECT_EQ(vector.FontFile(), u"romans"); // the font's own name
    EXPECT_FALSE(IsTrueType(vector));
    EXPECT_TRUE(vector.Font()->GetGlyph(u'A'));

    KxDbTextStyle trueType(&drawing, u"DejaVu Sans");
    trueType.BindFont();
    ASSERT_TRUE(trueType.Font());
    EXPECT_EQ(trueType.Font()->Name(), u"DejaVu Sans");
    EXPECT_TRUE(IsTrueType(trueType));

    KxDbTextStyle missing(&drawing, u"gothic.shx");
    missing.BindFont();
    EXPECT_EQ(missing.Font(), simplex);
    EXPECT_EQ(missing.FontFile(), u"gothic.shx");

    // A copy in another drawing finds the same loaded font again by its name.
    KxDbDrawing other;
    KxDbTextStyle copy(&other, u"");
    copy.CopyFrom(vector);
    EXPECT_EQ(copy.Font(), vector.Font());
    EXPECT_EQ(copy.FontFile(), u"romans");
}

} // namespace
} // namespace db_test
