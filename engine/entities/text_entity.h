#pragma once
// What the single-line and window-font texts share: their text style, string, insertion point,
// height, rotation and width factor (0 standing for the style's values), the control-code expansion,
// the insertion snap, the style found by serial number or name and relinked into another drawing,
// and the setter tails that rebuild their geometry.
#include "database/entity.h"
#include "entities/text_shared.h"
#include "foundation/ge_point.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;

class KxDbTextEntity : public KxDbEntity {
public:
    static constexpr double kMinWidthFactor = kMinTextWidthFactor;
    static constexpr double kMaxWidthFactor = kMaxTextWidthFactor;

    // The target drawing's style of the same name, added there as a copy when it has none.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    // The insertion point, for the insertion snap only.
    bool HitTest(KxSnapQuery& query) override;

    virtual void SetTextStyle(KxDbTextStyle* style) = 0;
    // The drawing's style of that serial number, or name without regard to case; false when none.
    bool SetStyleBySerial(int32_t serial);
    bool SetStyleByName(std::u16string_view name);
    // SetTextStyle with a style found; false for none.
    bool SetFoundStyle(KxDbTextStyle* style);

    KxDbTextStyle* Style() const { return style_; }
    const std::u16string& Text() const { return text_; }
    // The string with its control codes expanded.
    std::u16string ExpandCodes() const;
    // The text's own values, or the style's where they are 0 (no style: as they are).
    double ShownHeight() const;
    double ShownWidthFactor() const;

    CGePoint position;
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;

protected:
    // The identifiers under which a kind answers the values every text kind has.
    struct ValueIds {
        int style, string, shown, count;
    };

    // In the drawing's current text style.
    KxDbTextEntity(KxDbBlock* block, uint16_t typeCode, uint64_t objectId);

    // Characters below code 32 are dropped; false, nothing changed, when more remain than the file
    // readers take. Announced with the property.
    bool TakeText(std::u16string_view text, int propertyId);
    // The style's record, the string, the expanded string or the character count through the value
    // cells; false for any other identifier.
    bool GetTextValue(int propertyId, const ValueIds& ids) const;
    // 0 (the style's) or within the limits; false, nothing changed, otherwise.
    bool TakeWidthFactor(double factor, int propertyId);
    // A setter's tail: the changed bit, then the setter convention with the property.
    void ChangedGeometry(int propertyId);
    // The identifier a kind built on another text kind announces for that kind's property.
    virtual int AnnouncedId(int propertyId) const { return propertyId; }
    // Move, Scale, Rotate and Mirror: the changed bit and the modified mark only.
    void GeometryChanged();

    KxDbTextStyle* style_ = nullptr;
    std::u16string text_;
};

} // namespace kx
