#include "foundation/error_state.h"

#include "foundation/engine_context.h"

#include <array>

namespace kx {

namespace error_state_detail {

struct ErrorState {
    int32_t code = kErrorNone;
    std::u16string freeText;
};

constexpr std::array<std::u16string_view, 12> kCodeTexts = {
    u"",
    u"User cancelled operation",
    u"Wrong type of object",
    u"Wrong filename",
    u"Load error",
    u"Save error",
    u"String tag is not found",
    u"Unresolved block reference",
    u"Unresolved view reference",
    u"Unresolved hatch assoc",
    u"Can't select Model space block for Paper view",
    u"Can't select Paper space block for Model view",
};

} // namespace error_state_detail

void SetErrorCode(int32_t code, std::u16string_view freeText)
{
    auto& state = EngineArea<error_state_detail::ErrorState>();
    state.code = code;
    state.freeText = freeText.substr(0, kErrorTextSize - 1);
}

int32_t GetErrorCode()
{
    return EngineArea<error_state_detail::ErrorState>().code;
}

std::u16string ErrorText()
{
    const auto& state = EngineArea<error_state_detail::ErrorState>();
    if (!state.freeText.empty())
        return state.freeText;
    if (state.code > 0 && size_t(state.code) < error_state_detail::kCodeTexts.size())
        return std::u16string(error_state_detail::kCodeTexts[size_t(state.code)]);
    return {};
}

} // namespace kx
