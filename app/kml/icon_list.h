#pragma once
// The icon list document of the icon server: an HTML text whose anchors name the icon pictures.
#include <string>
#include <string_view>
#include <vector>

// The address each anchor gives, in document order, duplicates kept. A reference without "://" is
// relative: one starting with "/" or "\" is joined to the scheme and host of the list's address,
// another to the list's folder.
std::vector<std::u16string> ParseIconList(std::u16string_view document, std::u16string_view listAddress);

// The scheme and host (with its port) that start an address: "http://host:8080" of
// "http://host:8080/images/"; the whole address when no path follows the host, empty without "://".
std::u16string_view ServerOf(std::u16string_view address);
