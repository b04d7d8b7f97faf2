#pragma once
// SYSCONVERT: while it runs, the workspace's conversion bar shows in the current view with the
// systems of the command's own converter; "GO" converts the drawing from the system chosen first
// to the second and ends the command.
#include "app/gis/coordinate_converter.h"
#include "app/model/program_command.h"

class ccConvert : public ccCmd {
public:
    ccConvert(int id, std::u16string name) : ccCmd(id, std::move(name), false) {}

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
    bool running = false;
};
