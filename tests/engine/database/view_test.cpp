/*
 * Exercises the views of a drawing: how they are named, bound to blocks, read and written as
 * records, reached through properties and kept in step with each other. The fixture gives each
 * test a new drawing with its default model view, and tests add paper spaces and further views to
 * it. The parameterised tests write a view and read it back into the same drawing, where the
 * stored block identifier is resolved. Records of older versions are assembled byte by byte
 * instead, because their field layout depends on the version.
 */
#include "database/view.h"

#include "database/block_table.h"
#include "database/view_table.h"
#include "foundation/error_state.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"

#include "database_test_support.h"
#include "engine/api/kadrix_ids.h"

#include <memory>

namespace {

using namespace kx;

class ViewTest : public db_test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        RegisterViewStrings();
        drawing = std::make_unique<KxDbDrawing>();
        drawing->InitDefaults();
    }

    KxDbViewTable& Views() { return drawing->Views(); }

    KxDbBlock* AddSpace(KxBlockType type, std::u16string_view name)
    {
        auto* block = drawing->Blocks().Join(std::make_unique<KxDbBlock>(drawing.get(), type), false);
        block->SetName(name);
        return block;
    }

    std::unique_ptr<KxDbDrawing> drawing;
};

TEST_F(ViewTest, ANewDrawingHasItsModelViewOnModelSpace)
{
    ASSERT_EQ(Views().Count(), 1);
    KxDbView* model = Views().FirstView();
    EXPECT_EQ(model->Block(), drawing->ModelSpace());
    EXPECT_TRUE(model->IsStandard());
    // The first view stores no name and shows "Model" only as its display name. IsModelView does
    // not follow from showing model space: further down it is true for a view with a starred name
    // and false for a plain one.
    EXPECT_TRUE(model->Name().empty());
    EXPECT_EQ(model->GetDisplayName(), u"Model");
    EXPECT_EQ(Views().Active(), model);
    EXPECT_FALSE(model->IsPaperLayout());
    EXPECT_FALSE(model->IsModelView());
    EXPECT_EQ(model->State().requestedWindow.x1, -10);
    EXPECT_EQ(model->State().requestedWindow.y2, 110);
    EXPECT_NE(model->id, 0u);
    EXPECT_FALSE(drawing->IsModified());
}

TEST_F(ViewTest, GeneratedAndGivenNames)
{
    KxDbBlock* paper1 = AddSpace(kBlockPaperSpace, u"*Paper_Space");
    KxDbBlock* paper2 = AddSpace(kBlockPaperSpace, u"*Paper_Space2");
    // An empty name is replaced by a generated one, LayoutN on a paper block and ModelN otherwise.
    // Without a block the view gets model space.
    KxDbView* layout1 = Views().Add(u"", paper1);
    KxDbView* layout2 = Views().Add(u"", paper2);
    ASSERT_NE(layout1, nullptr);
    ASSERT_NE(layout2, nullptr);
    EXPECT_EQ(layout1->Name(), u"Layout1");
    EXPECT_EQ(layout2->Name(), u"Layout2");
    EXPECT_TRUE(layout1->IsPaperLayout());
    EXPECT_EQ(Views().GetByBlock(paper2), layout2);

    // A lone star asks for a generated name that keeps the star.
    KxDbView* starred = Views().Add(u"*", nullptr);
    ASSERT_NE(starred, nullptr);
    EXPECT_EQ(starred->Name(), u"*Model2");
    EXPECT_TRUE(starred->IsModelView());
    EXPECT_EQ(starred->Block(), drawing->ModelSpace());
    KxDbView* plain = Views().Add(u"", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name(), u"Model3"); // Model2 is taken in its starred form
    EXPECT_FALSE(plain->IsModelView());

    // Names are compared without regard to case, so this one collides with Layout1 and no view is
    // made.
    EXPECT_EQ(Views().Add(u"layout1", nullptr), nullptr);
    const std::u16string longName(200, u'v');
    KxDbView* cut = Views().Add(longName, nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Name().size(), KxDbTableRecord::kMaxNameLength);
}

