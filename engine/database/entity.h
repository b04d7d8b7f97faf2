#pragma once
// The base of every drawing entity. It carries what all entities share (type code and handle marker,
// identifier, owning block, layer, linetype, colours, lineweight, elevation, fill transparency, flags,
// host values and extra data), writes and reads the common part of every entity record, and gives
// every entity the same property setters.
//
// Setter convention: a setter stores its value and then, when the entity has a block, marks the
// drawing modified and, when engine events are on, fires PropChanged(drawing, 599, drawing) and then
// EntProp(entity, property id). There is no comparison with the old value.
#include "database/disp_db_ent.h"
#include "database/prop_table_fwd.h"
#include "foundation/color_value.h"
#include "foundation/property_ids.h"
#include "foundation/vy_object.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CGeLine;
class CGePoint;
class CGeRect;
class CVyStream;
class KxDbBlock;
class KxDbDrawing;
class KxDbTableRecord;
class KxExplodedCopy;
class KxViewState;
struct CGeInsertXform;
struct KxGrip;
struct KxPropDesc;
struct KxSnapQuery;
enum class PropCellKind : int;

constexpr uint16_t kEntityMarker = 15349;

// Entity type codes.
enum : uint16_t {
    kEntLine = 101,
    kEntPolyline = 102,
    kEntCircle = 103,
    kEntArc = 104,
    kEntBlockRef = 105,
    kEntPoint = 107,
    kEntXline = 108,
    kEntEllipse = 109,
    kEntText = 110,
    kEntTextWin = 111,
    kEntImageRef = 115,
    kEntViewport = 116,
    kEntRect = 118,
    kEntAttrib = 120,
    kEntEcw = 121,
    kEntMText = 122,
    kEntArcText = 123,
    kEntHatch = 124,
    kEntBezier = 125,
    kEntFace = 126,
    kEntMline = 127,
    kEntDimRot = 131,
    kEntDimAli = 132,
    kEntDimOrd = 133,
    kEntDimRad = 134,
    kEntDimDia = 135,
    kEntDimAng = 136,
    kEntLeader = 137,
    kEntRPlan = 141,
    kEntTin = 142,
    kEntCustom = 1000,
};

// Entity flag bits the base interprets; the kinds give other bits their own meaning.
enum : uint32_t {
    kEntFlagErased = 0x1,
    kEntFlagInReference = 0x2, // shown as part of a block reference (display build)
    kEntFlagHighlight = 0x4,   // cleared on load
    kEntFlagSelected = 0x8,    // never written, cleared on load
    kEntFlagFilled = 0x10,
    kEntFlagBorder = 0x20, // a border in the border colour; that colour is saved only then
    kEntFlagHidden = 0x80,
    kEntFlagPickMark = 0x200, // cleared on load
    kEntFlagClipboard = 0x400,
    kEntFlagProtected = 0x800,  // an erase leaves the entity alone
    kEntFlagOldExtra = 0x1000,  // version-51 files: 16 extra bytes after the user data
    kEntFlagRefresh = 0x2000,   // cached geometry must be rebuilt before the next display build
    kEntFlagExploded = 0x4000,  // cleared on load
    kEntFlagOld20000 = 0x20000, // cleared when reading files older than version 58
    kEntFlagHatchBoundary = 0x40000,
    kEntFlagHasXData = 0x80000,
};

// Entity property identifiers: the properties every kind has from the base.
enum : int {
    kPropEntFirst = kxPropEntId,
    kPropEntLast = 4999, // the kinds' own identifiers run up to here
};

// XData header byte 0: what the payload holds.
constexpr uint8_t kXDataRaw = 0;
constexpr uint8_t kXDataText = 1;
constexpr uint8_t kXDataGuid = 2;

// Where and how a copy is placed: scaled about the base point, rotated about it, then moved by
// target - base.
struct KxPlacement {
    double baseX = 0, baseY = 0;
    double targetX = 0, targetY = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
};

