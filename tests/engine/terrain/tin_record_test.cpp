/*
 * Exercises the stored form of a CVyTIN terrain model: what Write produces, what Read accepts from
 * record versions 1 to 8, and what a model holds after a failed read. The fixture's helpers turn a
 * model into bytes and bytes back into a model, while BuildRecord lays out records by hand, so the
 * reader is also checked against bytes the writer did not make. Tests then patch, cut or prefix
 * those bytes at computed offsets and look at the points, triangles and references that result.
 * Points carry a number and a position in the list, and the tests depend on the difference:
 * triangle corners are resolved by position among the record's points, references by number over
 * the whole model.
 */
#include "engine/database/database_test_support.h"
#include "foundation/live_objects.h"
#include "terrain/tin_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kx;
using db_test::Form;
using db_test::RecordBytes;

// GoogleTest builds a new fixture for each test, so `tin` starts empty each time and nothing
// carries over between tests except engine-wide state, which SetUp resets.
class TinRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }

    // Writes the model to memory and answers the bytes.
    static std::string MemoryRecord(CVyTIN& model)
    {
        // The record is written twice. The first pass has no buffer and only yields the length
        // from Close; the second fills a buffer of that size. The model is taken by non-const
        // reference because writing renumbers its points.
        CVyStream out;
        out.Init();
        out.OpenMemory(UINT32_MAX, nullptr);
        model.Write(out);
        // One spare byte is allocated beyond the measured length, and the resize after the second
        // Close trims the string to what was really written.
        std::string bytes(out.Close() + 1, '\0');
        out.OpenMemory(uint32_t(bytes.size()), bytes.data());
        EXPECT_TRUE(model.Write(out));
        bytes.resize(out.Close());
        return bytes;
    }

    // Reads bytes from memory, the stream carrying the drawing-file version given (0: a bare record).
    static bool ReadMemory(CVyTIN& model, std::string bytes, int fileVersion = 0)
    {
        // The bytes are taken by value so that the stream gets a writable buffer of its own, which
        // lives until the read has finished. Callers can therefore pass a patched temporary or
        // reuse their record afterwards.
        CVyStream in;
        in.Init();
        in.OpenMemory(uint32_t(bytes.size()), bytes.data());
        in.SetFileVersion(fileVersion);
        return model.Read(in);
    }

    // Takes a snapshot of the list in order, so that tests can index points by position. The
    // pointers still belong to the model, and a snapshot goes stale once a point is erased or the
    // model is cleared.
    static std::vector<CTinPoint*> Points(const CVyTIN& model)
    {
        std::vector<CTinPoint*> list;
        for (CVyObject* m = model.points.Head(); m; m = m->Next())
            list.push_back(static_cast<CTinPoint*>(m));
        return list;
    }

    static std::vector<CTinTrian*> Triangles(const CVyTIN& model)
    {
        std::vector<CTinTrian*> list;
        for (CVyObject* m = model.triangles.Head(); m; m = m->Next())
            list.push_back(static_cast<CTinTrian*>(m));
        return list;
    }

    // A strip of `count` points, each triangle on three neighbours: several storage blocks of each.
    static void AddStrip(CVyTIN& model, int count, std::u16string_view name)
    {
        // A strip of n points gives n - 2 triangles, so 1200 points make 1198. The y coordinate
        // alternates between 0 and 1, which keeps three neighbours from lying on one line.
        // Triangle i has corners i, i + 1 and i + 2, and later tests compute expected corners from
        // that.
        std::vector<CTinPoint*> strip;
        for (int i = 0; i < count; ++i)
            strip.push_back(model.AddPoint(name, i, i % 2, i * 0.5));
        for (int i = 0; i + 2 < count; ++i)
            model.AddTrian(strip[i], strip[i + 1], strip[i + 2]);
    }

    // A model with every field away from its default.
    void FillSample()
    {
        tin.SetName(u"Terrain");
        tin.SetDescription(u"Relevé du site");
        tin.reservedRect.Set(1, 2, 3, 4);
        // Turns on flags 0, 3, 6 and so on, an uneven pattern that would show a shifted or swapped
        // flag.
        for (int i = 0; i < kTinFlagCount; ++i)
            tin.flags[i] = i % 3 == 0;
        tin.vectorMinLength = 17;
        tin.vectorScale = 12.5;
        tin.SetContourStep(0.25);
        tin.reservedReal = 6.5;
        // A negative value checks the sign: the record holds this count in a single byte.
        tin.reservedCount = -3;
        // Each colour is a different multiple, 0x010203, 0x020406 and so on, so colours stored in
        // the wrong order do not compare equal.
        for (int i = 0; i < kTinColorCount; ++i)
            tin.colors[i] = 0x010203 * (i + 1);
        CTinPoint* a = tin.AddPoint(u"A", 0, 0, 1.5);
        // The four points cover the name cases: short, empty, and 99 characters, one less than the
        // length that LongPointNamesAreReadAndDropped treats as refused.
        CTinPoint* b = tin.AddPoint(u"", 10, 0, 2.5);
        CTinPoint* c = tin.AddPoint(std::u16string(99, u'c'), 10, 10, 3.5);
        CTinPoint* d = tin.AddPoint(u"D", 0, 10, 4.5);
        b->SetDescription(u"borne");
        c->type = 7;
        tin.AddTrian(a, c, b);
        // An id of 99 does not follow from the triangle's position, so the round trip shows that
        // ids are stored and not recounted.
        tin.AddTrian(a, d, c)->SetTrianId(99);
        tin.UpdateExtents();
        // The null in the middle must come back as a null entry in the same place, and the order
        // c, then a, differs from the order of the points.
        tin.references = {c, nullptr, a};
        tin.referencesPresent = true;
        tin.referenceValue = 2.75;
    }

    // Compares two models by value, since their points and triangles are different objects. The
    // ASSERT lines leave only this helper, not the calling test; they guard the loops below from
    // indexing past the shorter list.
    static void ExpectSameModel(const CVyTIN& got, const CVyTIN& want)
    {
        EXPECT_EQ(got.Name(), want.Name());
        EXPECT_EQ(got.Description(), want.Description());
        EXPECT_EQ(got.reservedRect.x2, want.reservedRect.x2);
        for (int i = 0; i < kTinFlagCount; ++i)
            EXPECT_EQ(got.flags[i], want.flags[i]) << "flag " << i;
        EXPECT_EQ(got.vectorMinLength, want.vectorMinLength);
        EXPECT_EQ(got.vectorScale, want.vectorScale);
        EXPECT_EQ(got.ContourStep(), want.ContourStep());
        EXPECT_EQ(got.reservedReal, want.reservedReal);
        EXPECT_EQ(got.reservedCount, want.reservedCount);
        for (int i = 0; i < kTinColorCount; ++i)
            EXPECT_EQ(got.colors[i], want.colors[i]) << "colour " << i;
        EXPECT_EQ(got.extents.y2, want.extents.y2);
        EXPECT_EQ(got.zMin, want.zMin);
        EXPECT_EQ(got.zMax, want.zMax);
        const auto gotPoints = Points(got);
        const auto wantPoints = Points(want);
        ASSERT_EQ(gotPoints.size(), wantPoints.size());
        for (size_t i = 0; i < gotPoints.size(); ++i) {
            EXPECT_EQ(gotPoints[i]->number, wantPoints[i]->number);
            EXPECT_EQ(gotPoints[i]->x, wantPoints[i]->x);
            EXPECT_EQ(gotPoints[i]->z, wantPoints[i]->z);
            EXPECT_EQ(gotPoints[i]->type, wantPoints[i]->type);
            EXPECT_EQ(gotPoints[i]->Name(), wantPoints[i]->Name());
            EXPECT_EQ(gotPoints[i]->Description(), wantPoints[i]->Description());
        }
        const auto gotTrians = Triangles(got);
        const auto wantTrians = Triangles(want);
        ASSERT_EQ(gotTrians.size(), wantTrians.size());
        for (size_t i = 0; i < gotTrians.size(); ++i) {
            EXPECT_EQ(gotTrians[i]->TrianId(), wantTrians[i]->TrianId());
            // Corners are matched by point number, which works because writing has just numbered
            // the points of `want` by position.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(gotTrians[i]->corner[k]->number, wantTrians[i]->corner[k]->number);
            // The plane is not part of the 16 stored bytes of a triangle, which are its id and
            // three corner indices. Equality here shows that a read triangle gets its plane from
            // its corners.
            EXPECT_EQ(gotTrians[i]->Plane().c, wantTrians[i]->Plane().c);
        }
        EXPECT_EQ(got.referencesPresent, want.referencesPresent);
        EXPECT_EQ(got.referenceValue, want.referenceValue);
        ASSERT_EQ(got.references.size(), want.references.size());
        for (size_t i = 0; i < got.references.size(); ++i) {
            // Both entries must agree on being null before either number is read.
            ASSERT_EQ(got.references[i] == nullptr, want.references[i] == nullptr) << i;
            if (got.references[i]) {
                EXPECT_EQ(got.references[i]->number, want.references[i]->number);
            }
        }
    }

    CVyTIN tin;
};

