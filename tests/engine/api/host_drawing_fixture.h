/*
 * Gives the interface tests a drawing to work on and readers that turn its entities into plain
 * points. The fixture creates a drawing, takes its first block as the model space and deletes the
 * drawings afterwards. Walk follows a block's entities, Grips reads the points of one entity, and
 * Content joins both, so two drawings can be compared without looking at their handles. All calls
 * go through the one shared library object.
 */
#pragma once
// A host's drawing for the interface tests: a new drawing with its model space, the entities a host
// draws most, and the walks that read a block back through the loaded library only.
#include "engine/api/kadrix_library.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace host_drawing {

inline constexpr double kHalfPi = 1.5707963267948966;

using Points = std::vector<std::pair<double, double>>;

// One reference shared by every file that includes this header; its entries are function pointers,
// which is why SetUp can test one before calling it.
inline const KadrixLibrary& kx = Kadrix();

// An entity does not tell its number of grips, so indices are tried from 0 until one is refused.
// The limit of 64 ends the loop even if none is.
inline Points Grips(KxHandle entity)
{
    Points points;
    double x = 0;
    double y = 0;
    for (int i = 0; i < 64 && kx.kxEntGetGrip(entity, i, &x, &y); ++i)
        points.emplace_back(x, y);
    return points;
}

// The entity's type code (101 line, 102 polyline, 103 circle, 104 arc, 107 point...).
inline int TypeOf(KxHandle entity)
{
    return kx.kxPropGetInt(entity, kxPropEntKind);
}

// A differing count ends only this function, not the calling test, and keeps the loop from
// indexing past the shorter list.
inline void ExpectGrips(KxHandle entity, const Points& expected, const char* name)
{
    const Points grips = Grips(entity);
    ASSERT_EQ(grips.size(), expected.size()) << name;
    for (size_t i = 0; i < grips.size(); ++i) {
        EXPECT_NEAR(grips[i].first, expected[i].first, 1e-12) << name << " grip " << i;
        EXPECT_NEAR(grips[i].second, expected[i].second, 1e-12) << name << " grip " << i;
    }
}

// A text property; empty when the object does not answer it.
inline std::u16string StrOf(KxHandle object, int id)
{
    const KxChar* text = kx.kxPropGetStr(object, id);
    return text ? std::u16string(text) : std::u16string();
}

// The handles are collected in the block's own order, so an index into the result names the same
// entity as long as the block is unchanged.
inline std::vector<KxHandle> Walk(KxHandle block)
{
    std::vector<KxHandle> entities;
    for (KxHandle e = kx.kxBlockGetFirstEnt(block); e; e = kx.kxBlockGetNextEnt(block, e))
        entities.push_back(e);
    return entities;
}

inline std::vector<Points> Content(KxHandle drawing)
{
    std::vector<Points> content;
    for (KxHandle entity : Walk(kx.kxDrwGetFirstObject(drawing, kxRecordBlock)))
        content.push_back(Grips(entity));
    return content;
}

// Order counts as well: entity i is compared with entity i, grip by grip, within 1e-6.
inline void ExpectSameContent(const std::vector<Points>& actual, const std::vector<Points>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "entity " << i;
        for (size_t j = 0; j < actual[i].size(); ++j) {
            EXPECT_NEAR(actual[i][j].first, expected[i][j].first, 1e-6) << "entity " << i << " grip " << j;
            EXPECT_NEAR(actual[i][j].second, expected[i][j].second, 1e-6) << "entity " << i << " grip " << j;
        }
    }
}

// Tests draw into model and may store a second drawing in other, which is then deleted for them.
class HostDrawingSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kx.kxCreateDrawing) << "the library did not load";
        drawing = kx.kxCreateDrawing();
        ASSERT_TRUE(drawing);
        model = kx.kxDrwGetFirstObject(drawing, kxRecordBlock);
        ASSERT_TRUE(model);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed SetUp too, so either handle may still be null.
        for (KxHandle d : {drawing, other})
            if (d)
                kx.kxDeleteDrawing(d);
        // Switches events on again, because the library is shared and a test that turned them off
        // would affect the next one.
        kx.kxEventsEnable(1);
    }
    // Builds and records a path in the scratch folder but creates no file, so it also serves for
    // names that must be missing.
    std::string PathOf(const std::string& name)
    {
        written.push_back(folder + name);
        return written.back();
    }
    // One entity of each kind the host draws, a three-vertex polyline among them.
    void Fill()
    {
        line = kx.kxBlockAddLine(model, 1, 0, 3, 0);
        circle = kx.kxBlockAddCircle(model, 10, 10, 2, 0);
        arc = kx.kxBlockAddArc(model, 0, 0, 5, 0, kHalfPi);
        point = kx.kxBlockAddPoint(model, -4, 7);
        polyline = kx.kxBlockAddPolyline(model, 0, 0, 0);
        for (KxHandle e : {line, circle, arc, point, polyline})
            ASSERT_TRUE(e);
        ASSERT_TRUE(kx.kxPlineAddVer(polyline, nullptr, 0, 0));
        ASSERT_TRUE(kx.kxPlineAddVer(polyline, nullptr, 4, 0));
        ASSERT_TRUE(kx.kxPlineAddVer2(polyline, nullptr, 4, 3, 0.5, 0, 0));
    }

    KxHandle drawing = nullptr;
    KxHandle other = nullptr;
    KxHandle model = nullptr;
    KxHandle line = nullptr, circle = nullptr, arc = nullptr, point = nullptr, polyline = nullptr;
    ScratchFolder scratch;
    // Initialized from scratch, which therefore has to be declared before it.
    const std::string folder = scratch.Root().string() + "/";
    std::vector<std::string> written;
};

} // namespace host_drawing
