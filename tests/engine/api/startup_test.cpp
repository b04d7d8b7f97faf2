// Start-up and shut-down as a host drives them: the start-up count, the settings files read at the
// first start-up and written by the last shut-down when asked, and what a host sets before start-up.
#include "foundation/builtin_fonts.h"
#include "loaded_engine.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/print/printer_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives a loaded engine library through its exported functions and checks what it answers and
// what it leaves in the Config folder. SetUp makes that folder and loads the library; a test then
// writes settings files or puts properties, starts the engine, stops it and reads the files back.
// The start-up count decides when the files are written, so a test that wants them must balance
// its start-ups with shut-downs. Loading again gives a fresh engine over the same folder, which
// shows what really went through the files.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = engine.MakeFolder("Config");
        engine.Load();
    }
    bool Written(const std::string& name) const { return fs::exists(config / name); }
    // Gives the whole file with its line ends. A file that cannot be opened gives an empty text
    // and not an error.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(config / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces any earlier content. The stream is a temporary, so the file is flushed and closed
    // before the next statement can start the engine.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(config / name) << text; }
    // The null handle addresses the global settings. The result is copied into a string of its
    // own, so it does not hang on the engine's buffer.
    std::u16string Str(int id) { return engine.kxPropGetStr(nullptr, id); }

    api_test::LoadedEngine engine;
    fs::path config;
};

TEST_F(Startup, OnlyTheLastShutDownWritesAndOnlyWhenAsked)
{
    // A shut-down at count 0 answers 0 and leaves the count alone: the next start-up still answers
    // 1, as a first one does.
    EXPECT_EQ(engine.kxUninitialize(1), 0) << "not started";
    EXPECT_EQ(engine.kxInitialize(), 1);
    EXPECT_EQ(engine.kxInitialize(), 0);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalStartupCount), 2);
    EXPECT_EQ(engine.kxUninitialize(1), 0);
    // Two shut-downs have asked for writing by now, one before any start-up and one that took the
    // count from 2 to 1. Neither was the last, so no file may exist.
    EXPECT_FALSE(Written("Kadrix.cfg") || Written("Kadrix.fmp") || Written("Kadrix.plc"));
    EXPECT_EQ(engine.kxUninitialize(1), 1);
    EXPECT_TRUE(Written("Kadrix.cfg") && Written("Kadrix.fmp") && Written("Kadrix.plc"));
    EXPECT_EQ(engine.kxUninitialize(1), 0);

    // Removed so that the check at the end cannot be met by the file written above.
    fs::remove(config / "Kadrix.cfg");
    EXPECT_EQ(engine.kxInitialize(), 1) << "a start-up after the count went back to 0 runs again";
    EXPECT_EQ(engine.kxUninitialize(0), 1);
    EXPECT_FALSE(Written("Kadrix.cfg"));
}

TEST_F(Startup, TheApplicationNameNamesTheFiles)
{
    // The second name has 30 characters and the files are expected under its first 26, without
    // abcd. Each name is put while the engine is stopped, as the shut-down in the loop brings the
    // count back to 0.
    for (const std::u16string name : {u"Surveyor", u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"}) {
        ASSERT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalConfigFileNames, name.c_str()), 1);
        engine.kxInitialize();
        engine.kxUninitialize(1);
    }
    for (const char* file : {"Surveyor.cfg", "Surveyor.fmp", "Surveyor.plc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.cfg",
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ.fmp", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.plc"})
        EXPECT_TRUE(Written(file)) << file;
}