TEST_F(ViewTest, NoFreeLayoutNameRefusesTheView)
{
    KxDbBlock* paper = AddSpace(kBlockPaperSpace, u"*Paper_Space");
    // Generated layout numbers end at 999, so these records use up every name that could be given.
    for (int n = 1; n <= 999; ++n) {
        const std::string digits = std::to_string(n);
        db_test::JoinRecord(Views(), u"Layout" + std::u16string(digits.begin(), digits.end()));
    }
    std::u16string name = u"x";
    EXPECT_FALSE(Views().MakeLayoutName(true, name, false));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(Views().Add(u"", paper), nullptr);
}

TEST_F(ViewTest, RenamingAndRemoving)
{
    KxDbView* model = Views().FirstView();
    KxDbView* second = Views().Add(u"Site", nullptr);
    KxDbView* third = Views().Add(u"Detail", nullptr);
    // The first view cannot be renamed. The two refusals after it are for a name already taken in
    // another case and for an empty one.
    EXPECT_FALSE(Views().Rename(model, u"Main"));
    EXPECT_FALSE(Views().Rename(second, u"detail"));
    EXPECT_FALSE(Views().Rename(second, u""));
    EXPECT_TRUE(Views().Rename(second, u"Plan"));
    EXPECT_EQ(second->Name(), u"Plan");

    // Made active first, because the point is that removing the active view hands activity back to
    // the first one.
    Views().SetActiveRecord(third);
    EXPECT_TRUE(Views().Remove(third));
    EXPECT_EQ(Views().Active(), model);
}

TEST_F(ViewTest, AViewKeepsToPaperOrToModelBlocks)
{
    KxDbBlock* paper = AddSpace(kBlockPaperSpace, u"*Paper_Space");
    KxDbBlock* ordinary = AddSpace(kBlockOrdinary, u"Door");
    KxDbView* model = Views().FirstView();
    KxDbView* layout = Views().Add(u"", paper);

    // Cleared so that the code checked next comes from the refused call. A refusal also leaves the
    // old block in place.
    SetErrorCode(0);
    EXPECT_FALSE(model->SetBlock(paper, false));
    EXPECT_EQ(GetErrorCode(), kErrorPaperBlockForModelView);
    EXPECT_EQ(model->Block(), drawing->ModelSpace());
    EXPECT_FALSE(layout->SetBlock(drawing->ModelSpace(), false));
    EXPECT_EQ(GetErrorCode(), kErrorModelBlockForPaperView);
    EXPECT_EQ(layout->Block(), paper);

    // Set before the binding, so that SetBlock has to carry the base point into the view state. An
    // ordinary block is open to a model view just as model space is.
    ordinary->SetBasePoint(3, 4, 0);
    ASSERT_TRUE(model->SetBlock(ordinary, false));
    EXPECT_TRUE(model->State().showBlockBasePoint);
    EXPECT_EQ(model->State().blockBasePoint.x, 3);
    EXPECT_EQ(model->State().blockBasePoint.y, 4);
    ASSERT_TRUE(model->SetBlock(nullptr, false));
    EXPECT_EQ(model->Block(), nullptr);
}

TEST_F(ViewTest, ANewLayoutStartsOnItsSheet)
{
    KxDbView* layout = Views().Add(u"", AddSpace(kBlockPaperSpace, u"*Paper_Space"));
    const CGeRect& window = layout->State().requestedWindow;
    EXPECT_EQ(window.x1, 0);
    EXPECT_EQ(window.y1, 0);
    EXPECT_EQ(window.x2, 210);
    EXPECT_EQ(window.y2, 297);
}

class ViewRecordTest : public ViewTest, public testing::WithParamInterface<db_test::Form> {
protected:
    // Writes the view and reads it into a view appended for reading.
    KxDbView* RoundTrip(KxDbView& view, int version = kCurrentFileVersion)
    {
        // The view is appended to the table of the same drawing, so its block identifier is looked
        // up among the blocks already there. The table keeps the view; a null result means that
        // writing or reading failed.
        KxDbView* read = nullptr;
        db_test::StreamRoundTrip trip;
        const bool ok = trip.Run(
            GetParam(), [&](CVyStream& s) { return view.Write(s); },
            [&](CVyStream& s) {
                read = Views().AppendForRead();
                return read->Read(s);
            },
            version);
        return ok ? read : nullptr;
    }
};

