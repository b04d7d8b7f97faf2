// The table window's actions on the objects of its rows: the zoom on the current row's object, the
// colouring of every object of the table and the inventory report of the current row.

#include "app/commands/program_command.h"
#include "app/model/colour_texts.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/image_file.h"
#include "app/reports/html_report.h"
#include "app/tables/picture_metadata.h"
#include "app/tables/table_colour_panel.h"
#include "app/tables/table_window.h"
#include "app/tables/table_window_services.h"

#include "platform/core/clock.h"
#include "platform/core/file_system.h"
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"

#include <ctime>

namespace table_window_report_detail {

// A "W" column holds a picture file.
constexpr char16_t kPictureColumn[] = u"W";
// The picture of a row without one: a transparent pixel, which a page shows as nothing and which
// leaves no tag nor empty source in it.
constexpr char16_t kNoPicture[] = u"data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// Today in the user's short date form.
std::u16string ShortDate()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(platform::CurrentClock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return platform::Utf8ToUtf16(text);
}

// The picture's size in pixels: its image record's when it has one, else the file's own.
int PictureSize(cImage& picture, bool width)
{
    if (picture.GetHandle())
        return width ? picture.GetPixelWidth() : picture.GetPixelHeight();
    const platform::OutsidePicture* file = picture.GetBitmap();
    if (!file)
        return 0;
    return width ? file->width : file->height;
}

} // namespace table_window_report_detail

using namespace table_window_report_detail;

int TFSig::CurrentRow() const
{
    return TableView.SelectedRow();
}

void TFSig::AdvGlowButton2Click()
{
    const KxHandle entity = EntityOfRow(CurrentRow());
    EngineApi::kxWndExeCommand(view_.Window(), kxCmdClearSelection, 0);
    view_.Redraw();
    cEnt(entity).Select(true);
    EngineApi::kxWndExeCommand(view_.Window(), kxCmdZoomSelection, 0);
    view_.Redraw();
    cEnt(entity).Select(false);
}

void TFSig::AdvGlowButton6Click()
{
    if (!panColor)
        panColor = std::make_unique<TableColourPanel>(Form.Handle());
    platform::forms::InputDialog inpColor{u"Coloriage des éléments de la table", u"", u""};
    inpColor.custom = panColor.get();
    if (inpColor.Run(Form.Handle()) != 1)
        return;
    const std::u16string fill = ColorRefToRgbText(panColor->bColorFond.Colour());
    const std::u16string colour = ColorRefToRgbText(panColor->bColorTrait.Colour());
    const bool filled = panColor->ckRempli.Checked();
    const int opacity = panColor->Opacity();
    for (int row = Table.FixedRows(); row < Table.RowCount(); ++row) {
        const KxHandle entity = EntityOfRow(row);
        cEnt object(entity);
        object.SetFillColor(fill);
        object.SetColor(colour);
        object.SetBorder(true);
        object.SetFilled(filled);
        object.SetFillAlpha(opacity);
        view_.Regen(entity);
    }
    view_.Redraw();
}

std::u16string TFSig::ReportPictureFile(int row) const
{
    const TableColumns columns(Layer);
    for (int column = 1; column < Table.ColumnCount(); ++column)
        if (columns.Part(column, 2) == kPictureColumn && !Table.Cell(column, row).empty())
            return std::u16string(Table.Cell(column, row));
    return u"";
}

