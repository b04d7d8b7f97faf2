#pragma once
// A drawing holding some of everything the native drawing file keeps, and helpers of the drawing
// file and load/save tests.
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/image_table.h"
#include "database/layer.h"
#include "database/layer_states.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "database_test_support.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"

#include <string>
#include <vector>

namespace db_test {

// A closed polyline with an arc segment and widths: what the geometry refresh would mark for them is
// marked here, so that the record carries them.
inline KxDbPolyline* AddSamplePolyline(KxDbBlock& block)
{
    KxDbPolyline* outline = NewPolyline(block);
    outline->AddVertex({0, 0}, 0.5, 0, 0);
    outline->AddVertex({4, 0}, 0, 1, 2);
    outline->AddVertex({4, 3}, 0, 0, 0);
    outline->SetClosed(true);
    outline->plineFlags |= kPlineHasValues;
    return outline;
}

// Builds the sample drawing; the embedded picture comes from a BMP file written into `pictures`.
inline void BuildSampleDrawing(KxDbDrawing& drawing, const ScratchFolder& pictures)
{
    RegisterViewStrings();
    drawing.InitDefaults();
    drawing.Linetypes().AddStandard();
    KxDbLinetype* dashed = drawing.Linetypes().Add(u"DASHED", u"A,.5,-.25", u"Dashed __ __");
    drawing.Layers().AddLayerZero();
    KxDbLayer* walls = drawing.Layers().Add(u"Walls", IndexColor(1), dashed, 50, false, true);
    drawing.Layers().Add(u"Trees", 0x00FF00, nullptr, -3, true, false);
    drawing.Layers().SetActiveRecord(walls);
    drawing.Layers().RootFilter().AddChild(KxLayFilterType::Group, u"Mine")->AddLayer(walls->id);
    drawing.Layers().AddLayerState(u"Before");
    drawing.TextStyles().AddStandard();
    drawing.TextStyles().SetActiveRecord(drawing.TextStyles().Add(u"Titles", u"romans"));
    drawing.DimStyles().AddStandard();
    drawing.DimStyles().SetActiveRecord(drawing.DimStyles().Add(u"Metric"));
    drawing.MlineStyles().AddStandard();
    drawing.MlineStyles().Add(u"Double");

    KxDbImage* scan = drawing.Images().Add2(u"scan", 4, 3, 8);
    scan->SetPixelI(1, 1, 200);
    CVyDib photo;
    photo.Create(3, 2, 24);
    photo.Pixels()[0] = 99;
    std::string bmp(photo.ToBmpImage(nullptr), '\0');
    photo.ToBmpImage(reinterpret_cast<uint8_t*>(bmp.data()));
    pictures.Write("photo.bmp", bmp);
    drawing.Images().Add(u"", pictures.WidePath("photo.bmp"))->SetEmbedded();
    drawing.Images().Add(u"aerial", pictures.WidePath("missing/aerial.bmp"));

    // Two lines, and backslashes that must not be taken for escapes.
    drawing.SetComment(u"Relevé du 14 décembre\r\nC:\\relevés\\nord");
    drawing.userInts[3] = -7;
    drawing.userReals[9] = 2.5;
    drawing.SetUserString(2, u"chantier");
    drawing.SetExtraDataSize(5);
    std::copy_n("extra", 5, drawing.ExtraData());
    drawing.SetColor(IndexColor(3));
    drawing.SetLineweight(35);
    drawing.SetLinetypeScale(2.5);
    drawing.units.aunits = 2;
    drawing.units.insunits = 6;
    drawing.units.cmlscale = 20;

    KxDbBlock* model = drawing.ModelSpace();
    AddLinePts(*model, {0, 0}, {10, 5});
    AddCircleAt(*model, {3, 3}, true, 2);
    AddArcCenter(*model, {1, 1}, 4, 0.5, 1.5);
    AddPoint(*model, {7, 8});
    NewCustom(*model, 999);
    AddLinePts(*model, {1, 1}, {2, 2})->Erase(true);
    AddSamplePolyline(*model);
    KxDbBlock* door = drawing.Blocks().Add(nullptr, u"door");
    AddLinePts(*door, {0, 0}, {0, 2});
    AddArcCenter(*door, {0, 0}, 2, 0, 1.57);
    AddSamplePolyline(*door)->SetClosed(false);
    auto* paper = drawing.Blocks().Join(std::make_unique<KxDbBlock>(&drawing, kBlockPaperSpace), false);
    paper->SetName(u"*Paper_Space");
    AddLinePts(*paper, {10, 10}, {100, 10});
    // A layout's limits are its sheet once it has been read; give it them now, so that a drawing read
    // back is the drawing saved.
    KxDbView* layout = drawing.Views().Add(u"", paper);
    layout->State().SetLimits(layout->GetPaperRect().GetPoint1(), layout->GetPaperRect().GetPoint2());
}

// The drawing's memory form; its GUID is the drawing's own.
inline std::vector<uint8_t> MemoryForm(KxDbDrawing& drawing)
{
    std::vector<uint8_t> block(drawing.SaveMem(nullptr, 0));
    EXPECT_EQ(drawing.SaveMem(block.data(), uint32_t(block.size())), block.size());
    return block;
}

// The memory form without its GUID (which a file load replaces).
inline std::vector<uint8_t> ContentOf(KxDbDrawing& drawing)
{
    std::vector<uint8_t> bytes = MemoryForm(drawing);
    // Signature, preview size 0, text count, 36 UTF-16 units.
    constexpr size_t kGuidStart = 8 + 4 + 2;
    std::fill(bytes.begin() + kGuidStart, bytes.begin() + kGuidStart + 72, 0);
    return bytes;
}

// Equal byte sequences, or the first place where they differ.
template <class Bytes>
::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual)
{
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common; ++i)
        if (expected[i] != actual[i])
            return ::testing::AssertionFailure()
                << "they differ from byte " << i << " on (" << int(uint8_t(expected[i])) << " expected, "
                << int(uint8_t(actual[i])) << " found)";
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " bytes expected, " << actual.size() << " found";
    return ::testing::AssertionSuccess();
}

} // namespace db_test
