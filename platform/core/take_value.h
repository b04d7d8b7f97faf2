#pragma once
// Reading fixed-size values off the front of bytes that came from another process or from outside.
#include <cstring>
#include <string_view>
#include <type_traits>

namespace platform {

// Takes a value of the stream's type (in the machine's byte order) off its front; false, the stream
// unchanged, when too few bytes are left.
template <class T>
bool TakeValue(std::string_view& stream, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if (stream.size() < sizeof value)
        return false;
    std::memcpy(&value, stream.data(), sizeof value);
    stream.remove_prefix(sizeof value);
    return true;
}

} // namespace platform