void TFSig::bImprimeClick()
{
    const int row = CurrentRow();
    const KxHandle entity = EntityOfRow(row);
    // The title or the filter row describes no object: a report of it would list the column names.
    if (!entity) {
        view_.ShowMessage(u"Choisissez d'abord la ligne de l'objet à décrire");
        return;
    }
    cImage picture;
    picture.fileName = ReportPictureFile(row);
    // The template and logo come with the program; the report goes to the user's temporary folder.
    const TableWindowServices* services = services_;
    if (!services) {
        view_.ShowMessage(u"Impossible d'écrire le rapport : dossier temporaire inconnu");
        return;
    }
    const std::u16string templates = services->InventoryTemplateFolder();
    const std::u16string temporary = services->TemporaryFolder();
    cHTML html(templates + u"Inventaire.html", temporary);
    html.CopyUntilSection(u"SECTION1");
    html.ReplaceTag(u"TITRE_PAGE", u"RECENCE");
    // A logo already there stays as it is.
    platform::CopyFile(templates + u"Sorvalo.jpg", temporary + u"/Sorvalo.jpg", false);
    html.ReplaceTagWithFileName(u"LOGO", u"Sorvalo.jpg");
    const std::u16string drawingName = PropText(view_.Drawing(), kxPropDrawingFileName);
    html.ReplaceTag(u"PLAN", u"Nom du plan");
    html.ReplaceTag(u"NODOSSIER", platform::FormatInteger(cEnt(entity).GetId()));
    html.ReplaceTag(u"DOSSIER", u"Libelle");
    html.ReplaceTag(u"COMMENT", u"Memo");
    html.ReplaceTag(u"Fichier", PathFileName(drawingName));
    html.ReplaceTag(u"FichierComplet", drawingName);
    html.ReplaceTag(u"DATE", ShortDate());
    html.CopySection(u"SECTION1");
    // A photo that cannot be read is said once and its tags are left empty; the report goes on.
    const bool readable = !picture.fileName.empty() && picture.GetBitmap();
    if (!picture.fileName.empty() && !readable)
        view_.ShowMessage(picture.Failure());
    if (!picture.fileName.empty()) {
        // The report names the picture by its file name: a copy goes beside it.
        platform::CopyFile(picture.fileName, temporary + u"/" + PathFileName(picture.fileName), true);
        html.ReplaceTagWithFileName(u"PHOTO1", picture.fileName);
    } else {
        html.ReplaceTag(u"PHOTO1", kNoPicture);
    }
    html.ReplaceTag(u"IMG_FICHIER", picture.fileName);
    const auto replaceMetadata = [&](const PictureMetadataTag& tag) {
        html.ReplaceTag(tag.reportTag, readable ? GetPictureMetadata(picture, tag) : u"");
    };
    for (const PictureMetadataTag& tag :
         {kExifDateTime, kExifMake, kExifModel, kExifSerialNumber, kExifFocalLength, kExifFocalLength35})
        replaceMetadata(tag);
    html.ReplaceTag(u"IMG_LARGEUR", platform::FormatInteger(readable ? PictureSize(picture, true) : 0));
    html.ReplaceTag(u"IMG_HAUTEUR", platform::FormatInteger(readable ? PictureSize(picture, false) : 0));
    replaceMetadata(kExifLatitude);
    replaceMetadata(kExifLongitude);
    html.CopySection(u"SECTION3");
    for (int column = 1; column < Table.ColumnCount(); ++column) {
        html.CopySection(u"SECTION4");
        html.ReplaceTag(u"METRE_NOM", std::u16string(Table.Cell(column, 0)));
        html.ReplaceTag(u"METRE_NO", std::u16string(Table.Cell(column, row)));
    }
    html.CopySection(u"SECTION5");
    html.CopySection(u"SECTION6");
    html.CopySection(u"SECTION7");
    html.ReplaceTag(u"PIED_DE_PAGE", u"Pied de Page");
    // A drawing without a name gives the report the name the program shows for it, not a hidden ".HTM".
    const std::u16string reportName =
        temporary + u"/" + (HasNoName(drawingName) ? std::u16string(kUnnamedDrawing) : PathFileName(drawingName));
    if (!html.Save(reportName)) {
        view_.ShowMessage(u"Impossible d'écrire le fichier " + html.ReportPath(reportName));
        return;
    }
    view_.ShowMessage(u"Fichier : " + html.ReportPath(reportName) + u" créé");
    html.Open(reportName);
    view_.SetStatusText(3, u" ");
}