TEST_F(TinRecordTest, RoundTripsInEveryForm)
{
    FillSample();
    for (Form form : db_test::kAllForms) {
        // The copy is created inside the loop because reading appends to a model; a reused one
        // would hold the points of the earlier forms too.
        CVyTIN copy;
        db_test::StreamRoundTrip trip;
        EXPECT_TRUE(trip.Run(
            form, [&](CVyStream& s) { return tin.Write(s); }, [&](CVyStream& s) { return copy.Read(s); }))
            << db_test::FormName(form);
        ExpectSameModel(copy, tin);
        EXPECT_EQ(copy.nextPointNumber, 0); // the reader leaves the counters alone
        EXPECT_EQ(copy.nextTrianId, 0);
    }
}

TEST_F(TinRecordTest, TextFormCarriesNoLabels)
{
    FillSample();
    db_test::StreamRoundTrip trip;
    CVyTIN copy;
    ASSERT_TRUE(trip.Run(
        Form::Text, [&](CVyStream& s) { return tin.Write(s); }, [&](CVyStream& s) { return copy.Read(s); }));
    const std::string text = trip.FileText(Form::Text);
    // The text form notes the type of a value after it. A label would follow that type after a
    // space, so the line must end directly after "Int 4" and the spaced variant must not occur.
    EXPECT_NE(text.find("// Int 4\r\n"), std::string::npos);
    EXPECT_EQ(text.find("// Int 4 "), std::string::npos);
}

