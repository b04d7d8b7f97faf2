// Option profiles: the options written as key=value lines and read back, the header check and the
// rules a reader applies to each kind of value.
#include "foundation/option_profile.h"

#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/engine_options.h"
#include "foundation/vy_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test default options and a fresh root folder holding one template, so that template
// paths in a profile can be resolved against real files.
class OptionProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        kx::ResetEngineContext();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // root is taken from that string afterwards.
        std::string pattern = (fs::temp_directory_path() / "kadrix_profile_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "Templates");
        std::ofstream(root / "Templates" / "plan.kxd") << "x";
        // The template folder exists before the engine is told its root.
        kx::InitEngineFolders(root.u16string());
    }
    void TearDown() override
    {
        kx::ResetEngineContext();
        fs::remove_all(root);
    }
    // Applies a profile made of the header and the lines.
    bool ReadLines(const std::string& lines, const std::string& header = "Kadrix profile")
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the reader opens the file.
        std::ofstream(root / "p.kxp") << header << "\n" << lines;
        return kx::ReadOptionsProfile((root / "p.kxp").u16string(), ignored);
    }

    fs::path root;
    // Receives the lines a reader turned down, as key=value texts.
    std::vector<std::u16string> ignored;
};

TEST_F(OptionProfile, WrittenOptionsReadBackWhole)
{
    // The values set below differ from the defaults, so an option lost in writing or reading would
    // show up in the comparison at the end.
    kx::EngineOptions& options = kx::CurrentOptions();
    options.newDrawingTemplate = (root / "Templates" / "plan.kxd").u16string();
    options.templateFolder = (root / "Templates").u16string();
    options.pickDrag = true;
    options.pickBox = 30;
    options.selectPenColor = 0x123456;
    options.zoomStep = 2.125;
    options.angleSeparators = u"\u00b0'\"";
    options.units.linearUnits = 4;
    options.units.angleBase = 1.23456;
    options.units.angleClockwise = true;
    options.units.pointSize = -5.5;
    options.snapMarkerColor = 0xFFFFFFFF;
    options.explodeArcs = true;
    const std::string written = kx::OptionLines();
    ASSERT_TRUE(kx::WriteOptionsProfile((root / "all.kxp").u16string()));

    // Back to the defaults, or the comparison would succeed without anything having been read; the
    // ASSERT_NE below proves that the state really changed.
    kx::ResetEngineContext();
    kx::InitEngineFolders(root.u16string());
    ASSERT_NE(kx::OptionLines(), written);
    ASSERT_TRUE(kx::ReadOptionsProfile((root / "all.kxp").u16string(), ignored));
    EXPECT_TRUE(ignored.empty());
    EXPECT_EQ(kx::OptionLines(), written);
    EXPECT_EQ(written.substr(0, written.find('\n')), "TPLDRWNEW=" + (root / "Templates" / "plan.kxd").string());
    EXPECT_NE(written.find("\nZOOMSTEP=2.125\n"), std::string::npos);
    EXPECT_NE(written.find("\nANGBASE=1.23456\n"), std::string::npos);
    // Colours are written as signed 32-bit numbers, so 0xFFFFFFFF appears as -1 and must come back
    // as the same bits.
    EXPECT_NE(written.find("\nOSMARKCOLOR=-1\n"), std::string::npos);
}

TEST_F(OptionProfile, ReadRulesByKind)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointer of this
    // struct.
    struct Case {
        const char* lines;
        bool (*check)(const kx::EngineOptions&);
        const char* what;
    };
    // A unit outside the range leaves the default 2 in place, whereas an angle is wrapped: 7.0
    // less one full turn of 6.283185 gives about 0.716815. The pen style has no range of its own,
    // so 99999999999 is cut to the largest 32-bit value instead of being ignored. The key
    // "sizecross" also shows that keys match in any case.
    const Case cases[] = {
        {"", [](const kx::EngineOptions& o) { return o.pickBox == 4 && o.units.linearUnits == 2; }, "nothing"},
        {"LUNITS=6\n", [](const kx::EngineOptions& o) { return o.units.linearUnits == 2; }, "unit out of range"},
        {"LUNITS=5\n", [](const kx::EngineOptions& o) { return o.units.linearUnits == 5; }, "unit in range"},
        {"ANGSEPDMS=\xb0 ab\n", [](const kx::EngineOptions& o) { return o.angleSeparators == u"\u00b0"; },
         "a blank ends the marks"},
        {"TPLDRWNEW=\\plan.kxd\n",
         [](const kx::EngineOptions& o) { return o.newDrawingTemplate.ends_with(u"Templates/plan.kxd"); },
         "found below the templates folder"},
        {"TPLDRWNEW=\\gone.kxd\n", [](const kx::EngineOptions& o) { return o.newDrawingTemplate.empty(); },
         "a missing template empties the option"},
        {"sizecross=  -12abc\n", [](const kx::EngineOptions& o) { return o.crossSize == -12; },
         "blanks, sign and digits up to the first other character"},
        {"GRIPS=x\n", [](const kx::EngineOptions& o) { return !o.grips; }, "no number reads as 0"},
        {"ANGBASE=7.0\n",
         [](const kx::EngineOptions& o) { return std::abs(o.units.angleBase - (7.0 - 6.283185307179586)) < 1e-12; },
         "the base angle is brought into one turn"},
        {"SELPENSTYLE=99999999999\n", [](const kx::EngineOptions& o) { return o.selectPenStyle == 2147483647; },
         "held within 32 bits"},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, since a value read by the previous one would
        // otherwise remain.
        kx::ResetEngineContext();
        kx::InitEngineFolders(root.u16string());
        ASSERT_TRUE(ReadLines(c.lines)) << c.what;
        EXPECT_TRUE(c.check(kx::CurrentOptions())) << c.what;
    }
}

