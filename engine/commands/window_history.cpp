// The command line of a drawing window: the prompt, the typed text and the view's history.
#include "commands/cmd_window.h"
#include "commands/window.h"
#include "database/view.h"
#include "foundation/lang_tables.h"

namespace kx {

void KxWindow::RefreshCmdLine(std::optional<std::u16string_view> key)
{
    const std::optional<std::u16string> text =
        key ? std::optional<std::u16string>(GetLangText(*key)) : std::optional<std::u16string>();
    if (CmdWindow()) {
        AddHistoryLine(CmdWindow()->GetLine());
        CmdWindow()->SetPrompt(text);
    } else if (text) {
        AddHistoryLine(*text);
    }
    if (text && view_)
        view_->lastPrompt = *text;
}

void KxWindow::AddHistoryLine(std::u16string_view text)
{
    if (text.empty() || !view_)
        return;
    std::u16string& history = view_->commandHistory;
    bool trimmed = false;
    if (history.size() + text.size() + 8 >= kMaxHistory) {
        // The oldest lines go: the history starts after the first line end past the new text's length.
        const size_t lineEnd = history.find(u"\r\n", text.size() + 1);
        history = lineEnd == std::u16string::npos ? std::u16string() : history.substr(lineEnd + 2);
        trimmed = true;
    }
    if (trimmed || !history.empty())
        history += u"\r\n";
    history += text;
    if (CmdWindow())
        CmdWindow()->SetHistory(history);
}

void KxWindow::PrintLangLine(std::u16string_view key)
{
    AddHistoryLine(GetLangText(key));
}

void KxWindow::ShowTyped(std::u16string_view text)
{
    if (CmdWindow())
        CmdWindow()->SetTyped(text);
}

} // namespace kx