TEST_F(TinRecordTest, WriterNumbersPointsByPosition)
{
    CTinPoint* a = tin.AddPoint(u"", 0, 0, 0);
    CTinPoint* b = tin.AddPoint(u"", 1, 0, 0);
    CTinPoint* c = tin.AddPoint(u"", 0, 1, 0);
    // The numbers are deliberately out of order and have gaps. Writing replaces 7, 3 and 12 with
    // 0, 1 and 2 in the model itself, not only in the bytes.
    a->number = 7;
    b->number = 3;
    c->number = 12;
    tin.AddTrian(c, a, b);
    const std::string bytes = MemoryRecord(tin);
    EXPECT_EQ(a->number, 0);
    EXPECT_EQ(b->number, 1);
    EXPECT_EQ(c->number, 2);
    // The triangle record closes the record: id, then corners 2, 0, 1; then the empty reference list.
    RecordBytes tail;
    // In order: triangle count 1, id 0, corners 2, 0, 1, reference value 0.0 and reference count
    // 0. The corners were given as c, a, b, which stand at positions 2, 0 and 1.
    tail.Put(int32_t(1)).Put(int32_t(0)).Put(int32_t(2)).Put(int32_t(0)).Put(int32_t(1)).Put(0.0).Put(int32_t(0));
    ASSERT_GE(bytes.size(), tail.Bytes().size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.Bytes().size()), tail.Bytes());
}

TEST_F(TinRecordTest, UnnamedModelWritesTwoZeroFlags)
{
    const std::string bytes = MemoryRecord(tin);
    EXPECT_EQ(bytes.substr(0, 8), "VYTIN008");
    // Name and description each shrink to a single zero byte when empty, with no length after it.
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 0);
    // Then the fixed fields: 4·8 + 11 + 4 + 3·8 + 1 + 7·4 + 6·8 + 4 + 4 + 8 + 4.
    EXPECT_EQ(bytes.size(), 10u + 32 + 11 + 4 + 24 + 1 + 28 + 48 + 4 + 4 + 8 + 4);
}

