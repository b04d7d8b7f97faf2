/*
 * Manages named records through linear walks of the owning list, with a current-record pointer and
 * an optional sorted index beside it. Neither of these owns a record, so the removal operations
 * here repair both. Lookups walk the list and not the index, so they do not depend on its being up
 * to date. A record joined or renamed, or a sort order changed, after a sort takes its proper
 * place in the index only at the next Sort.
 */
#include "database/symbol_table.h"

#include "database/drawing.h"
#include "platform/core/ascii_case.h"

#include <algorithm>

namespace kx {

namespace symbol_table_detail {

// Index order: the greater sort order (unsigned) first, then the names without case, ascending.
bool IndexBefore(const KxDbTableRecord* a, const KxDbTableRecord* b)
{
    // Read as unsigned, a sort order of -1 becomes 4294967295, so orders 0, 5 and -1 are indexed
    // as -1, 5, 0.
    const auto orderA = static_cast<uint32_t>(a->sortOrder);
    const auto orderB = static_cast<uint32_t>(b->sortOrder);
    if (orderA != orderB)
        return orderA > orderB;
    const std::u16string& nameA = a->Name();
    const std::u16string& nameB = b->Name();
    return std::lexicographical_compare(
        nameA.begin(), nameA.end(), nameB.begin(), nameB.end(),
        [](char16_t x, char16_t y) { return platform::AsciiLower(x) < platform::AsciiLower(y); });
}

} // namespace symbol_table_detail

int KxDbSymbolTable::Count() const
{
    int count = 0;
    for (const CVyObject* member = Head(); member; member = member->Next())
        ++count;
    return count;
}

void KxDbSymbolTable::JoinRecord(KxDbTableRecord* record, bool mayBecomeActive)
{
    // The list takes the record over here; Join releases its own pointer only afterwards. Without
    // a drawing the record's id is left as it was.
    Append(record);
    if (mayBecomeActive && !active_)
        active_ = record;
    if (drawing_)
        record->id = drawing_->NextId();
}

bool KxDbSymbolTable::Remove(KxDbTableRecord* record)
{
    // The index must not keep a pointer to the record once it is gone.
    const bool indexed = index_ != nullptr;
    if (!Delete(record))
        return false;
    // The fallback is picked after the deletion, so the head it finds is a surviving record, or
    // null when the table is now empty.
    if (record == active_)
        active_ = FallbackActive();
    if (indexed)
        Sort();
    return true;
}

void KxDbSymbolTable::RemoveAll()
{
    index_.reset();
    indexCount_ = 0;
    active_ = nullptr;
    Clear();
}

KxDbTableRecord* KxDbSymbolTable::FindByName(std::u16string_view name) const
{
    for (KxDbTableRecord* record = First(); record; record = record->NextRecord())
        if (platform::EqualsIgnoringAsciiCase(record->Name(), name))
            return record;
    return nullptr;
}

KxDbTableRecord* KxDbSymbolTable::FindBySerial(int32_t serial) const
{
    for (KxDbTableRecord* record = First(); record; record = record->NextRecord())
        if (record->Serial() == serial)
            return record;
    return nullptr;
}

bool KxDbSymbolTable::RenameRecord(KxDbTableRecord* record, std::u16string_view name)
{
    if (name.empty() || FindByName(name))
        return false;
    record->SetName(name);
    return true;
}

bool KxDbSymbolTable::RenameUnlessStandard(KxDbTableRecord* record, std::u16string_view name)
{
    if (name.empty())
        return true;
    if ((record->Flags() & kRecordStandard) || FindByName(name))
        return false;
    return RenameRecord(record, name);
}

KxDbTableRecord* KxDbSymbolTable::SetActiveByID(uint64_t id)
{
    KxDbTableRecord* record = FindById(id);
    if (record)
        active_ = record;
    return record;
}

bool KxDbSymbolTable::SetActiveByName(std::u16string_view name)
{
    KxDbTableRecord* record = FindByName(name);
    if (record)
        active_ = record;
    return record != nullptr;
}

void KxDbSymbolTable::Sort()
{
    indexCount_ = Count();
    // An empty table still gets a non-null array of length zero, so Remove goes on treating the
    // table as indexed. Records that compare equal have no guaranteed order among themselves.
    index_ = std::make_unique<KxDbTableRecord*[]>(size_t(indexCount_));
    int position = 0;
    for (KxDbTableRecord* record = First(); record; record = record->NextRecord())
        index_[position++] = record;
    std::sort(index_.get(), index_.get() + indexCount_, symbol_table_detail::IndexBefore);
}

void KxDbSymbolTable::DeleteTemporary()
{
    KxDbTableRecord* record = First();
    while (record) {
        // The successor is read first because Delete frees the record that holds the link.
        KxDbTableRecord* next = record->NextRecord();
        if (record->IsTemporary()) {
            // Only cleared here, since the head may itself be temporary: with A and B temporary
            // and C not, an immediate fallback from A would pick B, which goes next. The choice
            // waits until the loop has ended.
            if (record == active_)
                active_ = nullptr;
            Delete(record);
        }
        record = next;
    }
    if (!active_)
        active_ = FallbackActive();
    Sort();
}

int KxDbSymbolTable::CompareSortKey(const CVyObject* first, const CVyObject* second)
{
    const auto* a = static_cast<const KxDbTableRecord*>(first);
    const auto* b = static_cast<const KxDbTableRecord*>(second);
    if (a->IsStandard() || b->IsStandard())
        return 0;
    // Signed, unlike IndexBefore: orders -1 and 5 answer -1, so the negative one comes first here.
    return a->sortOrder < b->sortOrder ? -1 : a->sortOrder > b->sortOrder ? 1 : 0;
}

} // namespace kx
