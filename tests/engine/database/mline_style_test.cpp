/*
 * Drives multiline styles through their table and directly: naming, line editing, index handling,
 * stream records, copying between drawings and snapshots. A style is an ordered list of lines,
 * each with an offset, a colour and a linetype that belongs to the style's drawing. Adding a line
 * leaves the order alone, while SortLines, reading and copying leave the offsets in descending
 * order. Tests therefore sort before they address a line by position, and compare whole offset
 * lists to see order and content at once.
 */
#include "table_records_support.h"

#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"

namespace db_test {
namespace {

// The linetypes are in the drawing before a test adds its first style, because the default lines
// are expected to point at the continuous one. The table reference is bound from the drawing, so
// it must stay declared after it.
class MlineStyleTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        drawing.Linetypes().AddStandard();
        continuous = drawing.Linetypes().FindContinuous();
        dashed = drawing.Linetypes().Add(u"Dashed", u"A,.5,-.25", u"");
    }

    // Lists the offsets in stored order without sorting, so a test can tell whether the style
    // itself has sorted them.
    static std::vector<double> Offsets(const KxDbMlineStyle& style)
    {
        std::vector<double> offsets;
        for (int i = 0; i < style.LineCount(); ++i)
            offsets.push_back(style.GetLineOffset(uint32_t(i)));
        return offsets;
    }

    KxDbDrawing drawing;
    KxDbMlineStyleTable& styles = drawing.MlineStyles();
    KxDbLinetype* continuous = nullptr;
    KxDbLinetype* dashed = nullptr;
};

// Besides the two default lines, this covers the naming rules: empty names are numbered by the
// table, names are compared without case, and the standard style keeps its name.
TEST_F(MlineStyleTest, NewStylesHaveTwoDefaultLines)
{
    KxDbMlineStyle* standard = styles.AddStandard();
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->IsStandard());
    EXPECT_EQ(standard->Flags(), kRecordStandardMline);
    EXPECT_EQ(Offsets(*standard), (std::vector<double>{1.0, -1.0}));
    EXPECT_EQ(standard->GetLineColor(0), kColorByLayer);
    EXPECT_EQ(standard->GetLineLinetype(1), continuous);
    EXPECT_EQ(standard->MinOffset(), -1);
    EXPECT_EQ(standard->MaxOffset(), 1);
    EXPECT_EQ(standard->fillColor, kColorByLayer);
    EXPECT_EQ(styles.Active(), standard);

    // Each empty name takes the next number, Style1 to Style3, and the upper-case STYLE3 is then
    // refused as a duplicate.
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style1");
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style2");
    EXPECT_EQ(styles.Add(u"")->Name(), u"Style3");
    EXPECT_EQ(styles.Add(u"STYLE3"), nullptr);
    EXPECT_FALSE(styles.Rename(standard, u"Autre"));
    KxDbMlineStyle* style1 = static_cast<KxDbMlineStyle*>(styles.FindByName(u"Style1"));
    // Refused because Style2 exists, case aside. An empty new name is accepted instead, and the
    // style is still called Style1 afterwards.
    EXPECT_FALSE(styles.Rename(style1, u"style2"));
    EXPECT_TRUE(styles.Rename(style1, u""));
    EXPECT_EQ(style1->Name(), u"Style1");
    EXPECT_TRUE(styles.Rename(style1, u"Route"));
    EXPECT_EQ(style1->GetDisplayName(), u"Route");
}