// A hand-built record of any version with three points (numbers 0, 1, 2) and one triangle. The
// identifiers of old records take idWords 32-bit words (as drawing files below 40 and from 40 to 48
// store them), or 64 bits when idWords is 0.
std::string BuildRecord(int version, int idWords = 0)
{
    RecordBytes r;
    char signature[9];
    // Versions 1 to 4 use one prefix and 5 to 8 the other, so version 3 gives "KXTIN003". The
    // buffer holds these eight characters and the terminator, which is not copied into the record.
    std::snprintf(signature, sizeof signature, "%s%03d", version <= 4 ? "KXTIN" : "VYTIN", version);
    for (int i = 0; i < 8; ++i)
        r.Put(signature[i]);
    // Writes an identifier in the chosen width: the value goes into the first word and any further
    // word is zero.
    auto id = [&](int64_t value) {
        if (idWords == 0)
            r.Put(value);
        for (int i = 0; i < idWords; ++i)
            r.Put(int32_t(i == 0 ? value : 0));
    };
    // Up to version 4 the name is plain text; from version 5 a presence byte comes first. The
    // description has that byte in all versions.
    if (version <= 4)
        r.Text(u"Old");
    else
        r.Put(uint8_t(1)).Text(u"Old");
    r.Put(uint8_t(1)).Text(u"Desc");
    r.Put(1.0).Put(2.0).Put(3.0).Put(4.0); // reserved rectangle
    r.Put(uint8_t(0)).Put(uint8_t(1));
    if (version >= 6)
        r.Put(uint8_t(1));
    // Seven flags common to all versions. One is stored as 2 to check that a flag byte other than
    // 1 also reads as on.
    r.Put(uint8_t(1)).Put(uint8_t(0)).Put(uint8_t(1)).Put(uint8_t(0)).Put(uint8_t(2)).Put(uint8_t(0)).Put(uint8_t(1));
    if (version >= 7)
        r.Put(uint8_t(0));
    r.Put(int32_t(12)).Put(25.0).Put(2.5);
    // The byte 0xFE is a signed count and reads back as -2.
    if (version >= 8)
        r.Put(9.5).Put(uint8_t(0xFE));
    r.Put(int32_t(0x11));
    if (version >= 7)
        r.Put(int32_t(0x22));
    r.Put(int32_t(0x33)).Put(int32_t(0x44)).Put(int32_t(0x55));
    if (version >= 8)
        r.Put(int32_t(0x66));
    if (version >= 7)
        r.Put(int32_t(0x77));
    r.Put(0.0).Put(0.0).Put(10.0).Put(10.0).Put(1.0).Put(9.0);
    // Versions 1 and 2 have an extra section between the extents and the points. The reader has to
    // step over it exactly, or the point count would be taken from the wrong bytes.
    if (version <= 2) {
        r.Put(int32_t(1));
        id(77);
        r.Text(u"Type").Put(uint8_t(1)).Text(u"x").Put(int32_t(1)).Put(int16_t(2)).Put(int16_t(3)).Put(int32_t(4));
    }
    r.Put(int32_t(3));
    for (int i = 0; i < 3; ++i) {
        // Up to version 3 a point starts with an identifier. From version 4 that is gone, and a
        // type and an optional name follow the coordinates instead.
        if (version <= 3)
            id(100 + i);
        r.Put(int32_t(i)).Put(double(i * 10)).Put(double(i == 2 ? 10 : 0)).Put(double(i + 1));
        if (version >= 4) {
            r.Put(int32_t(3));
            if (i == 1)
                r.Put(uint8_t(0));
            else
                r.Put(uint8_t(1)).Text(i == 0 ? u"P0" : u"P2");
        }
        r.Put(uint8_t(1)).Text(u"d");
    }
    // One triangle with id 42 and corners 0, 2, 1. The uneven order lets the tests see whether
    // corners are mixed up.
    r.Put(int32_t(1)).Put(int32_t(42)).Put(int32_t(0)).Put(int32_t(2)).Put(int32_t(1));
    if (version >= 7)
        r.Put(0.5).Put(int32_t(1)).Put(int32_t(1));
    return r.Bytes();
}

