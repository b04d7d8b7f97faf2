#pragma once
// The window-font text entity (type code 111): one line drawn with the TrueType face bound to its
// text style through the platform's text output, bold, italic, underlined or struck out as the
// style's flags say. As a label its height is a size in pixels, so that it keeps its size on screen
// at every zoom, and it may carry a pixel offset from its insertion point. A style whose font is a
// stroke font shows the text as a cross at its insertion point.
#include "entities/text_entity.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;

enum : int {
    kPropWinTextDisplayString = 3433,
    kPropWinTextCharCount = 3434,
    kPropWinTextPosition = 3444,
};

// The label flag of the entity flags word: the height is in pixels.
constexpr uint32_t kEntFlagWinTextLabel = 0x1000000;

class KxDbTextWin : public KxDbTextEntity {
public:
    // At the origin, height 1, width factor 1, in the drawing's current text style; not yet in the
    // block.
    explicit KxDbTextWin(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    // The label pixel offset is not copied.
    KxDbEntity* Clone(KxDbBlock* target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (window_text_properties.cpp).
    static std::span<const KxPropSpec<KxDbTextWin>> PropTable();
    std::u16string_view TypeName() const override { return u"WinText"; }
    // One display text in the style's face; a cross at the insertion for a stroke font.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    // 0 the insertion point, 1 the rotation grip.
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool detach) override;
    void Move(const CGePoint& displacement) override;
    // The height follows the y factor, also a label's.
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // The insertion point and the direction only: the text still reads forwards.
    void Mirror(const CGeLine& axis) override;

    // ---- Setters: the convention of every entity setter (changed bit, modified mark, events). ----
    void SetPosition(const CGePoint& point);
    void SetPositionX(double value);
    void SetPositionY(double value);
    // 0-8, 11 and 12.
    bool SetAlignment(int code);
    // Characters below code 32 are dropped; false, nothing changed, when more than the file readers
    // take remain.
    bool SetText(std::u16string_view text);
    void SetTextStyle(KxDbTextStyle* style) override;
    void SetAngle(double angle);
    // A negative height makes the text a label of that many pixels; 0 is the style's height.
    void SetHeight(double value);
    bool SetWidthFactor(double factor); // 0 (by style) or kMinWidthFactor to kMaxWidthFactor
    // The label switch and offset change what the display shows, not the geometry: no changed bit.
    void SetLabel(bool on);
    void SetLabelOffsetX(int32_t pixels);
    void SetLabelOffsetY(int32_t pixels);

    bool IsLabel() const { return HasFlag(kEntFlagWinTextLabel); }

    int32_t alignment = 0;
    int32_t labelOffsetX = 0;
    int32_t labelOffsetY = 0;
};

} // namespace kx
