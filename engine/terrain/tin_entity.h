#pragma once
// The TIN entity (type code 142): places one terrain model in a drawing. The model is either embedded
// (its record is stored in the drawing file) or referenced (only the file name is stored, and the
// model is loaded again from that file whenever the drawing is read). A TIN has no grips or snap
// points and is never copied or transformed.
#include "database/entity.h"
#include "database/prop_table_fwd.h"
#include "foundation/property_ids.h"
#include "terrain/tin_model.h"

#include <string>
#include <string_view>

namespace kx {

class KxDbTIN : public KxDbEntity {
public:
    // The file name holds at most this many characters.
    static constexpr size_t kMaxFileName = 255;

    // An empty model, no file name, embedded; not yet in the block.
    explicit KxDbTIN(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    KxDbEntity* Clone(KxDbBlock* /*target*/) override { return nullptr; }
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbTIN>> PropTable();
    std::u16string_view TypeName() const override { return u"TIN"; }
    // One TIN display object; it reads the model's settings each time it draws.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void Scale(const CGePoint* /*base*/, double /*factorX*/, double /*factorY*/) override {}
    void Rotate(const CGePoint* /*base*/, double /*angle*/) override {}
    void Mirror(const CGeLine& /*axis*/) override {}
    void Stretch(const CGeRect& /*window*/, const CGePoint& /*displacement*/) override {}
    void UpdateGeometry() override { model.UpdateExtents(); }

    // Adds the points and triangles of a "tin" or "pnt" file to the model. On success the path becomes
    // the file name and `embed` says whether the model is stored in the drawing; on failure the file
    // name is cleared and the model is embedded. A path longer than the file name field is refused.
    bool LoadFile(std::u16string_view path, bool embed);

    const std::u16string& FileName() const { return fileName_; }
    bool Embedded() const { return embedded_; }

    CVyTIN model;

private:
    // What a drawing shows for a referenced file that no longer loads: one triangle.
    void SetPlaceholder();

    std::u16string fileName_;
    bool embedded_ = true;
};

// A new TIN entity joined to the block; null when the block refuses it.
KxDbTIN* NewTin(KxDbBlock& block);

} // namespace kx
