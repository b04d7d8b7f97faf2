#pragma once
// LAYER opens the layer manager on the window's view. When the manager asks for Add Layers or
// Replace Layers the command keeps running with the dialog closed, so that the user can zoom and pan;
// clicks do nothing and a right click opens the manager again.
#include "commands/command.h"

namespace kx {

class KxCmd_LAYER : public KxCommand {
public:
    static constexpr int kId = 501;
    KxCmd_LAYER(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) {}

    bool Start(int param) override;
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint&) override {}
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}

    // The last answer of the manager.
    int lastResult = 0;

private:
    // Opens the manager; true when it asked the command to wait.
    bool OpenManager();
};

} // namespace kx
