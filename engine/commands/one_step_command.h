#pragma once
// One-step commands: names and ids that open a settings dialog (or regenerate, or redraw) and end
// without a loop. A window has one such command object and loads the name and id of the entry it
// runs into it. The dialogs register their actions by id as the engine loads.
#include "commands/command.h"

#include <span>
#include <string_view>

namespace kx {

// The one-step commands' numbers, named as the public header names them; the table below gives each
// its typed name (DSET and DAID share one).
enum KxOneStepCommandId : int {
    kCmdSnap = 105,
    kCmdDset = 106,
    kCmdDaid = 106,
    kCmdGridSettings = 107,
    kCmdPolarSettings = 108,
    kCmdOsnap = 109,
    kCmdOptions = 118,
    kCmdPlugin = 119,
    kCmdRegenerate = 120,
    kCmdPurge = 130,
    kCmdEcw = 239,
    kCmdTin = 244,
    kCmdTinptypes = 335,
    kCmdLayer2 = 502,
    kCmdColor = 503,
    kCmdBcolor = 504,
    kCmdLinetype = 505,
    kCmdLineweight = 506,
    kCmdStyle = 507,
    kCmdPstyle = 511,
    kCmdDims = 512,
    kCmdMlstyle = 513,
    kCmdLayout = 514,
    kCmdLimits = 515,
    kCmdUnits = 516,
    kCmdDrwprm = 517,
};

class KxCmd1Step : public KxCommand {
public:
    explicit KxCmd1Step(KxWindow* window) : KxCommand(u"", 0, window) {}

    // Runs the action of the loaded id, then redraws and takes the focus; always false.
    bool Start(int param) override;
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint&) override {}
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override {}
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas&, int, const CGePoint&) override {}
};

struct KxOneStepCommand {
    std::u16string_view name; // the typed name
    int id;
};

// Every one-step command by its typed name; two names may share an id.
std::span<const KxOneStepCommand> OneStepCommands();

// The first table entry with the id (non-zero), else with the name (any letter case), loaded into
// the command; none when there is no such entry.
KxCommand* FindOneStepCommand(KxCmd1Step& command, std::u16string_view name, int id);

using KxOneStepAction = void (*)(KxWindow& window, int id);
// A second action for the same id replaces the first; null removes it.
void RegisterOneStepAction(int id, KxOneStepAction action);
// The registered action of the id run for the window, without ending a running command; false when
// none is registered.
bool RunOneStepAction(KxWindow& window, int id);

} // namespace kx
