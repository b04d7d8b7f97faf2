#pragma once
// A dimension style: the named set of settings every dimension and leader takes its appearance from
// (colours and lineweights of its lines, extension lengths, centre marks, arrowheads, the text's
// style, colour, height, placement and template, and the number formats of its measurements).
#include "database/dim_style_arrows.h"
#include "database/prop_table_fwd.h"
#include "database/table_record.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbTextStyle;

// The style's values, in the order of the drawing file's record. Colours are indexes (0 by block,
// 256 by layer, 1 to 255 palette); lineweights are codes (-1 by layer, -2 by block, -3 default).
struct KxDimStyleValues {
    static constexpr size_t kMaxTemplateLength = 15;

    int32_t angularPrecision = 0;
    double arrowSize = 2.5;
    int32_t angularUnitFormat = 0;      // 0 decimal degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians
    int32_t angularZeroSuppression = 2; // bit 1: no trailing zeros
    double centerMark = 2.5;            // 0 none, > 0 a mark, < 0 a mark and centre lines
    int32_t dimLineColor = 0;
    int32_t extLineColor = 0;
    int32_t textColor = 0;
    int32_t linearPrecision = 2;
    int32_t decimalSeparator = 44; // character code
    double extensionBeyond = 1.25;
    double extensionOffset = 0.625;
    double textGap = 0.625; // < 0: the same gap and a frame around the text
    double measurementScale = 1.0;
    int32_t dimLineWeight = -2;
    int32_t extLineWeight = -2;
    std::u16string textTemplate; // prefix, "<>" for the measured value, suffix
    double roundingStep = 0;
    double overallScale = 1.0;
    int32_t textVertical = 1;   // 0 centred on the dimension line, 1 above it
    int32_t textHorizontal = 0; // 1 always horizontal, 0 aligned with the dimension line
    double textHeight = 2.5;
    int32_t linearUnitFormat = 2;      // 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
    int32_t linearZeroSuppression = 8; // bit 3: no trailing zeros
    int64_t arrow1 = 0;                // arrowhead codes (dim_style_arrows.h)
    int64_t arrow2 = 0;
    int64_t leaderArrow = 0;

    bool operator==(const KxDimStyleValues&) const = default;
};

// Dimension-style property identifiers: 1205, then 1211 to 1238 address the values one by one.
enum : int {
    kPropDimStyleFirstValue = kxPropDimStyleAngularPrecision,
    kPropDimStyleLastValue = kxPropDimStyleLinearZeroSuppression,
};

class KxDbDimStyle : public KxDbTableRecord {
public:
    explicit KxDbDimStyle(KxDbDrawing* drawing);

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return (Flags() & kRecordStandard) != 0; }

    // The default values and no text style.
    void SetDefaults();

    // The values and the text style of another style, which may belong to another drawing: there the
    // text style of the same name is taken, or one is added as a copy of the source's.
    static void CopyValues(const KxDbDimStyle& source, KxDbDimStyle& target);

    KxDbTextStyle* TextStyle() const { return textStyle_; }
    // Marks the drawing modified.
    void SetTextStyle(KxDbTextStyle* style);
    // The style the dimension style dialog edits while it is open (null when it is closed).
    static KxDbDimStyle* Edited();
    static void SetEdited(KxDbDimStyle* style);
    // The text style becomes the edited style's, which marks its drawing modified; nothing without
    // an edited style. Always true.
    static bool SetEditedTextStyle(KxDbTextStyle* style);
    // The drawing's text style of that name (any case); false when there is none.
    bool SetTextStyleByName(std::u16string_view name);

    // Arrowhead codes by name (dim_style_arrows.h); false, code unchanged, for no arrowhead name.
    bool SetArrow1ByName(std::u16string_view name) { return DimArrowCode(name, values.arrow1); }
    bool SetArrow2ByName(std::u16string_view name) { return DimArrowCode(name, values.arrow2); }
    bool SetLeaderArrowByName(std::u16string_view name) { return DimArrowCode(name, values.leaderArrow); }

    // Keeps at most 15 characters; does not mark the drawing modified.
    bool SetTextTemplate(std::u16string_view text);
    // The template around the measured value: what stands before "<", and after ">".
    void GetPrefixSuffix(std::u16string& prefix, std::u16string& suffix) const;

    // The dimension-style properties through the engine's value cells (dim_style_properties.cpp).
    // The plain values are stored as given, without marking the drawing modified.
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbDimStyle>> PropTable();

    KxDimStyleValues values;

private:
    void WriteValues(CVyStream& stream) const;
    void ReadValues(CVyStream& stream);
    void ReadLegacyValues(CVyStream& stream);

    KxDbTextStyle* textStyle_ = nullptr;
};

} // namespace kx
