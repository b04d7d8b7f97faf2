#pragma once
// SYSCONVERT: while it runs, the workspace's conversion bar shows in the current view with the
// systems of the command's own converter; "GO" converts the drawing from the system chosen first
// to the second and ends the command.
#include "app/commands/program_command.h"
#include "app/gis/coordinate_converter.h"

#include "platform/forms/action.h"
#include "platform/forms/combo_box.h"

#include <functional>

// The converter's system list into a box: each entry with its system's code (-2 for WGS84).
void FillSystemBox(platform::forms::ComboBox& box, const GeoConversion::CConversion& converter);

// What the command uses of the workspace: the two system lists and the "GO" button of its conversion
// bar, how the bar comes into the current view and goes home again, and the conversion of the current
// view's drawing through the converter given.
struct ConversionBar {
    platform::forms::ComboBox& source;
    platform::forms::ComboBox& destination;
    platform::forms::Action*& go;
    std::function<void()> show;
    std::function<void()> putAway;
    std::function<void(const GeoConversion::CConversion& through)> convertDrawing;
};

class ccConvert : public ccCmd {
public:
    ccConvert(int commandId, std::u16string commandName, ConversionBar bar)
        : ccCmd(commandId, std::move(commandName), false),
          bar_(std::move(bar))
    {
    }

    int Start(int param) override;
    // When confirmed, takes the two chosen systems and converts the drawing; in every case the bar
    // goes home.
    void Finish() override;
    void MouseDown(int, int, int, int, double, double) override {}
    void MouseMove(KxHandle, int, int, int, double, double) override {}
    void String(const std::u16string&) override {}

    GeoConversion::CConversion converter;
    bool confirmed = false;

private:
    ConversionBar bar_;
    bool running = false;
};
