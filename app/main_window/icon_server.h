#pragma once
// What the KML icon picker uses of the program: the connection test, the information box, the
// workspace's status text, the general folder for its cache, and the icon folder's address, kept
// in the settings (section "KML", key "ICONES"; empty until configured).
#include "app/kml/icon_picker.h"

struct ProgramContext;

// The services of that program, which outlives the picker.
IconPickerServices ProgramIconPickerServices(const ProgramContext& program);