TEST_F(TinRecordTest, ReadsEveryVersion)
{
    for (int version = 1; version <= 8; ++version) {
        SCOPED_TRACE(version);
        CVyTIN model;
        ASSERT_TRUE(ReadMemory(model, BuildRecord(version)));
        EXPECT_EQ(model.Name(), u"Old");
        EXPECT_EQ(model.Description(), u"Desc");
        EXPECT_EQ(model.reservedRect.x1, 1);
        EXPECT_EQ(model.reservedRect.y2, 4);
        // Fields a version lacks take a default: flag 2 is off before version 6, and flag 10 is on
        // before version 7 although the newer records here store it as off.
        const bool flags[] = {false, true, version >= 6, true, false, true, false, true, false, true, version < 7};
        for (int i = 0; i < kTinFlagCount; ++i)
            EXPECT_EQ(model.flags[i], flags[i]) << "flag " << i;
        EXPECT_EQ(model.vectorMinLength, 12);
        EXPECT_EQ(model.vectorScale, 25.0);
        EXPECT_EQ(model.ContourStep(), 2.5);
        EXPECT_EQ(model.reservedReal, version >= 8 ? 9.5 : 0.0);
        EXPECT_EQ(model.reservedCount, version >= 8 ? -2 : 5);
        // Before version 7 colours 1 and 6 keep fixed defaults. Before version 8 colour 5 is not
        // stored and ends up equal to colour 4, here 0x55.
        const int32_t colors[] = {0x11,
                                  version >= 7 ? 0x22 : 0x646464,
                                  0x33,
                                  0x44,
                                  0x55,
                                  version >= 8 ? 0x66 : 0x55,
                                  version >= 7 ? 0x77 : 0x00FFFF};
        for (int i = 0; i < kTinColorCount; ++i)
            EXPECT_EQ(model.colors[i], colors[i]) << "colour " << i;
        EXPECT_EQ(model.extents.x2, 10);
        EXPECT_EQ(model.zMax, 9);
        const auto points = Points(model);
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(points[0]->Name(), version >= 4 ? u"P0" : u"");
        EXPECT_EQ(points[1]->Name(), u"");
        // Records before version 4 store no point type, and such points get 255.
        EXPECT_EQ(points[2]->type, version >= 4 ? 3 : 255);
        EXPECT_EQ(points[2]->Description(), u"d");
        EXPECT_EQ(points[2]->y, 10);
        const auto trians = Triangles(model);
        ASSERT_EQ(trians.size(), 1u);
        EXPECT_EQ(trians[0]->TrianId(), 42);
        EXPECT_EQ(trians[0]->corner[1], points[2]);
        EXPECT_EQ(trians[0]->Box().max.z, 3);
        EXPECT_EQ(model.referencesPresent, version >= 7);
        if (version >= 7) {
            ASSERT_EQ(model.references.size(), 1u);
            EXPECT_EQ(model.references[0], points[1]);
            EXPECT_EQ(model.referenceValue, 0.5);
        }
    }
}

// Offsets in the hand-built version 8 record.
constexpr size_t kFlagsAt = 60;
// The eleven flag bytes start at 60, then come a 4-byte length and an 8-byte scale: 60 + 11 + 4 +
// 8 = 83.
constexpr size_t kContourStepAt = 83;
// From the contour step: 8 for the step, 8 + 1 for the reserved fields, 28 for seven colours and
// 48 for the extents, so 83 + 93 = 176.
constexpr size_t kPointCountAt = 176;
// The count takes 4 bytes, the two named points 44 each and the unnamed one 38: 176 + 4 + 126 =
// 306. Changing a text in BuildRecord moves this offset and the next.
constexpr size_t kTrianCountAt = 306;
// 306 plus the 4-byte count, the 16-byte triangle and the 8-byte reference value.
constexpr size_t kReferenceCountAt = 334;

int32_t IntAt(const std::string& bytes, size_t offset)
{
    // Copying bytes into the integer avoids reading through a misaligned pointer, as these offsets
    // need not be multiples of four.
    int32_t value = 0;
    bytes.copy(reinterpret_cast<char*>(&value), 4, offset);
    return value;
}

TEST_F(TinRecordTest, CurrentRecordReadsAndWritesBackTheSameBytes)
{
    const std::string record = BuildRecord(8);
    ASSERT_TRUE(ReadMemory(tin, record));
    std::string expected = record;
    expected[kFlagsAt + kTinFillTriangles] = 1; // stored as 2, any non-zero byte reads as on
    EXPECT_EQ(MemoryRecord(tin), expected);
}

