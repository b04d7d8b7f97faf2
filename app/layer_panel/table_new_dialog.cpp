/*
 * Lets the user define a table's columns in a grid and turns the rows into one description string.
 * While the user edits, TableNewGetEditorType picks the editor of a cell and writes the default
 * into an empty type, size or decimals cell. ReadTableNewColumns then checks the rows, applies the
 * same defaults to cells still empty, and gives either definitions or an error. Run starts from a
 * single data row, while Reopen leaves the rows alone so that a refused definition can be
 * corrected.
 */
#include "app/layer_panel/table_new_dialog.h"

#include "app/model/extra_data.h"
#include "app/model/text_fields.h"
#include "app/tables/attribute_table.h"

#include "platform/core/number_text.h"

#include <algorithm>

namespace table_new_dialog_detail {

using namespace table_new_columns;
using platform::forms::CellEditor;

// One width for each grid column, in the order of kHeaders; the constructor's loop counts on five
// entries in both. They add up to 381, within the 384 given to the grid.
constexpr int kColumnWidths[] = {20, 186, 77, 47, 51};
constexpr const char16_t* kHeaders[] = {u"", u"Nom", u"Type", u"Taille", u"Nb Dec."};
constexpr int kMaxDecimals = 5;
// Value numbers are written with three digits.
constexpr size_t kMaxColumns = 1000;

std::u16string TypeLetter(std::u16string_view typeCell)
{
    // The letter is the text before the first blank: "R Numérique décimal" gives "R", and an empty
    // cell gives an empty letter.
    return GetField(std::u16string(typeCell), 1, u" ");
}

bool IsNumberType(const std::u16string& letter)
{
    return letter == u"N" || letter == u"R";
}

std::u16string DefaultSize(const std::u16string& letter)
{
    // An empty letter falls on the text side, which agrees with T, the type an empty cell takes.
    return IsNumberType(letter) ? u"5" : u"80";
}

std::u16string DefaultDecimals(const std::u16string& letter)
{
    return IsNumberType(letter) ? u"2" : u"0";
}

// The separators of a table description and of the extra data that keeps it, blanks (a MIF header
// ends a column's name at the first one) and control characters (a tab shifts the columns of the
// files the table is exported to).
bool HoldsSeparator(const std::u16string& name)
{
    // A name is refused when preparing it for storage would change it, so the list of forbidden
    // characters stays in StorableColumnName; the blank is tested separately.
    return StorableColumnName(name) != name || name.find(u' ') != std::u16string::npos;
}

} // namespace table_new_dialog_detail

using namespace table_new_dialog_detail;

const std::vector<std::u16string>& TableColumnTypes()
{
    // Built once, at the first call. The place of the first entry matters: it is the default type
    // both in the editor and when the rows are read.
    static const std::vector<std::u16string> types = {
        u"T Texte", u"N Numérique entier", u"R Numérique décimal", u"W Image", u"U URL", u"F Document"};
    return types;
}

