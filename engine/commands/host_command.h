#pragma once
// A command of the host program: every operation is handed to the host through its command events,
// and the host keeps its own values in the command between them (points by key, ten integers,
// doubles and handles, a text) through the command properties.
#include "commands/command.h"
#include "foundation/vy_list.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class Canvas;
}

namespace kx {

struct KxCmdPoint : CVyObject {
    KxCmdPoint(int64_t pointKey, double px, double py) : key(pointKey), x(px), y(py) {}
    int64_t key;
    double x;
    double y;
};

class KxCmd_CUSTOM : public KxCommand {
public:
    static constexpr int kWaitingForSelection = 17101;
    static constexpr int kUserValues = 10;
    static constexpr size_t kMaxUserText = 510;
    static constexpr size_t kMaxLastText = 127;

    KxCmd_CUSTOM(KxWindow* window, int commandId, std::u16string_view name, bool needsSelection);

    bool Start(int param) override;
    void Finish() override;
    void OnText(std::u16string_view text) override;
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint& point) override;
    void OnRButtonDown(const CGePoint& point) override;
    void OnRButtonUp(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    // Replaces the point under the key, or stores a new one.
    bool AddPoint(int32_t key, double x, double y);
    // False, outputs untouched, for an unknown key.
    bool GetPoint(int32_t key, double* x, double* y) const;
    int PointCount() const;
    void ClearPoints() { points_.Clear(); }
    // While the host's mouse-move event runs: its prompts go to the cursor, its lines to the overlay.
    bool InPreview() const { return previewDc_ != nullptr; }
    // A rubber line in the current view, drawn only while the host's mouse-move event runs.
    void DrawLine(const CGePoint& from, const CGePoint& to);
    // The pick box's outline about the pixel, reaching PICKBOX pixels each way; likewise only then.
    void DrawPickBox(int x, int y);
    // At most kMaxUserText characters are kept.
    void SetUserText(std::u16string_view text) { userText = text.substr(0, kMaxUserText); }

    std::array<int32_t, kUserValues> userInts{};
    std::array<double, kUserValues> userDoubles{};
    std::array<void*, kUserValues> userHandles{};
    std::u16string userText;
    std::u16string lastText;

private:
    // The host's answer to a mouse event: a non-zero one ends the command.
    void Forward(bool down, int button, const CGePoint& point);

    CVyList points_;
    bool drawing_ = false;
    bool needsSelection_;
    int startArgument_ = 0;
    platform::Canvas* previewDc_ = nullptr;
};

} // namespace kx
