#pragma once
// A layer: every entity sits on one, which gives it a default colour, border colour, linetype and
// lineweight and decides whether it is shown, printed or editable.
#include "database/table_record.h"
#include "foundation/color_value.h"
#include "foundation/property_cells.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string_view>

namespace kx {

class KxDbBlock;
class KxDbLinetype;

// What the display and the entities ask of a layer.
class CDispLayer {
public:
    virtual bool IsOn() const = 0;
    virtual bool IsPrintable() const = 0;
    virtual bool IsCurrent() const = 0;
    virtual bool IsUnlocked() const = 0;

protected:
    ~CDispLayer() = default;
};

// Layer flag bits beside the common ones.
constexpr uint32_t kLayerLocked = 0x2;
constexpr uint32_t kLayerNotPrintable = 0x4;
constexpr uint32_t kLayerOff = 0x8;
constexpr uint32_t kLayerHiddenFromList = 0x10; // left out of the plain layers dialog

class KxDbLayer : public KxDbTableRecord, public CDispLayer {
public:
    static constexpr uint32_t kDefaultColor = IndexColor(kForegroundIndex);
    static constexpr int32_t kDefaultLineweight = -3;

    // A layer outside any drawing (the entries of saved layer states).
    KxDbLayer() : KxDbLayer(nullptr, kDefaultColor, nullptr, kDefaultLineweight) {}
    KxDbLayer(KxDbDrawing* drawing, uint32_t color, KxDbLinetype* linetype, int32_t lineweight);

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return (Flags() & kRecordStandard) != 0; }

    bool IsOn() const override { return (Flags() & kLayerOff) == 0; }
    bool IsPrintable() const override { return (Flags() & kLayerNotPrintable) == 0; }
    bool IsCurrent() const override;
    bool IsUnlocked() const override { return (Flags() & kLayerLocked) == 0; }

    uint32_t Color() const { return color_; }
    uint32_t BorderColor() const { return borderColor_; }
    KxDbLinetype* Linetype() const { return linetype_; }
    int32_t Lineweight() const { return lineweight_; }

    // Setters mark the drawing modified.
    void SetColor(uint32_t color);
    void SetBorderColor(uint32_t color);
    // False, nothing stored, for a text that is no colour.
    bool SetColorFromText(std::u16string_view text) { return SetColorFieldFromText(color_, text); }
    bool SetBorderColorFromText(std::u16string_view text) { return SetColorFieldFromText(borderColor_, text); }
    // Index mode: 256 by layer, 0 by block, 1 to 255 a palette index, anything else no change;
    // otherwise the number's low 24 bits as RGB. The drawing is marked modified in every case.
    void SetColorFromInt(int32_t number, bool indexMode);
    void SetBorderColorFromInt(int32_t number, bool indexMode);
    // A null linetype is ignored.
    void SetLinetype(KxDbLinetype* linetype);
    // The drawing's linetype of that name (any case); false when there is none.
    bool SetLinetypeByName(std::u16string_view name);
    void SetLineweight(int32_t lineweight);
    void SetOn(bool on);
    void SetPrintable(bool printable);

    // Everything but the name and the identifier, from a layer of any drawing; the linetype becomes
    // this drawing's linetype of the same name, copied here when missing.
    void CopyFrom(const KxDbLayer& source);

    // Deletes the entities on this layer from the block, or from every block of the drawing.
    void Clear(KxDbBlock* block);

    // The layer properties 1125 to 1138 through the engine's value cells (layer_properties.cpp);
    // false for an identifier the layer does not read or write.
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbLayer>> PropTable();

    // Kept, saved and copied; nothing in the engine reads them.
    double pixelSizeMin = 0;
    double pixelSizeMax = 0;

private:
    void SetFlagBits(uint32_t bits, bool on);
    bool SetColorFieldFromText(uint32_t& field, std::u16string_view text);

    uint32_t color_;
    uint32_t borderColor_ = kColorByColor;
    KxDbLinetype* linetype_;
    int32_t lineweight_;
};

} // namespace kx