// The values few entities carry beyond their defaults, kept apart: a million-entity drawing pays one
// pointer each for them.
struct KxEntityRareValues {
    uint64_t externalHandle = 0;
    double z = 0;
    std::unique_ptr<uint8_t[]> xdata;
    int32_t xdataSize = 0;
    int32_t userData = 0;
    float linetypeScale = 1.0f;
    // A line's end heights: most lines lie flat.
    double lineStartZ = 0;
    double lineEndZ = 0;
};

class KxDbEntity : public CVyObject, public CDispDbEnt {
public:
    static constexpr int32_t kMaxXDataSize = 255999999;
    static constexpr size_t kXDataHeaderBytes = 2;
    // No kind's geometry snapshot is larger: the previews share one buffer of this size.
    static constexpr size_t kGeomSnapshotBytes = 8100;

    // A free-standing entity (a reference's attributes, temporary entities) has no block.
    KxDbEntity(KxDbBlock* block, uint16_t typeCode, uint64_t objectId = 0);
    ~KxDbEntity() override;

    // ---- The entity interface, in slot order. ----
    // The kind's own record fields, after the common record; true when the stream has no error.
    virtual bool Write(CVyStream& stream) = 0;
    virtual bool Read(CVyStream& stream) = 0;
    // A copy added to the target block, or null.
    virtual KxDbEntity* Clone(KxDbBlock* target) = 0;
    // Re-binds the records a copy refers to (a text style...) to the target drawing's.
    virtual void Relink(KxDbDrawing& /*source*/, KxDbDrawing& /*target*/) {}
    // Number of property rows, the group header included.
    virtual int GetSubCount() const = 0;
    virtual bool ListProps(int row, KxPropDesc& descriptor) const = 0;
    virtual bool GetPropText(int propertyId, std::u16string& text) const = 0;
    virtual bool SetPropText(int propertyId, std::u16string_view text) = 0;
    // The kind's own typed values (identifiers past the common ones) through the property value
    // cells; false for an identifier the kind does not serve. The put reads the cell its kind names.
    virtual bool GetPropValue(int /*propertyId*/) const { return false; }
    virtual bool PutPropValue(int /*propertyId*/, PropCellKind /*cell*/) { return false; }
    virtual std::u16string_view TypeName() const = 0;
    virtual bool HitTest(KxSnapQuery& /*query*/) { return false; }
    // Appends the entity's display objects (mode 0 regeneration, 1 command preview). Filled when the
    // display list exists.
    virtual void BuildDisplay(KxViewState& /*view*/, const CGeInsertXform* /*chain*/, int /*mode*/) {}
    // The entity's own display is made of its points alone, so that after a move or a turn of the
    // entity its display can follow the same motion rather than be rebuilt.
    virtual bool DisplayFollowsMotion() const { return false; }
    // Undo snapshots of the geometry, at most kGeomSnapshotBytes; no events.
    virtual void GetGeomSnapshot(void* /*buffer*/) const {}
    virtual void SetGeomSnapshot(const void* /*buffer*/) {}
    virtual bool GetGrip(int /*index*/, KxGrip& /*grip*/) { return false; }
    virtual bool MoveGrip(int /*index*/, const CGePoint& /*point*/, double /*angle*/, bool /*detach*/) { return false; }
    // Where a grip dragged to the point goes while the drag is held (Control down): some grips keep
    // to their own direction. Only the drag asks: undo and redo move the grip to the point it reached.
    virtual CGePoint HeldGripPoint(int index, const CGePoint& point) const;
    virtual void Move(const CGePoint& /*displacement*/) {}
    // A null base point means the origin.
    virtual void Scale(const CGePoint* base, double factorX, double factorY) = 0;
    virtual void Rotate(const CGePoint* base, double angle) = 0;
    virtual void Mirror(const CGeLine& axis) = 0;
    virtual bool Explode(int* /*count*/, KxDbEntity** /*first*/) { return false; }
    // Only block references carry their block's entities through an insertion step.
    virtual void Transform(const CGeInsertXform& /*step*/) {}
    virtual bool Offset(double /*distance*/, int* /*count*/, KxDbEntity** /*entity*/) { return false; }
    virtual void Stretch(const CGeRect& window, const CGePoint& displacement);
    virtual void UpdateGeometry() {}
    // UpdateGeometry when the refresh flag asks for it, and the flag cleared.
    void RefreshGeometry();
    // The entity as points, lines, arcs and circles in an exploded copy of its drawing (what any reader
    // draws), carried through the copy's insertion chain and handed to it piece by piece.
    virtual void AddExplodedPieces(KxExplodedCopy& /*copy*/) const {}
    // The text style whose font and sizes the entity's geometry is measured with, so that changing
    // the style rebuilds it and a purge keeps the style; kinds without text answer none.
    virtual KxDbTableRecord* MeasuringTextStyle() const { return nullptr; }
    // The dimension or multiline style the entity is drawn with, so that deleting it is refused while
    // the entity exists; other kinds answer none.
    virtual KxDbTableRecord* StyleRecord() const { return nullptr; }
    // Whether the entity's vertex list closes back on its first vertex.
    virtual bool ClosesVertexList() const { return false; }
    // Hatches: whether the entity is one of this hatch's boundary entities; ending the association
    // (the loops stay as points); forgetting the boundary entities the block is about to free (their
    // identifiers are 0 by then); marking the boundary entities as such while the hatch shows and
    // giving the marks up while it is erased (Erase calls it).
    virtual bool UsesBoundary(const KxDbEntity& /*entity*/) const { return false; }
    // The entity's shape follows other entities (an associative hatch): its own moves, turns, scales
    // and mirrors leave it as it is, and so record nothing to undo.
    virtual bool FollowsItsBoundary() const { return false; }
    virtual void EndAssociation() {}
    virtual void ForgetDeletedBoundaries() {}
    virtual void MarkBoundaries() {}
    // After a load: finds what the record named only by identifier (a hatch's boundary entities, a
    // reference's block); false when one is missing, and the loader erases the entity.
    virtual bool ResolveReferences() { return true; }
    // How many points the segment crosses the entity in, left in the shared intersection buffer;
    // kinds that nothing crosses answer 0.
    virtual int IntersectSegment(const CGeLine& /*segment*/) const { return 0; }
    // The block a block reference inserts; every other kind answers none.
    virtual KxDbBlock* InsertedBlock() const { return nullptr; }
    // The inserted block's attribute definitions changed: a reference brings its attributes in line.
    virtual void FollowInsertedBlock() {}

