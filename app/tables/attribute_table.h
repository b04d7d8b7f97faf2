#pragma once
// The attribute table of a layer. Its columns are described once in the layer's extra data, under
// the key "SIG" (the coordinate-system name "SYS", then the column definitions "COL"); every entity
// of the layer keeps its own values in its extra data under numbered keys. Each definition reads
// "<3-digit value number><name>\<type letter>\<width.decimals>\<display name>|"; grid column i shows
// the column of definition i, whose value number is normally i - 1.
//
// cSIG reads all of it from the engine on every call (nothing is cached) and is the base of the
// GIS file sources, which give Import, LoadTable and Export their meaning.
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

namespace platform::forms {
class StringGrid;
}
class LongWork;
class TFSig;

// One column as a table description stores it.
struct ColumnDefinition {
    int valueNumber = 0;
    std::u16string name;
    std::u16string typeLetter;
    // Width, a point and the decimals ("80.0", "10.2"); may be empty.
    std::u16string size;
    std::u16string displayName;
};
// "000NOM\T\80.0\NOM|"; a definition with an empty letter, size and display name is part 1 alone.
std::u16string FormatColumnDefinition(const ColumnDefinition& column);
// The size text of a width and a number of decimals ("80.0", "10.2").
std::u16string ColumnSizeText(int width, int decimals);

// The layer's column definitions, its description read and split once: what asks for many columns
// (a grid's titles, each row's texts) asks one of these rather than cSIG, which reads the whole
// description again on every call.
class TableColumns {
public:
    explicit TableColumns(KxHandle layer);

    // No description at all.
    bool Empty() const { return empty_; }
    // Definition i from 1, without its "|"; empty for 0 or past the last one.
    const std::u16string& Definition(int column) const;
    // The definition's "\" part from 1.
    std::u16string Part(int column, int part) const;
    // The definitions before the first empty one, plus the entity column; never below 2.
    int Count() const;
    // The display name, else the name that follows the value number, trimmed.
    std::u16string Name(int column) const;
    // The value number of the column shown under that name (exact compare); -1 when none.
    int Find(const std::u16string& name) const;

private:
    std::vector<std::u16string> definitions_;
    bool empty_ = true;
};

class cSIG {
public:
    cSIG() = default;
    virtual ~cSIG() = default;
    cSIG(const cSIG&) = delete;
    cSIG& operator=(const cSIG&) = delete;

    // ---- What the GIS file sources give their meaning ----
    // 1 when the file was read into the layer.
    virtual int Import(KxHandle /*layer*/, const std::u16string& /*path*/) { return 0; }
    // Rows loaded, 1 when already loaded, -1 when the data file is missing.
    virtual int LoadTable(const std::u16string& /*path*/) { return 0; }
    // Part 1 (value number and name) of every column definition of the model's layer, in order.
    virtual void FillTable(std::vector<std::u16string>& list);
    // 1 when written.
    virtual int Export(const std::u16string& /*path*/, TFSig* /*window*/) { return 0; }

    // ---- Columns, read from the layer's extra data ----
    static std::u16string GetColumnsText(KxHandle layer);
    // The coordinate-system name of the description; empty when none.
    static std::u16string GetSystemName(KxHandle layer);
    // Definition i from 1, without its "|"; empty for 0 or past the last one.
    static std::u16string GetColumnDef(KxHandle layer, int column);
    // The definitions before the first empty one, plus the entity column; never below 2.
    static int GetColumnCount(KxHandle layer);
    // The display name, else the name that follows the value number, trimmed.
    static std::u16string GetColumnName(KxHandle layer, int column);
    static std::u16string GetColumnFormat(KxHandle layer, int column);
    // The size as a number (10.2 for "10.2"); 0 when empty or not a number.
    static double GetColumnNumber(KxHandle layer, int column);
    static std::u16string GetColumnSizeText(KxHandle layer, int column);
    // The value number of the column shown under that name (exact compare); -1 when none.
    static int FindColumn(KxHandle layer, const std::u16string& name);

    // ---- Values, read from the entity's extra data ----
    // The whole stored value (it may hold "=" and U+00FF); empty when none.
    static std::u16string GetValue(KxHandle entity, int valueNumber);
    // An empty text changes nothing. Returns 1.
    static int SetValue(KxHandle entity, int valueNumber, const std::u16string& text);
    static int ClearValue(KxHandle entity, int valueNumber);

    // Titles in row 0, one row per entity of the layer (in model space) from the grid's first normal
    // row: column 0 holds the entity handle as object and its id as integer, column j the first "\"
    // part of value j - 1. Sets Layer and ColumnCount. The work steps per entity of model space; once
    // it is cancelled, nothing is changed and the answer is false.
    bool FillGrid(KxHandle layer, platform::forms::StringGrid& grid, LongWork* work = nullptr);
    // The entities FillGrid gives a row, in the order it gives them.
    static std::vector<KxHandle> RowEntities(KxHandle layer);

    // Describes a table on the layer (or on the layer "Korrin_<name>", found or made and emptied,
    // when none is given): renames the layer "Korrin_<name>", marks it as an own table and replaces
    // its description, keeping its other extra data. Answers the layer.
    KxHandle CreateLayerTable(KxHandle layer, const std::u16string& name, const std::u16string& systemName,
                              const std::u16string& definitions);
    // Stores a table description on the layer, replacing an earlier one and keeping its other pairs;
    // the GIS readers use it for their layers.
    static void WriteTableDescription(KxHandle layer, const std::u16string& systemName,
                                      const std::u16string& definitions);

    cSelect Selection;
    int TableLoaded = 0;
    int SourceKind = 0;
    int ColumnCount = 0;
    KxHandle Layer = nullptr;
    TFSig* Owner = nullptr;
    KxHandle Drawing = nullptr;
    std::u16string SourceFile;
    std::u16string DataFile;
};
