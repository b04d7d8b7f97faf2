// The engine-wide settings a host reads and changes with a null handle, through the loaded library.
#include "loaded_engine.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/cursor_image.h"
#include "platform/ui/icon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <variant>

namespace {

namespace fs = std::filesystem;

// An identifier no engine-wide setting has.
constexpr int kNoSuchProperty = 999;

class GlobalProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.MakeFolder("Fonts");
        std::ofstream(engine.MakeFolder("Templates") / "plan.kxd") << "x";
        engine.Load();
    }
    std::u16string Str(int id) { return engine.kxPropGetStr(nullptr, id); }
    std::u16string Path(const fs::path& path) { return path.u16string(); }

    api_test::LoadedEngine engine;
};

TEST_F(GlobalProperties, DefaultsReadThroughTheirOwnTypeOnly)
{
    struct Case {
        int id;
        // The alternative held tells the property's type, and so which getter the loop calls.
        std::variant<int, bool, std::u16string> value;
    };
    const Case cases[] = {
        {kxPropGlobalPickBox, 4},
        {kxPropGlobalCommandFontSize, 15},
        {kxPropGlobalSelectPenColor, 16711935},
        {kxPropGlobalCharBoxSize, 5},
        {kxPropGlobalSplineSegments, 30},
        {kxPropGlobalStartupCount, 0},
        {kxPropGlobalClothoidSeriesOrder, 1},
        {kxPropGlobalAutoSelect, true},
        {kxPropGlobalPickDrag, false},
        {kxPropGlobalWriteRecentAfterLoad, true},
        {kxPropGlobalAddLoadedToRecent, true},
        {kxPropGlobalSwapMouseButtons, false},
        {kxPropGlobalLanguageName, std::u16string(u"English")},
        {kxPropGlobalAngleSeparators, std::u16string(u"d'\"")},
        {kxPropGlobalCommandFont, std::u16string()},
    };
    for (const Case& c : cases) {
        if (const int* number = std::get_if<int>(&c.value)) {
            EXPECT_EQ(engine.kxPropGetInt(nullptr, c.id), *number) << c.id;
            // A number read as text gives an empty string, not its digits.
            EXPECT_EQ(Str(c.id), u"") << c.id;
        } else if (const bool* flag = std::get_if<bool>(&c.value)) {
            EXPECT_EQ(engine.kxPropGetBool(nullptr, c.id), *flag ? 1 : 0) << c.id;
            // A boolean read as an integer gives 0 even when it is true: kxPropGlobalAutoSelect
            // answers 1 as a boolean and 0 here.
            EXPECT_EQ(engine.kxPropGetInt(nullptr, c.id), 0) << c.id;
        } else {
            EXPECT_EQ(Str(c.id), std::get<std::u16string>(c.value)) << c.id;
        }
    }
    // The version is a text whose boolean reading is 1.
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalVersion), 0);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalVersion), 1);
    EXPECT_EQ(Str(kxPropGlobalVersion), u"1.0.0.0");
    // The engine's folder is where the library was loaded from; the folders below it that exist.
    EXPECT_EQ(Str(kxPropGlobalEngineFolder), Path(engine.Folder()));
    EXPECT_EQ(Str(kxPropGlobalFontFolder), Path(engine.Folder() / "Fonts"));
    EXPECT_EQ(Str(kxPropGlobalConfigFolder), u"") << "no Config folder";
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kNoSuchProperty), 0);
    EXPECT_EQ(Str(kxPropGlobalWalkKey), u"?") << "no language walk yet";
}

