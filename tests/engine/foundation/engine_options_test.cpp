/*
 * Checks the default engine options and the two ways back to them. SetDefaultOptions restores the
 * drawing and editing options but leaves the units, the new drawing template and the template
 * folder alone, while ResetEngineContext restores those as well. Both reset tests first move a
 * sample of options off their defaults with ChangeEverything, then compare the fields one by one.
 */
#include "foundation/engine_options.h"

#include "foundation/engine_context.h"

#include <gtest/gtest.h>

namespace {

class EngineOptionsTest : public ::testing::Test {
protected:
    // The options are shared through the engine context, so each test starts by dropping what an
    // earlier one changed.
    void SetUp() override { kx::ResetEngineContext(); }

    // Moves a sample of options of every kind away from its default.
    static void ChangeEverything(kx::EngineOptions& options)
    {
        // Each value must differ from its default, as 12 does from 30, or a reset that missed the
        // field would go unnoticed. A new option belongs here and in the expectations of the reset
        // tests.
        options.splineSegments = 12;
        options.selectInsidePolygons = false;
        options.grips = false;
        options.gripColor = 1;
        options.pickAdd = false;
        options.dragPenColor = 2;
        options.angleSeparators = u"°";
        options.colorForeModel = 3;
        options.zoomStep = 2;
        options.addLoadedFilesToRecent = false;
        options.languageFileReplacesTable = true;
        options.newDrawingTemplate = u"/modeles/plan.kxd";
        options.templateFolder = u"/modeles";
        options.units.linearUnits = 5;
        options.units.angleBase = 1.5;
        options.units.pointSize = 2;
    }
};

TEST_F(EngineOptionsTest, DefaultsAreThoseTheDrawingCodeReliesOn)
{
    // Read right after the reset in SetUp, so these are the values a fresh engine starts with.
    // Some are repeated in the reset tests below and have to change along with them.
    const kx::EngineOptions& options = kx::CurrentOptions();
    EXPECT_EQ(options.splineSegments, 30);
    EXPECT_TRUE(options.selectInsidePolygons);
    EXPECT_TRUE(options.grips);
    EXPECT_EQ(options.gripSize, 4);
    EXPECT_EQ(options.gripColor, 0xFF3F00u);
    EXPECT_EQ(options.gripObjectLimit, 100);
    EXPECT_TRUE(options.pickAdd);
    EXPECT_TRUE(options.unselectAfter);
    EXPECT_EQ(options.dragPenStyle, 0);
    EXPECT_EQ(options.dragPenSize, 1);
    EXPECT_EQ(options.dragPenColor, 0xCD32CDu);
    EXPECT_EQ(options.colorForeModel, 0xFFFFFFu);
    EXPECT_EQ(options.angleSeparators, u"d'\"");
    EXPECT_EQ(options.units.angularUnits, 0);
    EXPECT_EQ(options.units.angleBase, 0.0);
    EXPECT_FALSE(options.units.angleClockwise);
    EXPECT_EQ(options.units.angularPrecision, 2);
    EXPECT_EQ(options.units.pointMode, 3);
    EXPECT_EQ(options.units.pointSize, -3.0);
}

TEST_F(EngineOptionsTest, OptionsResetKeepsTheUnitDefaultsAndTemplates)
{
    // The reference is kept across SetDefaultOptions, so the test also shows that the options are
    // reset in place.
    kx::EngineOptions& options = kx::CurrentOptions();
    ChangeEverything(options);
    kx::SetDefaultOptions();
    EXPECT_EQ(options.splineSegments, 30);
    EXPECT_TRUE(options.selectInsidePolygons);
    EXPECT_TRUE(options.grips);
    EXPECT_EQ(options.gripColor, 0xFF3F00u);
    EXPECT_TRUE(options.pickAdd);
    EXPECT_EQ(options.dragPenColor, 0xCD32CDu);
    EXPECT_EQ(options.angleSeparators, u"d'\"");
    EXPECT_EQ(options.colorForeModel, 0xFFFFFFu);
    EXPECT_EQ(options.zoomStep, 1.3);
    EXPECT_TRUE(options.addLoadedFilesToRecent);
    EXPECT_FALSE(options.languageFileReplacesTable);

    // From here on the changed values must survive: these are the fields the options reset does
    // not touch.
    EXPECT_EQ(options.newDrawingTemplate, u"/modeles/plan.kxd");
    EXPECT_EQ(options.templateFolder, u"/modeles");
    EXPECT_EQ(options.units.linearUnits, 5);
    EXPECT_EQ(options.units.angleBase, 1.5);
    EXPECT_EQ(options.units.pointSize, 2.0);
}

TEST_F(EngineOptionsTest, EngineResetRestoresEveryDefault)
{
    ChangeEverything(kx::CurrentOptions());
    kx::ResetEngineContext();
    const kx::EngineOptions& options = kx::CurrentOptions();
    EXPECT_EQ(options.splineSegments, 30);
    // These fields outlive SetDefaultOptions; only the reset of the whole context clears them.
    EXPECT_EQ(options.newDrawingTemplate, u"");
    EXPECT_EQ(options.templateFolder, u"");
    EXPECT_EQ(options.units.linearUnits, 2);
    EXPECT_EQ(options.units.angleBase, 0.0);
    EXPECT_EQ(options.units.pointSize, -3.0);
}

} // namespace
