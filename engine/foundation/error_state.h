#pragma once
// The engine's one process-wide error code: the reason of the last failure that records one (0 none).
// Successful calls leave it as it was, so a host reads it right after the call that failed. A failure
// may come with a free text (a reader's message), which then serves as the error's text; recording a
// code without a text drops the text of an earlier failure, so that the text always belongs to the code.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

enum KxErrorCode : int32_t {
    kErrorNone = 0,
    kErrorUserCancelled = 1,
    kErrorWrongObjectType = 2,
    kErrorWrongFileName = 3,
    kErrorLoad = 4,
    kErrorSave = 5,
    kErrorStringTagNotFound = 6,
    kErrorUnresolvedBlock = 7,
    kErrorUnresolvedView = 8,
    kErrorUnresolvedHatch = 9,
    kErrorPaperBlockForModelView = 10,
    kErrorModelBlockForPaperView = 11,
};

// Free texts are kept to this many UTF-16 units, the terminator included.
inline constexpr size_t kErrorTextSize = 256;

// Records the code and the failure's free text (none: empty).
void SetErrorCode(int32_t code, std::u16string_view freeText = {});
int32_t GetErrorCode();
// The text of the current error: the free text when there is one, else the code's own English text
// (empty for 0 and unknown codes).
std::u16string ErrorText();

} // namespace kx