TableNewColumns ReadTableNewColumns(const platform::forms::StringGrid& grid)
{
    TableNewColumns result;
    std::vector<std::u16string> names;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        // Trimming comes before the checks, so " Largeur " is accepted as "Largeur", while
        // "Largeur max" is refused for its inner blank.
        const std::u16string name = TrimBlanks(grid.Cell(kName, row));
        if (name.empty())
            continue;
        // Leaving at once with empty definitions drops the columns already built, so an error does
        // not come with half a table.
        if (HoldsSeparator(name))
            return {u"",
                    u"Le nom de colonne \"" + name +
                        u"\" est refusé : les blancs et les caractères \\ | = ne sont pas permis"};
        // The comparison is exact, so "Nom" and "nom" count as two columns.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return {u"", u"La colonne \"" + name + u"\" est définie deux fois"};
        std::u16string letter = TypeLetter(grid.Cell(kType, row));
        if (letter.empty())
            letter = TypeLetter(TableColumnTypes().front());
        // With both cells empty, a row of type R gets "5" and "2", joined below as "5.2"; a row of
        // type T gets "80.0".
        const std::u16string size =
            grid.Cell(kSize, row).empty() ? DefaultSize(letter) : std::u16string(grid.Cell(kSize, row));
        const std::u16string decimals =
            grid.Cell(kDecimals, row).empty() ? DefaultDecimals(letter) : std::u16string(grid.Cell(kDecimals, row));
        // Value numbers follow the columns without a gap: the table window reads column i's values
        // under number i - 1.
        result.definitions += FormatColumnDefinition({.valueNumber = static_cast<int>(names.size()),
                                                      .name = name,
                                                      .typeLetter = letter,
                                                      .size = size + u"." + decimals,
                                                      .displayName = name});
        // Added after the definition is written, because the count before this line is the
        // column's value number: 0 for the first named row, 1 for the second, whatever unnamed
        // rows lie between.
        names.push_back(name);
    }
    // Unnamed rows do not count: 1000 names, numbered 000 to 999, are accepted and one more is
    // refused.
    if (names.empty())
        result.error = u"Aucune colonne n'est définie : la table n'est pas créée";
    else if (names.size() > kMaxColumns)
        result.error =
            u"Une table compte au plus " + platform::FormatInteger(static_cast<int>(kMaxColumns)) + u" colonnes";
    // Too many columns are found after the loop, when the definitions are already built; clearing
    // them keeps definitions and error from both being filled.
    if (!result.error.empty())
        result.definitions.clear();
    return result;
}

TableNewDialog::TableNewDialog(platform::Window* parent) : TableNewView(u"TableNew", parent, TableNew)
{
    TableNew.SetColumnCount(5);
    for (int column = 0; column < 5; ++column) {
        TableNew.SetCell(column, 0, kHeaders[column]);
        TableNewView.SetColumnWidth(column, kColumnWidths[column]);
    }
    TableNewView.options = {.enterMovesOn = true, .newRowPastLast = true, .editRows = true};
    TableNewView.SetBounds(0, 0, 384, 9 * platform::forms::StringGridView::kRowHeight);
    TableNewView.Show(false);
    TableNew.OnGetEditorType = [this](int column, int row) { return TableNewGetEditorType(column, row); };
    TableNew.OnGetEditorItems = [](int, int) { return TableColumnTypes(); };
    inpTable.title = u"Nouvelle table";
    inpTable.custom = &TableNewView;
}

int TableNewDialog::Run(platform::Window* owner)
{
    TableNew.SetRowCount(2);
    TableNewView.SelectCell(kName, 1);
    return Reopen(owner);
}

int TableNewDialog::Reopen(platform::Window* owner)
{
    return inpTable.Run(owner);
}

platform::forms::CellEditor TableNewDialog::TableNewGetEditorType(int column, int row)
{
    // Header cells leave here, before any default could be written over a title.
    if (row < TableNew.FixedRows())
        return CellEditor::Normal;
    // Read before the type cell may get its default below. For an empty type the size and decimals
    // still come out as 80 and 0, the values of T.
    const std::u16string letter = TypeLetter(TableNew.Cell(kType, row));
    switch (column) {
    case kType:
        // Asking for the editor changes the grid: the default is in the cell before the editor
        // opens on it.
        if (TableNew.Cell(kType, row).empty())
            TableNew.SetCell(kType, row, TableColumnTypes().front());
        return CellEditor::PickList;
    case kSize:
        if (TableNew.Cell(kSize, row).empty())
            TableNew.SetCell(kSize, row, DefaultSize(letter));
        return CellEditor::PositiveNumeric;
    case kDecimals:
        if (TableNew.Cell(kDecimals, row).empty())
            TableNew.SetCell(kDecimals, row, DefaultDecimals(letter));
        // The limits belong to the whole grid, not to a cell, so they are set again each time a
        // decimals cell is asked about.
        TableNew.SpinMin = 0;
        TableNew.SpinMax = kMaxDecimals;
        return CellEditor::SpinEdit;
    default:
        return CellEditor::Normal;
    }
}
