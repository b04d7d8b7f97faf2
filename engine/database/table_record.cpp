/*
 * Holds the state common to all table records and the rules for changing it. The name, description
 * and flag-bit setters first compare with the stored value, so a repeated value leaves the drawing
 * unmarked. Extra data is built in stages: SetXDataSize replaces the block and sets its presence
 * bit, SetXData fills it, and the text form adds its own bit last. Snapshots cover only the name,
 * description, flags and sort order, not the user values or extra data.
 */
#include "database/table_record.h"

#include "database/drawing.h"
#include "foundation/engine_context.h"
#include "foundation/lang_tables.h"
#include "platform/core/number_text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kx {

namespace table_record_detail {

// Serial numbers key the records' rows in list dialogs; they count every record built in the process.
struct RecordSerials {
    int32_t next = 1;
};

// The stored form of a name or description: up to the first NUL, at most `limit` characters.
std::u16string_view CutText(std::u16string_view text, size_t limit)
{
    // Without a NUL, find answers npos and the whole text passes on to the length limit. A text of
    // A, B, NUL, C is stored as AB.
    text = text.substr(0, text.find(u'\0'));
    return text.substr(0, limit);
}

} // namespace table_record_detail

// Each construction takes a serial, the first being 1, whether or not the record has a drawing.
KxDbTableRecord::KxDbTableRecord(KxDbDrawing* drawing, KxObjectType tableKind)
    : drawing_(drawing),
      serial_(EngineArea<table_record_detail::RecordSerials>().next++)
{
    // Kind and marker are the pair RecordOfKind checks before it accepts a handle.
    this->kind = static_cast<uint16_t>(tableKind);
    marker = kTableRecordMarker;
}

KxDbTableRecord::~KxDbTableRecord() = default;

KxDbTableRecord* RecordOfKind(void* handle, KxObjectType kind)
{
    auto* object = static_cast<CVyObject*>(handle);
    // The marker is read through the handle, so the handle must point to a live CVyObject; the
    // test tells object kinds apart, not stale pointers.
    if (!object || object->marker != kTableRecordMarker || object->kind != uint16_t(kind))
        return nullptr;
    return static_cast<KxDbTableRecord*>(object);
}

void KxDbTableRecord::MarkDrawingModified() const
{
    if (drawing_)
        drawing_->MarkModified();
}

void KxDbTableRecord::SetName(std::u16string_view name)
{
    name = table_record_detail::CutText(name, kMaxNameLength);
    // Compared after cutting, so a text that differs only beyond 159 characters is no change. Case
    // counts here: turning "abc" into "ABC" is a change.
    if (name == name_)
        return;
    name_ = name;
    MarkStandard(name_);
    MarkDrawingModified();
}

void KxDbTableRecord::SetDescription(std::u16string_view text)
{
    text = table_record_detail::CutText(text, kMaxDescriptionLength);
    if (text == description_)
        return;
    description_.clear();
    if (text.empty())
        return;
    description_ = text;
    MarkDrawingModified();
}

void KxDbTableRecord::SetTemporary(bool on)
{
    if (on == IsTemporary())
        return;
    flags_ = on ? flags_ | kRecordTemporary : flags_ & ~kRecordTemporary;
    MarkDrawingModified();
}

void KxDbTableRecord::SetFlagBit1(bool on)
{
    // The conversion to bool matters: the masked value is 0 or 2, and true would compare as 1 and
    // not match 2.
    if (on == bool(flags_ & kRecordFlagBit1))
        return;
    flags_ = on ? flags_ | kRecordFlagBit1 : flags_ & ~kRecordFlagBit1;
    MarkDrawingModified();
}

std::u16string KxDbTableRecord::GetDisplayName() const
{
    const char16_t* tag = nullptr;
    switch (Kind()) {
    case KxObjectType::Linetype:
        // The two low bits are read as one number, so 3 means ByLayer and not 1 and 2 together; 0
        // falls through to the record's own name.
        switch (flags_ & kRecordLinetypeKindMask) {
        case 1:
            tag = u"PROP_CONTINUOUS";
            break;
        case 2:
            tag = u"PROP_BYBLOCK";
            break;
        case 3:
            tag = u"PROP_BYLAYER";
            break;
        default:
            break;
        }
        break;
    case KxObjectType::TextStyle:
    case KxObjectType::DimStyle:
        if (flags_ & kRecordStandard)
            tag = u"PROP_STANDARD";
        break;
    case KxObjectType::MlineStyle:
        if (flags_ & kRecordStandardMline)
            tag = u"PROP_STANDARD";
        break;
    case KxObjectType::View:
        if (IsStandard())
            tag = u"BLK_MODEL";
        break;
    default:
        break;
    }
    return tag ? std::u16string(GetLangText(tag)) : name_;
}

