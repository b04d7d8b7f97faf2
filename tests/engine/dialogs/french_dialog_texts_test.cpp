// The engine's dialogs with the program's French language file loaded: every caption, label, list,
// tree and grid entry a dialog shows is French. Each dialog is opened once with the built-in English texts
// and once in French: a text with words that the two share and that is no French text of the tables
// is English that no language reaches (a template's text left as it was, or a literal of the code).
#include "commands/polygon_dialog_hook.h"
#include "commands/text_dialog_hook.h"
#include "database/drawing.h"
#include "database/paper_size.h"
#include "dialogs/arc_text_dialog.h"
#include "dialogs/attdef_dialog.h"
#include "dialogs/block_def_dialog.h"
#include "dialogs/blocks_dialog.h"
#include "dialogs/colour_dialog.h"
#include "dialogs/delete_block_dialog.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/drafting_settings_dialog.h"
#include "dialogs/drawing_open_dialog.h"
#include "dialogs/drawing_props_dialog.h"
#include "dialogs/grid_control.h"
#include "dialogs/hatch_pattern_list.h"
#include "dialogs/images_dialog.h"
#include "dialogs/input_coord_dialog.h"
#include "dialogs/input_size_dialog.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/insert_block_dialog.h"
#include "dialogs/layer_manager_dialog.h"
#include "dialogs/layer_states_dialog.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/limits_dialog.h"
#include "dialogs/linetypes_dialog.h"
#include "dialogs/lineweight_dialog.h"
#include "dialogs/mline_styles_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/page_dialog.h"
#include "dialogs/plugins_dialog.h"
#include "dialogs/point_style_dialog.h"
#include "dialogs/polygon_dialog.h"
#include "dialogs/print_dialog.h"
#include "dialogs/raster_export_dialog.h"
#include "dialogs/select_font_dialog.h"
#include "dialogs/select_linetype_dialog.h"
#include "dialogs/text_object_dialog.h"
#include "dialogs/text_style_dialog.h"
#include "dialogs/units_dialog.h"
#include "display/view_raster.h"
#include "engine/api/Kadrix.h"
#include "engine/api/language_walk.h"
#include "engine/foundation/window_system_fixture.h"
#include "entities/arc_text.h"
#include "entities/attrib.h"
#include "entities/block_making.h"
#include "entities/entity_creation.h"
#include "entities/text.h"
#include "entities/text_creation.h"
#include "foundation/lang_string.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tree_view.h"
#include "window_texts.h"

#include <algorithm>
#include <functional>
#include <set>

namespace french_dialog_texts_test {

using namespace kx;

// Texts whose words are the same in both languages: coordinate names, the text style sample, and the
// names of a new drawing's standard linetype and font, which files keep whatever the language.
const std::set<std::u16string> kNeutral = {
    u"X:", u"Y:", u"Z:", u"Xmin :", u"Ymin :", u"Xmax :", u"Ymax :", u"ABCDefgh 1234567890", u"Continuous", u"simplex",
};

// Whether the text has a word: two letters or more, units aside.
bool HasWords(std::u16string_view text)
{
    const auto isLetter = [](char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; };
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && isLetter(text[end]))
            ++end;
        const std::u16string_view word = text.substr(at, end - at);
        if (word.size() >= 2 && word != u"mm" && word != u"dpi")
            return true;
        at = end + 1;
    }
    return false;
}

// The column titles and cells of the engine's grids in the window and the windows inside it.
void CollectGridTexts(platform::Window* window, std::vector<std::u16string>& texts)
{
    if (platform::GetClassName(window) == u"VyGridWnd")
        if (auto* grid = reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(window))) {
            for (int column = 0; column < grid->columnCount; ++column)
                texts.push_back(grid->columns[size_t(column)].title);
            for (int line = 0; line < grid->rowCount; ++line)
                for (int column = 0; column < grid->columnCount; ++column)
                    texts.push_back(grid->GetRowAt(line)->GetCellText(*grid, column));
        }
    for (platform::Window* child : platform::GetChildren(window))
        CollectGridTexts(child, texts);
}