TEST_F(OptionProfile, ValuesOutOfTheDialogsRangesAreIgnoredAndNamed)
{
    // The read as a whole succeeds even though six of the eight lines are turned down; each of
    // those options keeps its default.
    ASSERT_TRUE(ReadLines("ZOOMSTEP=0\nPANHORSTEP=-5\nGRIPSIZE=2147483647\nPICKBOX=30\nCHARBOXSIZE=abc\n"
                          "PANVERSTEP=nan\nPDSIZE=1e300\nCHARFILLSIZE=100\n"));
    const kx::EngineOptions& o = kx::CurrentOptions();
    EXPECT_EQ(o.zoomStep, 1.3);
    EXPECT_EQ(o.panHorizontalStep, 0.333);
    EXPECT_EQ(o.panVerticalStep, 0.333);
    EXPECT_EQ(o.gripSize, 4);
    EXPECT_EQ(o.charBoxSize, 5.0);
    EXPECT_EQ(o.units.pointSize, -3.0) << "a size whose text would not fit a line";
    EXPECT_EQ(o.pickBox, 30) << "the ends of a range are taken";
    EXPECT_EQ(o.charFillSize, 100.0);
    // The names come in an order other than that of the file: GRIPSIZE stands third there but
    // first here, and CHARBOXSIZE follows PANVERSTEP although the file has it before.
    const std::vector<std::u16string> expected = {u"GRIPSIZE=2147483647", u"ZOOMSTEP=0",    u"PANHORSTEP=-5",
                                                  u"PANVERSTEP=nan",      u"CHARBOXSIZE=abc", u"PDSIZE=1e300"};
    EXPECT_EQ(ignored, expected);
    // The range is looked up by the address of the option's field, so the argument has to point
    // into the current options and not into a copy.
    EXPECT_EQ(kx::RangeOf(&o.zoomStep).minimum, 1.01);
    EXPECT_EQ(kx::RangeOf(&o.gripObjectLimit).maximum, 1000);
    EXPECT_EQ(kx::RangeOf(&o.selectPenStyle).maximum, 0) << "an option without a range";
}

TEST_F(OptionProfile, AForeignFileIsRefusedWhole)
{
    EXPECT_FALSE(ReadLines("PICKBOX=20\n", "Another profile"));
    EXPECT_EQ(kx::CurrentOptions().pickBox, 4);
    // Further text after the expected header words is accepted, so the header is matched by its
    // beginning.
    EXPECT_TRUE(ReadLines("PICKBOX=20\n", "Kadrix profile of the survey team"));
    EXPECT_EQ(kx::CurrentOptions().pickBox, 20);
    // A file that cannot be opened is reported in the same way as a foreign one.
    EXPECT_FALSE(kx::ReadOptionsProfile((root / "none.kxp").u16string(), ignored));
}

TEST_F(OptionProfile, TheResetLeavesTheUnitsAndTemplates)
{
    // Three values are changed so that the reset can be seen to separate them: the unit and the
    // template stay, and the pick box returns from 9 to 4.
    ASSERT_TRUE(ReadLines("LUNITS=4\nPICKBOX=9\nTPLDRWNEW=\\plan.kxd\n"));
    kx::SetDefaultOptions();
    EXPECT_EQ(kx::CurrentOptions().units.linearUnits, 4);
    EXPECT_FALSE(kx::CurrentOptions().newDrawingTemplate.empty());
    EXPECT_EQ(kx::CurrentOptions().pickBox, 4);
}

} // namespace