TEST_P(ViewRecordTest, ModelViewSettingsSurviveTheRecord)
{
    KxDbView* view = Views().Add(u"Site", nullptr);
    KxViewState& s = view->State();
    CGeRect window;
    window.Set(100, 200, 300, 500);
    // No pixel size is given, so the window is not widened to the shape of a screen and comes back
    // with its own corners.
    s.SetWindowRect(window);
    // The grid origin set further down is held between these limits; (5, 6) lies inside them and
    // is kept as given.
    s.SetLimits({-50, -60}, {1000, 2000});
    s.SetUseLimits(true);
    s.SetGridOn(false);
    s.SetSnapOn(true);
    s.SetGridOrigin({5, 6});
    s.SetGridStep({2.5, 0.5});
    s.SetGridBoldX(4);
    s.SetGridBoldY(100);
    s.SetOrthoOn(true);
    s.snap.SetOn(true);
    s.snap.modes = 2 | 8 | 64;
    s.polar.SetOn(true);
    s.polar.SetAngleStep(6);
    s.polar.SetAbsolute(false);
    s.polar.EnableDistStep(true);
    s.polar.SetDistStep(0.75);
    s.polar.EnableExtraAngles(true);
    // Added in falling order but read back in rising order, 0.5 first.
    s.polar.AddAngle(1.25);
    s.polar.AddAngle(0.5);

    KxDbView* read = RoundTrip(*view);
    ASSERT_NE(read, nullptr);
    const KxViewState& r = read->State();
    EXPECT_EQ(read->Name(), u"Site");
    EXPECT_EQ(read->Block(), drawing->ModelSpace());
    EXPECT_EQ(r.visibleWindow.x1, 100);
    EXPECT_EQ(r.visibleWindow.y2, 500);
    EXPECT_TRUE(r.useLimits);
    EXPECT_EQ(r.limits.x1, -50);
    EXPECT_EQ(r.limits.y2, 2000);
    EXPECT_FALSE(r.gridOn);
    EXPECT_TRUE(r.snapOn);
    EXPECT_EQ(r.gridOrigin.x, 5);
    EXPECT_EQ(r.gridStep.x, 2.5);
    EXPECT_EQ(r.gridStep.y, 0.5);
    EXPECT_EQ(r.boldX, 4);
    EXPECT_EQ(r.boldY, 100);
    EXPECT_TRUE(r.orthoOn);
    EXPECT_TRUE(r.snap.IsOn());
    EXPECT_EQ(r.snap.modes, 2u | 8u | 64u);
    EXPECT_TRUE(r.polar.IsOn());
    EXPECT_EQ(r.polar.AngleStep(), 6);
    EXPECT_TRUE(r.polar.IsRelative());
    EXPECT_TRUE(r.polar.IsDistStepOn());
    EXPECT_EQ(r.polar.GetDistStep(), 0.75);
    EXPECT_TRUE(r.polar.ExtraAnglesOn());
    ASSERT_EQ(r.polar.AngleCount(), 2);
    EXPECT_EQ(r.polar.GetAngle(0), 0.5);
    EXPECT_EQ(r.polar.GetAngle(1), 1.25);
    EXPECT_EQ(drawing->LargestIdRead(), view->id);
}

TEST_P(ViewRecordTest, LayoutViewCarriesItsLayoutRecord)
{
    KxDbBlock* paper = AddSpace(kBlockPaperSpace, u"*Paper_Space");
    KxDbView* layout = Views().Add(u"", paper);
    SetPaperDims(420, 297, layout->Layout().paper);
    layout->Layout().originX = 15;
    layout->Layout().print.copies = 2;
    KxDbView* read = RoundTrip(*layout);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Block(), paper);
    EXPECT_TRUE(read->IsPaperLayout());
    EXPECT_EQ(read->Layout().paper.code, 4);
    EXPECT_EQ(read->Layout().originX, 15);
    EXPECT_EQ(read->Layout().print.copies, 2);
    // A layout's limits are its sheet.
    EXPECT_EQ(read->State().limits.x1, 15);
    EXPECT_EQ(read->State().limits.x2, 435);
}

TEST_P(ViewRecordTest, AViewStoredWithAnOrdinaryBlockShowsModelSpace)
{
    KxDbBlock* ordinary = AddSpace(kBlockOrdinary, u"Door");
    KxDbView* view = Views().Add(u"Edit", nullptr);
    ASSERT_TRUE(view->SetBlock(ordinary, false));
    KxDbView* read = RoundTrip(*view);
    ASSERT_NE(read, nullptr);
    // An ordinary block is accepted while the drawing is open, but the view read back falls to
    // model space even though the block is still in the drawing.
    EXPECT_EQ(read->Block(), drawing->ModelSpace());
}

