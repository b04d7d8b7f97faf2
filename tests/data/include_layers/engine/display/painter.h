#pragma once
// Down a floor, as it may.
#include "database/table.h"
