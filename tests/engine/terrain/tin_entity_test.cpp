// The TIN entity in drawings: its record in every form of the stream and in drawing files, models
// referenced by file name, its property rows and values, and the edits it refuses.
#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/display_list.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/property_cells.h"
#include "platform/core/number_text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "terrain/disp_tin.h"
#include "terrain/tin_entity.h"
#include "terrain/tin_strings.h"

#include "engine/entities/entity_test_support.h"

#include <filesystem>
#include <string>

namespace {

using namespace kx;

CGeRect Box(double x1, double y1, double x2, double y2)
{
    CGeRect box;
    box.Set(x1, y1, x2, y2);
    return box;
}

// Adds surfaces to the block of the base fixture and files to its scratch folder. The values set
// in AddSurface are the ones ExpectSameSurface and the property tests look for, so they have to
// change together.
class TinEntityTest : public EntityTest {
protected:
    // A two-triangle surface with settings away from the defaults.
    KxDbTIN* AddSurface()
    {
        KxDbTIN* tin = NewTin(*block);
        CVyTIN& model = tin->model;
        CTinPoint* a = model.AddPoint(u"A", 0, 0, 1);
        CTinPoint* b = model.AddPoint(u"B", 10, 0, 2);
        CTinPoint* c = model.AddPoint(u"C", 10, 10, 3);
        CTinPoint* d = model.AddPoint(u"D", 0, 10, 4);
        // Both triangles run clockwise in plan and share the diagonal from A to C. The order of
        // the calls counts too: ExpectSameSurface takes the last triangle and expects D as its
        // corner 1.
        model.AddTrian(a, c, b);
        model.AddTrian(a, d, c);
        model.SetContourStep(0.5);
        model.flags[kTinFillTriangles] = true;
        model.colors[kTinContourColor] = 0x123456;
        model.UpdateExtents();
        return tin;
    }

    // Looks at the second point and the last triangle, so a copy with the right counts but a
    // changed order or wrong corner links is still found. A failed ASSERT leaves only this helper;
    // the calling test runs on.
    static void ExpectSameSurface(const KxDbTIN& copy)
    {
        const CVyTIN& model = copy.model;
        ASSERT_EQ(model.PointCount(), 4);
        ASSERT_EQ(model.TrianCount(), 2);
        const auto* second = static_cast<const CTinPoint*>(model.points.Head()->Next());
        EXPECT_EQ(second->Name(), u"B");
        EXPECT_EQ(second->z, 2);
        const auto* last = static_cast<const CTinTrian*>(model.triangles.Tail());
        EXPECT_EQ(last->corner[1]->Name(), u"D");
        EXPECT_EQ(model.ContourStep(), 0.5);
        EXPECT_TRUE(model.flags[kTinFillTriangles]);
        EXPECT_EQ(model.colors[kTinContourColor], 0x123456);
        EXPECT_EQ(model.zMax, 4);
    }

    // A "pnt" file of three points and the path the entity takes.
    std::u16string WritePointFile()
    {
        // A repeated call writes the same text again and returns the same path, which lets tests
        // call this once more just to get the expected file name.
        scratch.Write("survey.pnt", "P1,0,0,5\nP2,20,0,6\nP3,10,20,7\n");
        return scratch.WidePath("survey.pnt");
    }

    // Yields null when the drawing is empty or its first entity is not a TIN. The EXPECT checks do
    // not stop the test, so callers assert on the result before using it.
    KxDbTIN* OnlyTin(KxDbDrawing& loaded)
    {
        KxDbEntity* entity = loaded.ModelSpace()->FirstEntity();
        EXPECT_NE(entity, nullptr);
        EXPECT_EQ(entity ? entity->NextEntity() : nullptr, nullptr);
        return dynamic_cast<KxDbTIN*>(entity);
    }
};

// Each TEST_P of this fixture runs once for each stream form listed in the instantiation below.
class TinEntityRecordTest : public TinEntityTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(TinEntityRecordTest, AnEmbeddedSurfaceComesBackWholeWithoutItsFileName)
{
    KxDbTIN* tin = AddSurface();
    auto* copy = dynamic_cast<KxDbTIN*>(RoundTrip(*tin, GetParam()));
    ASSERT_NE(copy, nullptr);
    ExpectSameSurface(*copy);
    EXPECT_TRUE(copy->Embedded());