// Covers the limits at both ends: no more than kMaxLines lines, no fewer than two through
// DeleteLine, and index 100 as a request to start again from the defaults.
TEST_F(MlineStyleTest, LinesAddSortAndDelete)
{
    KxDbMlineStyle* style = styles.Add(u"Road");
    ASSERT_TRUE(style->AddLine(0.5, dashed, 0x80000001));
    EXPECT_EQ(Offsets(*style), (std::vector<double>{1.0, -1.0, 0.5})); // added lines are not sorted
    style->SortLines();
    EXPECT_EQ(Offsets(*style), (std::vector<double>{1.0, 0.5, -1.0}));
    EXPECT_EQ(style->GetLineLinetype(1), dashed);
    EXPECT_EQ(style->GetLineColor(1), 0x80000001u);

    // The last line is the one at -1.0, by layer and continuous. The new line takes after it and
    // not after the dashed one at index 1, and it goes to the end, unsorted.
    ASSERT_TRUE(style->AddLineAtZero()); // like the last line
    EXPECT_EQ(style->GetLineOffset(3), 0.0);
    EXPECT_EQ(style->GetLineColor(3), kColorByLayer);
    EXPECT_EQ(style->GetLineLinetype(3), continuous);
    // Fills the style up to the limit, after which both ways of adding a line must refuse.
    while (style->LineCount() < KxDbMlineStyle::kMaxLines)
        ASSERT_TRUE(style->AddLine(-2, nullptr, std::nullopt));
    EXPECT_FALSE(style->AddLine(3, nullptr, std::nullopt));
    EXPECT_FALSE(style->AddLineAtZero());

    // Removing the line at 1.0 moves the others down, so 0.5 becomes the first. The loop then
    // deletes at index 1 until 0.5 and one other line are left.
    ASSERT_TRUE(style->DeleteLine(0));
    EXPECT_EQ(style->GetLineOffset(0), 0.5);
    while (style->LineCount() > 2)
        ASSERT_TRUE(style->DeleteLine(1));
    EXPECT_FALSE(style->DeleteLine(0)); // a style keeps two lines
    EXPECT_FALSE(style->DeleteLine(99));
    // Moves a line away from its default, so that the reset shows both in the offsets and in the
    // largest offset, which must fall back to 1.
    style->SetLineOffset(0, 7);
    ASSERT_TRUE(style->DeleteLine(100)); // resets to the two default lines
    EXPECT_EQ(Offsets(*style), (std::vector<double>{1.0, -1.0}));
    EXPECT_EQ(style->MaxOffset(), 1);
}

// An index below the line count names that line. Index 5, beyond the three lines, reads as by
// block with no linetype and refuses writes, while 100 and 250 stand for the current element.
TEST_F(MlineStyleTest, TheIndexRule)
{
    KxDbMlineStyle* style = styles.Add(u"Three");
    style->AddLine(0, dashed, 0x80000004);
    // Sorting gives 1, 0, -1 and so puts the dashed line at index 1, which is made the current
    // element below.
    style->SortLines();
    EXPECT_EQ(style->GetLineColor(5), kColorByBlock); // beyond the count
    EXPECT_EQ(style->GetLineLinetype(5), nullptr);
    EXPECT_FALSE(style->SetLineColor(5, 0x80000002));
    ASSERT_TRUE(style->SetCurrentIndex(1));
    EXPECT_EQ(style->GetLineColor(100), 0x80000004u); // the current element
    EXPECT_EQ(style->GetLineOffset(250), 0.0);
    ASSERT_TRUE(style->SetLineOffset(100, 0.25));
    EXPECT_EQ(style->GetLineOffset(1), 0.25);
    ASSERT_TRUE(style->SetCurrentLineColorText(u"green"));
    EXPECT_EQ(style->GetLineColor(1), 0x80000003u);
    // Text that names no colour is still accepted and sets 0x80000007, so a true result does not
    // prove the text was understood.
    ASSERT_TRUE(style->SetCurrentLineColorText(u"not a colour"));
    EXPECT_EQ(style->GetLineColor(1), 0x80000007u);
    ASSERT_TRUE(style->SetLineLinetype(100, continuous));
    EXPECT_EQ(style->GetLineLinetype(1), continuous);

    // Three lines allow indexes 0 to 2. Asking for 3 fails and also moves the current element from
    // 1 back to 0.
    EXPECT_FALSE(style->SetCurrentIndex(3));
    EXPECT_EQ(style->CurrentIndex(), 0u);
    style->SetCurrentIndex(2);
    style->AddLine(3, nullptr, std::nullopt); // adding resets the current element
    EXPECT_EQ(style->CurrentIndex(), 0u);
}