std::u16string KxDbTableRecord::FormatSerial() const
{
    return platform::FormatInteger(serial_);
}

bool KxDbTableRecord::SetXDataSize(int32_t size)
{
    // The old block goes before the size is checked, so a refused size also loses the earlier
    // data. The new block is zeroed by make_unique.
    xdata_.reset();
    xdataSize_ = 0;
    if (size < 1 || size > kMaxXDataSize) {
        flags_ &= ~(kRecordHasXData | kRecordXDataIsText);
        return false;
    }
    xdata_ = std::make_unique<uint8_t[]>(size_t(size));
    xdataSize_ = size;
    flags_ |= kRecordHasXData;
    return true;
}

bool KxDbTableRecord::SetXData(const void* bytes)
{
    if (xdataSize_ == 0)
        return false;
    // No length is passed in, so the caller must supply at least xdataSize_ bytes.
    std::memcpy(xdata_.get(), bytes, size_t(xdataSize_));
    MarkDrawingModified();
    return true;
}

void KxDbTableRecord::SetXDataText(std::u16string_view text)
{
    const std::u16string terminated(text);
    // "AB" takes (2 + 1) * 2 = 6 bytes. The limit is tested in size_t before the cast to int32_t,
    // so a huge text cannot wrap into a valid size.
    const size_t bytes = (terminated.size() + 1) * sizeof(char16_t);
    if (bytes <= size_t(kMaxXDataSize) && SetXDataSize(int32_t(bytes)) && SetXData(terminated.c_str()))
        flags_ |= kRecordXDataIsText;
    MarkDrawingModified();
}

std::u16string KxDbTableRecord::XDataText() const
{
    if (!(flags_ & kRecordXDataIsText) || !xdata_)
        return {};
    // The division drops an odd last byte: 7 bytes give 3 characters. The resize below then cuts
    // at the terminator, or keeps everything if there is none.
    const size_t units = size_t(xdataSize_) / sizeof(char16_t);
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), xdata_.get(), units * sizeof(char16_t));
    text.resize(std::min(units, text.find(u'\0')));
    return text;
}

void KxDbTableRecord::ClearXData()
{
    userInts.fill(0);
    userReals.fill(0.0);
    // Size 0 takes the refusal path on purpose here: it frees the block and clears both extra-data
    // bits.
    SetXDataSize(0);
    MarkDrawingModified();
}

void KxDbTableRecord::CopyUserData(const KxDbTableRecord& other)
{
    userInts = other.userInts;
    userReals = other.userReals;
    const uint32_t textBit = flags_ & kRecordXDataIsText;
    if (SetXDataSize(other.xdataSize_))
        std::memcpy(xdata_.get(), other.xdata_.get(), size_t(xdataSize_));
    // The text bit is the caller's to copy with the flags word.
    flags_ = (flags_ & ~kRecordXDataIsText) | (xdata_ ? textBit : 0);
}

void KxDbTableRecord::CopyCommonFrom(const KxDbTableRecord& other)
{
    // The flags come first so that CopyUserData finds the source's text bit in place and keeps it
    // with the copied block.
    flags_ = other.flags_;
    SetDescription(other.description_);
    CopyUserData(other);
    sortOrder = other.sortOrder;
}

void KxDbTableRecord::SaveSnapshot(bool keep)
{
    // A second save replaces the first, so a restore goes back to the latest one.
    snapshot_.reset();
    if (keep)
        snapshot_.reset(new Snapshot{name_, description_, flags_, sortOrder});
}

void KxDbTableRecord::RestoreSnapshot()
{
    if (!snapshot_)
        return;
    // The fields are written directly, bypassing SetName and its MarkStandard call; the saved
    // flags already carry those bits. The snapshot stays and can be restored again.
    name_ = snapshot_->name;
    description_ = snapshot_->description;
    flags_ = snapshot_->flags;
    sortOrder = snapshot_->sortOrder;
}

} // namespace kx
