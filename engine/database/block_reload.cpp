/*
 * Asks the user whether a block that already exists is to be replaced, and remembers an answer
 * given for all blocks. The answer lives in per-engine state and lasts as long as some
 * BlockReloadOperation is open, so a caller opens one around a whole run of copies.
 */
#include "database/block_reload.h"

#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/core/message_box.h"
#include "platform/ui/window.h"

#include <optional>
#include <string>

namespace kx {

namespace block_reload_detail {

struct ReloadState {
    int openOperations = 0;
    // Replace (true) or keep (false) every block that follows, as answered to all.
    std::optional<bool> answerToAll;
};

ReloadState& State()
{
    return EngineArea<ReloadState>();
}

} // namespace block_reload_detail

BlockReloadOperation::BlockReloadOperation()
{
    ++block_reload_detail::State().openOperations;
}

BlockReloadOperation::~BlockReloadOperation()
{
    block_reload_detail::ReloadState& state = block_reload_detail::State();
    // Operations nest: with two open, the end of the inner one keeps the answer and the end of the
    // outer one drops it.
    if (--state.openOperations == 0)
        state.answerToAll.reset();
}

bool AskBlockReload(void* window, std::u16string_view blockName)
{
    block_reload_detail::ReloadState& state = block_reload_detail::State();
    if (state.answerToAll)
        return *state.answerToAll;
    platform::MessageBoxRequest request;
    auto* owner = static_cast<platform::Window*>(window);
    request.owner = platform::IsWindow(owner) ? owner : nullptr;
    request.text = GetLangText(u"DG_BLF_EXIST");
    // A text without the placeholder is shown as it is, without the block's name.
    if (const size_t name = request.text.find(u"%s"); name != std::u16string::npos)
        request.text.replace(name, 2, u"\"" + std::u16string(blockName) + u"\"");
    request.caption = GetLangText(u"DG_BLF_RELOAD");
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::MessageButtons::YesNoToAll;
    const platform::MessageAnswer answer = platform::ShowMessageBox(request);
    const bool replace = answer == platform::MessageAnswer::Yes || answer == platform::MessageAnswer::YesToAll;
    // Outside an operation nothing would clear the answer, so it then counts for this block only.
    if (state.openOperations > 0 &&
        (answer == platform::MessageAnswer::YesToAll || answer == platform::MessageAnswer::NoToAll))
        state.answerToAll = replace;
    return replace;
}

} // namespace kx
