/*
 * Opens and saves the style files that hold the table's settings, and names the sections a row's
 * style is kept under. The three file actions and the file list are wired in the constructor.
 * Opening replaces styleFile, ticks the grouping boxes from it and then has the take-off
 * recomputed; saving points styleFile at the target and writes the grouping and each shown row. A
 * row's style goes under its kind code and, where several rows share that code, also under a
 * section of its own, which reading prefers.
 */
#include "app/kml/kml_settings_files.h"

#include "app/desktop/info_message.h"
#include "app/model/decimal_text.h"
#include "app/takeoff/takeoff.h"

#include "platform/core/ascii_case.h"
#include "platform/core/file_system.h"
#include "platform/ui/edit.h"
#include "platform/ui/window.h"

#include <map>
#include <utility>

namespace kml_settings_files_detail {

// Kept apart from 1 and 2, which RunPanel returns for confirmed and cancelled.
constexpr int kOtherButton = 3;

} // namespace kml_settings_files_detail

using namespace kml_settings_files_detail;

std::u16string FileNameWithoutFolder(const std::u16string& path)
{
    // "a/plan.KNI" gives "plan.KNI", and a path that ends in a slash gives an empty name, which
    // StyleFileIn takes as no file.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string WithKniExtension(const std::u16string& path)
{
    // A dot counts only after the last slash: "dir.v1/plan" has no extension and becomes
    // "dir.v1/plan.KNI".
    const size_t slash = path.find_last_of(u"/\\");
    const size_t dot = path.rfind(u'.');
    const bool hasExtension = dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash);
    if (!hasExtension)
        return path + u".KNI";
    // File names tell case apart here: "KML.Kni" stays the file it names.
    const std::u16string extension = path.substr(dot);
    // Whatever follows the last dot is replaced when it is not the extension: "plan.kml" becomes
    // "plan.KNI", and so does "plan.v2".
    return platform::EqualsIgnoringAsciiCase(extension, u".KNI") ? path : path.substr(0, dot) + u".KNI";
}

// An empty code gives an empty result, meaning no section of its own; otherwise code "A" and type
// label "B" give "A|B". SaveStyleFile and KmlReadSection must build the name the same way, so both
// call this.
std::u16string KmlOwnSection(const cUnMetre& row, const TakeoffGrouping& codes)
{
    const std::u16string code = row.GetKindCode(codes);
    return code.empty() ? code : code + u"|" + row.GetTypeLabel();
}

std::u16string KmlReadSection(const KmlStyleFile& file, const cUnMetre& row, const TakeoffGrouping& codes)
{
    // Falls back on the section of the shared code when the file has none for this row alone.
    const std::u16string own = KmlOwnSection(row, codes);
    return !own.empty() && file.HasSection(own) ? own : row.GetKindCode(codes);
}

KmlSettingsFiles::KmlSettingsFiles(KmlSettingsControls& controls, std::function<std::u16string()> generalFolder,
                                   char16_t decimalSeparator, const TakeoffGrouping& grouping,
                                   std::function<void()> recomputeTakeoff)
    : controls_(controls),
      generalFolder_(std::move(generalFolder)),
      decimalSeparator_(decimalSeparator),
      grouping_(grouping),
      recomputeTakeoff_(std::move(recomputeTakeoff))
{
    // Calls the member, not the parameter, which was moved from above. The handlers set below
    // capture this, so the object must stay where it is as long as the controls can fire them.
    styleFile = std::make_unique<KmlStyleFile>(generalFolder_() + u"/" + kDefaultStyleFile);
    platform::SetWindowText(controls_.aeKNI, kDefaultStyleFile);
    platform::SetWindowText(controls_.Label2, u"Rep : " + generalFolder_());
    controls_.fOuvrir.OnExecute = [this](platform::forms::Action&) { fOuvrirClick(); };
    controls_.fSauve.OnExecute = [this](platform::forms::Action&) { fSauveClick(); };
    controls_.fSaveAs.OnExecute = [this](platform::forms::Action&) { fSaveAsClick(); };
    controls_.lbKNI.OnChange = [this] { lbKNIClick(); };
}

void KmlSettingsFiles::FillKniList()
{
    controls_.lbKNI.Clear();
    // The attributes must equal the archive one exactly: an entry that has a further one, such as
    // read-only, is not listed.
    for (const platform::FileEntry& entry : platform::FindFiles(generalFolder_() + u"/*.KNI"))
        if (entry.attributes == platform::kAttributeArchive)
            controls_.lbKNI.Add(entry.name, 0);
}

void KmlSettingsFiles::lbKNIClick()
{
    // The edit is what both dialogs read on confirmation, so a choice in the list counts only once
    // copied there.
    platform::SetWindowText(controls_.aeKNI, controls_.lbKNI.Text());
}

namespace kml_settings_files_detail {

// The general folder's style file of the name typed: only its last part counts, so that a name
// never reaches outside the folder; none for an empty name.
std::u16string StyleFileIn(const std::u16string& folder, const std::u16string& typed)
{
    const std::u16string name = FileNameWithoutFolder(typed);
    return name.empty() ? u"" : WithKniExtension(folder + u"/" + name);
}

} // namespace kml_settings_files_detail