TEST_F(Startup, TheConfigurationFileOverridesWhatItHolds)
{
    engine.kxPropPutStr(nullptr, kxPropGlobalHatchPatternFile, u"/host/hatches.pat");
    engine.kxPropPutStr(nullptr, kxPropGlobalLinetypeFile, u"/host/topo.lin");
    engine.kxPropPutStr(nullptr, kxPropGlobalCommandFont, u"Mono");
    // The last line has no line end: it is not a setting.
    Write("Kadrix.cfg", "cmdfontsize=12\nPICKBOX=100\nLUNITS=6\nPICKDRAG=1\nDEFAULT_LNG=French");
    // Start-up reports refused values in a message box, so a scripted one with its answer ready
    // has to be in place before kxInitialize.
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = platform::InstallService(&boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    ASSERT_EQ(engine.kxInitialize(), 1);
    platform::InstallService(previousBoxes);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalCommandFontSize), 12) << "keys match without regard to case";
    // PICKBOX=100 is refused and the setting stays at 4, the value a fresh engine has.
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalPickBox), 4)
        << "values the options dialog refuses keep the option";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Both refused lines arrive in one box, in file order and under the full path of the file.
    EXPECT_EQ(boxes.Shown()[0].text, u"Values out of range were ignored in\n" + (config / "Kadrix.cfg").u16string() +
                                         u":\nPICKBOX=100\nLUNITS=6");
    // PICKDRAG=1 stands after the two refused lines, so a refused value does not end the reading.
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalPickDrag), 1);
    EXPECT_EQ(Str(kxPropGlobalLanguageName), u"English");
    // Settings the file lacks keep what the host set before start-up.
    EXPECT_EQ(Str(kxPropGlobalHatchPatternFile), u"/host/hatches.pat");
    EXPECT_EQ(Str(kxPropGlobalLinetypeFile), u"/host/topo.lin");
    EXPECT_EQ(Str(kxPropGlobalCommandFont), u"Mono");
}

TEST_F(Startup, TheConfigurationFileKeepsItsLayout)
{
    // Only four keys are given. The shut-down still writes the full set, with these values merged
    // into their fixed places.
    Write("Kadrix.cfg", "DGLAY_W=777\nDGSF_SEP=5\nHATCHES=\nDGTS_TEXT=Sample\n");
    engine.kxPropPutStr(nullptr, kxPropGlobalHatchPatternFile, u"/host/hatches.pat");
    engine.kxInitialize();
    EXPECT_EQ(Str(kxPropGlobalHatchPatternFile), u"") << "a key present with an empty value empties the setting";
    engine.kxUninitialize(1);
    const std::string text = Read("Kadrix.cfg");
    // Enclosing the text in line ends makes it match whole lines only: DGLAY_W=777 is not found in
    // DGLAY_W=7770. The first line of the file has no line end before it and cannot be found this
    // way. A text holding a line end itself checks that two lines are neighbours.
    const auto at = [&](const std::string& line) { return text.find("\n" + line + "\n"); };
    // A backward search from position 0 can match only at the start, so a result of 0 means that
    // the file begins with these lines.
    EXPECT_EQ(text.rfind("SHOWRECENT=1\nWNDSTYLE=0\nCMDFONT=\nCMDFONTSIZE=15\nLASTDIR=\nTPLDRWNEW=\n", 0), 0u) << text;
    EXPECT_LT(at("EXPLODEARC=0"), at("DGLAY_X=-1"));
    EXPECT_NE(at("DGLAY_W=777"), std::string::npos);
    EXPECT_NE(at("DGSF_SEP=1"), std::string::npos) << "a choice is kept as 0 or 1";
    EXPECT_NE(at("DGLAY2_COLW10=0\nLINETYPES="), std::string::npos);
    EXPECT_NE(at("DGTS_COLW9=0\nDGTS_TEXT=Sample"), std::string::npos);
    // Compares the tail of the file: the hatch file emptied at start-up is written as an empty
    // value, and the language comes last.
    EXPECT_EQ(text.substr(text.size() - std::string("HATCHES=\nDEFAULT_LNG=English\n").size()),
              "HATCHES=\nDEFAULT_LNG=English\n");
}

