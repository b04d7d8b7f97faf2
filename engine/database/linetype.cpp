#include "database/linetype.h"

#include "database/drawing.h"
#include "foundation/vy_stream.h"
#include "platform/core/ascii_case.h"

#include <cmath>

namespace kx {

namespace linetype_detail {

// Element types of the file record; the high bit marks an absolute rotation.
constexpr uint8_t kElementSimple = 0;
constexpr uint8_t kElementShape = 1;
constexpr uint8_t kElementText = 2;
constexpr uint8_t kElementAbsolute = 0x80;

constexpr size_t kMinFormatLength = 4;

uint8_t ElementType(const KxLinetypeElement& element)
{
    uint8_t type = element.content == KxLinetypeContent::Shape ? kElementShape
        : element.content == KxLinetypeContent::Text           ? kElementText
                                                               : kElementSimple;
    return element.absoluteRotation ? type | kElementAbsolute : type;
}

void WriteElement(CVyStream& stream, const KxLinetypeElement& element)
{
    stream.WriteFloat8(element.length, "Element's length");
    stream.WriteInt1(ElementType(element), "Element type: 0-simple, 1-symbol, 2-text, and 0x80 - abs rot angle");
    if (!element.HasContent())
        return;
    if (element.content == KxLinetypeContent::Shape) {
        stream.WriteInt2(static_cast<int16_t>(element.shapeCode), "Symbol's Code");
        stream.WriteText(element.source, "Font filename");
    } else {
        stream.WriteText(element.text, "Element's Text");
        stream.WriteText(element.source, "Text style");
    }
    stream.WriteFloat8(element.xOffset, "X offset");
    stream.WriteFloat8(element.yOffset, "Y offset");
    stream.WriteFloat8(element.scale, "Scale");
    stream.WriteFloat8(element.rotation, "Rotation angle");
}

void ReadElement(CVyStream& stream, KxLinetypeElement& element)
{
    element = KxLinetypeElement{};
    element.length = stream.ReadFloat8();
    const uint8_t type = stream.ReadInt1();
    element.absoluteRotation = (type & kElementAbsolute) != 0;
    const uint8_t content = type & ~kElementAbsolute;
    if (content != kElementShape && content != kElementText)
        return;
    char16_t text[KxLinetypeElement::kMaxSourceLength + 1];
    if (content == kElementShape) {
        element.content = KxLinetypeContent::Shape;
        element.shapeCode = static_cast<uint16_t>(stream.ReadInt2());
    } else {
        element.content = KxLinetypeContent::Text;
        if (stream.ReadText(text, KxLinetypeElement::kMaxTextLength + 1))
            element.text = text;
    }
    if (stream.ReadText(text, KxLinetypeElement::kMaxSourceLength + 1))
        element.source = text;
    element.xOffset = stream.ReadFloat8();
    element.yOffset = stream.ReadFloat8();
    element.scale = stream.ReadFloat8();
    element.rotation = stream.ReadFloat8();
}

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

bool KxDbLinetype::Write(CVyStream& stream)
{
    WriteCommon(stream, "LINETYPE");
    stream.WriteText(format_, "Format");
    stream.WriteFloat8(scale_, "Scale");
    stream.WriteInt1(static_cast<uint8_t>(elements_.count), "Number of linetype elements");
    for (int i = 0; i < elements_.count; ++i)
        linetype_detail::WriteElement(stream, elements_.slots[size_t(i)]);
    return !stream.Failed();
}

bool KxDbLinetype::Read(CVyStream& stream)
{
    if (!ReadCommon(stream))
        return false;
    if (Drawing())
        Drawing()->NoteIdRead(id);
    std::u16string format(kMaxLinetypeDefinitionLength + 1, u'\0');
    if (stream.ReadText(format.data(), format.size()))
        SetFormat(format.c_str());
    scale_ = stream.ReadFloat8();
    const int count = stream.ReadInt1();
    if (count > KxLinetypeElements::kMaxCount) {
        stream.SetError();
        return false;
    }
    KxLinetypeElements elements;
    for (int i = 0; i < count && !stream.Failed(); ++i)
        linetype_detail::ReadElement(stream, elements.slots[size_t(i)]);
    elements.count = count;
    SetElements(elements);
    return !stream.Failed();
}

} // namespace kx