TEST_P(ViewRecordTest, AViewOfAnUnknownBlockFailsTheRead)
{
    KxDbBlock stray(drawing.get(), kBlockOrdinary); // a block the drawing does not hold
    // An identifier for which the drawing has no block, so the lookup finds nothing and the whole
    // read fails instead of leaving a view without a block.
    stray.id = 987654;
    KxDbView* view = Views().Add(u"Edit", nullptr);
    view->SetBlock(&stray, false);
    EXPECT_EQ(RoundTrip(*view), nullptr);
    // The stray block is destroyed at the end of this test, before the drawing, so the view must
    // let go of it first.
    view->SetBlock(nullptr, false);
}

INSTANTIATE_TEST_SUITE_P(Forms, ViewRecordTest, testing::ValuesIn(db_test::kAllForms),
                         [](const testing::TestParamInfo<db_test::Form>& formInfo) {
                             return std::string(db_test::FormName(formInfo.param));
                         });

// The fields of a view record after its block identifier, as a file of the version holds them.
db_test::RecordBytes OldViewFields(int version)
{
    db_test::RecordBytes bytes;
    for (double v : {0.0, 0.0, 50.0, 40.0})
        bytes.Put(v);
    bytes.Put(uint8_t(0));
    for (double v : {0.0, 0.0, 100.0, 100.0})
        bytes.Put(v);
    // From version 36 the grid fields come as origin, step and bold spacing, each stored as three
    // numbers before 54 and as two from then on. The spacing 5.4 reads back as 5, without its
    // fraction.
    if (version >= 36) {
        bytes.Put(uint8_t(1)).Put(uint8_t(1));
        for (double pair : {3.0, 0.5, 5.4})
            for (int i = 0; i < (version < 54 ? 3 : 2); ++i)
                bytes.Put(pair);
    } else {
        // Here the step comes before the origin, and the bold spacing reads back as 10, the value
        // a new view has. The 9.0 values match nothing the test expects, so a reader that is off
        // by a field would show.
        bytes.Put(uint8_t(1)).Put(9.0).Put(9.0).Put(uint8_t(1));
        bytes.Put(0.5).Put(0.5).Put(3.0).Put(3.0).Put(9.0);
    }
    bytes.Put(uint8_t(0)).Put(uint8_t(0)).Put(int32_t(0));
    bytes.Put(uint8_t(0)).Put(uint8_t(1)).Put(uint8_t(1)).Put(uint8_t(0)).Put(1.0).Put(uint8_t(0)).Put(uint8_t(0));
    return bytes;
}

TEST_F(ViewTest, OlderGridLayoutsReadBack)
{
    struct Case {
        int version;
        int bold;
    };
    // The versions sit on both sides of the two changes in the grid fields, 35 against 36 and 53
    // against 54.
    const Case cases[] = {{35, 10}, {36, 5}, {53, 5}, {54, 5}};
    for (const Case& c : cases) {
        db_test::RecordBytes record;
        record.Put(uint64_t(77)).Text(u"Old").Text(u"").Put(uint32_t(0));
        if (c.version >= 45)
            for (int i = 0; i < 5; ++i)
                record.Put(int32_t(0));
        if (c.version >= 45)
            for (int i = 0; i < 5; ++i)
                record.Put(0.0);
        // Versions up to 48 hold identifiers in 32 bits with a second word from 40.
        auto identifier = [&](uint64_t value) {
            db_test::RecordBytes field;
            if (c.version > 48)
                field.Put(value);
            else if (c.version >= 40)
                field.Put(int32_t(value)).Put(int32_t(0));
            else
                field.Put(int32_t(value));
            return field.Bytes();
        };
        // The first eight bytes of the record are the 64-bit identifier put there above; they are
        // cut off and replaced by the form this version uses. The block identifier takes the same
        // form and has to be that of model space, or the read would find no block.
        const std::string bytes = identifier(77) + record.Bytes().substr(8) + identifier(drawing->ModelSpace()->id) +
            OldViewFields(c.version).Bytes();
        KxDbView* read = Views().AppendForRead();
        ASSERT_TRUE(db_test::ReadBytes(bytes, c.version, [&](CVyStream& s) { return read->Read(s); })) << c.version;
        EXPECT_EQ(read->Name(), u"Old");
        EXPECT_EQ(read->State().gridStep.x, 0.5) << c.version;
        EXPECT_EQ(read->State().gridOrigin.x, 3) << c.version;
        EXPECT_EQ(read->State().boldX, c.bold) << c.version;
        EXPECT_EQ(read->State().visibleWindow.x2, 50) << c.version;
    }
}

