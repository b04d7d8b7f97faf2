#pragma once
// A drawing entity that shows itself as a filled disc, for the tests that look at painted pictures:
// raster output, previews and printing.
#include "display/display_builders.h"
#include "display/display_list.h"
#include "engine/database/database_test_support.h"

namespace display_test {

class DiscEntity : public db_test::TestEntity {
public:
    explicit DiscEntity(kx::KxDbBlock* block) : TestEntity(block) {}

    void BuildDisplay(kx::KxViewState& view, const kx::CGeInsertXform* /*chain*/, int /*mode*/) override
    {
        kx::DispAddCircle(*kx::DisplayListOf(view), this, point, radius, true, true);
    }

    double radius = 1;
};

// A red disc of the radius at (x, y) in the block.
inline DiscEntity* AddDisc(kx::KxDbBlock& block, double x, double y, double radius)
{
    auto* disc = static_cast<DiscEntity*>(block.AddEntity(new DiscEntity(&block)));
    disc->point.Set(x, y);
    disc->radius = radius;
    disc->SetColor(0x0000FF);
    disc->SetBorderColor(0x0000FF);
    return disc;
}

} // namespace display_test
