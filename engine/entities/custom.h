#pragma once
// The custom entity (type code 1000): the stand-in for a record of an entity kind the engine does not
// know. It keeps the kind's own record as opaque bytes and the code it was read with, is never drawn,
// offers no properties, grips or edits, and is written back as it came.
#include "database/entity.h"

#include <vector>

namespace kx {

class KxDbCustom : public KxDbEntity {
public:
    // The largest record a custom entity takes; a larger size is treated as a damaged record.
    static constexpr int32_t kMaxDataSize = 255999999;

    // No data yet; codeRead is the type code of the record it stands for.
    KxDbCustom(KxDbBlock* block, uint16_t codeRead);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    // A custom entity is not copied.
    KxDbEntity* Clone(KxDbBlock* /*target*/) override { return nullptr; }
    int GetSubCount() const override { return 0; }
    bool ListProps(int /*row*/, KxPropDesc& /*descriptor*/) const override { return false; }
    bool GetPropText(int /*propertyId*/, std::u16string& /*text*/) const override { return false; }
    bool SetPropText(int /*propertyId*/, std::u16string_view /*text*/) override { return false; }
    std::u16string_view TypeName() const override { return u"Custom"; }
    void Scale(const CGePoint* /*base*/, double /*factorX*/, double /*factorY*/) override {}
    void Rotate(const CGePoint* /*base*/, double /*angle*/) override {}
    void Mirror(const CGeLine& /*axis*/) override {}
    void Stretch(const CGeRect& /*window*/, const CGePoint& /*displacement*/) override {}
    uint16_t RecordTypeCode() const override { return codeRead_; }

    uint16_t CodeRead() const { return codeRead_; }
    const std::vector<uint8_t>& Data() const { return data_; }

private:
    uint16_t codeRead_;
    std::vector<uint8_t> data_;
};

} // namespace kx
