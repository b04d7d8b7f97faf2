#pragma once
// The drawing's linetypes; its current record is the linetype new entities take. Every drawing holds
// the three standard linetypes "Continuous", "ByBlock" and "ByLayer", whose names never change.
#include "database/linetype_file.h"
#include "database/symbol_table.h"

#include <string_view>

namespace kx {

class CVyStream;
class KxDbLinetype;

// Reads a linetype identifier field of a record: 0 for none, else a linetype already read into the
// drawing. An identifier that no linetype of the drawing has sets the stream's error flag (false).
bool ReadLinetypeReference(CVyStream& stream, const KxDbDrawing* drawing, KxDbLinetype*& linetype);

class KxDbLinetypeTable : public KxDbSymbolTable {
public:
    explicit KxDbLinetypeTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Linetype) {}

    // A new linetype; the definition, when given, is parsed (the linetype stays even when it has no
    // elements) and the description stored. Null for an empty or taken name.
    KxDbLinetype* Add(std::u16string_view name, std::u16string_view definition, std::u16string_view description);
    // "Continuous", "ByBlock" and "ByLayer", with "ByLayer" current.
    void AddStandard();
    // The definition named `nameInFile` in a linetype file, added as `newName`. Null when the new name
    // is empty or taken or the file does not give the definition; `result` then says why.
    KxDbLinetype* AddFromFile(std::u16string_view nameInFile, std::u16string_view fileName, std::u16string_view newName,
                              LinetypeFileResult* result = nullptr);
    // The linetype of this table with the other linetype's name, made as a copy of it when missing.
    KxDbLinetype* CopyIn(const KxDbLinetype& other);
    // False for a standard linetype or a name that is empty or taken.
    bool Rename(KxDbLinetype* linetype, std::u16string_view name);
    // The first linetype whose standard kind is "Continuous".
    KxDbLinetype* FindContinuous() const;
};

} // namespace kx