    // A loaded surface made embedded keeps its points in the drawing, but not the file's name.
    KxDbTIN* loaded = NewTin(*block);
    ASSERT_TRUE(loaded->LoadFile(WritePointFile(), true));
    copy = dynamic_cast<KxDbTIN*>(RoundTrip(*loaded, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->model.PointCount(), 3);
    EXPECT_EQ(copy->FileName(), u"");
}

INSTANTIATE_TEST_SUITE_P(Forms, TinEntityRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(TinEntityTest, ANewEntityWritesNoFileNameEmbeddedAndAnEmptyModel)
{
    KxDbTIN* tin = NewTin(*block);
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(tin->TypeCode(), kEntTin);
    CVyStream out;
    out.Init();
    // With no buffer given, the stream serves to count: Close returns how many bytes the record
    // takes.
    ASSERT_TRUE(out.OpenMemory(UINT32_MAX, nullptr));
    ASSERT_TRUE(tin->Write(out));
    const uint32_t entityBytes = out.Close();

    // The size of an empty model's record is measured rather than written here as a number, so the
    // test checks only what the entity adds around it.
    CVyTIN empty;
    CVyStream alone;
    alone.Init();
    ASSERT_TRUE(alone.OpenMemory(UINT32_MAX, nullptr));
    ASSERT_TRUE(empty.Write(alone));
    // A count of 0 units for the name, the flag, then the model's record.
    EXPECT_EQ(entityBytes, 2 + 1 + alone.Close());
}

TEST_F(TinEntityTest, DrawingFilesInEveryFormKeepEmbeddedAndReferencedSurfaces)
{
    // The embedded surface goes in first and the referenced one second; the check below relies on
    // that order when it walks the model space.
    AddSurface();
    KxDbTIN* referenced = NewTin(*block);
    ASSERT_TRUE(referenced->LoadFile(WritePointFile(), false));
    EXPECT_FALSE(referenced->Embedded());
    EXPECT_EQ(referenced->FileName(), WritePointFile());

    // The ASSERT macros return from this lambda only, so after a failure the next form is still
    // tried.
    auto check = [&](KxDbDrawing& loaded) {
        auto* first = dynamic_cast<KxDbTIN*>(loaded.ModelSpace()->FirstEntity());
        ASSERT_NE(first, nullptr);
        ExpectSameSurface(*first);
        auto* second = dynamic_cast<KxDbTIN*>(first->NextEntity());
        ASSERT_NE(second, nullptr);
        // The second model came from the file again.
        EXPECT_FALSE(second->Embedded());
        EXPECT_EQ(second->FileName(), WritePointFile());
        EXPECT_EQ(second->model.PointCount(), 3);
        EXPECT_EQ(second->model.zMax, 7);
    };
    for (const char* name : {"terrain.kxd", "terrain.kxt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(drawing->SaveFile(scratch.WidePath(name), nullptr, 0, nullptr));
        KxDbDrawing loaded;
        ASSERT_TRUE(loaded.LoadFile(scratch.WidePath(name), nullptr));
        check(loaded);
    }
    // The first call, without a buffer, returns the size needed; the second fills the vector made
    // from it.
    std::vector<uint8_t> memory(drawing->SaveMem(nullptr, 0));
    drawing->SaveMem(memory.data(), uint32_t(memory.size()));
    KxDbDrawing loaded;
    ASSERT_TRUE(loaded.LoadMem(memory.data(), uint32_t(memory.size())));
    check(loaded);
}

TEST_F(TinEntityTest, AReferencedFileThatIsGoneReadsAsOneTriangleAndIsWrittenBackEmbedded)
{
    KxDbTIN* tin = NewTin(*block);
    ASSERT_TRUE(tin->LoadFile(WritePointFile(), false));
    ASSERT_TRUE(drawing->SaveFile(scratch.WidePath("first.kxd"), nullptr, 0, nullptr));
    // The file has to go after the save and before the load. The drawing then holds the name of a
    // file that can no longer be read.
    std::filesystem::remove(scratch.Path("survey.pnt"));

    KxDbDrawing loaded;
    ASSERT_TRUE(loaded.LoadFile(scratch.WidePath("first.kxd"), nullptr));
    KxDbTIN* placeholder = OnlyTin(loaded);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->Embedded());
    EXPECT_EQ(placeholder->FileName(), u"");
    ASSERT_EQ(placeholder->model.TrianCount(), 1);
    const auto* triangle = static_cast<const CTinTrian*>(placeholder->model.triangles.Head());
    EXPECT_EQ(triangle->corner[0]->z, 11);
    EXPECT_EQ(triangle->corner[1]->z, 12);
    EXPECT_EQ(triangle->corner[2]->z, 13);

    // The triangle is now the entity's own embedded data, so the second drawing gives it back from
    // its record: three points, reaching x = 100, with no file looked up.
    ASSERT_TRUE(loaded.SaveFile(scratch.WidePath("second.kxd"), nullptr, 0, nullptr));
    KxDbDrawing again;
    ASSERT_TRUE(again.LoadFile(scratch.WidePath("second.kxd"), nullptr));
    KxDbTIN* kept = OnlyTin(again);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->model.PointCount(), 3);
    EXPECT_EQ(kept->model.extents.x2, 100);
}

TEST_F(TinEntityTest, AFailedLoadClearsTheFileNameAndEmbeds)
{
    KxDbTIN* tin = NewTin(*block);
    // A successful load comes first, so that there is a name, a cleared embedded flag and three
    // points for the failed load to act on.
    ASSERT_TRUE(tin->LoadFile(WritePointFile(), false));
    EXPECT_FALSE(tin->LoadFile(scratch.WidePath("missing.pnt"), false));
    EXPECT_EQ(tin->FileName(), u"");
    EXPECT_TRUE(tin->Embedded());
    EXPECT_EQ(tin->model.PointCount(), 3) << "what was loaded before stays";

    // A path longer than the file name field is refused, not cut.
    const std::u16string longPath = u"/" + std::u16string(KxDbTIN::kMaxFileName, u'a') + u".pnt";
    // The path is kMaxFileName + 5 units long: the slash, the run of letters and the four units of
    // the extension. The name is already empty here, so the check after it shows that no part of
    // the path was stored.
    EXPECT_FALSE(tin->LoadFile(longPath, false));
    EXPECT_EQ(tin->FileName(), u"");
}

TEST_F(TinEntityTest, ARefusedEmbeddedRecordStopsTheRead)
{
    // The entity's fields with a model record whose signature no reader knows.
    CVyStream out;
    out.Init();
    // The record written below takes 12 bytes: 2 for the empty name, 1 for the flag, 8 for the
    // signature and 1 more. The rest of the buffer stays zero, so the stream does not end right
    // after the signature.
    std::vector<uint8_t> bytes(64);
    ASSERT_TRUE(out.OpenMemory(uint32_t(bytes.size()), bytes.data()));
    out.WriteText(u"");
    // The embedded flag; with 1 the model's record is expected to follow in the stream.
    out.WriteInt1(1);
    out.WriteData("VYTIN009", 8);
    out.WriteInt1(0);
    out.Close();

    CVyStream in;
    in.Init();
    ASSERT_TRUE(in.OpenMemory(uint32_t(bytes.size()), bytes.data()));
    KxDbTIN* tin = NewTin(*block);
    // The refusal has to show in both places: in the entity's result and in the state of the
    // stream, which whoever reads on from it can test.
    EXPECT_FALSE(tin->Read(in));
    EXPECT_TRUE(in.Failed());
}

TEST_F(TinEntityTest, RowsListTheSurfaceSettingsInTheirOrder)
{
    RegisterTinStrings();
    KxDbTIN* tin = AddSurface();
    ASSERT_EQ(tin->GetSubCount(), 21);
    struct Row {
        int index;
        int32_t id;
        int32_t kind;
        const char16_t* caption;
        bool readOnly;
    };
    // A sample of the 21 rows, with all three group headers in it. Headers carry the identifier 0,
    // so a row is found by its index and not by its identifier alone.
    const Row rows[] = {
        {0, 0, kPropKindHeader, u"TIN", true},
        {1, kxPropTinPointCount, kPropKindText, u"Points", true},
        {3, kxPropTinVectorScale, kPropKindText, u"Scale of tr.vector", false},
        {5, 0, kPropKindHeader, u"Display", true},
        {6, kxPropTinShowPoints, kPropKindSwitch, u"Point", false},
        {11, kxPropTinFillTriangles, kPropKindSwitch, u"Trian. Filling", false},
        {15, 0, kPropKindHeader, u"Colors", true},
        {19, kxPropTinContourColor, kPropKindColor, u"Isoline", false},
        {20, kxPropTinPointTypes, kPropKindTinPointType, u"Point types", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        KxPropDesc descriptor;
        ASSERT_TRUE(tin->ListProps(row.index, descriptor));
        EXPECT_EQ(descriptor.id, row.id);
        EXPECT_EQ(descriptor.kind, row.kind);
        EXPECT_EQ(descriptor.caption, row.caption);
        EXPECT_EQ(descriptor.readOnly != 0, row.readOnly);
    }
    KxPropDesc descriptor;
    // Valid indexes run from 0 to 20; the one equal to the count is refused.
    EXPECT_FALSE(tin->ListProps(21, descriptor));
}

TEST_F(TinEntityTest, RowTextsShowAndTakeTheSettings)
{
    KxDbTIN* tin = AddSurface();
    struct Text {
        int id;
        const char16_t* shown;
    };
    // Switches read as 1 or 0 and colors as decimal numbers. The vector scale of 30.0 is a new
    // model's own value, since AddSurface does not set it.
    const Text texts[] = {
        {kxPropTinPointCount, u"4"},          {kxPropTinTrianCount, u"2"},         {kxPropTinVectorScale, u"30.0"},
        {kxPropTinContourStep, u"0.5"},       {kxPropTinShowPoints, u"1"},         {kxPropTinFillTriangles, u"1"},
        {kxPropTinShowTriangleVectors, u"0"}, {kxPropTinContourColor, u"1193046"}, // 0x123456
    };
    for (const Text& t : texts) {
        std::u16string text;
        ASSERT_TRUE(tin->GetPropText(t.id, text)) << t.id;
        EXPECT_EQ(text, t.shown) << t.id;
    }
    std::u16string text;
    EXPECT_TRUE(tin->GetPropText(kxPropTinPointTypes, text));
    // The text of this row is the address of the model inside the entity, written as a decimal
    // number. It means something only within this process and while the entity lives.
    EXPECT_EQ(text, platform::FormatInteger(static_cast<long long>(reinterpret_cast<uintptr_t>(&tin->model))));
    EXPECT_FALSE(tin->GetPropText(3845, text)); // a gap in the terrain model's numbers

    EXPECT_TRUE(tin->SetPropText(kxPropTinVectorScale, u"12.25"));
    EXPECT_EQ(tin->model.vectorScale, 12.25);
    // A step of 0 reports success here although nothing changes, whereas PutProp returns false for
    // the same value.
    EXPECT_TRUE(tin->SetPropText(kxPropTinContourStep, u"0")) << "a step not above 0 is taken as ignored";
    EXPECT_EQ(tin->model.ContourStep(), 0.5);
    EXPECT_TRUE(tin->SetPropText(kxPropTinContourStep, u"2.5"));
    EXPECT_EQ(tin->model.ContourStep(), 2.5);
    // A number other than 0 turns a switch on, not just 1.
    EXPECT_TRUE(tin->SetPropText(kxPropTinShowTriangleVectors, u"7"));
    EXPECT_TRUE(tin->model.flags[kTinShowTriangleVectors]);
    // Colors are taken in decimal as they are shown: 65280 is 255 * 256, or 0xFF00.
    EXPECT_TRUE(tin->SetPropText(kxPropTinTriangleNumberColor, u"65280"));
    EXPECT_EQ(tin->model.colors[kTinTriangleNumberColor], 0xFF00);
    for (int readOnly : {kxPropTinPointCount, kxPropTinTrianCount, kxPropTinPointTypes, kxPropTinModel})
        EXPECT_FALSE(tin->SetPropText(readOnly, u"1")) << readOnly;
}

TEST_F(TinEntityTest, ValuesByIdentifierReadTheExtentsAndWriteTheSettings)
{
    KxDbTIN* tin = AddSurface();
    struct Real {
        int id;
        double value;
    };
    // The last ones are differences of the extents: the width is 10 - 0 and the height range 4 - 1
    // = 3.
    const Real reals[] = {{kxPropTinMinX, 0},   {kxPropTinMaxX, 10},        {kxPropTinMinY, 0},   {kxPropTinMaxY, 10},
                          {kxPropTinMinZ, 1},   {kxPropTinMaxZ, 4},         {kxPropTinWidth, 10}, {kxPropTinHeight, 10},
                          {kxPropTinZRange, 3}, {kxPropTinContourStep, 0.5}};
    for (const Real& r : reals) {
        // The cells are shared by all reads, so they are cleared each time. Otherwise the 10 left
        // by the width could pass for the height.
        ClearValueCells();
        ASSERT_TRUE(tin->GetProp(r.id)) << r.id;
        EXPECT_EQ(ValueCells().floatValue, r.value) << r.id;
    }
    ASSERT_TRUE(tin->GetProp(kxPropTinTrianCount));
    EXPECT_EQ(ValueCells().intValue, 2);
    ASSERT_TRUE(tin->GetProp(kxPropTinFillTriangles));
    EXPECT_TRUE(ValueCells().boolValue);
    ASSERT_TRUE(tin->GetProp(kxPropTinModel));
    // The handle is the entity's own model, not a copy, so changes made through it change the
    // entity.
    EXPECT_EQ(ValueCells().handle, &tin->model);
    // Bare numbers: gaps and the end of the terrain model's numbers.
    for (int refused : std::initializer_list<int>{kxPropTinVectorScale, 3845, 3850, kxPropTinPointTypes, 3866})
        EXPECT_FALSE(tin->GetProp(refused)) << refused;

    // PutProp takes its value from the shared cells, and its second argument names the cell to
    // use. The cell therefore has to be filled before each call.
    ValueCells().floatValue = 0;
    EXPECT_FALSE(tin->PutProp(kxPropTinContourStep, PropCellKind::Float));
    EXPECT_EQ(tin->model.ContourStep(), 0.5);
    ValueCells().floatValue = 3;
    EXPECT_TRUE(tin->PutProp(kxPropTinContourStep, PropCellKind::Float));
    EXPECT_EQ(tin->model.ContourStep(), 3);
    ValueCells().boolValue = false;
    EXPECT_TRUE(tin->PutProp(kxPropTinShowTriangles, PropCellKind::Bool));
    EXPECT_FALSE(tin->model.flags[kTinShowTriangles]);
    ValueCells().intValue = 0x00FF00;
    EXPECT_TRUE(tin->PutProp(kxPropTinTriangleColor, PropCellKind::Int));
    EXPECT_EQ(tin->model.colors[kTinTriangleColor], 0x00FF00);
    // The vector scale is refused here although SetPropText accepts it: by identifier it can be
    // neither read nor written, only through its row text.
    for (int readOnly : {kxPropTinMinX, kxPropTinPointCount, kxPropTinVectorScale, kxPropTinPointTypes, kxPropTinModel})
        EXPECT_FALSE(tin->PutProp(readOnly, PropCellKind::Int)) << readOnly;
    EXPECT_TRUE(FiredEvents().empty()) << "settings change without events";
}

TEST_F(TinEntityTest, TheSurfaceStaysWhereItIsAndIsNeverCopied)
{
    KxDbTIN* tin = AddSurface();
    tin->Move({5, 5});
    tin->Scale(nullptr, 2, 2);
    tin->Rotate(nullptr, 1);
    tin->Mirror(CGeLine(0, 0, 1, 1));
    // The window from -1 to 20 encloses the whole surface, so a stretch that had any effect would
    // have to show in the extents.
    tin->Stretch(Box(-1, -1, 20, 20), {5, 5});
    tin->UpdateGeometry();
    EXPECT_EQ(tin->model.extents, Box(0, 0, 10, 10));
    const auto* first = static_cast<const CTinPoint*>(tin->model.points.Head());
    EXPECT_EQ(first->x, 0);
    // Cloning gives null, so code that copies entities has to expect no copy of a surface.
    EXPECT_EQ(tin->CloneInto(block, nullptr), nullptr);
    KxGrip grip;
    EXPECT_FALSE(tin->GetGrip(0, grip));
}

TEST_F(TinEntityTest, ARegeneratedViewPaintsTheSurface)
{
    KxDbTIN* tin = AddSurface();
    KxDbView* view = drawing->Views().FirstView();
    // Regen fills the view's display list, which is why the list is fetched only afterwards.
    view->Regen(nullptr);
    CDispList* list = DisplayListOf(view->State());
    ASSERT_NE(list, nullptr);
    const CDispGroup* group = list->FirstGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->owner, tin);
    const auto* shown = dynamic_cast<const CDispTIN*>(group->FirstObject());
    ASSERT_NE(shown, nullptr);
    // The display object refers to the entity's model itself. Edits to the model are thus seen
    // without a copy, and the model has to outlive the display object.
    EXPECT_EQ(&shown->tin, &tin->model);
    EXPECT_EQ(shown->Box(), Box(0, 0, 10, 10));

    // Shaded from black at x = 0 to white at x = 10 (heights 1 to 4 run along the diagonal).
    auto bitmap = platform::Bitmap::CreateDib(40, 40, 32);
    platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
    dc.FillRect({0, 0, 40, 40}, platform::Brush::SolidColor(platform::Rgb(255, 255, 255)));
    CDispDrawArgs request;
    // The view from -5 to 15 maps 20 units to pixels 0 to 39, about 1.95 pixels a unit. The
    // surface is then some 19.5 pixels wide and high, about 380 pixels in area.
    request.Set(-5, -5, 15, 15, 0, 0, 39, 39, &dc, nullptr, false);
    ASSERT_TRUE(list->Draw(request));
    int meshPixels = 0;
    int greyPixels = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const platform::Color c = dc.GetPixel({x, y});
            meshPixels += c == platform::Rgb(0, 0, 255);
            // Equal red and blue parts stand for grey. This leaves out the blue mesh, whose red is
            // 0, and white is left out because the background has it.
            greyPixels += c != platform::Rgb(255, 255, 255) && platform::RedOf(c) == platform::BlueOf(c);
        }
    // The four sides and the diagonal come to roughly 98 pixels and the area to about 380. The
    // limits stay well below both, which leaves room for pixels painted over by other parts of the
    // drawing.
    EXPECT_GT(meshPixels, 60);
    EXPECT_GT(greyPixels, 200);
}

} // namespace
