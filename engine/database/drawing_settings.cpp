// The drawing's identity, user data and settings, and the colour list of the colour choosers.
#include "database/drawing.h"

#include "database/block_table.h"
#include "database/entity.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/color_text.h"
#include "foundation/host_events.h"

#include <algorithm>

namespace kx {

namespace drawing_settings_detail {

// Colours the list never collects: the ones it always starts with, and the foreground codes.
bool IsListedByDefault(uint32_t color)
{
    // The other starting colours, palette indexes 1 to 7, are left to AddColorToList, whose search
    // finds them in the list and adds no second entry.
    return color == kColorByBlock || color == kColorByLayer || color == IndexColor(kForegroundIndex) ||
        color == kColorByColor;
}

} // namespace drawing_settings_detail

std::u16string KxDbDrawing::GuidToText() const
{
    return platform::GuidToText(guid_);
}

bool KxDbDrawing::GuidFromText(std::u16string_view text)
{
    // An empty text asks for a fresh identity. An unreadable one still replaces the old identity,
    // with a value-initialised Guid, and only the false result tells the caller.
    if (text.empty()) {
        guid_ = platform::NewGuid();
        return true;
    }
    const auto parsed = platform::ParseGuid(text);
    guid_ = parsed.value_or(platform::Guid{});
    return parsed.has_value();
}

void KxDbDrawing::SetFileName(std::u16string_view name)
{
    // The name ends at its first NUL. Without one, find answers npos and min falls back to the
    // full length. Eight characters with a NUL at position 5 keep the first 5, and
    // kMaxFileNameLength then caps the result.
    fileName_ = name.substr(0, std::min(name.size(), name.find(u'\0'))).substr(0, kMaxFileNameLength);
    FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(this), int(kEventFileNameChanged),
                                          static_cast<void*>(this));
}

void KxDbDrawing::SetComment(std::u16string_view text)
{
    comment_ = text;
}

void KxDbDrawing::SetUserString(int index, std::u16string_view text)
{
    if (index >= 0 && index < kUserValueCount)
        userStrings_[size_t(index)] = text;
}

bool KxDbDrawing::SetExtraDataSize(uint32_t size)
{
    // The old buffer goes before the size is checked, so a refused size leaves the drawing with no
    // extra data; size 0 therefore clears it and answers false.
    extraData_.reset();
    extraDataSize_ = 0;
    if (size < 1 || size > kMaxExtraDataSize)
        return false;
    // The new bytes start as zeros. The size is stored only after the allocation succeeds, so a
    // size above 0 implies a buffer.
    extraData_ = std::make_unique<uint8_t[]>(size);
    extraDataSize_ = size;
    return true;
}

void KxDbDrawing::SetColor(uint32_t color)
{
    ChangeSetting(color_, color);
}

void KxDbDrawing::SetBorderColor(uint32_t color)
{
    ChangeSetting(borderColor_, color);
}

bool KxDbDrawing::SetColorFromText(std::u16string_view text)
{
    uint32_t color = color_;
    // A failed parse returns before SetColor, so the setting keeps its value.
    if (!ParseColorText(true, text, color))
        return false;
    SetColor(color);
    return true;
}

bool KxDbDrawing::SetBorderColorFromText(std::u16string_view text)
{
    uint32_t color = borderColor_;
    if (!ParseColorText(true, text, color))
        return false;
    SetBorderColor(color);
    return true;
}

void KxDbDrawing::SetColorField(uint32_t& field, int value, bool isIndex)
{
    // Starts from the stored colour because SetIndexColor leaves it as it is for an index it does
    // not accept. Without the index flag the low 24 bits are kept: 0x12345678 becomes 0x345678 and
    // -1 becomes 0xFFFFFF.
    uint32_t color = field;
    if (isIndex)
        SetIndexColor(value, color);
    else
        color = uint32_t(value) & 0xFFFFFF;
    ChangeSetting(field, color);
}

void KxDbDrawing::SetColorIndexed(int value, bool isIndex)
{
    SetColorField(color_, value, isIndex);
}

void KxDbDrawing::SetBorderColorIndexed(int value, bool isIndex)
{
    SetColorField(borderColor_, value, isIndex);
}

void KxDbDrawing::SetLinetypeScale(double scale)
{
    // NaN fails both comparisons, so it is ignored like any value out of range.
    if (scale >= 0.001 && scale <= 1000.0)
        ChangeSetting(linetypeScale_, scale);
}

