/*
 * Holds the last recorded error code with an optional free text and turns them into a message.
 * SetErrorCode replaces both together, and ErrorText prefers the free text over the language
 * table.
 */
#include "foundation/error_state.h"

#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"

#include <array>

namespace kx {

namespace error_state_detail {

struct ErrorState {
    int32_t code = kErrorNone;
    std::u16string freeText;
};

// The language tag of each code's text.
constexpr std::array<std::u16string_view, 12> kCodeKeys = {
    u"",
    u"ERR_CANCELLED",
    u"ERR_WRONGTYPE",
    u"ERR_FILENAME",
    u"ERR_LOAD",
    u"ERR_SAVE",
    u"ERR_NOTAG",
    u"ERR_BLOCKREF",
    u"ERR_VIEWREF",
    u"ERR_HATCHASSOC",
    u"ERR_MODELINPAPER",
    u"ERR_PAPERINMODEL",
};

} // namespace error_state_detail

void SetErrorCode(int32_t code, std::u16string_view freeText)
{
    auto& state = EngineArea<error_state_detail::ErrorState>();
    state.code = code;
    // Keeps at most 255 units, leaving one for the terminator; an empty argument erases the
    // earlier text.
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
    // Only codes 1 to 11 have a tag to look up; 0, negative and larger codes fall through to an
    // empty text.
    if (state.code > 0 && size_t(state.code) < error_state_detail::kCodeKeys.size())
        return std::u16string(GetLangText(error_state_detail::kCodeKeys[size_t(state.code)]));
    return {};
}

} // namespace kx
