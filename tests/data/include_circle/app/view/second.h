#pragma once
// The other half of the circle.
#include "app/view/first.h"
