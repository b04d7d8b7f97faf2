#pragma once
// The style files of the KML settings window: the tables of row settings ("*.KNI") of the general
// folder, opened and saved through the window's file dialog body with the take-off's grouping, so
// that the settings last from one transfer to the next.
#include "app/kml/kml_settings_controls.h"
#include "app/kml/kml_style_file.h"
#include "app/takeoff/takeoff_row.h"

#include <functional>
#include <memory>
#include <string>

// The default style file of the general folder.
inline constexpr char16_t kDefaultStyleFile[] = u"KML.Kni";
// The file's name without its folder.
std::u16string FileNameWithoutFolder(const std::u16string& path);
// The path with its extension, if any, replaced by ".KNI"; one that is ".KNI" in any case stays.
std::u16string WithKniExtension(const std::u16string& path);
// Rows of one kind code (a line beside a polyline on one layer) each keep what the user set in a
// section of their own, the kind code, "|" and the row's type label, beside the kind code's, which
// the last of them writes; rows of kinds without a code share the empty one. A row reads its own
// section when the file has one, else its kind code's.
std::u16string KmlOwnSection(const cUnMetre& row, const TakeoffGrouping& codes);
std::u16string KmlReadSection(const KmlStyleFile& file, const cUnMetre& row, const TakeoffGrouping& codes);

class KmlSettingsFiles {
public:
    // The files are those of the general folder; a save writes the grouping and what the controls'
    // style table shows. A file opened has recomputeTakeoff make the take-off anew with the grouping
    // ticked and show its rows with the file's settings.
    // The table's numbers are read with the decimal separator given.
    KmlSettingsFiles(KmlSettingsControls& controls, std::function<std::u16string()> generalFolder,
                     char16_t decimalSeparator, const TakeoffGrouping& grouping,
                     std::function<void()> recomputeTakeoff);
    virtual ~KmlSettingsFiles() = default;

    void fOuvrirClick();
    void fSaveAsClick();
    void fSauveClick();
    void lbKNIClick();
    void SaveStyleFile(const std::u16string& fileName);
    const KmlStyleFile& StyleFile() const { return *styleFile; }

    std::unique_ptr<KmlStyleFile> styleFile;
    std::u16string currentFile;

private:
    void FillKniList();

    KmlSettingsControls& controls_;
    std::function<std::u16string()> generalFolder_;
    char16_t decimalSeparator_;
    const TakeoffGrouping& grouping_;
    std::function<void()> recomputeTakeoff_;
};
