/*
 * Changes a dimension style's values and its link to a text style, and splits its text template
 * into prefix and suffix. The link is a pointer into the style's own drawing, so copying from
 * another style finds the text style again by name instead of taking the pointer over. The style
 * being edited is remembered in an engine area, outside the styles themselves.
 */
#include "database/dim_style.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "foundation/engine_context.h"
#include "platform/core/ascii_case.h"

namespace kx {

namespace dim_style_detail {

struct EditedDimStyle {
    // Null while no style is being edited.
    KxDbDimStyle* style = nullptr;
};

} // namespace dim_style_detail

KxDbDimStyle::KxDbDimStyle(KxDbDrawing* drawing) : KxDbTableRecord(drawing, KxObjectType::DimStyle) {}

void KxDbDimStyle::MarkStandard(std::u16string_view name)
{
    // Letter case does not matter, so "STANDARD" matches too. The flag is only ever added here;
    // another name does not take it away.
    if (platform::EqualsIgnoringAsciiCase(name, u"Standard"))
        SetFlags(Flags() | kRecordStandard);
}

void KxDbDimStyle::SetDefaults()
{
    values = KxDimStyleValues{};
    textStyle_ = nullptr;
}

void KxDbDimStyle::SetTextStyle(KxDbTextStyle* style)
{
    textStyle_ = style;
    MarkDrawingModified();
}

KxDbDimStyle* KxDbDimStyle::Edited()
{
    return EngineArea<dim_style_detail::EditedDimStyle>().style;
}

void KxDbDimStyle::SetEdited(KxDbDimStyle* style)
{
    EngineArea<dim_style_detail::EditedDimStyle>().style = style;
}

bool KxDbDimStyle::SetEditedTextStyle(KxDbTextStyle* style)
{
    if (KxDbDimStyle* edited = Edited())
        edited->SetTextStyle(style);
    return true;
}

bool KxDbDimStyle::SetTextStyleByName(std::u16string_view name)
{
    if (!Drawing())
        return false;
    auto* style = static_cast<KxDbTextStyle*>(Drawing()->TextStyles().FindByName(name));
    // An unknown name leaves the present text style in place.
    if (!style)
        return false;
    SetTextStyle(style);
    return true;
}

bool KxDbDimStyle::SetTextTemplate(std::u16string_view text)
{
    // Longer text is cut to the limit without a failure.
    values.textTemplate = text.substr(0, KxDimStyleValues::kMaxTemplateLength);
    return true;
}

void KxDbDimStyle::GetPrefixSuffix(std::u16string& prefix, std::u16string& suffix) const
{
    prefix.clear();
    suffix.clear();
    // The template "R<>mm" gives prefix "R" and suffix "mm". Text between the marks is dropped, as
    // in "A<x>B", which gives "A" and "B". Without marks the whole text is prefix.
    enum { inPrefix, inMark, inSuffix } part = inPrefix;
    for (char16_t c : values.textTemplate) {
        if (c == u'<') {
            if (part == inPrefix)
                part = inMark;
        } else if (c == u'>') {
            // Taken from any part, so a ">" with no "<" before it also starts the suffix.
            part = inSuffix;
        } else if (part == inPrefix) {
            prefix += c;
        } else if (part == inSuffix) {
            suffix += c;
        }
    }
}

void KxDbDimStyle::CopyValues(const KxDbDimStyle& source, KxDbDimStyle& target)
{
    target.values = source.values;
    // Cleared first, so a source without a text style, or a target without a drawing, ends with
    // none.
    target.textStyle_ = nullptr;
    const KxDbTextStyle* sourceStyle = source.textStyle_;
    if (!sourceStyle || !target.Drawing())
        return;
    KxDbTextStyleTable& styles = target.Drawing()->TextStyles();
    auto* style = static_cast<KxDbTextStyle*>(styles.FindByName(sourceStyle->Name()));
    // A text style of that name already in the target drawing is used as it stands, even if its
    // font differs; only a newly added one receives the source's settings.
    if (!style) {
        style = styles.Add(sourceStyle->Name(), sourceStyle->FontFile());
        if (style)
            style->CopyFrom(*sourceStyle);
    }
    target.textStyle_ = style;
}

} // namespace kx
