#pragma once
// The model reaching up: to the lowest of the other folders, and to a folder the order does not know.
#include "app/desktop/settings.h"
#include "app/new_panel/panel.h"
