#pragma once
// The engine's one process-wide error code: the reason of the last failure that records one (0 none).
// Successful calls leave it as it was, so a host reads it right after the call that failed.
#include <cstdint>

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

void SetErrorCode(int32_t code);
int32_t GetErrorCode();

} // namespace kx
