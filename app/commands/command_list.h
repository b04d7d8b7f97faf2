#pragma once
// The program's commands, created once for the run, registered with the engine for the first
// drawing window that asks, and found again by the engine handle each command event carries.
#include "app/commands/program_command.h"
#include "app/commands/symbol_command.h"

#include <memory>
#include <string>
#include <vector>

namespace program_command_id {
enum : int {
    Select = 30001,
    Rotation = 30003,
    Homographie = 30004,
    Helmert = 30005,
    SysConvert = 30006,
    Symbole = 30007,
    Survol = 30008,
    Ligne = 30009,
    Contour = 30010,
    Mesure = 30011,
    Calculs = 30012,
};
} // namespace program_command_id

class cLCmd {
public:
    cLCmd() = default;
    ~cLCmd() { DeleteAll(); }
    cLCmd(const cLCmd&) = delete;
    cLCmd& operator=(const cLCmd&) = delete;

    // The program's own commands; the symbol commands redeem their start argument with redeemHandle.
    void Build(ccBlock::Redeemer redeemHandle);
    // Adds a command made above the model (one that needs the program's shell), in id order.
    void Insert(std::unique_ptr<ccCmd> command);
    int Count() const { return static_cast<int>(items.size()); }
    // Null out of range.
    ccCmd* Get(int i) const;
    // Commands that already have an engine handle keep it: each is registered once, with the first
    // window offered.
    void RegisterAll(KxHandle window);
    // The found command becomes current; none leaves current as it was.
    ccCmd* FindByHandle(KxHandle handle);
    ccCmd* FindById(int id);
    void SetView(CommandView* view);
    void DeleteAll();

    // Routers of the engine's command events; an event of a handle no command holds is ignored.
    int Start(KxHandle handle, int param);
    void Finish(KxHandle handle);
    void MouseDown(KxHandle handle, int button, int keys, int px, int py, double x, double y);
    void MouseUp(KxHandle handle, int button, int keys, int px, int py, double x, double y);
    void MouseMove(KxHandle handle, KxHandle dc, int flags, int px, int py, double x, double y);
    void String(KxHandle handle, const std::u16string& text);

    ccCmd* current = nullptr;

private:
    std::vector<std::unique_ptr<ccCmd>> items;
    CommandView* view = nullptr;
};