// The copy is built on the same drawing, so the linetype identifiers in the record lead back to
// the same linetype objects and the pointers can be compared.
TEST_F(MlineStyleTest, StylesSurviveAWriteAndReadInEveryForm)
{
    KxDbMlineStyle* style = styles.Add(u"Chemin");
    style->AddLine(0.25, dashed, MakeRgb(10, 20, 30));
    // Reading sorts the lines, so the source is sorted as well and its line indexes match those of
    // the copy.
    style->SortLines();
    style->fillColor = 0x80000005;
    style->startAngle = 1.25;
    style->endAngle = 2.5;
    style->SetJoints(true);
    style->SetEndArc(true);
    for (Form form : kAllForms) {
        SCOPED_TRACE(FormName(form));
        // A fresh copy for each form keeps values read in one form from hiding a field lost in the
        // next.
        KxDbMlineStyle copy(&drawing);
        StreamRoundTrip trip;
        ASSERT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return style->Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
        EXPECT_EQ(copy.Name(), u"Chemin");
        EXPECT_EQ(copy.Flags(), kMlineJoints | kMlineEndArc);
        EXPECT_EQ(copy.fillColor, 0x80000005u);
        EXPECT_EQ(copy.startAngle, 1.25);
        EXPECT_EQ(copy.endAngle, 2.5);
        EXPECT_EQ(Offsets(copy), (std::vector<double>{1.0, 0.25, -1.0}));
        EXPECT_EQ(copy.GetLineColor(1), MakeRgb(10, 20, 30));
        EXPECT_EQ(copy.GetLineLinetype(1), dashed);
        EXPECT_EQ(copy.GetLineLinetype(0), continuous);
        EXPECT_EQ(copy.MinOffset(), -1);
    }
}

TEST_F(MlineStyleTest, RecordsTheReaderRefuses)
{
    // Builds a current record whose line count is a single byte. Each line is a 32-bit word, a
    // 64-bit linetype identifier and an offset equal to its index, so the offsets are written in
    // ascending order.
    auto record = [&](int count, int64_t linetypeId) {
        RecordBytes bytes;
        PutCommonRecord(bytes, 3, u"M").Put(int32_t(0)).Put(0.0).Put(0.0).Put(uint8_t(count));
        for (int i = 0; i < count; ++i)
            bytes.Put(int32_t(1)).Put(linetypeId).Put(double(i));
        return bytes.Bytes();
    };
    KxDbMlineStyle style(&drawing);
    auto read = [&](const std::string& bytes, int version = kCurrentFileVersion) {
        return ReadBytes(bytes, version, [&](CVyStream& s) { return style.Read(s); });
    };
    // Sixteen lines are the most the reader takes. Their offsets run from 0 to 15, and the
    // descending sort brings 15 to the front.
    ASSERT_TRUE(read(record(16, int64_t(dashed->id))));
    EXPECT_EQ(style.LineCount(), 16);
    EXPECT_EQ(style.GetLineOffset(0), 15.0); // sorted after reading
    ASSERT_TRUE(read(record(2, 0)));         // written without linetypes
    EXPECT_EQ(style.GetLineLinetype(0), nullptr);
    // Three refusals: one line too many, an identifier that matches no linetype, and a record one
    // byte short. Identifier 0 is different, as it reads as no linetype.
    EXPECT_FALSE(read(record(17, int64_t(dashed->id))));
    EXPECT_FALSE(read(record(2, 999)));
    const std::string whole = record(2, int64_t(dashed->id));
    EXPECT_FALSE(read(whole.substr(0, whole.size() - 1)));

    // Version 48: the linetype identifiers are 32-bit words followed by a skipped one.
    RecordBytes old;
    // The older layout writes its common part field by field, since PutCommonRecord is used here
    // only for current records. The single line that follows shows that the reader accepts fewer
    // than the two lines DeleteLine insists on.
    old.Put(int32_t(3)).Put(int32_t(0)).Text(u"Old").Text(u"").Put(int32_t(0));
    for (int i = 0; i < 5; ++i)
        old.Put(int32_t(0));
    for (int i = 0; i < 5; ++i)
        old.Put(0.0);
    old.Put(int32_t(0))
        .Put(0.0)
        .Put(0.0)
        .Put(uint8_t(1))
        .Put(int32_t(2))
        .Put(int32_t(dashed->id))
        .Put(int32_t(0))
        .Put(0.5);
    ASSERT_TRUE(read(old.Bytes(), 48));
    EXPECT_EQ(style.GetLineLinetype(0), dashed);
    EXPECT_EQ(style.GetLineOffset(0), 0.5);
}