// The labels, check boxes, buttons and group titles in the window and the windows inside it whose
// text, or one of its lines, is wider than the room its control gives it.
void CollectCutLabels(platform::Window* window, std::vector<std::string>& cut)
{
    namespace bs = platform::button_style;
    for (platform::Window* child : platform::GetChildren(window)) {
        CollectCutLabels(child, cut);
        const std::u16string kind = platform::GetClassName(child);
        const std::uint32_t style = platform::GetStyle(child);
        const int width = platform::GetClientRect(child).Width();
        int room = -1;
        if (kind == platform::control_class::Static && (style & 0x1F) != platform::static_style::OwnerDraw)
            room = width - ((style & platform::static_style::Sunken) ? 4 : 0);
        else if (kind == platform::control_class::Button && !(style & bs::Picture)) {
            const std::uint32_t type = style & bs::TypeMask;
            // A check mark and its gap left of the text, a group's title inset, a push button's edge.
            room = type == bs::GroupBox                               ? width - 10
                : type == bs::PushButton || type == bs::DefPushButton ? width - 4
                : type == bs::OwnerDraw                               ? -1
                                                                      : width - 17;
        }
        if (room < 0)
            continue;
        platform::Canvas canvas;
        canvas.SelectFont(platform::GetWindowFont(child));
        const std::u16string text = platform::GetWindowText(child);
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find(u'\n', start), text.size());
            if (canvas.TextExtent(text.substr(start, end - start)).width > room) {
                cut.push_back(platform::Utf16ToUtf8(text));
                break;
            }
            start = end + 1;
        }
    }
}

// The engine's grids in the window and the windows inside it whose left-aligned cells hold a text wider
// than their column (a cell's text stands 2 pixels in and is cut 1 pixel before the column's edge), or
// whose columns are wider together than the grid's list shows.
void CollectCutGridCells(platform::Window* window, std::vector<std::string>& cut)
{
    if (platform::GetClassName(window) == u"VyGridWnd")
        if (auto* grid = reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(window))) {
            platform::Canvas canvas;
            canvas.SelectFont(platform::Font::DefaultGui());
            int columns = 0;
            for (int column = 0; column < grid->columnCount; ++column)
                columns += grid->columns[size_t(column)].width;
            if (columns > platform::GetClientRect(grid->list).Width())
                cut.push_back("the columns are wider than the grid");
            for (int line = 0; line < grid->rowCount; ++line)
                for (int column = 0; column < grid->columnCount; ++column) {
                    const CVyGridColumn& spec = grid->columns[size_t(column)];
                    const std::u16string text = grid->GetRowAt(line)->GetCellText(*grid, spec.id);
                    if ((spec.kind & 0xFF) == grid_kind::Left && canvas.TextExtent(text).width + 3 > spec.width)
                        cut.push_back(platform::Utf16ToUtf8(text));
                }
        }
    for (platform::Window* child : platform::GetChildren(window))
        CollectCutGridCells(child, cut);
}

using Opener = std::function<void(KxDbDrawing&)>;

class FrenchDialogTexts : public WindowSystemTest {
protected:
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }

    // The texts of the dialog of that template which open shows on a new drawing, read then
    // cancelled: the dialog's, or those of its item when one is given.
    static std::vector<std::u16string> Shown(std::u16string_view dialogTemplate, int item, const Opener& open)
    {
        std::vector<std::u16string> texts;
        platform::ScriptDialog(dialogTemplate, {[&](platform::DialogDriver& d) {
                                   platform::Window* read = item ? d.Item(item) : d.Dialog();
                                   texts = window_texts::WindowTexts(read);
                                   CollectGridTexts(read, texts);
                                   platform::EndDialog(d.Dialog(), platform::kIdCancel);
                               }});
        // The drawing's own names (the root layer filters) come from the language it was made in.
        KxDbDrawing drawing;
        drawing.InitDefaults();
        open(drawing);
        return texts;
    }

    // The dialog's texts, in French, that it also showed in English and that are no French text.
    static std::vector<std::string> EnglishLeft(std::u16string_view dialogTemplate, int item, const Opener& open)
    {
        // Loaded as a host loads them, which also describes the engine's own file formats anew.
        EXPECT_EQ(kxStrFileLoad(nullptr), 1);
        const std::vector<std::u16string> inEnglish = Shown(dialogTemplate, item, open);
        EXPECT_FALSE(inEnglish.empty()) << "the dialog did not open";
        EXPECT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
        std::set<std::u16string> french;
        for (bool more = StepLanguageWalk(u"*F"); more; more = StepLanguageWalk(u"*N"))
            french.insert(WalkCurrentEntry()->Text());
        std::vector<std::string> left;
        for (const std::u16string& text : Shown(dialogTemplate, item, open))
            if (std::find(inEnglish.begin(), inEnglish.end(), text) != inEnglish.end() && !french.count(text) &&
                !kNeutral.count(text) && HasWords(text))
                left.push_back(platform::Utf16ToUtf8(text));
        return left;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::MessageBoxes> useBoxes{boxes};
};