TEST_F(GlobalProperties, IntegerPutsKeepTheirRanges)
{
    struct Case {
        int id;
        int value;
        int answer;
        int after;
    };
    // The rows run in order on one engine, so a row starts from what earlier ones left. An answer
    // of 1 does not mean the value was stored: a pick box of 31 answers 1 but stays at 4, while a
    // font size of 25 answers 0 and stays at 15. For the cross size, -200 is the last value taken,
    // and -201 reads back as 0. A grip limit of 0 reads back as 100.
    const Case cases[] = {
        {kxPropGlobalPickBox, 31, 1, 4},
        {kxPropGlobalPickBox, 10, 1, 10},
        {kxPropGlobalCommandFontSize, 25, 0, 15},
        {kxPropGlobalCommandFontSize, 12, 1, 12},
        {kxPropGlobalCrossSize, -201, 1, 0},
        {kxPropGlobalCrossSize, -200, 1, -200},
        {kxPropGlobalCharBoxSize, 31, 1, 5},
        {kxPropGlobalCharBoxSize, 12, 1, 12},
        {kxPropGlobalClothoidSeriesOrder, 3, 1, 1},
        {kxPropGlobalClothoidSeriesOrder, 2, 1, 2},
        {kxPropGlobalGripObjectLimit, 0, 1, 100},
        {kxPropGlobalSelectPenColor, 255, 1, 255},
        {kxPropGlobalWindowStyle, -7, 1, -7},
        {kxPropGlobalStartupCount, 5, 0, 0},
        {kNoSuchProperty, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.kxPropPutInt(nullptr, c.id, c.value), c.answer) << c.id << " " << c.value;
        EXPECT_EQ(engine.kxPropGetInt(nullptr, c.id), c.after) << c.id << " " << c.value;
    }
}

TEST_F(GlobalProperties, BooleanPutsAndPutsOfAnotherType)
{
    EXPECT_EQ(engine.kxPropPutBool(nullptr, kxPropGlobalPickDrag, 7), 1);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalPickDrag), 1) << "any non-zero value is true";
    EXPECT_EQ(engine.kxPropPutBool(nullptr, kxPropGlobalSwapMouseButtons, 1), 1);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalSwapMouseButtons), 1);
    // A put through a typed function of another type is refused rather than taking a stale cell.
    EXPECT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalPickBox, 10), 1);
    // The property is known but is an integer, so the boolean put answers 0 and the 10 just stored
    // stays.
    EXPECT_EQ(engine.kxPropPutBool(nullptr, kxPropGlobalPickBox, 1), 0);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalPickBox), 10);
    EXPECT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalAutoSelect, 0), 0);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalAutoSelect), 1);
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalVersion, u"9.9"), 0) << "the version is read only";
}

TEST_F(GlobalProperties, TextPutsTakeWhatFitsAndRefuseTheRest)
{
    // A font name that is too long is cut and still answers 1: the first 31 characters are kept,
    // ending in the middle of "thirty".
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalCommandFont, u"A font name far longer than thirty-one"), 1);
    EXPECT_EQ(Str(kxPropGlobalCommandFont), u"A font name far longer than thi");

    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalLanguageName, u"Fran\u00e7ais"), 1);
    EXPECT_EQ(Str(kxPropGlobalLanguageName), u"Fran\u00e7ais");
    // This name has 32 characters. Unlike the font name it is refused whole, and the earlier name
    // stays.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalLanguageName, u"A language name of thirty-two ch"), 0);
    EXPECT_EQ(Str(kxPropGlobalLanguageName), u"Fran\u00e7ais");

    // The text is a degree sign, a blank and two more marks; only the part before the blank is
    // stored.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalAngleSeparators, u"\u00b0 '\""), 1);
    EXPECT_EQ(Str(kxPropGlobalAngleSeparators), u"\u00b0") << "a blank ends the marks";

    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalHatchPatternFile, u"/data/hatches.pat"), 1);
    EXPECT_EQ(Str(kxPropGlobalHatchPatternFile), u"/data/hatches.pat");
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalLinetypeFile, std::u16string(256, u'x').c_str()), 0);

    // A template name beginning with a backslash is found below the templates folder.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalNewDrawingTemplate, u"\\plan.kxd"), 1);
    EXPECT_EQ(Str(kxPropGlobalNewDrawingTemplate), Path(engine.Folder() / "Templates" / "plan.kxd"));
    // A missing template still answers 1, but it clears the path set before, so only reading the
    // property back shows the failure.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalNewDrawingTemplate, u"\\missing.kxd"), 1);
    EXPECT_EQ(Str(kxPropGlobalNewDrawingTemplate), u"");

    // The put answers 1 although nothing can be read back, so here the empty text is no sign of a
    // refusal.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalConfigFileNames, u"Surveyor"), 1);
    EXPECT_EQ(Str(kxPropGlobalConfigFileNames), u"") << "the application name has no get";
}