TEST_F(TinRecordTest, OldIdentifiersFollowTheDrawingFileVersion)
{
    struct Case {
        int fileVersion;
        int idWords;
    };
    // The cases sit on both sides of the width changes: one word at 39, two at 45 and 48, a 64-bit
    // value at 49. A wrong width would shift all fields after the first identifier.
    for (const Case& k : {Case{39, 1}, Case{45, 2}, Case{48, 2}, Case{49, 0}}) {
        SCOPED_TRACE(k.fileVersion);
        // Version 1 has identifiers in its extra section and in its points, version 3 only in its
        // points.
        for (int version : {1, 3}) {
            CVyTIN model;
            EXPECT_TRUE(db_test::ReadBytes(BuildRecord(version, k.idWords), k.fileVersion,
                                           [&](CVyStream& s) { return model.Read(s); }));
            EXPECT_EQ(model.PointCount(), 3);
            EXPECT_EQ(model.TrianCount(), 1);
        }
    }
}

TEST_F(TinRecordTest, RecordInsideDrawingFiles65To75HasNoSignatureNorName)
{
    const std::string version5 = BuildRecord(5);
    // Cuts 17 bytes: the signature, the name's presence byte, its 2-byte length and three 2-byte
    // characters. What is left starts at the description's presence byte.
    const std::string bare = version5.substr(8 + 1 + 2 + 6); // no signature, no flagged name
    for (int fileVersion : {65, 70, 75}) {
        CVyTIN model;
        ASSERT_TRUE(ReadMemory(model, bare, fileVersion)) << fileVersion;
        EXPECT_EQ(model.Description(), u"Desc");
        EXPECT_TRUE(model.Name().empty());
        EXPECT_EQ(model.PointCount(), 3);
    }
    CVyTIN model;
    // At file version 64 the signature is still expected, so the same bytes are refused.
    EXPECT_FALSE(ReadMemory(model, bare, 64));
}

TEST_F(TinRecordTest, UnknownSignaturesChangeNothing)
{
    tin.SetName(u"Kept");
    tin.AddPoint(u"", 1, 2, 3);
    // In turn: a version above 8, each prefix with a version belonging to the other, version 0, a
    // foreign prefix, and a non-digit in the number.
    for (const char* signature : {"VYTIN009", "KXTIN005", "VYTIN004", "KXTIN000", "ABCDE008", "VYTIN0x8"}) {
        std::string record = BuildRecord(8);
        record.replace(0, 8, signature);
        EXPECT_FALSE(ReadMemory(tin, record)) << signature;
        EXPECT_EQ(tin.Name(), u"Kept");
        EXPECT_EQ(tin.PointCount(), 1);
        // The record holds 12 here, so 10 shows that the model's own value was not touched.
        EXPECT_EQ(tin.vectorMinLength, 10);
    }
    EXPECT_FALSE(ReadMemory(tin, "VYTIN"));
}

TEST_F(TinRecordTest, ReadingAppendsAndReferencesFindTheFirstPointWithTheNumber)
{
    CTinPoint* earlier = tin.AddPoint(u"E0", 5, 5, 5);
    tin.AddPoint(u"E1", 6, 6, 6); // number 1, like the record's second point
    ASSERT_TRUE(ReadMemory(tin, BuildRecord(8)));
    const auto points = Points(tin);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0], earlier);
    EXPECT_EQ(Triangles(tin)[0]->corner[0], points[2]); // the record's own first point
    ASSERT_EQ(tin.references.size(), 1u);
    EXPECT_EQ(tin.references[0], points[1]); // number 1 first met before the record's points
    // Only the two AddPoint calls moved this counter. The three points read afterwards did not,
    // even though their numbers 0 and 1 are already in use.
    EXPECT_EQ(tin.nextPointNumber, 2);
}

// A large record's points and triangles are stored in blocks: they must still go one by one, with
// their handles, and a cleared model must read again.
TEST_F(TinRecordTest, ReadMembersAreDeletedOneByOneAndClearedWithTheModel)
{
    constexpr int kStrip = 1200; // several storage blocks of points and of triangles
    CVyTIN source;
    AddStrip(source, kStrip, u"P");
    const std::string record = MemoryRecord(source);

    CVyTIN model;
    ASSERT_TRUE(ReadMemory(model, record));
    CTinPoint* erased = Points(model)[kStrip / 2];
    CTinTrian* deleted = Triangles(model).back();
    // The objects are handed out first so that the live-object check knows them; the checks below
    // then show that deleting a member of a storage block also ends its handle.
    HandOut(erased);
    HandOut(deleted);
    ASSERT_TRUE(IsLiveObject(erased, LiveObjectKind::ListObject));
    EXPECT_TRUE(model.ErasePoint(erased));
    EXPECT_FALSE(IsLiveObject(erased, LiveObjectKind::ListObject));
    EXPECT_TRUE(model.triangles.Delete(deleted));
    EXPECT_FALSE(IsLiveObject(deleted, LiveObjectKind::ListObject));
    EXPECT_EQ(model.PointCount(), kStrip - 1);
    // The strip starts with 1198 triangles. Point 600 is a corner of triangles 598, 599 and 600,
    // which go with it, and the last triangle was deleted separately, leaving 1194.
    EXPECT_EQ(model.TrianCount(), kStrip - 2 - 3 - 1);

    model.Clear();
    EXPECT_EQ(model.PointCount(), 0);
    ASSERT_TRUE(ReadMemory(model, record));
    const auto points = Points(model);
    ASSERT_EQ(points.size(), size_t(kStrip));
    EXPECT_EQ(points.back()->x, kStrip - 1);
    EXPECT_EQ(Triangles(model).back()->corner[2], points.back());
    EXPECT_EQ(MemoryRecord(model), record);
}

