#pragma once
// A linetype: how lines are drawn, as a repeating pattern of dashes, spaces and dots with optional
// shapes or short texts along the line. It keeps its definition text, the elements parsed from it
// (which the drawing file stores) and a display pattern derived from them at the linetype's scale.
#include "database/linetype_definition.h"
#include "database/table_record.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// Standard kinds held in flag bits 0-1.
enum class KxLinetypeKind : uint32_t { Ordinary = 0, Continuous = 1, ByBlock = 2, ByLayer = 3 };

// What the display draws along a curve, lengths already scaled. A shape or text element is drawn as
// the outlines of its glyphs (one item per contour), or as a dot while no font gives its glyphs.
struct KxLinetypePattern {
    static constexpr size_t kMaxItems = 15; // dashes, spaces and dots; outlines come on top
    enum class Kind : uint8_t { Dot = 0, Space = 1, Dash = 2, Outline = 3 };
    struct Item {
        Kind kind = Kind::Dot;
        double length = 0;
        // An outline's points about its place on the line, x along the line and y to its left; with
        // absolute rotation they keep their direction whatever the line's.
        std::vector<CGePoint> points;
        bool absoluteRotation = false;
    };
    std::vector<Item> items;
    double totalLength = 0;
};

class KxDbLinetype : public KxDbTableRecord {
public:
    static constexpr double kMaxScale = 1000000.0;

    explicit KxDbLinetype(KxDbDrawing* drawing);

    void MarkStandard(std::u16string_view name) override;
    bool Write(CVyStream& stream) override;
    bool Read(CVyStream& stream) override;
    bool IsStandard() const override { return StandardKind() != KxLinetypeKind::Ordinary; }
    KxLinetypeKind StandardKind() const { return static_cast<KxLinetypeKind>(Flags() & kRecordLinetypeKindMask); }

    const std::u16string& Format() const { return format_; }
    const KxLinetypeElements& Elements() const { return elements_; }
    double TotalLength() const { return totalLength_; }
    double DashLength() const { return dashLength_; }
    double Scale() const { return scale_; }
    const KxLinetypePattern& Pattern() const { return pattern_; }

    // Replaces the format and, when the text yields elements, the elements; marks the drawing
    // modified. False for an empty text or one without elements (the old elements stay), and for a
    // text the drawing file could not hold (nothing changes).
    bool ParseDefinition(std::u16string_view definition);
    // 0 gives 1.0; a scale outside (0, kMaxScale] is refused.
    bool SetScale(double scale);
    // A text shorter than 4 characters stores an empty format. False, nothing stored, for a text
    // longer than the drawing file holds.
    bool SetFormat(std::u16string_view text);

    // The linetype properties 1145 to 1165 through the engine's value cells (linetype_properties.cpp).
    bool GetKindProp(int propertyId) const override;
    bool PutKindProp(int propertyId, PropCellKind cell) override;
    static std::span<const KxPropSpec<KxDbLinetype>> PropTable();

    // Makes the bindings of the elements and rebuilds the display pattern (after a load).
    void BindElements() { BuildPattern(); }
    void BuildPattern();

    // Everything but the name and the identifier, from a linetype of any drawing.
    void CopyFrom(const KxDbLinetype& source);

private:
    void SetElements(const KxLinetypeElements& elements);
    // The outline items of a shape or text element, one per glyph contour; none when no font gives
    // its glyphs.
    void AddElementOutlines(const KxLinetypeElement& element);

    KxLinetypeElements elements_;
    double totalLength_ = 0;
    double dashLength_ = 0;
    double scale_ = 1.0;
    std::u16string format_;
    KxLinetypePattern pattern_;
};

} // namespace kx
