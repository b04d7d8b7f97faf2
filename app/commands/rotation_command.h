#pragma once
// "Rotation": copies of the selected objects turned about a clicked centre by the cursor's bearing,
// previewed through a temporary block shown by one reference; when the command ends the turned
// copies become ordinary entities and the preview leaves nothing behind.
#include "app/commands/program_command.h"

class ccRotation : public ccCmd {
public:
    ccRotation(int commandId, std::u16string commandName) : ccCmd(commandId, std::move(commandName), true) {}

    int Start(int param) override;
    // Leaves the turned copies in the view's block.
    void Finish() override;
    // Either button sets the centre and makes the preview afresh.
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    // Turns the preview to the cursor's bearing from the centre.
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    void String(const std::u16string&) override {}

    // 1 once the command has started.
    int state = 0;
    KxHandle tempBlock = nullptr;
    KxHandle reference = nullptr;
    double centreX = 0, centreY = 0;

private:
    KxHandle ViewBlock() const;
    // Deletes the preview's reference and block outright, so that nothing of it stays in the
    // drawing and the next preview can take the block's name again.
    void RemovePreview();

    // The angle the preview is turned by now, in radians.
    double turned = 0;
};
