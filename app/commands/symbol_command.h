#pragma once
// SYMBOLE and SURVOL: one reference to a block, shown at the cursor from the start, following it,
// and left where the user clicks; a run that ends without a click takes the reference away again.
// The block comes as the start argument: a ticket under which the caller lent it, which the redeemer
// the command is handed turns back into the block.
#include "app/commands/program_command.h"
#include "app/model/symbol_entities.h"

class ccBlock : public ccCmd {
public:
    // The block lent under a ticket; null for a ticket that is not lent.
    using Redeemer = KxHandle (*)(int ticket);
    ccBlock(int commandId, std::u16string commandName, Redeemer redeem)
        : ccCmd(commandId, std::move(commandName), false),
          redeem_(redeem)
    {
    }

    int Start(int blockTicket) override;
    // Removes the reference unless it was placed.
    void Finish() override;
    void MouseDown(int button, int keys, int px, int py, double x, double y) override;
    void MouseMove(KxHandle dc, int flags, int px, int py, double x, double y) override;
    void String(const std::u16string&) override {}
    // The reference to (x, y), shown again; the pixel is not used.
    void Move(int px, int py, double x, double y);

    cBlockRef reference;
    int placed = 0;
    // The cursor pixel the preview last saw.
    int lastPx = 0;
    int lastPy = 0;

private:
    Redeemer redeem_;
};
