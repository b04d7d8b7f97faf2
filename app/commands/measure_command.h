#pragma once
// MESURE: the figure through the clicked points up to the cursor, with its running length or, in
// area mode, its area written beside the cursor. Nothing is created.
#include "app/commands/program_command.h"

class ccMesure : public ccCmd {
public:
    ccMesure(int commandId, std::u16string commandName) : ccCmd(commandId, std::move(commandName), false) {}

    // A non-zero param switches area mode on for this run and the later ones.
    int Start(int param) override;
    void Finish() override;
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    // "A" abandons; case matters.
    void String(const std::u16string& typed) override;

    std::u16string prompt;
    int pointCount = 0;
    // Of the last preview: the figure's length, twice its signed area, the last leg's length and
    // the text shown.
    double total = 0;
    double shoelace = 0;
    double lastSegment = 0;
    std::u16string label;
};