TEST_F(Startup, WhatARunChangesIsThereAtTheNextRun)
{
    engine.kxInitialize();
    // The values put here differ from those of an untouched engine, such as 10 for 4, font size 20
    // for 15 and window style 77 for 0. A setting that was not saved would therefore show at the
    // next run.
    engine.kxPropPutInt(nullptr, kxPropGlobalPickBox, 10);
    engine.kxPropPutInt(nullptr, kxPropGlobalCommandFontSize, 20);
    engine.kxPropPutInt(nullptr, kxPropGlobalWindowStyle, 77);
    engine.kxPropPutBool(nullptr, kxPropGlobalShowRecentAtStart, 0);
    engine.kxPropPutBool(nullptr, kxPropGlobalPickDrag, 1);
    engine.kxPropPutStr(nullptr, kxPropGlobalLanguageName, u"Deutsch");
    engine.kxPropPutStr(nullptr, kxPropGlobalHatchPatternFile, u"/p/hatches.pat");
    engine.kxPropPutStr(nullptr, kxPropGlobalCommandFont, u"Mono");
    // The degree sign lies outside ASCII, so this setting also checks that the file's text
    // encoding survives the round trip.
    engine.kxPropPutStr(nullptr, kxPropGlobalAngleSeparators, u"\u00b0'\"");
    engine.kxUninitialize(1);

    // Drops the values held in memory. The pick box reads 4 before start-up and 10 after it, so
    // the 10 can come only from the file.
    engine.Load();
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalPickBox), 4) << "a fresh engine";
    engine.kxInitialize();
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalPickBox), 10);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalCommandFontSize), 20);
    EXPECT_EQ(engine.kxPropGetInt(nullptr, kxPropGlobalWindowStyle), 77);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalShowRecentAtStart), 0);
    EXPECT_EQ(engine.kxPropGetBool(nullptr, kxPropGlobalPickDrag), 1);
    EXPECT_EQ(Str(kxPropGlobalLanguageName), u"Deutsch");
    EXPECT_EQ(Str(kxPropGlobalHatchPatternFile), u"/p/hatches.pat");
    EXPECT_EQ(Str(kxPropGlobalCommandFont), u"Mono");
    EXPECT_EQ(Str(kxPropGlobalAngleSeparators), u"\u00b0'\"");
}

TEST_F(Startup, AReadOnlyConfigFolderIsRefusedAndTheFilesStayWhereTheyWere)
{
    const fs::path readOnly = engine.MakeFolder("ReadOnly");
    // The owner may list and enter the folder but not create files in it.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(engine.kxPropPutStr(nullptr, kxPropGlobalConfigFolder, readOnly.u16string().c_str()), 0);
    engine.kxInitialize();
    engine.kxUninitialize(1);
    // The refused folder changed nothing: the files land in the folder that was set before.
    EXPECT_TRUE(Written("Kadrix.cfg"));
    // Gives back the write permission, without which entries of the folder could not be created or
    // deleted.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST_F(Startup, FontsAddedFromFilesAnswerTheirProperties)
{
    const fs::path file = engine.MakeFolder("Fonts") / "stroke.kxf";
    const std::span<const uint8_t> image = kx::BuiltInFontResource(109);
    // Binary mode keeps the bytes as they are, and the temporary stream closes the file before the
    // engine reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    engine.Load();
    engine.kxInitialize();

    KxHandle font = engine.kxAddFontFile(file.u16string().c_str(), u"Stroke");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(font, kxPropFontName)), u"Stroke");
    EXPECT_GT(engine.kxPropGetInt(font, kxPropFontGlyphCount), 90) << "glyph count";
    // Putting a character code selects a glyph. This has to come before the glyph handle is asked
    // for, as the handle is that of the selected glyph.
    EXPECT_EQ(engine.kxPropPutInt(font, kxPropFontGlyphCode, 'A'), 1);
    EXPECT_EQ(engine.kxPropGetInt(font, kxPropFontGlyphCode), 'A');
    EXPECT_NE(engine.kxPropGetHandle(font, kxPropFontGlyph), nullptr);
    EXPECT_EQ(engine.kxPropPutInt(font, kxPropFontGlyphCount, 5), 0) << "only the selected glyph can be put";
    EXPECT_EQ(engine.kxPropGetFloat(font, kxPropEntLinetypeScale), 0.0) << "a font is no entity";
    // The same name again reads the font again and answers the same font.
    EXPECT_EQ(engine.kxAddFontFile(file.u16string().c_str(), u"stroke"), font);
    // No path: the font's own file in the Fonts folder.
    EXPECT_NE(engine.kxAddFontFile(nullptr, u"stroke"), nullptr);
    EXPECT_EQ(engine.kxAddFontFile((engine.Folder() / "gone.kxf").u16string().c_str(), u"Gone"), nullptr);
    // The file is the one that loaded above, so the missing name alone causes the refusal.
    EXPECT_EQ(engine.kxAddFontFile(file.u16string().c_str(), nullptr), nullptr);
}

