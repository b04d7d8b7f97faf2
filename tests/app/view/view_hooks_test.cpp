// The callbacks the parts above the view register live in the program they were registered with.
#include "app/view/view_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace view_hooks_test {

// The callbacks are plain functions that capture nothing, so they record their calls here, in
// order; the test clears it before each part.
std::vector<std::string> heard;
// An arbitrary non-null value: the callbacks below only compare it, so no drawing has to exist.
const KxHandle kDrawing = reinterpret_cast<KxHandle>(0x51);

void ForgetTables(KxHandle drawing)
{
    heard.push_back(drawing == kDrawing ? "tables" : "tables of another drawing");
}
void ForgetReferences(KxHandle)
{
    heard.push_back("references");
}
void ShowLayers()
{
    heard.push_back("layers");
}
// The test passes one handle as drawing, block and entity, hence the comparison of block with
// entity.
void Announce(KxHandle drawing, KxHandle block, KxHandle entity)
{
    heard.push_back(drawing == kDrawing && block == entity ? "announced" : "announced wrongly");
}

TEST(ViewHooks, EachProgramCallsItsOwnCallbacksOnceEachInTheOrderRegistered)
{
    heard.clear();
    ProgramContext program, other;
    // A workspace made again registers the same callbacks again.
    for (int round = 0; round < 2; ++round) {
        view_hooks::OnDrawingForgotten(program, &ForgetTables);
        view_hooks::OnDrawingForgotten(program, &ForgetReferences);
        view_hooks::OnDrawingStarted(program, &ShowLayers);
    }
    view_hooks::SetEntityAnnouncer(program, &Announce);

    view_hooks::ForgetDrawing(program, kDrawing);
    view_hooks::DrawingStarted(program);
    view_hooks::AnnounceAddedEntity(program, kDrawing, kDrawing, kDrawing);
    // Registered in two rounds, yet each is heard once: a list keeping duplicates would give
    // "tables", "references", "tables", "references" before "layers".
    EXPECT_EQ(heard, (std::vector<std::string>{"tables", "references", "layers", "announced"}));

    // Emptied so that whatever is heard next can come only from the calls made with `other`.
    heard.clear();
    view_hooks::ForgetDrawing(other, kDrawing);
    view_hooks::DrawingStarted(other);
    view_hooks::AnnounceAddedEntity(other, kDrawing, kDrawing, kDrawing);
    EXPECT_TRUE(heard.empty()) << "another program registered nothing";
}

} // namespace view_hooks_test