// Triangles are read in groups of records: a record cut short inside the triangles keeps its points
// and the triangles of the whole groups before the cut, each on the right corners.
TEST_F(TinRecordTest, RecordCutInsideTheTrianglesKeepsTheWholeGroupsBefore)
{
    constexpr int kStrip = 1500;
    constexpr size_t kGroup = 1024;
    constexpr size_t kTrianRecordBytes = 16;
    CVyTIN source;
    source.AddPoint(u"", -1, -1, 0); // no triangle uses it: corners index past the first point
    AddStrip(source, kStrip, u"");
    const std::string record = MemoryRecord(source);
    // Triangle records end just before the reference value and count.
    const size_t trianEnd = record.size() - 12;
    const size_t trianStart = trianEnd - (kStrip - 2) * kTrianRecordBytes;

    CVyTIN model;
    model.AddPoint(u"HELD", 7, 7, 7); // the record's indices start after the points held before
    // The cut leaves 1034 whole triangle records, yet only the first group of 1024 is kept; the
    // ten after it belong to an unfinished group.
    EXPECT_FALSE(ReadMemory(model, record.substr(0, trianStart + (kGroup + 10) * kTrianRecordBytes)));
    const auto points = Points(model);
    ASSERT_EQ(points.size(), size_t(kStrip + 2));
    const auto triangles = Triangles(model);
    ASSERT_EQ(triangles.size(), kGroup);
    for (size_t i : {size_t(0), kGroup - 1}) {
        EXPECT_EQ(triangles[i]->TrianId(), int32_t(i));
        // Two points precede the strip in the model, the held one and the unused one, so triangle
        // i starts at position i + 2 and ends at i + 4.
        EXPECT_EQ(triangles[i]->corner[0], points[i + 2]) << i;
        EXPECT_EQ(triangles[i]->corner[2], points[i + 4]) << i;
    }
}

// Triangles are made in runs that stop at the end of a storage block: a bad corner far into the
// section, past a block's end, keeps the triangles before it, linked both ways, and fails the read.
TEST_F(TinRecordTest, BadCornerKeepsTheTrianglesBeforeIt)
{
    constexpr int kStrip = 1500;
    constexpr size_t kBad = 1100;
    constexpr size_t kTrianRecordBytes = 16;
    CVyTIN source;
    AddStrip(source, kStrip, u"");
    std::string record = MemoryRecord(source);
    const size_t trianStart = record.size() - 12 - (kStrip - 2) * kTrianRecordBytes;
    const int32_t outside = kStrip;
    // Offset 8 within a triangle record is its second corner, after the id and the first corner.
    // The value 1500 is one past the last valid index, 1499.
    record.replace(trianStart + kBad * kTrianRecordBytes + 8, 4, reinterpret_cast<const char*>(&outside), 4);

    CVyTIN model;
    EXPECT_FALSE(ReadMemory(model, record));
    const auto points = Points(model);
    ASSERT_EQ(points.size(), size_t(kStrip));
    const auto triangles = Triangles(model);
    // Unlike a cut, a bad corner does not discard its group: triangles 0 to 1099 stay, including
    // the 76 already made from the second group of 1024.
    ASSERT_EQ(triangles.size(), kBad);
    EXPECT_EQ(model.triangles.Tail(), triangles.back());
    size_t backwards = 0;
    // Walking back from the tail checks the Prev links, which the forward walk in Triangles does
    // not use.
    for (CVyObject* member = model.triangles.Tail(); member; member = member->Prev())
        ++backwards;
    EXPECT_EQ(backwards, kBad);
    EXPECT_EQ(triangles.back()->corner[2], points[kBad + 1]);
    EXPECT_EQ(triangles.back()->TrianId(), int32_t(kBad - 1));
}

