#pragma once
// The command window: a strip with the scrolling history of the command-line dialogue above and one
// command line below showing the prompt followed by the text being typed. One serves the whole run;
// the drawing window attached to it fills its history, prompt and typed text.
#include "platform/gfx/font.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class KxCmdWindow {
public:
    static constexpr uint32_t kTag = 0x1EE8D23;
    static constexpr size_t kMaxText = 250;
    static constexpr size_t kMaxLine = 255;

    // A visible frame child of the parent with the history and the command line in it, in the
    // default GUI font.
    KxCmdWindow(platform::Window* parent, int x, int y, int width, int height);
    ~KxCmdWindow();
    KxCmdWindow(const KxCmdWindow&) = delete;
    KxCmdWindow& operator=(const KxCmdWindow&) = delete;

    // The first 250 characters of the text (none: the text of "COMMAND") as the prompt; the typed
    // text is cleared.
    void SetPrompt(std::optional<std::u16string_view> text);
    void SetTyped(std::u16string_view text);
    // The prompt, a blank and the typed text, at most 255 characters.
    std::u16string GetLine() const;
    // The whole history into the history control, scrolled to its end.
    void SetHistory(std::u16string_view history);
    // The history above (height less the line height) and the line below.
    void Layout(int width, int height);
    void PaintLine();
    void SetVisible(bool visible);
    // The drawing window attached last, which takes the keys when the command line is clicked: what
    // is typed then shows on the line, wherever the keyboard was.
    void SetKeysWindow(platform::Window* window) { keysWindow_ = window; }
    void TakeKeys() const;

    const std::u16string& Prompt() const { return prompt_; }
    const std::u16string& Typed() const { return typed_; }
    platform::Window* Frame() const { return frame_; }
    platform::Window* History() const { return history_; }
    platform::Window* Line() const { return line_; }
    int LineHeight() const { return lineHeight_; }
    bool IsVisible() const { return visible_; }

private:
    void Invalidate();

    bool visible_ = true;
    platform::Window* frame_ = nullptr;
    platform::Window* line_ = nullptr;
    platform::Window* history_ = nullptr;
    platform::Window* keysWindow_ = nullptr;
    int lineHeight_ = 0;
    int width_ = 0;
    std::u16string prompt_;
    std::u16string typed_;
    platform::Font font_;
};

} // namespace kx