    // The code written before the record: the type code; an entity kept for a kind the engine does
    // not know answers the code it was read with, so that the kind survives a save.
    virtual uint16_t RecordTypeCode() const { return kind; }

    // Of the points where the two entities cross strictly inside the window, the one nearest to its
    // centre: true with it. False when they do not cross there or their kinds cannot be crossed.
    static bool NearestIntersection(const KxDbEntity& a, const KxDbEntity& b, const CGeRect& window, CGePoint& point);

    // ---- Identity and ownership. ----
    uint16_t TypeCode() const { return kind; }
    KxDbBlock* Block() const { return block_; }
    KxDbDrawing* GetDrawing() const;
    KxDbEntity* NextEntity() const { return static_cast<KxDbEntity*>(Next()); }

    // ---- Values. ----
    int32_t UserData() const { return RareValues().userData; }
    KxDbTableRecord* Layer() const { return layer_; }
    KxDbTableRecord* Linetype() const { return linetype_; }
    float LinetypeScale() const { return RareValues().linetypeScale; }
    int16_t Lineweight() const { return lineweight_; }
    uint32_t Color() const { return color_; }
    uint32_t BorderColor() const { return borderColor_; }
    int Alpha() const { return alpha_; }
    uint32_t Flags() const { return flags_; }
    bool HasFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
    double Z() const { return RareValues().z; }

