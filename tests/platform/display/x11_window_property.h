#pragma once
// Reads a property of a top-level window on an X server through a connection of its own, as a
// window manager would. Kept apart from the tests: the X headers' macros clash with our names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xvfb_test {

// The 32-bit items of the property of the first window under the root with that name; empty when
// there is no such window or property.
std::vector<std::uint32_t> ReadWindowCardinals(const std::string& display, const std::string& windowName,
                                               const char* property);

// Whether the window manager may give the window of that name the keyboard focus (the input field
// of its WM_HINTS); none when the window has no such hint.
std::optional<bool> ReadWindowInputHint(const std::string& display, const std::string& windowName);

// The UTF-8 title (_NET_WM_NAME) of the window whose legacy name (Latin-1) is that one; empty when
// there is no such window or title.
std::string ReadWindowUtf8Name(const std::string& display, const std::string& legacyName);

} // namespace xvfb_test