TEST_F(TinRecordTest, LongPointNamesAreReadAndDropped)
{
    CTinPoint* p = tin.AddPoint(u"", 0, 0, 0);
    CVyStream out;
    out.Init();
    std::string bytes(2000, '\0');
    out.OpenMemory(uint32_t(bytes.size()), bytes.data());
    // The model refuses such a name, so write the point record by hand.
    out.WriteInt4(0);
    out.WriteFloat8(1);
    out.WriteFloat8(2);
    out.WriteFloat8(3);
    out.WriteInt4(255);
    out.WriteInt1(1);
    out.WriteText(std::u16string(100, u'n'));
    out.WriteInt1(0);
    out.WriteInt1(0x55); // a following field
    bytes.resize(out.Close());
    CVyStream in;
    in.Init();
    in.OpenMemory(uint32_t(bytes.size()), bytes.data());
    // The point reads its own record directly, with 8 as the record version that decides the
    // layout.
    ASSERT_TRUE(p->Read(8, in));
    EXPECT_TRUE(p->Name().empty());
    EXPECT_EQ(p->z, 3);
    // Reading the marker shows that the whole refused name was consumed, so the fields after it
    // stay aligned.
    EXPECT_EQ(in.ReadInt1(), 0x55);
}

TEST_F(TinRecordTest, NonPositiveContourStepKeepsTheModelsStep)
{
    std::string record = BuildRecord(8);
    const double zero = 0.0;
    record.replace(kContourStepAt, 8, reinterpret_cast<const char*>(&zero), 8);
    tin.SetContourStep(4);
    // The zero step is ignored without failing the read, and the step set beforehand stays.
    ASSERT_TRUE(ReadMemory(tin, record));
    EXPECT_EQ(tin.ContourStep(), 4);
}

TEST_F(TinRecordTest, DamagedRecordsFailWithoutReachingOutside)
{
    const std::string record = BuildRecord(8);
    // Every truncation fails.
    for (size_t length = 0; length < record.size(); ++length) {
        CVyTIN model;
        EXPECT_FALSE(ReadMemory(model, record.substr(0, length))) << length;
    }
    // These checks tie the offsets to the record. If BuildRecord's layout changes, the test stops
    // here instead of patching unrelated bytes.
    ASSERT_EQ(IntAt(record, kPointCountAt), 3);
    ASSERT_EQ(IntAt(record, kTrianCountAt), 1);
    ASSERT_EQ(IntAt(record, kReferenceCountAt), 1);
    auto withInt = [&](size_t offset, int32_t value) {
        std::string damaged = record;
        damaged.replace(offset, 4, reinterpret_cast<const char*>(&value), 4);
        return damaged;
    };
    {
        CVyTIN model; // a corner index beyond the record's points: the points read stay
        // From the triangle count, the id is at +4 and the corners at +8, +12 and +16. This sets
        // the second corner to 3, where only 0 to 2 exist.
        EXPECT_FALSE(ReadMemory(model, withInt(kTrianCountAt + 12, 3)));
        EXPECT_EQ(model.PointCount(), 3);
        EXPECT_EQ(model.TrianCount(), 0);
    }
    {
        CVyTIN model;
        EXPECT_FALSE(ReadMemory(model, withInt(kTrianCountAt + 8, -1)));
        EXPECT_EQ(model.TrianCount(), 0);
    }
    // A negative count and one far larger than the record could hold must both be refused, for
    // points and for triangles.
    for (int32_t count : {-1, 1000000000}) {
        CVyTIN model;
        EXPECT_FALSE(ReadMemory(model, withInt(kPointCountAt, count))) << count;
        EXPECT_FALSE(ReadMemory(model, withInt(kTrianCountAt, count))) << count;
    }
    {
        CVyTIN model;
        // One more than the limit must fail, and the list must not have grown past the limit.
        EXPECT_FALSE(ReadMemory(model, withInt(kReferenceCountAt, int32_t(CVyTIN::kMaxReferences) + 1)));
        EXPECT_LE(model.references.size(), CVyTIN::kMaxReferences);
    }
}

} // namespace
