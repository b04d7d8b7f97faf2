#include "database/block_reload.h"

#include "foundation/engine_context.h"

namespace kx {

namespace block_reload_detail {

struct ReloadQuestionSlot {
    BlockReloadQuestion question = nullptr;
};

} // namespace block_reload_detail

BlockReloadQuestion InstallBlockReloadQuestion(BlockReloadQuestion question)
{
    BlockReloadQuestion& slot = EngineArea<block_reload_detail::ReloadQuestionSlot>().question;
    const BlockReloadQuestion previous = slot;
    slot = question;
    return previous;
}

bool AskBlockReload(void* window, std::u16string_view blockName)
{
    const BlockReloadQuestion question = EngineArea<block_reload_detail::ReloadQuestionSlot>().question;
    return question && question(window, blockName);
}

} // namespace kx