TEST_F(GlobalProperties, FoldersMustExistFitAndTheConfigFolderBeWritable)
{
    // The folder with the 60-character name really exists, so its refusal below can only come from
    // the length.
    const std::string longName(60, 'f');
    engine.MakeFolder(longName);
    const fs::path readOnly = engine.MakeFolder("ReadOnly");
    // Takes away the right to write. The refusal expected for the config folder rests on these
    // permission bits, which do not hold back root.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path languages = engine.MakeFolder("Lang");

    // A path beginning with "./" is taken from the engine's folder and reads back as the full
    // path.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalLanguageFolder, u"./Lang"), 1);
    EXPECT_EQ(Str(kxPropGlobalLanguageFolder), Path(languages));
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalLanguageFolder, u"./Missing"), 0);
    EXPECT_EQ(
        engine.kxPropPutStr(nullptr, kxPropGlobalLanguageFolder, (u"./" + fs::path(longName).u16string()).c_str()), 0)
        << "a name longer than the field is refused, not cut";
    EXPECT_EQ(Str(kxPropGlobalLanguageFolder), Path(languages));
    // The same read-only folder is accepted for templates and refused for the configuration, so
    // the difference is the right to write and not the path.
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalTemplateFolder, Path(readOnly).c_str()), 1);
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalConfigFolder, Path(readOnly).c_str()), 0);
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalEngineFolder, u"./Lang"), 0) << "the engine folder is read only";
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(GlobalProperties, AnsiCopiesFitTheCallersBuffer)
{
    engine.kxPropPutStr(nullptr, kxPropGlobalLanguageName, u"Fran\u00e7ais");
    char buffer[16];
    // Filled with a marker so that a write past the given size shows up.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // The size counts the terminating zero: with 1 there is room for nothing else, so the answer
    // is 0 and the buffer holds an empty string.
    EXPECT_EQ(engine.kxPropGetStrA(nullptr, kxPropGlobalLanguageName, buffer, 1), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], '#') << "nothing written past the given size";
    // A size of 5 holds four letters and the zero. The answer is the number of letters written,
    // without the zero.
    EXPECT_EQ(engine.kxPropGetStrA(nullptr, kxPropGlobalLanguageName, buffer, 5), 4);
    EXPECT_STREQ(buffer, "Fran");
    // The answer 8 means one byte a letter: ç becomes the single byte E7, where UTF-8 would need
    // two and give 9.
    EXPECT_EQ(engine.kxPropGetStrA(nullptr, kxPropGlobalLanguageName, buffer, sizeof buffer), 8);
    // The literal is split because the "a" after \xe7 would otherwise be read as another
    // hexadecimal digit of the escape.
    EXPECT_STREQ(buffer,
                 "Fran\xe7"
                 "ais");
    // Without a buffer the answer is 0 whatever the size; it is not the length needed.
    EXPECT_EQ(engine.kxPropGetStrA(nullptr, kxPropGlobalLanguageName, nullptr, 16), 0);
}

} // namespace

