#pragma once
// BLOCK turns the selection of the shown block into a block definition through the "Block
// Definition" dialog, which the user may leave to pick the base point or more objects on screen and
// which then opens again. The selection is emptied at the end.
#include "commands/command.h"
#include "entities/block_making.h"

namespace kx {

class KxCmd_BLOCK : public KxCommand {
public:
    static constexpr int kId = 508;
    KxCmd_BLOCK(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) { usesObjectSnap = true; }

    bool Start(int) override { return DialogPass(); }
    void Finish() override;
    void OnText(std::u16string_view) override {}
    // While the base point is asked for, the click is the base point and the dialog opens again.
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    // Ends the picking of objects (Enter and space too) and opens the dialog again.
    void OnRButtonDown(const CGePoint&) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override;

    // What the last run chose, shown again by the next dialog.
    KxBlockDefRequest request;

private:
    // The dialog, then what its answer asks for; true while the command waits for the screen.
    bool DialogPass();
};

} // namespace kx