// While synchronised, every layout shows the window the active view shows; the switch itself marks
// nothing.
TEST_F(ViewTest, LayoutsFollowTheActiveWindowWhileSynchronised)
{
    KxDbView* layout1 = nullptr;
    KxDbView* layout2 = nullptr;
    drawing->Blocks().AddPaperSpace(u"", &layout1);
    drawing->Blocks().AddPaperSpace(u"", &layout2);
    ASSERT_NE(layout2, nullptr);
    KxDbView* model = Views().FirstView();
    CGeRect shown;
    shown.Set(1, 2, 30, 40);
    model->State().SetWindowRect(shown);
    const CGeRect layoutWindow = layout1->State().visibleWindow;
    CGeRect other;
    other.Set(-5, -5, 5, 5);
    // Cleared after the paper spaces were added, so that the last check speaks only for switching
    // and synchronising.
    drawing->ClearModified();

    drawing->SyncLayoutsZoom(other); // not synchronised: nothing
    EXPECT_EQ(layout1->State().visibleWindow.x2, layoutWindow.x2);

    // Switching on hands the active view's window, (1, 2)-(30, 40), to the layouts at once,
    // without waiting for a zoom.
    drawing->SetSyncLayoutsZoom(true);
    EXPECT_TRUE(drawing->SyncLayoutsZoom());
    for (const KxDbView* layout : {layout1, layout2}) {
        EXPECT_EQ(layout->State().requestedWindow.x2, 30);
        EXPECT_EQ(layout->State().visibleWindow.y2, 40);
    }
    // The layouts take the window passed in; the active view is not consulted and keeps its own.
    drawing->SyncLayoutsZoom(other);
    EXPECT_EQ(layout2->State().visibleWindow.x1, -5);
    EXPECT_EQ(model->State().visibleWindow.x1, 1); // only layouts follow

    drawing->SetSyncLayoutsZoom(false);
    drawing->SyncLayoutsZoom(shown);
    EXPECT_EQ(layout2->State().visibleWindow.x1, -5);
    EXPECT_FALSE(drawing->IsModified());
}

TEST_F(ViewTest, ViewSwitchesTellTheHost)
{
    db_test::RecordEvents();
    KxViewState& s = Views().FirstView()->State();
    s.SetGridOn(true); // fired even without a change
    s.SetSnapOn(true);
    s.SetOrthoOn(false);
    s.snap.SetOn(true);
    s.snap.SetOn(true); // no change: no event
    s.polar.SetOn(true);
    using E = db_test::RecordedEvent;
    // Six calls give five events, in the order of the calls, because the repeated snap switch is
    // silent.
    const std::vector<E> expected = {{"PropChanged", drawing.get(), 1381},
                                     {"PropChanged", drawing.get(), 1382},
                                     {"PropChanged", drawing.get(), 1386},
                                     {"PropChanged", drawing.get(), 1383},
                                     {"PropChanged", drawing.get(), 1385}};
    EXPECT_EQ(db_test::RecordedEvents(), expected);
}

TEST_F(ViewTest, GridSettersKeepTheirRanges)
{
    KxViewState& s = Views().FirstView()->State();
    // Spacings from 2 to 100 are accepted. 1 and 101 are ignored, not clamped, so the initial 10
    // stays.
    s.SetGridBoldX(1);
    s.SetGridBoldY(101);
    EXPECT_EQ(s.boldX, 10);
    EXPECT_EQ(s.boldY, 10);
    s.SetGridBoldX(2);
    s.SetGridBoldY(100);
    EXPECT_EQ(s.boldX, 2);
    EXPECT_EQ(s.boldY, 100);
    s.SetGridOrigin({5, 5}); // no limits yet: nothing bounds the origin
    EXPECT_EQ(s.gridOrigin.x, 5);
    s.SetLimits({0, 0}, {10, 10});
    // Unlike the bold spacing, the origin is drawn to the nearest allowed value: 15 becomes 10 and
    // -3 becomes 0.
    s.SetGridOrigin({15, -3});
    EXPECT_EQ(s.gridOrigin.x, 10);
    EXPECT_EQ(s.gridOrigin.y, 0);
}

