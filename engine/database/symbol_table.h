#pragma once
// The base of the drawing's eight tables of named records. The list order is the listing order (the
// order of the drawing file and of the interface's record walk); the list owns its records. Each
// kind's table adds its own Add, Rename and Remove operations on top of these.
#include "database/table_record.h"
#include "foundation/vy_list.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kx {

class KxDbSymbolTable : public CVyList {
public:
    KxDbSymbolTable(KxDbDrawing* drawing, KxObjectType kind) : drawing_(drawing), kind_(kind) {}

    KxDbDrawing* Drawing() const { return drawing_; }
    KxObjectType Kind() const { return kind_; }
    KxDbTableRecord* First() const { return static_cast<KxDbTableRecord*>(Head()); }
    int Count() const;

    // The table's current record (current layer, linetype, style, view...), or null.
    KxDbTableRecord* Active() const { return active_; }
    void SetActiveRecord(KxDbTableRecord* record) { active_ = record; }

    // Appends a record built for this table and gives it the drawing's next identifier; the first
    // record of a table without a current record becomes current unless the caller keeps it.
    template <class Record>
    Record* Join(std::unique_ptr<Record> record, bool mayBecomeActive = true)
    {
        JoinRecord(record.get(), mayBecomeActive);
        return record.release();
    }
    // Deletes a record of this table; when it was current, the head becomes current (no block for the
    // block table). False when the record is not in the table.
    bool Remove(KxDbTableRecord* record);
    // Deletes every record and forgets the current record and the sorted index.
    void RemoveAll();

    // The first record, in list order, whose name equals the text without regard to ASCII case.
    KxDbTableRecord* FindByName(std::u16string_view name) const;
    KxDbTableRecord* FindById(uint64_t id) const { return static_cast<KxDbTableRecord*>(CVyList::FindById(id)); }
    KxDbTableRecord* FindBySerial(int32_t serial) const;

    // False for an empty name or one a record of the table already has (the record's own name in
    // another case counts); otherwise the record is renamed.
    bool RenameRecord(KxDbTableRecord* record, std::u16string_view name);
    // As RenameRecord, but a standard record (bit 7) keeps its name and an empty name answers true
    // without changing anything.
    bool RenameUnlessStandard(KxDbTableRecord* record, std::u16string_view name);

    // The record with that identifier becomes current; null (current unchanged) when none has it.
    KxDbTableRecord* SetActiveByID(uint64_t id);
    // The first record with that name (any case) becomes current; false when none has it.
    bool SetActiveByName(std::u16string_view name);

    // Rebuilds the sorted index: greater sort order first (unsigned), then names without case.
    // The list order does not change.
    void Sort();
    int IndexCount() const { return indexCount_; }
    KxDbTableRecord* IndexAt(int position) const { return index_[position]; }
    // Deletes every temporary record (bit 31), then rebuilds the sorted index.
    void DeleteTemporary();

    // Comparator of the explicit sort of the list: 0 when either record is standard, else by sort
    // order (signed, ascending).
    static int CompareSortKey(const CVyObject* first, const CVyObject* second);

private:
    void JoinRecord(KxDbTableRecord* record, bool mayBecomeActive);
    // What becomes current when the current record goes: the head, except for blocks, where no
    // current block is a valid state and model space may never be current.
    KxDbTableRecord* FallbackActive() const { return kind_ == KxObjectType::Block ? nullptr : First(); }

    KxDbDrawing* drawing_;
    KxObjectType kind_;
    std::unique_ptr<KxDbTableRecord*[]> index_;
    int indexCount_ = 0;
    KxDbTableRecord* active_ = nullptr;
};

} // namespace kx