namespace {

// The engine's dialog icons (small and big): its own picture at first, then a handle or an icon
// file of the host's.
class DialogIconProperties : public GlobalProperties {
protected:
    platform::Icon Icon(int id)
    {
        return platform::Icon(reinterpret_cast<std::uintptr_t>(engine.kxPropGetHandle(nullptr, id)));
    }
    // A picture file of 20 × 10 pixels, opaque green.
    fs::path GreenPicture()
    {
        auto picture = platform::Bitmap::CreateDib(20, 10, 32);
        // Rows are Stride bytes apart, so the row start is found in bytes before the cast to
        // 32-bit pixels. The top byte of a pixel is its opacity: 0xFF00FF00 is full opacity with
        // full green.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                reinterpret_cast<std::uint32_t*>(picture->Bits() + y * picture->Stride())[x] = 0xFF00FF00;
        const fs::path file = engine.Folder() / "green.png";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in
        // a function that returns a path.
        EXPECT_TRUE(picture->SavePng(file.u16string()));
        return file;
    }
};

TEST_F(DialogIconProperties, TheEnginesOwnIconsComeFirst)
{
    for (const auto& [id, side] : {std::pair{kxPropGlobalSmallIcon, 16}, std::pair{kxPropGlobalBigIcon, 32}}) {
        const platform::IconImage* image = platform::FindIcon(Icon(id));
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ(image->side, side);
        EXPECT_EQ(image->pixels.front(), 0u) << "a transparent corner";
        // The index is the middle row's start plus half a row: for side 16, 128 + 8 = 136, which
        // is row 8, column 8. The shift by 24 leaves the opacity byte.
        EXPECT_EQ(image->pixels[image->side * image->side / 2 + image->side / 2] >> 24, 0xFFu) << "an opaque middle";
        // The integer getter gives the same handle, cut to 32 bits.
        EXPECT_EQ(engine.kxPropGetInt(nullptr, id), int32_t(std::uintptr_t(Icon(id))));
    }
}

TEST_F(DialogIconProperties, IconFilesLoadAtTheIconsSideAndABadFileKeepsTheIcon)
{
    engine.kxInitialize(); // the image library reads the PNG file
    const fs::path green = GreenPicture();
    for (const auto& [id, side] : {std::pair{kxPropGlobalSmallIcon, 16}, std::pair{kxPropGlobalBigIcon, 32}}) {
        ASSERT_EQ(engine.kxPropPutStr(nullptr, id, green.u16string().c_str()), 1) << id;
        const platform::Icon loaded = Icon(id);
        const platform::IconImage* image = platform::FindIcon(loaded);
        ASSERT_NE(image, nullptr);
        // The 20 × 10 picture becomes a square icon of the side that belongs to the property, 16
        // or 32.
        EXPECT_EQ(image->side, side);
        // The last pixel is the bottom right corner. Green there shows that the picture reaches
        // the end of the square and is not placed with an empty border below it.
        EXPECT_EQ(image->pixels.back(), 0xFF00FF00u);

        // Two different failures, a file that does not exist and one that is no picture, must both
        // answer 0 and leave the loaded icon in place.
        EXPECT_EQ(engine.kxPropPutStr(nullptr, id, (engine.Folder() / "missing.ico").u16string().c_str()), 0);
        std::ofstream(engine.Folder() / "broken.png") << "not a picture";
        EXPECT_EQ(engine.kxPropPutStr(nullptr, id, (engine.Folder() / "broken.png").u16string().c_str()), 0);
        EXPECT_EQ(Icon(id), loaded) << "kept";

        // An empty text is not a failed load but a request to clear. The engine then frees the
        // icon it had made, so the image pointer taken above must not be used after this line.
        EXPECT_EQ(engine.kxPropPutStr(nullptr, id, u""), 1);
        EXPECT_EQ(Icon(id), platform::Icon::None) << "cleared";
        EXPECT_EQ(platform::FindIcon(loaded), nullptr) << "the engine freed the icon it made";
    }
}

TEST_F(DialogIconProperties, HandlesAreKeptAsGivenAndOtherTypesRefused)
{
    // A made-up number that belongs to no icon: the property keeps a handle as given, without
    // looking it up. An integer put is taken as a handle too, but a boolean or floating-point one
    // is refused and changes nothing.
    EXPECT_EQ(engine.kxPropPutHandle(nullptr, kxPropGlobalSmallIcon, reinterpret_cast<KxHandle>(0x5000)), 1);
    EXPECT_EQ(Icon(113), platform::Icon(0x5000));
    EXPECT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalBigIcon, 0x6000), 1);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalBigIcon), 0x6000);
    EXPECT_EQ(engine.kxPropPutBool(nullptr, kxPropGlobalSmallIcon, 1), 0);
    EXPECT_EQ(engine.kxPropPutFloat(nullptr, kxPropGlobalBigIcon, 1.0), 0);
    EXPECT_EQ(Icon(113), platform::Icon(0x5000));
}

} // namespace

