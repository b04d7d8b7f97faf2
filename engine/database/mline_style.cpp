/*
 * Keeps a multiline style's lines in a fixed array, of which the first count_ slots are in use,
 * and edits, sorts, copies and restores them. Per-line getters and setters turn their index into a
 * slot through Resolve, so they can also address the current element. Adding a line or changing an
 * offset leaves the order and the stored smallest and largest offsets as they were, so SortLines
 * must follow a series of edits.
 */
#include "database/mline_style.h"

#include "database/drawing.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "foundation/color_text.h"
#include "platform/core/ascii_case.h"

#include <algorithm>
#include <span>

namespace kx {

// The current index is not kept here, so RestoreSnapshot leaves it alone.
struct KxDbMlineStyle::Snapshot {
    uint32_t fillColor;
    double startAngle;
    double endAngle;
    double minOffset;
    double maxOffset;
    uint32_t count;
    std::array<KxMlineElement, kMaxLines> lines;
};

KxDbMlineStyle::KxDbMlineStyle(KxDbDrawing* drawing) : KxDbTableRecord(drawing, KxObjectType::MlineStyle) {}

// Defined here, where Snapshot is complete, because unique_ptr needs the full type to delete it.
KxDbMlineStyle::~KxDbMlineStyle() = default;

// This can only set the mark; another name does not take it away.
void KxDbMlineStyle::MarkStandard(std::u16string_view name)
{
    if (platform::EqualsIgnoringAsciiCase(name, u"Standard"))
        SetFlags(Flags() | kRecordStandardMline);
}

void KxDbMlineStyle::SetFlagBits(uint32_t bits, bool on)
{
    SetFlags(on ? Flags() | bits : Flags() & ~bits);
}

KxDbLinetype* KxDbMlineStyle::Continuous() const
{
    return Drawing() ? Drawing()->Linetypes().FindContinuous() : nullptr;
}

std::optional<uint32_t> KxDbMlineStyle::Resolve(uint32_t index) const
{
    // With 3 lines, 0 to 2 address lines, 3 to 99 nothing, and 100 or more the current one.
    if (index >= kCurrentIndex)
        index = current_;
    // This also checks current_, so in a style without lines even the current element addresses
    // nothing.
    if (index < count_)
        return index;
    return std::nullopt;
}

bool KxDbMlineStyle::SetCurrentIndex(uint32_t index)
{
    current_ = index < count_ ? index : 0;
    return index < count_;
}

void KxDbMlineStyle::ClearLines()
{
    // The whole array is reset, not just the used part, so no unused slot keeps an old linetype
    // pointer.
    lines_.fill(KxMlineElement{0, kColorByLayer, nullptr});
    count_ = 0;
    current_ = 0;
}

bool KxDbMlineStyle::AddLine(double offset, KxDbLinetype* linetype, std::optional<uint32_t> color)
{
    // The current element goes back to the first line even when the new line is refused.
    current_ = 0;
    if (count_ == kMaxLines)
        return false;
    lines_[count_++] = {offset, color.value_or(kColorByLayer), linetype ? linetype : Continuous()};
    return true;
}

bool KxDbMlineStyle::AddLineAtZero()
{
    current_ = 0;
    if (count_ == 0 || count_ == kMaxLines)
        return false;
    // Bound before count_ grows, so it still means the previous last line when the new slot is
    // filled.
    const KxMlineElement& last = lines_[count_ - 1];
    lines_[count_++] = {0, last.color, last.linetype};
    return true;
}

// These lines are appended to what is there, so DeleteLine clears the style before it calls this.
void KxDbMlineStyle::AddDefaultLines()
{
    AddLine(-1.0, nullptr, kColorByLayer);
    AddLine(1.0, nullptr, kColorByLayer);
    SortLines();
}

bool KxDbMlineStyle::DeleteLine(uint32_t index)
{
    current_ = 0;
    if (count_ > 2 && index < count_) {
        // Closes the gap: deleting index 1 of 4 moves slots 2 and 3 to 1 and 2. The order stays,
        // but the stored smallest and largest offsets are not updated.
        std::copy(lines_.begin() + index + 1, lines_.begin() + count_, lines_.begin() + index);
        --count_;
        return true;
    }
    // An ordinary index that could not be deleted fails here; only kCurrentIndex and above go on
    // to the reset.
    if (index < kCurrentIndex)
        return false;
    ClearLines();
    AddDefaultLines();
    return true;
}

bool KxDbMlineStyle::SetLineColor(uint32_t index, uint32_t color)
{
    std::optional<uint32_t> slot = Resolve(index);
    if (slot)
        lines_[*slot].color = color;
    return slot.has_value();
}

bool KxDbMlineStyle::SetCurrentLineColorText(std::u16string_view text)
{
    uint32_t color;
    if (!ParseColorText(true, text, color))
        color = IndexColor(kForegroundIndex);
    return SetLineColor(kCurrentIndex, color);
}

bool KxDbMlineStyle::SetLineLinetype(uint32_t index, KxDbLinetype* linetype)
{
    std::optional<uint32_t> slot = Resolve(index);
    if (slot)
        lines_[*slot].linetype = linetype;
    return slot.has_value();
}

bool KxDbMlineStyle::SetLineOffset(uint32_t index, double offset)
{
    std::optional<uint32_t> slot = Resolve(index);
    if (slot)
        lines_[*slot].offset = offset;
    return slot.has_value();
}

uint32_t KxDbMlineStyle::GetLineColor(uint32_t index) const
{
    std::optional<uint32_t> slot = Resolve(index);
    return slot ? lines_[*slot].color : kColorByBlock;
}

KxDbLinetype* KxDbMlineStyle::GetLineLinetype(uint32_t index) const
{
    std::optional<uint32_t> slot = Resolve(index);
    return slot ? lines_[*slot].linetype : nullptr;
}

double KxDbMlineStyle::GetLineOffset(uint32_t index) const
{
    std::optional<uint32_t> slot = Resolve(index);
    return slot ? lines_[*slot].offset : 0.0;
}

void KxDbMlineStyle::SortLines()
{
    // Unused slots stay out of the sort, or their leftover offsets would mix with the real lines.
    // Lines with equal offsets keep their order.
    auto used = std::span(lines_).first(count_);
    std::ranges::stable_sort(used, std::ranges::greater{}, &KxMlineElement::offset);
    // Both start from a real line: starting from 0, lines at 2 and 3 would give a smallest offset
    // of 0.
    minOffset_ = maxOffset_ = count_ ? lines_[0].offset : 0.0;
    for (const KxMlineElement& line : used) {
        minOffset_ = std::min(minOffset_, line.offset);
        maxOffset_ = std::max(maxOffset_, line.offset);
    }
}

void KxDbMlineStyle::CopyFrom(const KxDbMlineStyle& source)
{
    SetFlags(source.Flags());
    fillColor = source.fillColor;
    startAngle = source.startAngle;
    endAngle = source.endAngle;
    count_ = source.count_;
    lines_ = source.lines_;
    for (uint32_t i = 0; i < count_; ++i) {
        // A reference to the slot's pointer, so that the assignment below replaces the source
        // drawing's linetype with this drawing's own.
        KxDbLinetype*& linetype = lines_[i].linetype;
        if (linetype && Drawing())
            linetype = Drawing()->Linetypes().CopyIn(*linetype);
    }
    SortLines();
}

void KxDbMlineStyle::SaveSnapshot(bool keep)
{
    // The old snapshot goes in either case, so saving twice keeps the later state.
    snapshot_.reset();
    KxDbTableRecord::SaveSnapshot(keep);
    // The values follow the member order of Snapshot; the two must change together.
    if (keep)
        snapshot_.reset(new Snapshot{fillColor, startAngle, endAngle, minOffset_, maxOffset_, count_, lines_});
}

void KxDbMlineStyle::RestoreSnapshot()
{
    // Without a snapshot nothing is restored, the base record included.
    if (!snapshot_)
        return;
    KxDbTableRecord::RestoreSnapshot();
    fillColor = snapshot_->fillColor;
    startAngle = snapshot_->startAngle;
    endAngle = snapshot_->endAngle;
    minOffset_ = snapshot_->minOffset;
    maxOffset_ = snapshot_->maxOffset;
    count_ = snapshot_->count;
    lines_ = snapshot_->lines;
    // A snapshot serves once, so a second call changes nothing.
    snapshot_.reset();
}

} // namespace kx