TEST_F(Startup, FontsComeFromTheEnginesResourcesAndFromImagesInMemory)
{
    engine.kxInitialize();
    Dl_info info{};
    // dladdr finds the library that contains the given function and answers 0 when there is none.
    // Its base address serves as the module handle for the resource calls.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(engine.kxInitialize), &info), 0);
    KxHandle module = info.dli_fbase;
    EXPECT_EQ(engine.kxAddFontRes(module, 112, u"none"), nullptr) << "no such resource";
    EXPECT_EQ(engine.kxAddFontRes(nullptr, 109, u"none"), nullptr) << "no such module";
    KxHandle fromResource = engine.kxAddFontRes(module, 110, u"Second");
    ASSERT_NE(fromResource, nullptr);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(fromResource, kxPropFontFileName)), u"<embedded>");
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(fromResource, kxPropFontName)), u"Second");

    const std::span<const uint8_t> builtIn = kx::BuiltInFontResource(111);
    const std::vector<uint8_t> image(builtIn.begin(), builtIn.end());
    // The call takes a bare pointer without a length, so the extent of the image has to follow
    // from its own content.
    KxHandle fromMemory = engine.kxAddFontBin(image.data(), u"Mono");
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_NE(fromMemory, fromResource);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(fromMemory, kxPropFontFileName)), u"<embedded>");
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(fromMemory, kxPropFontName)), u"Mono");
    EXPECT_EQ(engine.kxPropGetFloat(fromMemory, kxPropFontDesignHeight), 10000.0) << "the design height of the image";
    EXPECT_EQ(engine.kxPropGetInt(fromMemory, kxPropFontGlyphCount), 219) << "every glyph of the image";
    EXPECT_EQ(engine.kxPropPutInt(fromMemory, kxPropFontGlyphCode, 'Z'), 1);
    EXPECT_NE(engine.kxPropGetHandle(fromMemory, kxPropFontGlyph), nullptr);
    // The same image is added a second time, now without a name from the host.
    KxHandle unnamed = engine.kxAddFontBin(image.data(), nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(std::u16string(engine.kxPropGetStr(unnamed, kxPropFontName)), u"monotxt") << "the image's own name";
}

TEST_F(Startup, FontImagesInMemoryThatCannotBeReadSafelyAreRefused)
{
    engine.kxInitialize();
    const std::span<const uint8_t> builtIn = kx::BuiltInFontResource(109);
    // GCC 12 at -O2 wrongly sees a write into an empty image in the inlined copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    auto changed = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        // Each case starts from a new copy of a good image, so the patched bytes are its only
        // defect.
        std::vector<uint8_t> image(builtIn.begin(), builtIn.end());
        // The copy does not grow the image: the offset plus the number of bytes must stay within
        // it.
        std::copy(bytes.begin(), bytes.end(), image.begin() + std::ptrdiff_t(at));
        return image;
    };
