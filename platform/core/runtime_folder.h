#pragma once
// The user's private folder for files that live as long as the session: $XDG_RUNTIME_DIR, else a
// folder of /tmp named for the user id, made on first use. Other users must not read or replace
// what is kept there.
#include <string>

namespace platform {

// The folder's path (UTF-8, no trailing separator), or empty when it is missing, is not a folder of
// this user, or is open to others (group or world permissions).
std::string RuntimeFolder();

} // namespace platform
