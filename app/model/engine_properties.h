#pragma once
// One engine property call each, on any handle: the model's wrappers and cursors never keep a value,
// they read and write the engine every time.
#include "app/model/engine_api.h"

#include <string>

inline bool PropBool(KxHandle object, int id)
{
    return EngineApi::kxPropGetBool(object, id) != 0;
}
inline int PropInt(KxHandle object, int id)
{
    return EngineApi::kxPropGetInt(object, id);
}
inline double PropFloat(KxHandle object, int id)
{
    return EngineApi::kxPropGetFloat(object, id);
}
inline KxHandle PropHandle(KxHandle object, int id)
{
    return EngineApi::kxPropGetHandle(object, id);
}
// Copied at once: the engine's text cell is refilled by the next property call.
inline std::u16string PropText(KxHandle object, int id)
{
    const KxChar* text = EngineApi::kxPropGetStr(object, id);
    return text ? std::u16string(text) : std::u16string();
}
inline int PutBool(KxHandle object, int id, bool value)
{
    return EngineApi::kxPropPutBool(object, id, value ? 1 : 0);
}
inline int PutInt(KxHandle object, int id, int value)
{
    return EngineApi::kxPropPutInt(object, id, value);
}
inline int PutFloat(KxHandle object, int id, double value)
{
    return EngineApi::kxPropPutFloat(object, id, value);
}
inline int PutHandle(KxHandle object, int id, KxHandle value)
{
    return EngineApi::kxPropPutHandle(object, id, value);
}
inline int PutText(KxHandle object, int id, const std::u16string& text)
{
    return EngineApi::kxPropPutStr(object, id, text.c_str());
}
