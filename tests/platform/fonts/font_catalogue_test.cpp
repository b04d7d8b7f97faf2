/*
 * Checks two font lookups against a pinned set of DejaVu fonts: the list of installed faces, and
 * the choice of a font file for a requested name, weight and slant. The first test searches the
 * list by full name and compares each face's details; the second runs a table of requests and
 * compares file names. The first fails if fontconfig finds any font whose family lacks "DejaVu".
 */
#include "platform/fonts/font_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::InstalledFace;

TEST(FontCatalogue, ListsThePinnedDejaVuFacesWithFilesSizesAndStyles)
{
    auto faces = platform::ListInstalledFaces();
    // Stops here on an empty list, as the loop below would then pass without checking anything.
    ASSERT_FALSE(faces.empty()) << "the pinned fontconfig file (FONTCONFIG_FILE) finds no font";
    for (const auto& face : faces) {
        EXPECT_NE(face.family.find(u"DejaVu"), std::u16string::npos) << face.file;
        EXPECT_GT(face.fileSize, 0u) << face.file;
    }
    // Gives the end iterator when no face has that name, so each result is asserted before it is
    // dereferenced.
    auto find = [&](std::u16string_view fullName) {
        return std::find_if(faces.begin(), faces.end(), [&](const InstalledFace& f) { return f.fullName == fullName; });
    };
    auto boldOblique = find(u"DejaVu Sans Bold Oblique");
    ASSERT_NE(boldOblique, faces.end());
    EXPECT_EQ(boldOblique->family, u"DejaVu Sans");
    EXPECT_EQ(boldOblique->weight, 700);
    EXPECT_TRUE(boldOblique->italic);
    EXPECT_TRUE(boldOblique->file.ends_with("/DejaVuSans-BoldOblique.ttf"));

    // A width variant keeps its own (Windows) family name rather than the typographic one.
    auto condensed = find(u"DejaVu Sans Condensed");
    ASSERT_NE(condensed, faces.end());
    EXPECT_EQ(condensed->family, u"DejaVu Sans Condensed");
    EXPECT_FALSE(condensed->italic);
}

TEST(FontCatalogue, ResolvesFaceNamesWeightsAndTheWindowsFaces)
{
    struct Case {
        std::u16string name;
        int weight;
        bool italic;
        std::string file;
    };
    // The rows with weight 0 expect the regular file, and unknown or empty names fall back to
    // DejaVu Sans.
    const Case cases[] = {
        {u"DejaVu Sans", 0, false, "DejaVuSans.ttf"},
        {u"dejavu serif", 700, false, "DejaVuSerif-Bold.ttf"},
        {u"DejaVu Serif", 400, true, "DejaVuSerif-Italic.ttf"},
        {u"DejaVu Sans Mono", 700, true, "DejaVuSansMono-BoldOblique.ttf"},
        {u"Tahoma", 0, false, "DejaVuSans.ttf"},
        {u"MS Sans Serif", 700, false, "DejaVuSans-Bold.ttf"},
        {u"ms shell dlg 2", 400, false, "DejaVuSans.ttf"},
        {std::u16string(platform::kDefaultGuiFaceName), 0, false, "DejaVuSans.ttf"},
        {u"No Such Face", 0, false, "DejaVuSans.ttf"},
        {u"", 0, false, "DejaVuSans.ttf"},
    };
    for (const auto& c : cases) {
        auto face = platform::ResolveFace(c.name, c.weight, c.italic);
        ASSERT_TRUE(face.has_value());
        // The added slash makes the whole file name match while the directory stays free.
        EXPECT_TRUE(face->file.ends_with("/" + c.file)) << face->file;
    }
}
