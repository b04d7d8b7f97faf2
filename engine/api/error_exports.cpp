// The error family: the engine's last recorded failure and its text.
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"
#include "foundation/error_state.h"

using namespace kx;

namespace error_exports_detail {

struct ErrorTextBuffer {
    TextBuffer<kErrorTextSize> buffer;
};

} // namespace error_exports_detail

extern "C" {

int kxGetErrorCode(void)
{
    return GetErrorCode();
}

const KxChar* kxGetErrorStr(void)
{
    return EngineArea<error_exports_detail::ErrorTextBuffer>().buffer.Fill(ErrorText());
}

} // extern "C"
