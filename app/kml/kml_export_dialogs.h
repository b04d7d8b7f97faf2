#pragma once
// The two dialogs of the KML export run, input task dialogs each showing a panel of their own: the
// document's title and description before the export, and the end of the transfer, which opens the
// file or publishes it into the shared cloud folder.
#include "app/kml/kml_export_source.h"

#include <string>

namespace kml_export_dialog {
inline constexpr int kTitleEdit = 201, kInfoEdit = 202, kFileLabel = 203, kFolderEdit = 204, kFolderButton = 205;
// The end-of-transfer dialog's own buttons.
inline constexpr int kView = 100, kPublish = 101, kClose = 102;
} // namespace kml_export_dialog

// False when the user cancels.
bool AskDocumentTitle(platform::Window* owner, std::u16string& title, std::u16string& description);
// Shown again after each "Visualiser" or "Publier" until the user closes it.
void ShowEndOfTransfer(KmlExportSource& source, const std::u16string& file);
