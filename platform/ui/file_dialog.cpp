/*
 * Runs the open, save and browse-for-folder dialogs, each with a folder line, a list of entries
 * and a name box. Run and Browse register their template, keep a State on their own stack and open
 * a modal DialogBox whose procedure works on that State. Enter changes the folder and has Fill
 * list it; OK, or a double click on a file, goes through Accept, which must succeed before Run's
 * dialog ends with a result. The caller's hook is let in only once the controls are filled. The
 * pattern and extension functions work on text alone and need no dialog.
 */
#include "platform/ui/file_dialog.h"

#include "platform/core/ascii_case.h"
#include "platform/core/message_box.h"
#include "platform/core/user_folders.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace platform {

namespace file_dialog_detail {

namespace fs = std::filesystem;

// Kept as the item data of each list row. The kind is read from there and not from the text, since
// a file's own name may also start with a bracket.
enum EntryKind : std::uintptr_t { File = 0, Folder = 1, Up = 2 };

// Paths are held as UTF-8 inside fs::path and as UTF-16 in the controls; PathOf and TextOf are the
// two ways across.
fs::path PathOf(std::u16string_view text)
{
    return fs::path(Utf16ToUtf8(text));
}
std::u16string TextOf(const fs::path& path)
{
    return Utf8ToUtf16(path.string());
}

std::vector<std::u16string> Split(std::u16string_view text, char16_t separator)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is added too. Empty parts are kept, and an
    // empty text gives one empty part, so the result has a front().
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Folds the ASCII letters only; accented letters must match exactly.
char16_t Folded(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Filters are often written "*.MIF; *.SHP": the blanks around a pattern are no part of it.
std::u16string_view Trimmed(std::u16string_view pattern)
{
    while (!pattern.empty() && pattern.front() == u' ')
        pattern.remove_prefix(1);
    while (!pattern.empty() && pattern.back() == u' ')
        pattern.remove_suffix(1);
    return pattern;
}

// The folder of the last file chosen in a dialog of each filter: a dialog for the same kind of files
// starts there.
std::map<std::u16string, fs::path>& LastFolders()
{
    static std::map<std::u16string, fs::path> folders;
    return folders;
}

// The user's documents folder; the current folder only when the user has none.
fs::path DocumentsOrCurrent()
{
    const std::u16string documents = DocumentsFolder();
    std::error_code error;
    return documents.empty() ? fs::current_path(error) : PathOf(documents);
}

fs::path StartFolder(const FileDialogRequest& request)
{
    // A folder asked for by the caller wins over the remembered one, which is looked up by the
    // exact filter text.
    if (!request.folder.empty())
        return PathOf(request.folder);
    const auto last = LastFolders().find(request.filter);
    return last != LastFolders().end() ? last->second : DocumentsOrCurrent();
}

// Lives on the stack of Run or Browse while the modal dialog is open; the dialog procedure refers
// to it and must not outlive that call.
struct State {
    // Stays null when browsing for a folder. NotifyHook returns before using it as long as hooked
    // is false, but Accept and ExtensionToAdd need it set.
    const FileDialogRequest* request = nullptr;
    bool saving = false;
    bool foldersOnly = false;
    fs::path folder;
    // Filled in step with the type combo, so the combo's current row is the index here.
    std::vector<std::u16string> patterns; // of each filter, ';'-separated
    FileDialogResult result;
    bool hooked = false; // the hook has had its InitDialog
};

void NotifyHook(Window* dialog, State& s, std::uint32_t code, std::u16string path, int filterIndex = 0)
{
    if (!s.hooked)
        return;
    // The record lives only for this call: a hook that wants the path later has to copy it.
    FileDialogNotify record{{dialog, 0, code}, std::move(path), filterIndex};
    s.request->hook(dialog, Message::Notify, 0, reinterpret_cast<std::intptr_t>(&record));
}

// Rebuilds the list from the disk for the current folder and type: the parent entry first, then
// the folders, then the files that match. Called on entering a folder and on a change of type.
void Fill(Window* dialog, State& s)
{
    Window* list = GetDialogItem(dialog, file_dialog_id::Entries);
    ListResetContent(list);
    SetDialogItemText(dialog, file_dialog_id::Folder, TextOf(s.folder));
    // With no valid type chosen, as when browsing for folders, the pattern is "*".
    const int filter = ComboGetCurSel(GetDialogItem(dialog, file_dialog_id::Filter));
    const std::vector<std::u16string> patterns = Split(
        filter >= 0 && filter < static_cast<int>(s.patterns.size()) ? std::u16string_view(s.patterns[filter]) : u"*",
        u';');
    std::vector<std::u16string> folders, files;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty range rather than
    // an exception, and the list shows no entries from it.
    for (const auto& entry : fs::directory_iterator(s.folder, error)) {
        const std::u16string name = Utf8ToUtf16(entry.path().filename().string());
        if (entry.is_directory(error))
            folders.push_back(name);
        else if (!s.foldersOnly && std::any_of(patterns.begin(), patterns.end(), [&](const auto& p) {
                     return MatchesFilePattern(name, p);
                 }))
            files.push_back(name);
    }
    // The directory iterator gives no particular order. This one compares character codes, so "Z"
    // comes before "a".
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    // A root folder is its own parent path, so it gets no entry leading up.
    if (s.folder.has_parent_path() && s.folder.parent_path() != s.folder)
        ListSetItemData(list, ListAddString(list, u".."), Up);
    // The brackets are for display only; EntryName takes them off again, so both must change
    // together.
    for (const auto& f : folders)
        ListSetItemData(list, ListAddString(list, u"[" + f + u"]"), Folder);
    for (const auto& f : files)
        ListSetItemData(list, ListAddString(list, f), File);
}

// The one extension the type chosen names ("*.DXF" gives "DXF"), else the request's default one.
std::u16string ExtensionToAdd(Window* dialog, const State& s)
{
    const int filter = ComboGetCurSel(GetDialogItem(dialog, file_dialog_id::Filter));
    if (filter >= 0 && filter < static_cast<int>(s.patterns.size())) {
        const std::vector<std::u16string> patterns = Split(s.patterns[filter], u';');
        std::u16string_view pattern = Trimmed(patterns.front());
        // Only a single plain pattern settles the extension. "*.mif;*.shp" has two parts, and
        // "*.*" or "*.tar.gz" has a further wildcard or dot, so these fall through to the default.
        if (patterns.size() == 1 && pattern.starts_with(u"*.") && pattern.size() > 2 &&
            pattern.find_first_of(u"*?.", 2) == std::u16string_view::npos)
            return std::u16string(pattern.substr(2));
    }
    return s.request->defaultExtension;
}

// The one place where the dialog changes folder. The list is filled before the hook hears of the
// change, so the hook finds the new entries in place.
void Enter(Window* dialog, State& s, const fs::path& folder)
{
    std::error_code error;
    s.folder = fs::weakly_canonical(folder, error);
    if (error)
        s.folder = folder;
    Fill(dialog, s);
    NotifyHook(dialog, s, file_dialog_notify::FolderChange, TextOf(s.folder));
}

std::u16string EntryName(Window* list, int index)
{
    std::u16string text = ListGetText(list, index);
    // "[maps]" gives "maps". File names and the ".." row come back as shown.
    if (ListGetItemData(list, index) == Folder)
        text = text.substr(1, text.size() - 2);
    return text;
}

// The names typed between double quotes, in order; none when the text holds no quote.
std::vector<std::u16string> QuotedNames(std::u16string_view text)
{
    std::vector<std::u16string> names;
    for (std::size_t open = text.find(u'"'); open != std::u16string_view::npos;) {
        const std::size_t close = text.find(u'"', open + 1);
        // A quote that is not closed ends the search, and what follows it is left out.
        if (close == std::u16string_view::npos)
            break;
        if (close > open + 1)
            names.emplace_back(text.substr(open + 1, close - open - 1));
        open = text.find(u'"', close + 1);
    }
    return names;
}

// The names chosen in a list that selects several files: those the name box holds, less the files of
// the list no longer selected, then the files newly selected in list order. Names typed by hand that
// the list does not show are kept.
std::vector<std::u16string> ChosenNames(std::u16string_view typed, Window* list)
{
    std::vector<std::u16string> chosen = QuotedNames(typed);
    // A text without quotes counts as one name, spaces included, so a file chosen by a plain click
    // stays in the set when the next is added with Control.
    if (chosen.empty() && !typed.empty())
        chosen.emplace_back(typed);
    std::vector<std::u16string> selected;
    for (int row = 0; row < ListGetCount(list); ++row) {
        if (ListGetItemData(list, row) != File)
            continue;
        const std::u16string name = EntryName(list, row);
        // With "a.dxf" and "z.dxf" in the box, a.dxf listed but not selected, z.dxf not listed and
        // b.dxf selected, a.dxf is dropped, z.dxf stays and b.dxf is added at the end.
        if (ListGetSel(list, row))
            selected.push_back(name);
        else
            chosen.erase(std::remove(chosen.begin(), chosen.end(), name), chosen.end());
    }
    // Names already in the box keep their place and are not added twice.
    for (const std::u16string& name : selected)
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
            chosen.push_back(name);
    return chosen;
}

// Writes the form QuotedNames reads back: two names become "a.dxf" "b.dxf", with a space between
// them.
std::u16string QuotedList(const std::vector<std::u16string>& names)
{
    std::u16string text;
    for (const std::u16string& name : names)
        text += (text.empty() ? u"\"" : u" \"") + name + u"\"";
    return text;
}

// The name box after a row of the list was chosen. Several rows selected, or a Control or Shift
// click, change the set of files chosen; a plain click chooses one file, as in a dialog for one.
void ShowChoice(Window* dialog, State& s, Window* list, int index)
{
    const bool file = ListGetItemData(list, index) == File;
    // The set is also rebuilt when a Control click on a folder row changes the selection; a plain
    // click on a folder leaves the name box as it is.
    if (!s.saving && s.request->allowMultiple &&
        (ListGetSelItems(list).size() > 1 || IsKeyDown(key::Control) || IsKeyDown(key::Shift)))
        SetDialogItemText(dialog, file_dialog_id::FileName,
                          QuotedList(ChosenNames(GetDialogItemText(dialog, file_dialog_id::FileName), list)));
    else if (file)
        SetDialogItemText(dialog, file_dialog_id::FileName, EntryName(list, index));
    // The hook is told of the row just chosen, not of the whole set, and only when it is a file.
    if (file)
        NotifyHook(dialog, s, file_dialog_notify::SelectionChange, TextOf(s.folder / PathOf(EntryName(list, index))));
}

// Several files typed at once: each must be a file of an existing folder (and exist, when asked).
bool AcceptSeveral(Window* dialog, State& s, const std::vector<std::u16string>& names)
{
    // Paths are gathered aside and put into the result only when all have passed, so a refused
    // name leaves the result untouched. The names must not be empty, because the first one becomes
    // the result's path.
    std::vector<std::u16string> paths;
    std::error_code error;
    for (const std::u16string& name : names) {
        const fs::path path = PathOf(name).is_absolute() ? PathOf(name) : s.folder / PathOf(name);
        const std::u16string text = TextOf(path);
        // The test for existence is made only when the request asks for it; a folder among the
        // names is refused in any case. The first bad name is reported and the dialog stays open.
        if (fs::is_directory(path, error) || (s.request->fileMustExist && !fs::exists(path, error))) {
            ShowMessageBox(
                {dialog, text + u"\nFichier introuvable.", s.request->title, MessageIcon::Warning, MessageButtons::Ok});
            return false;
        }
        paths.push_back(text);
    }
    s.result.paths = paths;
    s.result.path = paths.front();
    s.result.filterIndex = ComboGetCurSel(GetDialogItem(dialog, file_dialog_id::Filter)) + 1;
    return true;
}

// The OK button: a folder is entered, a file ends the dialog once the checks pass.
bool Accept(Window* dialog, State& s)
{
    const std::u16string name = GetDialogItemText(dialog, file_dialog_id::FileName);
    // Answering false keeps the dialog open, here without a message.
    if (name.empty())
        return false;
    // Only names in quotes take the path for several files; a single unquoted name goes on below,
    // where a folder can be entered and an extension added.
    if (!s.saving && s.request->allowMultiple) {
        const std::vector<std::u16string> names = QuotedNames(name);
        if (!names.empty())
            return AcceptSeveral(dialog, s, names);
    }
    fs::path path = PathOf(name).is_absolute() ? PathOf(name) : s.folder / PathOf(name);
    std::error_code error;
    // Tested on the name as typed, before an extension is added: "maps" opens the folder of that
    // name and does not become "maps.dxf".
    if (fs::is_directory(path, error)) {
        Enter(dialog, s, path);
        SetDialogItemText(dialog, file_dialog_id::FileName, u"");
        return false;
    }
    const int filterIndex = ComboGetCurSel(GetDialogItem(dialog, file_dialog_id::Filter)) + 1;
    // With the type "*.DXF", "roads" becomes "roads.dxf", while "roads.txt" keeps its own
    // extension.
    std::u16string text = WithAddedExtension(TextOf(path), ExtensionToAdd(dialog, s));
    // The caller may change the name written for the chosen type. This comes before the checks
    // below so that they, and the question about replacing, deal with the final name.
    if (s.saving && s.request->nameWritten)
        text = s.request->nameWritten(text, filterIndex);
    path = PathOf(text);
    const bool exists = fs::exists(path, error);
    // A file can only be opened or saved in a folder that exists; the dialog does not create one.
    if (!fs::is_directory(path.parent_path(), error)) {
        ShowMessageBox(
            {dialog, text + u"\nChemin introuvable.", s.request->title, MessageIcon::Warning, MessageButtons::Ok});
        return false;
    }
    if (!s.saving && s.request->fileMustExist && !exists) {
        ShowMessageBox(
            {dialog, text + u"\nFichier introuvable.", s.request->title, MessageIcon::Warning, MessageButtons::Ok});
        return false;
    }
    // Anything but Yes returns to the dialog with the name still in the box, to be changed.
    if (s.saving && exists && s.request->overwritePrompt &&
        ShowMessageBox({dialog, text + u" existe déjà.\nVoulez-vous le remplacer ?", s.request->title,
                        MessageIcon::Warning, MessageButtons::YesNo}) != MessageAnswer::Yes)
        return false;
    s.result.path = text;
    s.result.paths = {text};
    s.result.filterIndex = filterIndex;
    return true;
}

// Registered again at each opening, replacing the earlier one, because the caption and the list's
// selection mode depend on the request. Without a filter, the type label and combo are still
// created but hidden, so Fill can ask for the combo all the same.
void RegisterTemplate(std::u16string_view name, std::u16string_view caption, std::u16string_view okText,
                      bool withFilter = true, bool severalFiles = false)
{
    DialogTemplate t;
    t.caption = caption;
    t.width = 260;
    t.height = 190;
    t.style = dialog_style::Center;
    t.controls = {
        {control_class::Static, u"Dossier :", 0, 6, 8, 40, 10, 0},
        {control_class::Static, u"", file_dialog_id::Folder, 48, 8, 206, 10, 0},
        {control_class::ListBox, u"", file_dialog_id::Entries, 6, 22, 248, 110,
         style::TabStop | style::Border | style::VScroll | list_box_style::Notify |
             (severalFiles ? list_box_style::ExtendedSel : 0)},
        {control_class::Static, u"Nom du fichier :", 0, 6, 140, 60, 10, 0},
        {control_class::Edit, u"", file_dialog_id::FileName, 70, 138, 130, 12,
         style::TabStop | style::Border | edit_style::AutoHScroll},
        {control_class::Static, u"Type :", 0, 6, 158, 60, 10, 0, 0, !withFilter},
        {control_class::ComboBox, u"", file_dialog_id::Filter, 70, 156, 130, 80,
         style::TabStop | combo_style::DropDownList, 0, !withFilter},
        {control_class::Button, std::u16string(okText), kIdOk, 206, 138, 48, 14,
         style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Annuler", kIdCancel, 206, 156, 48, 14, style::TabStop},
    };
    RegisterDialogTemplate(name, t);
}

std::optional<FileDialogResult> Run(const FileDialogRequest& request, bool saving)
{
    const std::u16string_view name = saving ? kSaveFileTemplate : kOpenFileTemplate;
    // Several files can be selected only when opening; a save dialog ignores allowMultiple.
    RegisterTemplate(
        name, request.title.empty() ? (saving ? u"Enregistrer sous" : u"Ouvrir") : std::u16string_view(request.title),
        saving ? u"Enregistrer" : u"Ouvrir", true, !saving && request.allowMultiple);
    State s;
    s.request = &request;
    s.saving = saving;
    s.folder = StartFolder(request);
    const std::intptr_t answer =
        DialogBox(name, request.owner,
                  [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
                      // Once hooked, the caller sees each message first, and a non-zero answer
                      // from it replaces the dialog's own handling, that of OK and Cancel
                      // included.
                      if (s.hooked)
                          if (const std::intptr_t hookAnswer = request.hook(dialog, kind, w, l))
                              return hookAnswer;
                      if (kind == Message::InitDialog) {
                          Window* filters = GetDialogItem(dialog, file_dialog_id::Filter);
                          const auto parts = Split(request.filter, u'|');
                          // The filter alternates labels and patterns: "Drawings|*.dxf|All|*.*"
                          // gives two types. A last part without a partner, such as the empty one
                          // after a closing bar, is skipped.
                          for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
                              ComboAddString(filters, parts[i]);
                              s.patterns.push_back(parts[i + 1]);
                          }
                          // Keeps at least one type, so that the clamp below has a valid range.
                          if (s.patterns.empty()) {
                              ComboAddString(filters, u"*.*");
                              s.patterns.push_back(u"*");
                          }
                          // The request counts types from 1 and the combo from 0; a value out of
                          // range goes to the nearest type.
                          ComboSetCurSel(filters, std::clamp(request.filterIndex - 1, 0, ComboGetCount(filters) - 1));
                          SetDialogItemText(dialog, file_dialog_id::FileName, request.fileName);
                          // Has to follow the choice of type, because Fill reads the combo to know
                          // which files to list.
                          Enter(dialog, s, s.folder);
                          // The hook gets its InitDialog last, with the controls filled, and
                          // misses the folder change of the first Enter. The flag is set before
                          // the call so that notifications caused by the hook's own set-up reach
                          // it.
                          if (request.hook) {
                              s.hooked = true;
                              request.hook(dialog, kind, w, l);
                          }
                          return 0;
                      }
                      if (kind != Message::Command)
                          return 0;
                      Window* list = GetDialogItem(dialog, file_dialog_id::Entries);
                      const int index = ListGetCurSel(list);
                      switch (CommandId(w)) {
                      case kIdOk:
                          if (Accept(dialog, s))
                              EndDialog(dialog, kIdOk);
                          return 1;
                      case kIdCancel:
                          EndDialog(dialog, kIdCancel);
                          return 1;
                      case file_dialog_id::Filter:
                          if (CommandCode(w) == notify::ComboSelChange) {
                              Fill(dialog, s);
                              // Sent after the list is filled anew, with the type counted from 1
                              // as in the request.
                              NotifyHook(dialog, s, file_dialog_notify::TypeChange, u"",
                                         ComboGetCurSel(GetDialogItem(dialog, file_dialog_id::Filter)) + 1);
                          }
                          return 1;
                      case file_dialog_id::Entries:
                          // A notification can come with no row selected, and the code below needs
                          // a valid row.
                          if (index < 0)
                              return 1;
                          if (CommandCode(w) == notify::ListSelChange)
                              ShowChoice(dialog, s, list, index);
                          // A double click enters a folder or goes up; on a file it does what OK
                          // does, going by the name box rather than by the row.
                          if (CommandCode(w) == notify::ListDoubleClick) {
                              if (ListGetItemData(list, index) == Up)
                                  Enter(dialog, s, s.folder.parent_path());
                              else if (ListGetItemData(list, index) == Folder)
                                  Enter(dialog, s, s.folder / PathOf(EntryName(list, index)));
                              else if (Accept(dialog, s))
                                  EndDialog(dialog, kIdOk);
                          }
                          return 1;
                      default:
                          return 0;
                      }
                  });
    // Also covers a dialog ended by Cancel, by Quit or for want of its template.
    if (answer != kIdOk)
        return std::nullopt;
    // Remembered only after a success, under the filter text that StartFolder looks up. With
    // several files, the folder of the first counts.
    LastFolders()[request.filter] = PathOf(s.result.path).parent_path();
    return s.result;
}

std::optional<std::u16string> Browse(Window* owner, std::u16string_view title, std::u16string_view start)
{
    RegisterTemplate(kBrowseFolderTemplate, title.empty() ? u"Choisir un dossier" : title, u"OK", false);
    State s;
    s.foldersOnly = true;
    std::error_code error;
    s.folder = start.empty() ? DocumentsOrCurrent() : PathOf(start);
    std::u16string chosen;
    const std::intptr_t answer =
        DialogBox(kBrowseFolderTemplate, owner,
                  [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                      if (kind == Message::InitDialog) {
                          Enter(dialog, s, s.folder);
                          return 0;
                      }
                      if (kind != Message::Command)
                          return 0;
                      Window* list = GetDialogItem(dialog, file_dialog_id::Entries);
                      const int index = ListGetCurSel(list);
                      switch (CommandId(w)) {
                      case kIdOk: {
                          const std::u16string typed = GetDialogItemText(dialog, file_dialog_id::FileName);
                          // An empty name box means the folder now shown, so one can go to a
                          // folder by double clicks and press OK. A relative name is taken from
                          // the shown folder.
                          const fs::path path = typed.empty()
                              ? s.folder
                              : (PathOf(typed).is_absolute() ? PathOf(typed) : s.folder / PathOf(typed));
                          // A name that is no existing folder leaves the dialog open.
                          if (!fs::is_directory(path, error))
                              return 1;
                          chosen = TextOf(fs::weakly_canonical(path, error));
                          EndDialog(dialog, kIdOk);
                          return 1;
                      }
                      case kIdCancel:
                          EndDialog(dialog, kIdCancel);
                          return 1;
                      case file_dialog_id::Entries:
                          // A single click does nothing here; only a double click moves to the
                          // row's folder. The rows are all folders or the parent entry, since
                          // foldersOnly keeps files out.
                          if (index >= 0 && CommandCode(w) == notify::ListDoubleClick)
                              Enter(dialog, s,
                                    ListGetItemData(list, index) == Up ? s.folder.parent_path()
                                                                       : s.folder / PathOf(EntryName(list, index)));
                          return 1;
                      default:
                          return 0;
                      }
                  });
    if (answer != kIdOk)
        return std::nullopt;
    return chosen;
}

} // namespace file_dialog_detail

std::optional<std::u16string> BrowseForFolder(Window* owner, std::u16string_view title, std::u16string_view start)
{
    return file_dialog_detail::Browse(owner, title, start);
}

// Compares from left to right and, on a mismatch, goes back to the last star and lets it take one
// more character. It uses no recursion, and needs to remember only the latest star.
bool MatchesFilePattern(std::u16string_view name, std::u16string_view pattern)
{
    using file_dialog_detail::Folded;
    pattern = file_dialog_detail::Trimmed(pattern);
    // By Windows custom this stands for all files, also those without a dot, which the general
    // comparison would refuse.
    if (pattern == u"*.*")
        return true;
    std::size_t n = 0, p = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The star first takes nothing; mark is where the text after it is being tried.
            star = p++;
            mark = n;
        } else if (star != std::u16string_view::npos) {
            // For "a.b.shp" and "*.shp", the try at the first dot fails on "b", so mark moves on
            // until the second dot, from where ".shp" fits to the end.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over may stand for nothing, but any other character left
    // means no match.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

namespace file_dialog_detail {

// Where the dot of the file part's extension stands; npos when the file part has none.
std::size_t ExtensionDot(std::u16string_view path)
{
    const std::size_t separator = path.find_last_of(u"/\\");
    const std::size_t name = separator == std::u16string_view::npos ? 0 : separator + 1;
    const std::size_t dot = path.find_last_of(u'.');
    // The dot must come after the first character of the file part: "a.b/c" and ".profile" have no
    // extension, "plan.dxf" has its dot at 4.
    return dot != std::u16string_view::npos && dot > name ? dot : std::u16string_view::npos;
}

// Lets callers give an extension as "dxf" or ".dxf" alike.
std::u16string_view WithoutDot(std::u16string_view extension)
{
    while (!extension.empty() && extension.front() == u'.')
        extension.remove_prefix(1);
    return extension;
}

} // namespace file_dialog_detail

std::u16string WithAddedExtension(std::u16string_view path, std::u16string_view extension)
{
    using namespace file_dialog_detail;
    extension = WithoutDot(extension);
    std::u16string result(path);
    // Any extension already there is kept, even a different one; WithEntryExtension is the one
    // that replaces it.
    if (extension.empty() || ExtensionDot(path) != std::u16string_view::npos)
        return result;
    return result + u"."  + AsciiLowered(extension);
}

// Gives the path the wanted extension unless it already has that one or one of those kept,
// compared without regard to ASCII case. An empty extension leaves the path alone.
std::u16string WithEntryExtension(std::u16string_view path, std::u16string_view extension,
                                  std::initializer_list<std::u16string_view> kept)
{
    using namespace file_dialog_detail;
    extension = WithoutDot(extension);
    const std::size_t dot = ExtensionDot(path);
    const bool typed = dot != std::u16string_view::npos;
    if (extension.empty())
        return std::u16string(path);
    const std::u16string_view typedExtension = typed ? path.substr(dot + 1) : std::u16string_view();
    const auto same = [&](std::u16string_view other) { return EqualsIgnoringAsciiCase(typedExtension, other); };
    if (typed && (same(extension) || std::any_of(kept.begin(), kept.end(), same)))
        return std::u16string(path);
    // Cuts at the dot before adding: for "DXF", "plan.txt" becomes "plan.dxf" and "plan" becomes
    // "plan.dxf", while "plan.DWG" stays as it is when "dwg" is among those kept.
    return std::u16string(path.substr(0, typed ? dot : path.size())) + u"." + AsciiLowered(extension);
}

std::optional<FileDialogResult> ShowOpenFileDialog(const FileDialogRequest& request)
{
    return file_dialog_detail::Run(request, false);
}
std::optional<FileDialogResult> ShowSaveFileDialog(const FileDialogRequest& request)
{
    return file_dialog_detail::Run(request, true);
}

} // namespace platform