// Linetypes are matched by name in the receiving drawing. One that is missing there is created, so
// no pointer into the source drawing is left in the copy.
TEST_F(MlineStyleTest, CopiesReferOnlyToTheirOwnDrawingsLinetypes)
{
    KxDbMlineStyle* source = styles.Add(u"Voie");
    source->AddLine(0.5, dashed, 0x80000002);
    source->fillColor = 0x80000009;
    source->SetStartLine(true);

    // Only the standard linetypes are added here, so Dashed has to arrive with the copy while the
    // continuous one is already present.
    KxDbDrawing other;
    other.Linetypes().AddStandard();
    KxDbMlineStyle* target = other.MlineStyles().Add(u"Voie");
    target->CopyFrom(*source);
    EXPECT_EQ(target->Name(), u"Voie");
    EXPECT_EQ(target->fillColor, 0x80000009u);
    EXPECT_EQ(target->Flags(), kMlineStartLine);
    // The source was never sorted and holds 1, -1, 0.5; the copy comes out in order.
    EXPECT_EQ(Offsets(*target), (std::vector<double>{1.0, 0.5, -1.0}));
    for (int i = 0; i < 3; ++i) {
        KxDbLinetype* linetype = target->GetLineLinetype(uint32_t(i));
        ASSERT_NE(linetype, nullptr);
        EXPECT_EQ(linetype->Drawing(), &other) << i;
    }
    EXPECT_EQ(target->GetLineLinetype(1)->Name(), u"Dashed");
    EXPECT_EQ(target->GetLineLinetype(0), other.Linetypes().FindContinuous());
}

// A snapshot can be restored once. It brings back the name, flags, fill colour and lines, together
// with the offset limits derived from them.
TEST_F(MlineStyleTest, SnapshotsPutBackACancelledEdit)
{
    KxDbMlineStyle* style = styles.Add(u"Edit");
    styles.SaveSnapshots(true);
    style->AddLine(4, dashed, std::nullopt);
    style->SortLines();
    style->fillColor = 1;
    style->SetJoints(true);
    style->SetName(u"Edited");
    // Cleared after the edits, so the check at the end shows whether the restore itself marks the
    // drawing as modified.
    drawing.ClearModified();
    style->RestoreSnapshot();
    EXPECT_EQ(style->Name(), u"Edit");
    EXPECT_EQ(style->Flags(), 0u);
    EXPECT_EQ(style->fillColor, kColorByLayer);
    EXPECT_EQ(Offsets(*style), (std::vector<double>{1.0, -1.0}));
    EXPECT_EQ(style->MaxOffset(), 1);
    EXPECT_FALSE(drawing.IsModified());

    style->SetJoints(true);
    style->RestoreSnapshot(); // the snapshot went with the first restore
    EXPECT_EQ(style->Flags(), kMlineJoints);
    // The second call drops the snapshot the first one took. That snapshot held the joints flag,
    // so flags of 0 after the restore prove that nothing was put back.
    styles.SaveSnapshots(true);
    styles.SaveSnapshots(false);
    style->SetJoints(false);
    style->RestoreSnapshot();
    EXPECT_EQ(style->Flags(), 0u);
    EXPECT_FALSE(style->HasSnapshot());
}

} // namespace
} // namespace db_test
