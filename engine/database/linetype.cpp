#include "database/linetype.h"

#include "platform/core/ascii_case.h"

#include <cmath>

namespace kx {

namespace linetype_detail {

constexpr size_t kMinFormatLength = 4;

} // namespace linetype_detail

KxDbLinetype::KxDbLinetype(KxDbDrawing* drawing) : KxDbTableRecord(drawing, KxObjectType::Linetype) {}

void KxDbLinetype::MarkStandard(std::u16string_view name)
{
    KxLinetypeKind kind = KxLinetypeKind::Ordinary;
    if (platform::EqualsIgnoringAsciiCase(name, u"Continuous"))
        kind = KxLinetypeKind::Continuous;
    else if (platform::EqualsIgnoringAsciiCase(name, u"ByBlock"))
        kind = KxLinetypeKind::ByBlock;
    else if (platform::EqualsIgnoringAsciiCase(name, u"ByLayer"))
        kind = KxLinetypeKind::ByLayer;
    SetFlags(Flags() | static_cast<uint32_t>(kind));
}

bool KxDbLinetype::SetFormat(std::u16string_view text)
{
    if (text.size() > kMaxLinetypeDefinitionLength)
        return false;
    format_ = text.size() < linetype_detail::kMinFormatLength ? std::u16string_view() : text;
    return true;
}

bool KxDbLinetype::ParseDefinition(std::u16string_view definition)
{
    if (!SetFormat(definition) || definition.empty())
        return false;
    KxLinetypeElements elements;
    if (!ParseLinetypeDefinition(definition, elements))
        return false;
    SetElements(elements);
    BindElements();
    MarkDrawingModified();
    return true;
}

void KxDbLinetype::SetElements(const KxLinetypeElements& elements)
{
    elements_ = elements;
    totalLength_ = elements.TotalLength();
    dashLength_ = elements.DashLength();
}

bool KxDbLinetype::SetScale(double scale)
{
    if (scale == 0)
        scale = 1.0;
    if (!(scale > 0 && scale <= kMaxScale))
        return false;
    scale_ = scale;
    MarkDrawingModified();
    BuildPattern();
    return true;
}

void KxDbLinetype::BuildPattern()
{
    using Kind = KxLinetypePattern::Kind;
    pattern_.items.clear();
    for (int i = 0; i < elements_.count; ++i) {
        const KxLinetypeElement& element = elements_.slots[size_t(i)];
        const Kind kind = element.length == 0 ? Kind::Dot : element.length < 0 ? Kind::Space : Kind::Dash;
        pattern_.items.push_back({kind, std::fabs(element.length * scale_)});
        if (element.HasContent())
            pattern_.items.push_back({Kind::Dot, 0});
    }
    if (pattern_.items.size() > KxLinetypePattern::kMaxItems)
        pattern_.items.resize(KxLinetypePattern::kMaxItems);
    pattern_.totalLength = 0;
    for (const KxLinetypePattern::Item& item : pattern_.items)
        pattern_.totalLength += item.length;
}

void KxDbLinetype::CopyFrom(const KxDbLinetype& source)
{
    CopyCommonFrom(source);
    elements_ = source.elements_;
    totalLength_ = source.totalLength_;
    dashLength_ = source.dashLength_;
    scale_ = source.scale_;
    format_ = source.format_;
    BindElements();
}

} // namespace kx
