/*
 * Fills a drawing's linetype table and turns linetype identifiers read from records into pointers.
 * The standard set, linetypes loaded from a file and copies from another drawing all go through
 * Add, which checks the name, joins the new record to the table and names it through Rename.
 * Callers get null when no linetype was made, so a result needs a check before use.
 */
#include "database/linetype_table.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/record_fields.h"
#include "foundation/lang_tables.h"
#include "foundation/locate_file.h"
#include "foundation/vy_stream.h"

namespace kx {

bool ReadLinetypeReference(CVyStream& stream, const KxDbDrawing* drawing, KxDbLinetype*& linetype)
{
    const uint64_t id = ReadRecordId(stream);
    // On a failed read the caller's pointer is left as it was; on an unknown identifier it becomes
    // null.
    if (stream.Failed())
        return false;
    // A record without a linetype writes 0: read back, it has none again.
    linetype = id != 0 && drawing ? static_cast<KxDbLinetype*>(drawing->Linetypes().FindById(id)) : nullptr;
    if (id != 0 && !linetype) {
        stream.SetError();
        return false;
    }
    return true;
}

// The name is compared after a cut to kMaxNameLength, so two long names that differ only beyond
// that length count as the same.
KxDbLinetype* KxDbLinetypeTable::Add(std::u16string_view name, std::u16string_view definition,
                                     std::u16string_view description)
{
    // A nameless linetype could never be found again.
    if (name.empty() || FindByName(name.substr(0, KxDbTableRecord::kMaxNameLength)))
        return nullptr;
    auto* linetype = Join(std::make_unique<KxDbLinetype>(Drawing()));
    Rename(linetype, name);
    if (!definition.empty())
        linetype->ParseDefinition(definition);
    linetype->SetDescription(description);
    return linetype;
}

// Expects a table without these names: Add gives null for a taken one, and its last result goes
// straight to SetActiveRecord.
void KxDbLinetypeTable::AddStandard()
{
    Add(u"Continuous", u"", GetLangText(u"LT_CONTINUOUS"));
    Add(u"ByBlock", u"", u"");
    SetActiveRecord(Add(u"ByLayer", u"", u""));
}

KxDbLinetype* KxDbLinetypeTable::AddFromFile(std::u16string_view nameInFile, std::u16string_view fileName,
                                             std::u16string_view newName, LinetypeFileResult* result)
{
    LinetypeFileResult ignored;
    LinetypeFileResult& answer = result ? *result : ignored;
    // The name is checked first, so a taken one is reported without any file being searched for or
    // read.
    if (newName.empty() || FindByName(newName)) {
        answer = LinetypeFileResult::NameTaken;
        return nullptr;
    }
    std::u16string path;
    if (LocateFile(fileName, path) == FileFoundAt::Nowhere) {
        answer = LinetypeFileResult::FileMissing;
        return nullptr;
    }
    LinetypeFileEntry entry;
    answer = ReadLinetypeEntryFromFile(path, nameInFile, entry);
    if (answer != LinetypeFileResult::Found)
        return nullptr;
    return Add(newName, entry.definition, entry.description);
}

KxDbLinetype* KxDbLinetypeTable::CopyIn(const KxDbLinetype& other)
{
    // A linetype already here wins by name alone, even when its definition differs from the
    // other's.
    if (auto* same = static_cast<KxDbLinetype*>(FindByName(other.Name())))
        return same;
    // Added empty because CopyFrom then supplies the content.
    KxDbLinetype* linetype = Add(other.Name(), u"", u"");
    if (linetype)
        linetype->CopyFrom(other);
    return linetype;
}

bool KxDbLinetypeTable::Rename(KxDbLinetype* linetype, std::u16string_view name)
{
    if (linetype->IsStandard())
        return false;
    return RenameRecord(linetype, name);
}

KxDbLinetype* KxDbLinetypeTable::FindContinuous() const
{
    for (KxDbTableRecord* record = First(); record; record = record->NextRecord()) {
        auto* linetype = static_cast<KxDbLinetype*>(record);
        if (linetype->StandardKind() == KxLinetypeKind::Continuous)
            return linetype;
    }
    return nullptr;
}

} // namespace kx
