#pragma once
// The dBASE attribute file beside a shapefile, over shapelib's dBASE module. Values travel as texts
// (the attribute tables keep every value as text); numbers are held with a decimal point, texts in
// the character set the file declares.
#include "app/gis/text_encoding.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Removes the file an export replaces; a folder of that name is left alone (the export then fails).
void RemoveReplacedFile(const std::filesystem::path& path);

class cShpDbf {
public:
    // Field kinds given to AddField and answered by GetFieldKind.
    enum Kind { kText = 1, kInteger = 2, kReal = 3, kRealDecimals = 4 };

    cShpDbf() = default;
    ~cShpDbf();
    cShpDbf(const cShpDbf&) = delete;
    cShpDbf& operator=(const cShpDbf&) = delete;

    // Replaces any file of that name by an empty one without fields, with its code-page file (".cpg")
    // beside it: its texts are written in UTF-8 when `utf8`, else in Windows-1252. False when either
    // file cannot be made.
    bool Create(const std::filesystem::path& path, bool utf8 = false);
    // Read-only; false when the file cannot be opened as a dBASE file. Its texts are read in the
    // character set its code-page file names, else its language byte, else Windows-1252.
    bool Open(const std::filesystem::path& path);
    // False when a created file's rows or header could not all be written.
    bool Close();
    bool IsOpen() const { return handle != nullptr; }

    // A text or integer field of the width; a kReal field has width 10 and 2 decimals whatever was
    // given, a kRealDecimals field the width and decimals given when they make sense.
    // Names are cut to the 10 bytes dBASE keeps (never inside a character); a name that is already
    // taken ends with "_" and a number instead. Answers the field's index, or -1 when it was not added.
    int AddField(const std::u16string& name, int kind, int width, int decimals);
    // One row, value j into field j; an empty value is a null. A value the field cannot hold whole (a
    // text longer than its width, a number wider than its width or with more decimals than it keeps,
    // a text that is no number in a numeric field) is never cut: the field is left null and its index
    // added to `unfit`. False without a file.
    bool WriteRow(const std::vector<std::u16string>& values, std::vector<int>* unfit = nullptr);

    int GetFieldCount() const;
    int GetRecordCount() const;
    std::u16string GetFieldName(int field) const;
    // Numbers and dates with decimals are reals, without decimals integers; the rest is text.
    int GetFieldKind(int field) const;
    // Whether the row is marked deleted (a program that deletes rows without packing the file leaves
    // them so); false for a row out of range.
    bool IsRowDeleted(int row) const;
    // A dBASE date, read as its digits YYYYMMDD (a whole number).
    bool IsDateField(int field) const;
    // The width ("12"), for reals the width and the decimals ("10.2").
    std::u16string GetFieldSizeText(int field) const;
    // Reals in their shortest form; an empty text for a null value or a row or field out of range.
    std::u16string ReadValueText(int row, int field) const;
    // The same appended to a text; false when nothing was.
    bool AppendValueText(int row, int field, std::u16string& out) const;

private:
    void* handle = nullptr; // shapelib's DBFHandle
    bool writing = false;   // made by Create, its writes buffered
    int nextRow = 0;
    // The texts' character set: a written file's UTF-8 or Windows-1252, an opened file's own.
    bool utf8 = false;
    GisTextDecoder decoder;
    // The names of a written file's fields, which a new one may not take.
    std::unordered_set<std::string> takenNames;
};

// The companion ".DBF" of a shapefile path, or ".dbf" when only that one exists.
std::filesystem::path DbfPathBeside(const std::filesystem::path& shapePath);