TEST_F(ViewTest, TheTransformFitsTheWindowToThePixels)
{
    KxViewState& s = Views().FirstView()->State();
    CGeRect window;
    window.Set(0, 0, 100, 50);
    s.SetWindowRect(window);
    // The width decides, as 100 / 200 = 0.5 exceeds 50 / 200. 200 pixels then show 100 units in
    // height, 25 more than asked both above and below.
    s.SetPixelRect(-1, -1, 200, 200);
    EXPECT_EQ(s.unitsPerPixel, 0.5);
    EXPECT_EQ(s.visibleWindow.x1, 0);
    EXPECT_EQ(s.visibleWindow.y1, -25);
    EXPECT_EQ(s.visibleWindow.y2, 75);
    s.SetLimits({0, 0}, {100, 50});
    // Takes effect at once, without a call to UpdateTransform. The margin is 4 x 0.5 = 2, which
    // makes a box of 102 x 52, and the square view fits into it with a side of 52.
    s.SetUseLimits(true); // the visible window is bigger than the limits: it shrinks onto them
    EXPECT_NEAR(s.visibleWindow.Height(), 52, 1e-9); // the limits and a margin of 4 pixels
    EXPECT_NEAR(s.visibleWindow.GetCenter().y, 25, 1e-9);
}

TEST_F(ViewTest, PropertiesThroughTheValueCells)
{
    KxDbBlock* paper = AddSpace(kBlockPaperSpace, u"*Paper_Space");
    KxDbView* layout = Views().Add(u"", paper);
    KxDbView* model = Views().FirstView();

    // The property calls share these cells: GetProp leaves its answer in them, and PutProp takes
    // its value from the cell that the given kind names. A write below therefore depends on what
    // was last put into that cell.
    ClearValueCells();
    ASSERT_TRUE(layout->GetProp(kxPropViewBlock));
    EXPECT_EQ(ValueCells().handle, paper);
    EXPECT_EQ(TextCell(), u"*Paper_Space");
    ASSERT_TRUE(layout->GetProp(kxPropViewPaperWidth));
    EXPECT_EQ(ValueCells().floatValue, 210);
    // A model view has no sheet, yet reading the paper width succeeds and gives 0. Writing the
    // paper origin to it is refused further down.
    ASSERT_TRUE(model->GetProp(kxPropViewPaperWidth));
    EXPECT_EQ(ValueCells().floatValue, 0);
    // True for the first view, although its IsModelView method answers false.
    ASSERT_TRUE(model->GetProp(kxPropViewIsModel));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(model->GetProp(kxPropViewLimitsLeft)); // no limits: the visible window's
    EXPECT_EQ(ValueCells().floatValue, -10);

    ValueCells().floatValue = 7;
    EXPECT_TRUE(layout->PutProp(kxPropViewPaperOriginX, PropCellKind::Float));
    EXPECT_EQ(layout->Layout().originX, 7);
    EXPECT_FALSE(model->PutProp(kxPropViewPaperOriginX, PropCellKind::Float));
    ValueCells().boolValue = true;
    EXPECT_TRUE(model->PutProp(kxPropViewConvertUnits, PropCellKind::Bool));
    EXPECT_TRUE(model->convertUnits);

    KxDbBlock* ordinary = AddSpace(kBlockOrdinary, u"Door");
    // The block can be given by handle or by name. Either is checked before it is used, so a
    // handle of another kind and an unknown name are both refused.
    ValueCells().handle = ordinary;
    EXPECT_TRUE(model->PutProp(kxPropViewBlock, PropCellKind::Handle));
    EXPECT_EQ(model->Block(), ordinary);
    SetTextCell(u"*MODEL_SPACE");
    EXPECT_TRUE(model->PutProp(kxPropViewBlock, PropCellKind::Text));
    EXPECT_EQ(model->Block(), drawing->ModelSpace());
    ValueCells().handle = model; // a view is not a block
    EXPECT_FALSE(model->PutProp(kxPropViewBlock, PropCellKind::Handle));
    SetTextCell(u"no such block");
    EXPECT_FALSE(model->PutProp(kxPropViewBlock, PropCellKind::Text));
    EXPECT_FALSE(model->GetProp(1399)); // past the view's properties
}

} // namespace
