// The linetype's record: the common record, the definition text, the scale and the elements.
#include "database/linetype.h"

#include "database/drawing.h"
#include "foundation/vy_stream.h"

namespace kx {

namespace linetype_record_detail {

// Element types of the file record; the high bit marks an absolute rotation.
constexpr uint8_t kElementSimple = 0;
constexpr uint8_t kElementShape = 1;
constexpr uint8_t kElementText = 2;
constexpr uint8_t kElementAbsolute = 0x80;

// Packs the content and the rotation mode into one byte: a text with absolute rotation gives 2 |
// 0x80 = 0x82, a simple element without it gives 0.
uint8_t ElementType(const KxLinetypeElement& element)
{
    uint8_t type = element.content == KxLinetypeContent::Shape ? kElementShape
        : element.content == KxLinetypeContent::Text           ? kElementText
                                                               : kElementSimple;
    return element.absoluteRotation ? type | kElementAbsolute : type;
}

// Writes the fields in the order in which ReadElement takes them, so a change here needs the same
// change there.
void WriteElement(CVyStream& stream, const KxLinetypeElement& element)
{
    stream.WriteFloat8(element.length, "Element's length");
    stream.WriteInt1(ElementType(element), "Element type: 0-simple, 1-symbol, 2-text, and 0x80 - abs rot angle");
    // A simple element ends after its type byte. ReadElement stops at the same place, so an extra
    // field here would shift everything read after it.
    if (!element.HasContent())
        return;
    if (element.content == KxLinetypeContent::Shape) {
        // The cast keeps all 16 bits: code 0xFFFF goes out as -1, and ReadElement casts it back to
        // 0xFFFF.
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
    // The reset matters because a simple element returns early and a failed text read assigns
    // nothing; both then leave defaults, not values from before.
    element = KxLinetypeElement{};
    element.length = stream.ReadFloat8();
    const uint8_t type = stream.ReadInt1();
    element.absoluteRotation = (type & kElementAbsolute) != 0;
    // With the high bit taken off, 0x82 gives 2. A kind other than 1 or 2 is taken as simple, and
    // no further fields are read for it.
    const uint8_t content = type & ~kElementAbsolute;
    if (content != kElementShape && content != kElementText)
        return;
    // One buffer serves the text and then the source. It is sized for the source, so
    // kMaxTextLength must not exceed kMaxSourceLength.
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

// The record holds a shape element's code alone, which is 0 while no shape font resolves its name;
// the definition text, saved beside the elements, still names the shape, so the name is taken back
// from it and different shapes stay different after a reload.
void TakeShapeNames(std::u16string_view definition, KxLinetypeElements& elements)
{
    KxLinetypeElements parsed;
    // Names are matched by position, which means something only when the text parses into as many
    // elements as the record held; otherwise the elements stay as read.
    if (!ParseLinetypeDefinition(definition, parsed) || parsed.count != elements.count)
        return;
    for (int i = 0; i < elements.count; ++i) {
        KxLinetypeElement& element = elements.slots[size_t(i)];
        const KxLinetypeElement& named = parsed.slots[size_t(i)];
        // A code other than 0 already tells the shape apart, so such an element takes no name from
        // the text.
        if (element.content == KxLinetypeContent::Shape && named.content == KxLinetypeContent::Shape &&
            element.shapeCode == 0)
            element.shapeName = named.shapeName;
    }
}

} // namespace linetype_record_detail

bool KxDbLinetype::Write(CVyStream& stream)
{
    WriteCommon(stream, "LINETYPE");
    stream.WriteText(format_, "Format");
    stream.WriteFloat8(scale_, "Scale");
    stream.WriteInt1(static_cast<uint8_t>(elements_.count), "Number of linetype elements");
    for (int i = 0; i < elements_.count; ++i)
        linetype_record_detail::WriteElement(stream, elements_.slots[size_t(i)]);
    return !stream.Failed();
}

bool KxDbLinetype::Read(CVyStream& stream)
{
    if (!ReadCommon(stream))
        return false;
    if (Drawing())
        Drawing()->NoteIdRead(id);
    // The extra character is for the terminator. Passing c_str() hands over the text up to that
    // terminator, not the whole padded length.
    std::u16string format(kMaxLinetypeDefinitionLength + 1, u'\0');
    if (stream.ReadText(format.data(), format.size()))
        SetFormat(format.c_str());
    scale_ = stream.ReadFloat8();
    const int count = stream.ReadInt1();
    // The count drives a loop over a fixed array, so it is checked before any slot is touched.
    if (count > KxLinetypeElements::kMaxCount) {
        stream.SetError();
        return false;
    }
    // The elements are gathered in a local so that their shape names are in place before
    // SetElements gets them. If the stream fails part-way, the remaining slots keep their defaults
    // and the final result is false.
    KxLinetypeElements elements;
    for (int i = 0; i < count && !stream.Failed(); ++i)
        linetype_record_detail::ReadElement(stream, elements.slots[size_t(i)]);
    elements.count = count;
    // This needs the definition text, which is why it has to be read before the elements are
    // finished.
    linetype_record_detail::TakeShapeNames(format_, elements);
    SetElements(elements);
    return !stream.Failed();
}

} // namespace kx
