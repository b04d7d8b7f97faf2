#pragma once
// What the KML export run reads of the export settings window and where it reports its progress:
// the style table's rows with their take-off rows, the plan's coordinate system and the selection
// the window was shown with, and how the run's long work shows. The settings window answers it;
// tests answer it with a table of their own.
#include "app/desktop/long_work.h"
#include "platform/ui/message.h"

#include <memory>
#include <string>
#include <string_view>

class cUnMetre;
class cSelect;
class CommandView;
namespace GeoConversion {
class CConversion;
}

class KmlExportSource {
public:
    virtual ~KmlExportSource() = default;

    // The owner of the run's dialogs.
    virtual platform::Window* OwnerWindow() const = 0;
    // The text of the plan's coordinate-system choice (`cbSysSource`); empty when none is chosen.
    virtual std::u16string SourceSystemText() const = 0;
    // The style table's data rows are numbered from 1 to StyleRowCount().
    virtual int StyleRowCount() const = 0;
    // The take-off row shown on style-table row r.
    virtual cUnMetre* StyleRowTakeoff(int row) const = 0;
    // The "Ok" check box of row r.
    virtual bool StyleRowChecked(int row) const = 0;
    // The icon cell (column 14) of row r.
    virtual std::u16string StyleRowIconCell(int row) const = 0;
    // The model-space entities selected in the drawing when the window was shown (`shownSelection`).
    virtual cSelect& ShownSelection() = 0;
    // The progress bar `Jauge`: shown or hidden, its position and maximum.
    virtual void ShowProgress(bool shown, int position, int maximum) = 0;
    // The status bar `stBar`.
    virtual void ShowStatus(std::u16string_view text) = 0;
    // The last KML or KMZ file written (`currentFile`), which the run sets.
    virtual void SetCurrentFile(const std::u16string& file) = 0;

    // The current view: its drawing (whose file name gives the save dialog's folder), its window
    // (whose selection "Transfert sélection" sets again) and its view record (where nearby blocks
    // are looked up).
    virtual CommandView& View() = 0;
    // The current view's coordinate converter; the run sets its source and destination and they
    // stay so after the run.
    virtual GeoConversion::CConversion& Converter() = 0;
    // The shared cloud folder as it is now, and the user's choice of another one (kept in the
    // settings), which answers the folder then current.
    virtual std::u16string CloudFolder() const = 0;
    virtual std::u16string ChooseCloudFolder() = 0;
    // Where the icons the styles name are found (the icon picker's reference folder); empty when the
    // program has no icon picker.
    virtual std::u16string IconReferenceFolder() const = 0;
    // Begins the run's long work of that caption, shown to the user.
    virtual std::unique_ptr<LongWork> StartLongWork(const std::u16string& caption) = 0;
};
