#include "app/kml/kml_style_file.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kml_style_file_test {

KmlRowStyle EveryFieldSet()
{
    KmlRowStyle style;
    style.transfer = true;
    style.visible = 0;
    style.lineColour = 255;
    style.lineWidth = 3;
    style.fillColour = 65280;
    style.fillOpacity = 40;
    style.attributeList = u"NOM|SURFACE|";
    style.nearbyAttributes = true;
    style.attributeBlock = u"BORNE";
    style.labelAttribute = u"NUM";
    style.nearbyLabel = true;
    style.labelBlock = u"REPERE";
    style.fixedLabel = u"Parc & <Nord>";
    style.labelCellText = u"Nom";
    style.icon = u"arbre.png";
    style.mode3D = true;
    style.extendToGround = true;
    style.relativeHeight = 2.75;
    style.addPointZ = true;
    style.folderName = u"Espaces \u00E9tendus";
    style.colouring = MakeColouringText(u"NATURE", {{u"bois", 255, u"3", 65280, u"40", u"arbre.png"},
                                                    {u"Zone|A", 1, u"2", 0, u"0", u""}});
    return style;
}

// Two rows, one of them on a layer whose name holds "]", a line break that would start a section of
// its own and a character the file's code page lacks: both read back whole, beside the grouping,
// and a section of a row that no longer exists stays.
TEST(KmlStyleFile, SavedRowsAndGroupingReadBackTheSame)
{
    ScratchFolder folder;
    folder.Write("KML.KNI", "[Lancien]\r\nOK=1\r\nNOM=Ancien\r\n");
    const std::u16string awkwardLayer = u"Rue]x\r\n[GENERAL]\r\nTLINE=0 \u0141\u00F3d\u017A";
    const KmlRowStyle first = EveryFieldSet();
    KmlRowStyle second;
    second.folderName = awkwardLayer;
    second.lineWidth = 1.5;
    {
        KmlStyleFile file(folder.WidePath("KML.KNI"));
        ASSERT_TRUE(file.WriteGrouping({false, true, true}));
        ASSERT_TRUE(file.WriteRowStyle(u"CParc|3", u"Parc", first));
        ASSERT_TRUE(file.WriteRowStyle(u"L" + awkwardLayer, awkwardLayer, second));
    }
    const std::string text = folder.Read("KML.KNI");
    int sections = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        sections += line.starts_with('[');
    EXPECT_EQ(sections, 4) << text;

    const KmlStyleFile file(folder.WidePath("KML.KNI"));
    EXPECT_EQ(file.ReadGrouping(), (KmlGrouping{false, true, true}));
    KmlRowStyle read;
    file.ReadRowStyle(u"CParc|3", u"Parc", read);
    EXPECT_EQ(read, first);
    KmlRowStyle readSecond;
    file.ReadRowStyle(u"L" + awkwardLayer, u"autre", readSecond);
    EXPECT_EQ(readSecond, second);
    KmlRowStyle old;
    file.ReadRowStyle(u"Lancien", u"ancien", old);
    EXPECT_TRUE(old.transfer);
    EXPECT_EQ(old.folderName, u"Ancien");
}

// A missing file or section gives every default: not transferred, visible, black, width 1, no fill,
// the folder named after the layer; the fixed label and the colouring keep what the row held.
TEST(KmlStyleFile, MissingKeysGiveTheirDefaultsAndOldFilesReadAsWritten)
{
    ScratchFolder folder;
    KmlRowStyle style = EveryFieldSet();
    const KmlStyleFile missing(folder.WidePath("absent.KNI"));
    EXPECT_EQ(missing.ReadGrouping(), KmlGrouping{});
    missing.ReadRowStyle(u"LRoutes", u"Routes", style);
    KmlRowStyle expected;
    expected.folderName = u"Routes";
    expected.fixedLabel = style.fixedLabel;
    expected.colouring = style.colouring;
    EXPECT_EQ(style, expected);

    // Written by hand as older programs wrote: a comma in a width, an unreadable height, texts with
    // the colouring's separators and a code-page accent.
    folder.Write("old.KNI",
                 "[GENERAL]\r\nTLINE=0\r\n[TRoutes]\r\nEPAIS=2,5\r\nRELATIF=haut\r\n"
                 "COLORIER=CH=NATURE\xFFVAL=bois|255|3|0|0|\\\xFF\r\nNOM=Voirie \xE9t\xE9\r\n");
    const KmlStyleFile old(folder.WidePath("old.KNI"));
    EXPECT_EQ(old.ReadGrouping(), (KmlGrouping{false, false, false}));
    old.ReadRowStyle(u"TRoutes", u"Routes", style);
    EXPECT_EQ(style.lineWidth, 2.5);
    EXPECT_EQ(style.relativeHeight, 0);
    EXPECT_EQ(style.colouring, u"CH=NATURE\u00FFVAL=bois|255|3|0|0|\\\u00FF");
    EXPECT_EQ(style.folderName, u"Voirie \u00E9t\u00E9");
}

TEST(KmlStyleFile, OnlyTextsTheFileCannotHoldAreEscaped)
{
    for (const std::u16string plain : {u"Routes", u"a]b [c] \\ | = \u00FF \u00E9 % \u20AC", u""})
        EXPECT_EQ(KniEscaped(plain), plain);
    const std::u16string awkward = u"a\r\nb\x1B\u0141\U0001F600";
    EXPECT_EQ(KniEscaped(awkward).find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_EQ(KniUnescaped(KniEscaped(awkward)), awkward);
    // A malformed escape is kept as it stands.
    for (const std::u16string odd : {u"\x1B",
                                     u"x\x1B"
                                     u"12",
                                     u"\x1BZZZZ",
                                     u"\x1B"
                                     u"00e9"})
        EXPECT_EQ(KniUnescaped(odd), odd);
}

} // namespace kml_style_file_test
