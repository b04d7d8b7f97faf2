#pragma once
// What the KML icon picker uses of the program: the connection test, the information box, the
// status text of the view the user works in, the general folder for its cache, and the icon folder's
// address, kept in the settings (section "KML", key "ICONES"; empty until configured).
#include "app/kml/icon_picker.h"

class CommandView;
struct ProgramContext;

// The services of that program and its workspace's view, which outlive the picker.
IconPickerServices ProgramIconPickerServices(const ProgramContext& program, CommandView& view);
