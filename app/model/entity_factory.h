#pragma once
// The wrapper class of each entity type code: it stands above every entity family, so the families
// and whatever only reads entities stay below it.
#include "app/model/entity.h"

// The wrapper of the handle's kind, owned by the caller; null for a kind without a class. typeCode
// receives the handle's type code either way.
cEnt* CreateEntityWrapper(KxHandle handle, int& typeCode);
// One shared wrapper of every kind (entity.h), for reads without allocating; a second call keeps
// the first ones.
void CreateStaticWrappers();
