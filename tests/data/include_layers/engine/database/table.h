#pragma once
// The database reaching up to the display.
#include "display/painter.h"
