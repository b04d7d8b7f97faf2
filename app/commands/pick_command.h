#pragma once
// "Select": the user clicks one entity of a requested sort (a polyline, a point, a block reference,
// a text, a closed contour, a symbol point, any object or a polyline segment); the answer stays in
// the command's handle slots for the caller, a picked segment also highlighted.
#include "app/commands/program_command.h"

class ccSelect : public ccCmd {
public:
    // What the start parameter asks for.
    enum Sort : int {
        Polyline = 1,
        Point = 2,
        BlockRef = 3,
        Text = 4,
        Contour = 5,
        Symbol = 6,
        AnyObject = 7,
        // Nothing is picked: the command runs until it is ended.
        Marking = 10,
        Segment = 11,
    };

    ccSelect(int commandId, std::u16string commandName) : ccCmd(commandId, std::move(commandName), false) {}

    int Start(int sort) override;
    void Finish() override {}
    // The right button ends the command and still picks what it was pressed on.
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    void String(const std::u16string&) override {}

    // When 0 the command ends after the first successful pick.
    int keepOpen = 0;

private:
    double PickTolerance() const;
    // Whether the entity answers the sort; a segment is sought and highlighted on the way.
    bool Picks(int sort, KxHandle entity, double x, double y);
};
