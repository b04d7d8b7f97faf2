#pragma once
// The base of the commands that take points from clicks, typed text and the coordinate dialog: the
// steps with their command-line prompts, the rubber band, typed angles and refused values.
#include "commands/command.h"

#include <optional>
#include <string>

namespace kx {

class KxCmdPointInput : public KxCommand {
public:
    KxCmdPointInput(std::u16string_view name, int commandId, KxWindow& window);

    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}

protected:
    void SetStep(int newStep, std::u16string_view commandLine);
    // Null clears the rubber band.
    void SetRubberBase(const CGePoint* point);
    // Points within two pixels of each other count as one.
    bool SamePoint(const CGePoint& a, const CGePoint& b) const { return EqualPoints(a, b, 2); }
    // A typed angle in the drawing's angle units, made a direction with its base angle and sense (a
    // relative angle takes only the sense); nothing for a text without digits, for a point and for a
    // full turn or more.
    std::optional<double> ReadDirection(std::u16string_view text, bool relative = false) const;
    // ReadDirection for a value dialog.
    ValueReader DirectionReader(bool relative = false) const;
    // The prompt of an angle's value dialog: its text, a blank and the drawing's angle unit in
    // parentheses. AskValue shows a text that is no language key as it is.
    std::u16string AnglePrompt(std::u16string_view promptKey) const;
    void DrawMarker(platform::Canvas& dc, const CGePoint& point);
    // The opening line of a command with modes: "Current mode:", two blanks and the mode's name.
    static std::u16string ModeLine(std::u16string_view modeKey, std::u16string_view nameKey);
};

} // namespace kx
