#pragma once
// The system's reason for a failed file operation, as a user reads it.
#include <string>

namespace platform {

// The reason of the error number (errno) in French: "disque plein" for a full disk, and so on; the
// number itself for one without a text of its own.
std::u16string SystemErrorText(int error);

} // namespace platform