TEST_F(FrenchDialogTexts, EveryDialogShowsItsTextsInFrench)
{
    const auto view = [](KxDbDrawing& drawing) -> KxDbView& { return *drawing.Views().FirstView(); };
    KxTextOnScreen textOnScreen;
    KxArcTextOnScreen arcOnScreen;
    bool pointOnScreen = false;
    KxBlockDefRequest request;
    request.Init();
    KxPolygonSettings polygon;
    KxPaperSize paper;
    KxRasterSettings raster;
    uint32_t colour = 1;
    double width = 1, height = 1;
    CGePoint point, lower, upper;
    bool useLimits = false;
    int answer = 0;
    std::u16string font = u"simplex", fileName;
    KxDbLinetype* linetype = nullptr;

    const struct {
        std::u16string_view dialogTemplate;
        Opener open;
        int item = 0;
    } dialogs[] = {
        {kArcTextTemplate,
         [&](KxDbDrawing& d) {
             ArcTextDialog(nullptr, &d, *AddArcText(*d.ModelSpace(), u"", {}, 1, 0, 1, 0, 0, 0), arcOnScreen);
         }},
        {kAttDefTemplate,
         [&](KxDbDrawing& d) { AttDefDialog(nullptr, &d, *NewAttDef(*d.ModelSpace()), pointOnScreen); }},
        {kBlockDefTemplate, [&](KxDbDrawing& d) { CreateBlockDialog(*d.ModelSpace(), &d, nullptr, request); }},
        {kBlocksTemplate, [&](KxDbDrawing& d) { BlocksDialog(d, false, nullptr); }},
        {kColourDialogTemplate, [&](KxDbDrawing& d) { ColorDialog(colour, nullptr, &d, &view(d).State(), true); }},
        {kDeleteBlockTemplate, [&](KxDbDrawing&) { DeleteBlockDialog(nullptr, u"12"); }},
        {platform::kPropertySheetTemplate, [&](KxDbDrawing& d) { DimStyleDialog(nullptr, d); }},
        {platform::kPropertySheetTemplate,
         [&](KxDbDrawing& d) { DraftingSettingsDialog(nullptr, view(d).State(), 0); }},
        {kDrawingPropsTemplate, [&](KxDbDrawing& d) { ShowDrawingPropsDialog(d, nullptr); }},
        // Of the file dialogs, the file types the engine gives.
        {platform::kOpenFileTemplate, [&](KxDbDrawing&) { ChooseOtherPatternFile(nullptr); },
         platform::file_dialog_id::Filter},
        {platform::kOpenFileTemplate, [&](KxDbDrawing&) { ChooseDrawingOpenFile(nullptr, fileName); },
         platform::file_dialog_id::Filter},
        {kImagesTemplate, [&](KxDbDrawing& d) { ImagesDialog(nullptr, d); }},
        {kInputCoordTemplate, [&](KxDbDrawing& d) { InputCoordDialog({}, &view(d), point, nullptr); }},
        {kInputSizeTemplate, [&](KxDbDrawing&) { InputSizeDialog(width, height, 1, 1, nullptr); }},
        {kInputValueTemplate, [&](KxDbDrawing&) { InputValueDialog(-1, -1, nullptr, u"", u"", fileName, 31); }},
        {kLayerManagerTemplate, [&](KxDbDrawing& d) { LayerManagerDialog(nullptr, &view(d).State()); }},
        {kLayerStatesTemplate, [&](KxDbDrawing& d) { LayerStatesDialog(nullptr, d); }},
        {kLayersDialogTemplate, [&](KxDbDrawing& d) { LayersDialog(nullptr, &view(d).State()); }},
        {kLimitsTemplate, [&](KxDbDrawing& d) { LimitsDialog(useLimits, lower, upper, nullptr, &d); }},
        {kLinetypesTemplate, [&](KxDbDrawing& d) { LinetypesDialog(nullptr, d); }},
        {kLineweightTemplate, [&](KxDbDrawing& d) { LineweightDialog(d, nullptr); }},
        {kMlineStylesTemplate, [&](KxDbDrawing& d) { MlineStylesDialog(&d, nullptr); }},
        {kOptionsTemplate, [&](KxDbDrawing& d) { OptionsDialog(d, nullptr); }},
        {kPageTemplate, [&](KxDbDrawing&) { PageDialog(paper, nullptr); }},
        {kPluginsDialogTemplate, [&](KxDbDrawing&) { PluginsDialog(nullptr); }},
        {kPointStyleTemplate, [&](KxDbDrawing& d) { PointStyleDialog(d, nullptr); }},
        {kPolygonTemplate, [&](KxDbDrawing&) { PolygonDialog(polygon, nullptr); }},
        {kPrintTemplate, [&](KxDbDrawing& d) { PrintDialog(d, view(d), nullptr, answer); }},
        {kRasterExportTemplate, [&](KxDbDrawing& d) { RasterExportDialog(d, view(d), raster, nullptr, answer); }},
        {kSelectFontTemplate, [&](KxDbDrawing& d) { SelectFontDialog(nullptr, font, &d); }},
        {kSelectLinetypeTemplate, [&](KxDbDrawing& d) { SelectLinetypeDialog(nullptr, d, linetype); }},
        {kTextObjectTemplate,
         [&](KxDbDrawing& d) { TextObjectDialog(nullptr, &d, *AddText(*d.ModelSpace(), true), textOnScreen); }},
        {kTextStyleTemplate, [&](KxDbDrawing& d) { TextStyleDialog(nullptr, &d); }},
        {kUnitsTemplate, [&](KxDbDrawing& d) { UnitsDialog(d, nullptr); }},
    };
    for (const auto& dialog : dialogs)
        EXPECT_EQ(EnglishLeft(dialog.dialogTemplate, dialog.item, dialog.open), std::vector<std::string>{})
            << platform::Utf16ToUtf8(dialog.dialogTemplate);
}

