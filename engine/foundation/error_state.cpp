#include "foundation/error_state.h"

#include "foundation/engine_context.h"

namespace kx {

namespace error_state_detail {

struct ErrorState {
    int32_t code = kErrorNone;
};

} // namespace error_state_detail

void SetErrorCode(int32_t code)
{
    EngineArea<error_state_detail::ErrorState>().code = code;
}

int32_t GetErrorCode()
{
    return EngineArea<error_state_detail::ErrorState>().code;
}

} // namespace kx
