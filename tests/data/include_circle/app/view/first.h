#pragma once
// Half of a circle of two includes, for the check that must refuse it.
#include "app/view/second.h"
