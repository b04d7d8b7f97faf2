#pragma once
// The base of every named record of a drawing: layers, linetypes, text styles, dimension styles,
// blocks, raster images, views and multiline styles. A record carries the drawing-wide identifier
// that entities and other records use to refer to it, a name unique in its table (compared without
// regard to ASCII case), a description, a flags word, user values for the host and optional extra
// data. The kind code and the handle marker sit side by side in the object so that the interface
// can check a handle without a handle table.
#include "database/prop_table_fwd.h"
#include "foundation/property_cells.h"
#include "foundation/vy_object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

class CVyStream;
class KxDbDrawing;

// The table kind, which is also the record's kind code.
enum class KxObjectType : uint16_t {
    Layer = 1,
    Linetype = 2,
    TextStyle = 3,
    DimStyle = 4,
    Block = 5,
    Image = 6,
    View = 7,
    MlineStyle = 8,
};

constexpr uint16_t kTableRecordMarker = 2009;

// Record flag bits the base and the tables interpret; each kind gives its own low bits a meaning.
constexpr uint32_t kRecordLinetypeKindMask = 0x3; // linetypes: 1 Continuous, 2 ByBlock, 3 ByLayer
constexpr uint32_t kRecordFlagBit1 = 0x2;         // kind switch (layers: locked)
constexpr uint32_t kRecordStandard = 0x80;        // layer "0", text and dimension style "Standard"
constexpr uint32_t kRecordStandardMline = 0x1000; // multiline style "Standard"
constexpr uint32_t kRecordXDataIsText = 1u << 29; // the extra data is UTF-16 text with its terminator
constexpr uint32_t kRecordHasXData = 1u << 30;    // the extra data exists and is written
constexpr uint32_t kRecordTemporary = 1u << 31;   // deleted, but restorable until purged

class KxDbTableRecord : public CVyObject {
public:
    static constexpr size_t kMaxNameLength = 159;
    static constexpr size_t kMaxDescriptionLength = 1023;
    static constexpr int32_t kMaxXDataSize = 255999999;
    static constexpr size_t kUserValueCount = 5;

    // A record built outside any drawing (layer-state copies, filter templates) has no drawing.
    KxDbTableRecord(KxDbDrawing* drawing, KxObjectType tableKind);
    ~KxDbTableRecord() override;

    // Sets the kind's standard bits when the name is a standard one; never clears them.
    virtual void MarkStandard(std::u16string_view name) = 0;
    // The common record with the kind's tag, then the kind's own fields; true when the stream
    // has no error.
    virtual bool Write(CVyStream& stream) = 0;
    // The common record, then the kind's own fields; false on a stream error or an unresolved
    // reference.
    virtual bool Read(CVyStream& stream) = 0;
    virtual bool IsStandard() const = 0;

    KxObjectType Kind() const { return static_cast<KxObjectType>(kind); }
    KxDbDrawing* Drawing() const { return drawing_; }
    KxDbTableRecord* NextRecord() const { return static_cast<KxDbTableRecord*>(Next()); }

    const std::u16string& Name() const { return name_; }
    const std::u16string& Description() const { return description_; }
    uint32_t Flags() const { return flags_; }
    int32_t Serial() const { return serial_; }
    bool IsTemporary() const { return (flags_ & kRecordTemporary) != 0; }

    // Keeps at most kMaxNameLength characters (up to a NUL), runs MarkStandard, marks the drawing
    // modified.
    void SetName(std::u16string_view name);
    // An empty text leaves the description empty and marks nothing; otherwise at most
    // kMaxDescriptionLength characters, and the drawing is marked modified.
    void SetDescription(std::u16string_view text);
    void SetTemporary(bool on);
    void SetFlagBit1(bool on);
    // Replaces the whole flags word as it is; readers and copies use it, it marks nothing.
    void SetFlags(uint32_t flags) { flags_ = flags; }

    // The name as the user sees it: the standard linetypes, styles and the model view show their
    // language text, every other record its name.
    std::u16string GetDisplayName() const;
    // The serial number in decimal, the key of the record's row in list dialogs.
    std::u16string FormatSerial() const;

    // The common record that starts every table record; tag is the kind's tag ("LAYER", "BLOCK"...).
    bool WriteCommon(CVyStream& stream, std::string_view tag) const;
    bool ReadCommon(CVyStream& stream);

    // Replaces the extra data by a zeroed block of 1 to kMaxXDataSize bytes (true); any other size
    // leaves none (false). Marks nothing.
    bool SetXDataSize(int32_t size);
    // Copies XDataSize() bytes into the block and marks the drawing modified; false without a block.
    bool SetXData(const void* bytes);
    // The text with its terminator as extra data, flagged as text; marks the drawing modified.
    void SetXDataText(std::u16string_view text);
    // The text stored by SetXDataText; empty when the extra data is not flagged as text.
    std::u16string XDataText() const;
    // Zeroes the user values and drops the extra data; marks the drawing modified.
    void ClearXData();
    // The user values and the extra data of another record (the flags word is the caller's).
    void CopyUserData(const KxDbTableRecord& other);
    // What every kind's copy takes from another record: the whole flags word, the description, the
    // user values and extra data and the sort order (not the name or the identifier).
    void CopyCommonFrom(const KxDbTableRecord& other);
    const uint8_t* XData() const { return xdata_.get(); }
    int32_t XDataSize() const { return xdataSize_; }

    // The typed properties 1001 to 2999 through the engine's value cells (table_record_properties.cpp):
    // 1001 to 1099 for every record, the rest by identifier range for the kind that serves it. False
    // for an identifier the record's kind does not serve, a read-only one on put, or a value the
    // record cannot take.
    bool GetProp(int propertyId) const;
    bool PutProp(int propertyId, PropCellKind cell);
    // Each kind answers the identifiers of its range from its own table.
    virtual bool GetKindProp(int propertyId) const = 0;
    virtual bool PutKindProp(int propertyId, PropCellKind cell) = 0;

    // Keeps (true) or drops (false) a copy of name, description, flags and sort order, so that a
    // cancelled edit can be put back with RestoreSnapshot (which marks nothing).
    void SaveSnapshot(bool keep);
    void RestoreSnapshot();
    bool HasSnapshot() const { return snapshot_ != nullptr; }

    std::array<int32_t, kUserValueCount> userInts{};
    std::array<double, kUserValueCount> userReals{};
    int32_t useCount = 0;        // references found by the drawing's used-object marking; not saved
    int32_t sortOrder = 0;       // host ordering key; not saved
    uint64_t externalHandle = 0; // host value; not saved
    int32_t orderNumber = 0;     // work value: the position a sort by table order gave the record

protected:
    // Sets the drawing's modified flag and fires its change event (nothing without a drawing).
    void MarkDrawingModified() const;

private:
    struct Snapshot {
        std::u16string name;
        std::u16string description;
        uint32_t flags;
        int32_t sortOrder;
    };

    KxDbDrawing* drawing_;
    std::u16string name_;
    std::u16string description_;
    std::unique_ptr<uint8_t[]> xdata_;
    int32_t xdataSize_ = 0;
    int32_t serial_;
    std::unique_ptr<Snapshot> snapshot_;
    uint32_t flags_ = 0;
};

// The record a host's handle names when it is a record of that kind, else null.
KxDbTableRecord* RecordOfKind(void* handle, KxObjectType kind);

} // namespace kx