// In French, the longer texts of the Print and Options dialogs still fit their controls, and every
// group's option names their column beside the values.
TEST_F(FrenchDialogTexts, ThePrintAndOptionsLabelsAreNotCut)
{
    ASSERT_EQ(kxStrFileLoad(nullptr), 1);
    ASSERT_EQ(kxStrFileLoad(u"" FRENCH_LANGUAGE_FILE), 1);
    int answer = 0;
    const struct {
        std::u16string_view dialogTemplate;
        Opener open;
    } dialogs[] = {
        {kOptionsTemplate, [&](KxDbDrawing& d) { OptionsDialog(d, nullptr); }},
        {kPrintTemplate, [&](KxDbDrawing& d) { PrintDialog(d, *d.Views().FirstView(), nullptr, answer); }},
    };
    for (const auto& dialog : dialogs) {
        std::vector<std::string> cut;
        platform::ScriptDialog(dialog.dialogTemplate, {[&](platform::DialogDriver& d) {
                                   CollectCutLabels(d.Dialog(), cut);
                                   if (platform::Window* tree = platform::GetDialogItem(d.Dialog(), options_id::Tree))
                                       for (platform::TreeItem* group = platform::TreeGetRoot(tree); group;
                                            group = platform::TreeGetNextSibling(tree, group)) {
                                           platform::TreeSelectItem(tree, group);
                                           CollectCutGridCells(d.Dialog(), cut);
                                       }
                                   platform::EndDialog(d.Dialog(), platform::kIdCancel);
                               }});
        KxDbDrawing drawing;
        drawing.InitDefaults();
        dialog.open(drawing);
        EXPECT_EQ(cut, std::vector<std::string>{}) << platform::Utf16ToUtf8(dialog.dialogTemplate);
    }
}

} // namespace french_dialog_texts_test