namespace {

// The cursor property: a boolean (the system cursor shown) and, as an integer or a handle, the drawing
// cursor: a kind or a cursor handle.
TEST_F(GlobalProperties, TheCursorIsChosenByKindOrHandle)
{
    // Reads the property as a handle each time it is called, so every check sees the state after
    // the latest put.
    auto drawingCursor = [this] {
        return platform::Cursor(
            reinterpret_cast<std::uintptr_t>(engine.kxPropGetHandle(nullptr, kxPropGlobalCursorArrow)));
    };
    EXPECT_EQ(drawingCursor(), platform::Cursor::Arrow);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalCursorArrow), 1);
    // Kinds 0 to 6 stand for named system cursors. The 20 is no kind: it is taken as a cursor
    // handle and reads back as the same number.
    const struct {
        int kind;
        platform::Cursor cursor;
    } kinds[] = {{0, platform::Cursor::None}, {1, platform::Cursor::Arrow}, {2, platform::Cursor::Cross},
                 {3, platform::Cursor::Hand}, {4, platform::Cursor::Help},  {5, platform::Cursor::No},
                 {6, platform::Cursor::Wait}, {20, platform::Cursor(20)}};
    for (const auto& k : kinds) {
        EXPECT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalCursorArrow, k.kind), 1) << k.kind;
        EXPECT_EQ(drawingCursor(), k.cursor) << k.kind;
    }
    // The engine's own two: pictures of its own, different from each other.
    ASSERT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalCursorArrow, 7), 1);
    // Kept for comparison with kind 8, which is put through the handle function to show that a
    // small number is read as a kind there too.
    const platform::Cursor seven = drawingCursor();
    ASSERT_EQ(engine.kxPropPutHandle(nullptr, kxPropGlobalCursorArrow, reinterpret_cast<KxHandle>(8)), 1);
    EXPECT_NE(drawingCursor(), seven);
    EXPECT_NE(platform::FindCursorImage(seven), nullptr);
    EXPECT_NE(platform::FindCursorImage(drawingCursor()), nullptr);
    // Numbers from both ends of the gap between the kinds and the handles, which start at 20 at
    // the latest. After each refusal the cursor must still have a picture, as kind 8 does.
    for (int refused : {9, 19}) {
        EXPECT_EQ(engine.kxPropPutInt(nullptr, kxPropGlobalCursorArrow, refused), 0) << refused;
        EXPECT_NE(platform::FindCursorImage(drawingCursor()), nullptr) << "unchanged";
    }
    // A handle read back is taken back as that cursor; the boolean is apart.
    EXPECT_EQ(
        engine.kxPropPutHandle(nullptr, kxPropGlobalCursorArrow, reinterpret_cast<KxHandle>(platform::Cursor::Cross)),
        1);
    EXPECT_EQ(drawingCursor(), platform::Cursor::Cross);
    // Hiding the system cursor must leave the chosen drawing cursor alone, although both go
    // through the same property identifier.
    EXPECT_EQ(engine.kxPropPutBool(nullptr, kxPropGlobalCursorArrow, 0), 1);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalCursorArrow), 0);
    EXPECT_EQ(drawingCursor(), platform::Cursor::Cross);
}

} // namespace