void KxDbDrawing::SetLineweight(int32_t lineweight)
{
    // For integers the two ranges join into -3 to 300. SetDefaultLineweight takes no negative
    // value.
    if ((lineweight >= 0 && lineweight <= 300) || (lineweight >= -3 && lineweight <= -1))
        ChangeSetting(lineweight_, lineweight);
}

void KxDbDrawing::SetDefaultLineweight(int32_t value)
{
    if (value >= 0 && value <= 300)
        ChangeSetting(defaultLineweight_, value);
}

void KxDbDrawing::SetLineweightScale(int32_t value)
{
    if (value >= 1 && value <= 50)
        ChangeSetting(lineweightScale_, value);
}

void KxDbDrawing::SetLineweightDisplay(bool on)
{
    // The event depends on ChangeSetting's answer, unlike SetFileName, which fires on each call.
    if (ChangeSetting(lineweightDisplay_, on))
        FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(this), int(kEventLineweightDisplay),
                                              static_cast<void*>(this));
}

void KxDbDrawing::LineweightDisplayOff()
{
    SetLineweightDisplay(false);
}

void KxDbDrawing::SetActiveView(KxDbTableRecord* view)
{
    // Null is tested first because the later tests read the record. Choosing the view that is
    // already active stops here too, so it does not mark the drawing modified.
    if (!view || view->Kind() != KxObjectType::View || view->Drawing() != this || view == views_->Active())
        return;
    views_->SetActiveRecord(view);
    MarkModified();
}

void KxDbDrawing::SetSyncLayoutsZoom(bool on)
{
    // The flag is stored before the call because SyncLayoutsZoom returns at once while it is off.
    // Switching it on brings the layouts to the active view's window immediately.
    syncLayoutsZoom_ = on;
    if (const auto* active = static_cast<const KxDbView*>(views_->Active()); on && active)
        SyncLayoutsZoom(active->State().visibleWindow);
}

void KxDbDrawing::SyncLayoutsZoom(const CGeRect& window)
{
    if (!syncLayoutsZoom_)
        return;
    // Views without a block and views of other block types keep their own window.
    for (KxDbView* view = views_->FirstView(); view; view = view->NextView())
        if (view->Block() && view->Block()->Type() == kBlockPaperSpace)
            view->State().SetWindowRect(window);
}

void KxDbDrawing::SetCurrentBlock(KxDbBlock* block)
{
    // A null block or one owned by another drawing is ignored, so the current block stays as it
    // was.
    if (block && block->Drawing() == this)
        blocks_->SetActive(block);
}

void KxDbDrawing::ResetColorList()
{
    // Gives nine entries: by layer at position 0, by block at 1 and palette indexes 1 to 7 at 2 to
    // 8, so index 3 sits at position 4.
    colorList_ = {kColorByLayer, kColorByBlock};
    for (int index = 1; index <= 7; ++index)
        colorList_.push_back(IndexColor(index));
}

bool KxDbDrawing::AddColorToList(uint32_t color, int* position)
{
    // A colour already listed adds nothing: the answer is false and position, when given, receives
    // the place of the existing entry.
    const auto found = std::find(colorList_.begin(), colorList_.end(), color);
    if (found != colorList_.end()) {
        if (position)
            *position = int(found - colorList_.begin());
        return false;
    }
    if (colorList_.size() < kMaxColorListSize)
        colorList_.push_back(color);
    if (position)
        *position = int(colorList_.size()) - 1;
    return true;
}

void KxDbDrawing::CollectColors()
{
    ResetColorList();
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity()) {
            // A full list can take nothing more, so the walk over the remaining entities is cut
            // short.
            if (colorList_.size() >= kMaxColorListSize)
                return;
            CollectEntityColors(*entity);
        }
}

void KxDbDrawing::CollectEntityColors(const KxDbEntity& entity)
{
    // The limit is tested for each colour, because an entity's own colour may take the last free
    // place before its border colour comes up.
    for (uint32_t color : {entity.Color(), entity.BorderColor()})
        if (colorList_.size() < kMaxColorListSize && !drawing_settings_detail::IsListedByDefault(color))
            AddColorToList(color);
}

void KxDbDrawing::ClearBlockFlags()
{
    // Only these two bits are dropped. UpdateBlockRefs with a null block picks references by
    // kBlockFlagChanged, so it has to run before this call or it finds none.
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        block->SetFlags(block->Flags() & ~(kBlockFlagCopied | kBlockFlagChanged));
}

} // namespace kx
