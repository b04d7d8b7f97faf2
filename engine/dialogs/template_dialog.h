#pragma once
// The template dialog: the template drawings of the engine's Templates folder, its Template
// subfolder and the user's template folder, with their descriptions; the user picks one, goes on
// without a template or cancels.
#include <string>

namespace platform {
class Window;
}

namespace kx {

inline constexpr char16_t kTemplateDialogTemplate[] = u"2012";
namespace template_id {
inline constexpr int ChosenName = 101, Folder = 102, NoTemplate = 103, Grid = 1000;
}
// What the No Template button answers.
inline constexpr char16_t kNoTemplate[] = u"<NoTemplate>";

// True with the chosen template's stored name ("\name.kxd" and "\Template\name.kxd" below the
// Templates folder, a full path in the user's folder) after OK, true with kNoTemplate after No
// Template; false, with an empty result, when cancelled. Only native drawings whose information
// reads are listed. The place, size and column widths are kept while the engine is loaded.
bool TemplateDialog(platform::Window* owner, std::u16string& result);

} // namespace kx