#pragma GCC diagnostic pop
    // The first image is just four bytes long, so reading a whole header from it would run past
    // its end. The second gets the digits 09 at offsets 6 and 7, which makes its version 9.
    const struct {
        const char* what;
        std::vector<uint8_t> image;
    } cases[] = {
        {"another block (only its first byte is read)", {'A', 'B', 'C', 'D'}},
        {"a version above 2", changed(6, {'0', '9'})},
        {"records that start past the directory", changed(64, {0xFF, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.kxAddFontBin(c.image.data(), u"Bad"), nullptr) << c.what;
    EXPECT_EQ(engine.kxAddFontBin(nullptr, u"Bad"), nullptr);
}

TEST_F(Startup, PluginsAreFoundEnabledFromTheListAndAskedForOptions)
{
    engine.AddPlugin("testformat");
    engine.AddPlugin("testoptions");
    engine.Load();
    // The first line turns interface 1 of testformat off and matches the name without regard to
    // case. The second is skipped. The third names an interface 5, which is absent from the list
    // written later.
    Write("Kadrix.plc", "TESTFORMAT 1 0\nnot a plug-in line\ntestoptions 5 0\n");
    ASSERT_EQ(engine.kxInitialize(), 1);

    EXPECT_EQ(std::u16string(engine.kxPlugGetOption(u"TestOptions", 1)), config.u16string())
        << "options are loaded from the Config folder";
    EXPECT_EQ(engine.kxPlugSetOption(u"testoptions", 2, u"abc", 5), 102);
    EXPECT_EQ(std::u16string(engine.kxPlugGetOption(u"testoptions", 2)), u"abc");
    // An unknown plug-in, one without options and a null name all read as an empty text; putting
    // an option to the first two answers 0.
    EXPECT_EQ(std::u16string(engine.kxPlugGetOption(u"nothing", 2)), u"");
    EXPECT_EQ(engine.kxPlugSetOption(u"nothing", 2, u"abc", 1), 0);
    EXPECT_EQ(std::u16string(engine.kxPlugGetOption(u"testformat", 1)), u"") << "it has no options";
    EXPECT_EQ(engine.kxPlugSetOption(u"testformat", 2, u"abc", 1), 0);
    EXPECT_EQ(std::u16string(engine.kxPlugGetOption(nullptr, 1)), u"");

    engine.kxUninitialize(1);
    // Interfaces in scan order; the library of three interfaces has one the engine does not know.
    const std::string list = Read("Kadrix.plc");
    // Interface 0 had no line in the list and comes out enabled, while interface 1 keeps the 0 it
    // was given.
    EXPECT_NE(list.find("testformat 0 1\ntestformat 1 0\n"), std::string::npos) << list;
    EXPECT_NE(list.find("testoptions 0 1\n"), std::string::npos) << list;
    // The equal length proves that nothing else was written, neither the unreadable line nor the
    // one for interface 5.
    EXPECT_EQ(list.size(), std::string("testformat 0 1\ntestformat 1 0\ntestoptions 0 1\n").size()) << list;
}

// The library shares the host's platform layer, so the printer catalogue installed here is the one
// the engine asks.
class CountingPrinterCatalogue : public platform::ScriptedPrinterCatalogue {
public:
    // Counts the question and passes it on, so the scripted answer stays as the test set it.
    std::optional<platform::PrinterSettings> DefaultPrinter() const override
    {
        ++asked;
        return ScriptedPrinterCatalogue::DefaultPrinter();
    }
    // Mutable because the overridden function is const.
    mutable int asked = 0;
};

TEST_F(Startup, TheFirstStartUpTakesTheDefaultPrinter)
{
    CountingPrinterCatalogue catalogue;
    // A value, even a default one, means that a printer is installed; the reset further down means
    // that there is none.
    catalogue.printer = platform::PrinterSettings{};
    // Must be installed before the first start-up, which is when the engine asks.
    platform::ScopedService<platform::ScriptedPrinterCatalogue> installed(catalogue);
    ASSERT_EQ(engine.kxInitialize(), 1);
    EXPECT_EQ(catalogue.asked, 1);
    EXPECT_EQ(engine.kxInitialize(), 0);
    EXPECT_EQ(catalogue.asked, 1) << "a second start-up only counts";
    // Two start-ups need two shut-downs. Only at count 0 does the next kxInitialize run in full
    // and ask for the printer again, taking the counter from 1 to 2.
    engine.kxUninitialize(0);
    engine.kxUninitialize(0);

    catalogue.printer.reset();
    EXPECT_EQ(engine.kxInitialize(), 1) << "no printer installed is no failure";
    EXPECT_EQ(catalogue.asked, 2);
    engine.kxUninitialize(0);
}

} // namespace
