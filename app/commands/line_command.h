#pragma once
// LIGNE and CONTOUR: a polyline drawn click by click in the current view, open or closed, with a
// rubber band from the last vertex to the cursor; it can take on a model entity's layer and
// attributes.
#include "app/commands/program_command.h"

class ccLigne : public ccCmd {
public:
    // An outline (CONTOUR) closes its polyline.
    ccLigne(int commandId, std::u16string commandName, bool outlined)
        : ccCmd(commandId, std::move(commandName), false),
          outline(outlined)
    {
    }

    int Start(int param) override;
    // Makes the polyline when enough points were clicked, however the run ended.
    void Finish() override;
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    // "F" finishes, "A" abandons, "U" or "P" takes back the last point; case matters.
    void String(const std::u16string& typed) override;

private:
    bool Closed() const { return mode == 1; }
    void PutOnPrototypeLayer(class cPline& polyline);

    const bool outline;
};