void KmlSettingsFiles::fOuvrirClick()
{
    FillKniList();
    // Opening takes its name from the list alone; fSaveAsClick lifts this again, as both share the
    // one edit.
    platform::SetEditReadOnly(controls_.aeKNI, true);
    const int answer = controls_.RunPanel(controls_.panKNI, u"Ouverture d'une table de définition", u"",
                                          {{u"Nouvelle Table", kOtherButton}});
    const std::u16string folder = generalFolder_();
    std::u16string file = answer == 1 ? StyleFileIn(folder, platform::GetWindowText(controls_.aeKNI)) : u"";
    // Any answer but 1 leaves the name empty, so "Nouvelle Table" ends up on the default file.
    if (file.empty())
        file = folder + u"/" + kDefaultStyleFile;
    styleFile = std::make_unique<KmlStyleFile>(file);
    const KmlGrouping grouping = styleFile->ReadGrouping();
    controls_.ckLigne.SetChecked(grouping.byLineType);
    controls_.ckEpaisseur.SetChecked(grouping.byWidth);
    controls_.ckCouleur.SetChecked(grouping.byColour);
    // Runs last, when the new file and the three boxes are already in place.
    recomputeTakeoff_();
}

void KmlSettingsFiles::fSaveAsClick()
{
    FillKniList();
    platform::SetEditReadOnly(controls_.aeKNI, false);
    if (controls_.RunPanel(controls_.panKNI, u"Sauvegarde d'une table de définition", u"",
                           {{u"Annuler", kOtherButton}}) != 1)
        return;
    // A typed "a/b/plan" is saved as "plan.KNI" in the general folder.
    const std::u16string file = StyleFileIn(generalFolder_(), platform::GetWindowText(controls_.aeKNI));
    if (!file.empty())
        SaveStyleFile(file);
}

void KmlSettingsFiles::fSauveClick()
{
    SaveStyleFile(styleFile->FileName());
}

void KmlSettingsFiles::SaveStyleFile(const std::u16string& fileName)
{
    // The name passed in may belong to the style file replaced here, as when fSauveClick calls. It
    // is read only before the assignment; use styleFile->FileName() from then on.
    styleFile = std::make_unique<KmlStyleFile>(WithKniExtension(fileName));
    platform::SetWindowText(controls_.Label1, FileNameWithoutFolder(styleFile->FileName()));
    currentFile = styleFile->FileName();
    bool written =
        styleFile->WriteGrouping({grouping_.byLineType != 0, grouping_.byWidth != 0, grouping_.byColour != 0});
    const TakeoffGrouping codes = grouping_;
    // Counted in a pass of its own, because whether a row needs its own section can depend on rows
    // further down.
    std::map<std::u16string, int> rowsOfCode;
    for (int r = 1; r <= controls_.ShownRowCount(); ++r)
        ++rowsOfCode[controls_.RowTakeoff(r)->GetKindCode(codes)];
    for (int r = 1; r <= controls_.ShownRowCount(); ++r) {
        const cUnMetre* row = controls_.RowTakeoff(r);
        // What the table shows, as the user left it, beside the row's other settings.
        KmlRowStyle style = *row;
        // style is a copy, so the cells' values go over it without changing the take-off row.
        style.transfer = controls_.RowTicked(r);
        style.labelCellText = controls_.Table.Cell(KmlSettingsControls::kLabel, r);
        style.lineColour = static_cast<int>(controls_.Table.Object(KmlSettingsControls::kLineColour, r));
        style.fillColour = static_cast<int>(controls_.Table.Object(KmlSettingsControls::kFill, r));
        style.lineWidth = TextToFloat(decimalSeparator_, controls_.Table.Cell(KmlSettingsControls::kLineWidth, r), 1);
        style.fillOpacity =
            static_cast<int>(TextToFloat(decimalSeparator_, controls_.Table.Cell(KmlSettingsControls::kOpacity, r), 0));
        style.icon = controls_.Table.Cell(KmlSettingsControls::kIcon, r);
        style.visible = static_cast<int>(controls_.Table.Object(KmlSettingsControls::kVisible, r));
        const std::u16string code = row->GetKindCode(codes);
        const std::u16string layer(controls_.Table.Cell(KmlSettingsControls::kLayer, r));
        // &= still makes the call after an earlier failure, so the remaining rows are written and
        // one message at the end covers them all.
        written &= styleFile->WriteRowStyle(code, layer, style);
        // A section of its own once the row shared its code, kept up to date from then on.
        const std::u16string own = KmlOwnSection(*row, codes);
        // With codes A, A, B both A rows also get a section of their own, while B gets one only if
        // the file already has it. Without that second test, an existing section would keep old
        // values and KmlReadSection would still prefer it.
        if (!own.empty() && (rowsOfCode[code] > 1 || styleFile->HasSection(own)))
            written &= styleFile->WriteRowStyle(own, layer, style);
    }
    if (!written)
        ShowInfoMessage(u"Impossible d'écrire la table " + styleFile->FileName(), u"");
}