    // ---- The display interface. ----
    bool IsLive() const override { return !IsErased(); }
    bool IsErased() const override { return HasFlag(kEntFlagErased); }
    bool IsShownByLayer() const override;
    bool IsHidden() const override;
    bool IsNotPrintable() const override;
    bool IsSelected() const override { return HasFlag(kEntFlagSelected); }
    bool IsSelectable() const override { return !IsSelected(); }
    uint16_t GetType() const override { return kind; }
    uint64_t GetID() const override { return id; }
    const KxLinetypePattern* GetLinetype(double& scale) const override;
    uint32_t GetColor(uint32_t* fill, int part) const override;
    int GetAlpha() const override { return alpha_; }
    int GetLineweight(int part, bool raw) const override;
    const CDispLayer* GetLayerDisp() const override;
    void SetMark(bool on) override { SetFlagBits(kEntFlagPickMark, on); }
    bool IntersectLine(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const override;
    bool IsSelfDrawn() const override { return kind == kEntEcw; }
    bool GetVportState(int code, int& value) const override;

    // Raw flag changes for the engine's own work (selection, display build, load): no events.
    void SetFlags(uint32_t flags) { flags_ = flags; }
    void SetFlagBits(uint32_t bits, bool on) { flags_ = on ? flags_ | bits : flags_ & ~bits; }

    // The host's key of the entity (property 3030): the block's sort order; not saved.
    uint64_t ExternalHandle() const { return RareValues().externalHandle; }
    void SetExternalHandle(uint64_t key) { PutRare(&KxEntityRareValues::externalHandle, key); }

    // ---- Setters (the convention above). ----
    void SetUserData(int32_t value);
    void SetColor(uint32_t color);
    bool SetColorFromText(std::u16string_view text);
    // Without the index flag the value's low 24 bits are RGB; with it 256 is by layer, 0 by block,
    // 1 to 255 a palette index and any other value leaves the colour (the events still fire).
    void SetColorIndexed(int value, bool isIndex);
    void SetBorderColor(uint32_t color);
    bool SetBorderColorFromText(std::u16string_view text);
    void SetBorderColorIndexed(int value, bool isIndex);
    // A layer record of the entity's drawing; false (nothing changed) for any other record.
    bool SetLayer(KxDbTableRecord* layer);
    bool SetLayerBySerial(int32_t serial);
    bool SetLayerByName(std::u16string_view name);
    bool SetLinetype(KxDbTableRecord* linetype);
    bool SetLinetypeBySerial(int32_t serial);
    bool SetLinetypeByName(std::u16string_view name);
    // 0.001 to 1000; false and nothing changed otherwise.
    bool SetLinetypeScale(double scale);
    void SetLineweight(int16_t lineweight);
    void SetBorder(bool on);
    void SetFilled(bool on);
    void SetHidden(bool on);
    // Erases (true) or restores (false); a protected entity is left alone, and the host may veto an
    // erase through its EntErase event.
    void Erase(bool erase);
    void SetProtected(bool on);
    void SetZ(double z);
    // 1 to 255 kept, 0 becomes 255, other values ignored; no events.
    void SetAlpha(int alpha);
    // Marks the drawing modified and fires 599, then EntProp(entity, id) when notify is set.
    void NotifyChanged(bool notify, int propertyId) const;

    // ---- Properties by number (3001 to 4999) through the property value cells. ----
    // The common identifiers here, the others by the kind's value slots; true when the identifier is
    // served (get) or the value was taken (put).
    bool GetProp(int propertyId) const;
    bool PutProp(int propertyId, PropCellKind cell);
    static std::span<const KxPropSpec<KxDbEntity>> PropTable();
    // The general rows every entity shows before its own: a header and seven rows; false past them.
    static constexpr int kCommonPropRows = 8;
    bool ListCommonProps(int row, KxPropDesc& descriptor) const;
    // The property window's texts of the general rows; false for any other identifier, which the
    // kind's own text slots answer.
    bool GetCommonPropText(int propertyId, std::u16string& text) const;
    bool SetCommonPropText(int propertyId, std::u16string_view text);

    // ---- Copies. ----
    // The Clone slot's copy in the target block (the entity's own when null), with the common
    // properties, then the placement applied when given.
    KxDbEntity* CloneInto(KxDbBlock* target, const KxPlacement* placement);
    // CloneInto a block of another drawing, then user data, sort key and extra data as they are; the
    // layer and linetype become the target drawing's records of the same names (copied there when
    // missing), and the Relink slot re-binds the kind's other references.
    KxDbEntity* CloneToDrawing(KxDbBlock* target);
    // Layer, linetype, linetype scale, lineweight, colours, alpha and Z of the source; user data 0;
    // with withFlags also the flags word; selection and pick mark cleared. Stored directly, no events.
    static void CopyProps(KxDbEntity& target, const KxDbEntity& source, bool withFlags);

    // ---- Extra data: a 2-byte header (kind, 0) and 1 to kMaxXDataSize bytes of payload. ----
    bool SetXDataSize(int32_t size);
    bool SetXDataBytes(const void* bytes);
    void SetXDataText(std::u16string_view text);
    void SetXDataGuid(const uint8_t (&guid)[16]);
    // "<create>" makes a new GUID; another text is parsed; an empty or unreadable text drops the
    // extra data and answers false.
    bool SetGuidFromText(std::u16string_view text);
    bool GetGuidText(std::u16string& text) const;
    int32_t XDataSize() const { return RareValues().xdataSize; }
    uint8_t XDataKind() const { return rare_ && rare_->xdata ? rare_->xdata[0] : kXDataRaw; }
    const uint8_t* XDataPayload() const
    {
        return rare_ && rare_->xdata ? rare_->xdata.get() + kXDataHeaderBytes : nullptr;
    }
    // The header and payload of another entity, as they are.
    void CopyXData(const KxDbEntity& source);

    // ---- The common entity record. ----
    // The common fields, then the kind's Write; false when the stream fails.
    bool WriteCommon(CVyStream& stream);
    // The common fields with the file version's gates, then the kind's Read.
    bool ReadCommon(CVyStream& stream);

protected:
    const KxEntityRareValues& RareValues() const { return rare_ ? *rare_ : kDefaultRareValues; }
    // Stored without events, kept apart only when it differs from its default bit for bit: a stored
    // -0 height is written back as it was read.
    template <class Value>
    void PutRare(Value KxEntityRareValues::*field, Value value)
    {
        if (rare_ || std::memcmp(&value, &(kDefaultRareValues.*field), sizeof value) != 0)
            Rare().*field = value;
    }

    // The colour or lineweight a multi-part kind (dimensions, leaders, multilines) gives one of its
    // parts; false when the part takes the entity's own.
    virtual bool PartColor(int /*part*/, uint32_t& /*color*/) const { return false; }
    virtual bool PartLineweight(int /*part*/, int& /*lineweight*/) const { return false; }

    // The setter convention's tail: modified mark, 599, then EntProp with the id.
    void Changed(int propertyId) const { NotifyChanged(true, propertyId); }

private:
    friend class KxDbBlock; // AddEntity binds the entity to the block it joins

    bool FitsDrawing(const KxDbTableRecord* record, uint16_t tableKind) const;
    void ApplyPlacement(const KxPlacement& placement);
    // Made at the first value that differs from its default.
    KxEntityRareValues& Rare();
    void DropXData();

    static const KxEntityRareValues kDefaultRareValues;

    // Widest first, so that no padding lies between them: a million-entity drawing pays for each byte.
    KxDbBlock* block_;
    KxDbTableRecord* layer_ = nullptr;
    KxDbTableRecord* linetype_ = nullptr;
    std::unique_ptr<KxEntityRareValues> rare_;
    uint32_t color_ = kColorByBlock;
    uint32_t borderColor_ = kColorByBlock;
    uint32_t flags_ = 0;
    int16_t lineweight_ = -1;
    uint8_t alpha_ = 255;
};

static_assert(sizeof(KxDbEntity) == 96);

} // namespace kx
