/*
 * Owns the symbol tables of a drawing and keeps its ids, modified flag and views in step with
 * them. A constructed drawing has its tables but gets its standard records from InitDefaults,
 * which empties the tables, refills them and reports a single change to the host. Changes reach
 * the host through SetModified, and views are redrawn through RegenViews or FollowMotionInViews,
 * which bind the text style fonts before a full regeneration.
 */
#include "database/drawing.h"

#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/entity.h"
#include "database/image_table.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/host_events.h"
#include "foundation/live_objects.h"

namespace kx {

namespace drawing_detail {

constexpr std::array<uint32_t, kViewColorCount> kDefaultViewColors = {
    0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xA9A9A9,
};

} // namespace drawing_detail

// The tables receive a pointer to a drawing still under construction, so their constructors must
// not reach for the other tables through it.
KxDbDrawing::KxDbDrawing()
    : guid_(platform::NewGuid()),
      blocks_(std::make_unique<KxDbBlockTable>(this)),
      layers_(std::make_unique<KxDbLayerTable>(this)),
      linetypes_(std::make_unique<KxDbLinetypeTable>(this)),
      views_(std::make_unique<KxDbViewTable>(this)),
      textStyles_(std::make_unique<KxDbTextStyleTable>(this)),
      dimStyles_(std::make_unique<KxDbDimStyleTable>(this)),
      mlineStyles_(std::make_unique<KxDbMlineStyleTable>(this)),
      images_(std::make_unique<KxDbImageTable>(this))
{
    viewColors = drawing_detail::kDefaultViewColors;
    ResetColorList();
    AddLiveObject(this, LiveObjectKind::Drawing);
}

KxDbDrawing::~KxDbDrawing()
{
    // Taken off the live objects first, before any table starts to go.
    RemoveLiveObject(this);
    // Entities go before the records they use.
    blocks_.reset();
    layers_.reset();
    linetypes_.reset();
    views_.reset();
    textStyles_.reset();
    dimStyles_.reset();
    mlineStyles_.reset();
    images_.reset();
}

// The range check relies on Layer and MlineStyle being the lowest and highest table kinds; a new
// kind outside them needs a wider check as well as a case. The drawing keeps ownership of the
// table returned.
KxDbSymbolTable* KxDbDrawing::TableOfKind(int kind) const
{
    if (kind < int(KxObjectType::Layer) || kind > int(KxObjectType::MlineStyle))
        return nullptr;
    switch (static_cast<KxObjectType>(kind)) {
    case KxObjectType::Layer:
        return layers_.get();
    case KxObjectType::Linetype:
        return linetypes_.get();
    case KxObjectType::TextStyle:
        return textStyles_.get();
    case KxObjectType::DimStyle:
        return dimStyles_.get();
    case KxObjectType::Block:
        return blocks_.get();
    case KxObjectType::Image:
        return images_.get();
    case KxObjectType::View:
        return views_.get();
    case KxObjectType::MlineStyle:
        return mlineStyles_.get();
    }
    return nullptr;
}

void KxDbDrawing::ClearTables()
{
    blocks_->RemoveAll();
    layers_->RemoveAll();
    layers_->ClearFiltersAndStates();
    linetypes_->RemoveAll();
    views_->RemoveAll();
    textStyles_->RemoveAll();
    dimStyles_->RemoveAll();
    mlineStyles_->RemoveAll();
    images_->RemoveAll();
    // Ids can start over because the records that held the old ones are gone.
    idCounter_ = 0;
    largestIdRead_ = 0;
    // They named entities of the tables just emptied.
    currentPolylineId = currentMlineId = currentRoadPlanId = 0;
}

void KxDbDrawing::ClearXData()
{
    userInts.fill(0);
    userReals.fill(0.0);
    for (std::u16string& text : userStrings_)
        text.clear();
    extraData_.reset();
    extraDataSize_ = 0;
}

void KxDbDrawing::InitDefaults()
{
    {
        // Keeps the host from hearing of each step while the tables are half filled; the block
        // ends before the one event that reports the finished drawing.
        ScopedEventsOff eventsOff;
        guid_ = platform::NewGuid();
        fileName_.clear();
        ClearXData();
        ClearTables();
        color_ = kColorByLayer;
        borderColor_ = kColorByLayer;
        lineweight_ = -1;
        blocks_->AddModelSpace();
        linetypes_->AddStandard();
        layers_->AddLayerZero();
        // Must precede the dimension styles, whose Add takes the first text style of this table.
        textStyles_->AddStandard();
        dimStyles_->AddStandard();
        mlineStyles_->AddStandard();
        ResetColorList();
        RegenViews(nullptr);
        BindTextStyleFonts();
    }
    // Adding the standard dimension style sets its text style, which marks the drawing modified,
    // so the flag is cleared only after the filling.
    modified_ = false;
    FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(this), int(kEventDrawingModified),
                                          static_cast<void*>(this));
}

void KxDbDrawing::BindTextStyleFonts()
{
    for (KxDbTableRecord* style = textStyles_->First(); style; style = style->NextRecord())
        static_cast<KxDbTextStyle*>(style)->BindFont();
}

void KxDbDrawing::RegenViews(KxDbEntity* entity)
{
    if (!entity)
        BindTextStyleFonts();
    for (KxDbTableRecord* view = views_->First(); view; view = view->NextRecord())
        static_cast<KxDbView*>(view)->Regen(entity);
}

// Views showing the moved block follow the motion; the others are regenerated in full. Fonts are
// bound at most once, and only if such a view exists: with three views, one of them on the moved
// block, two regenerate after one binding.
void KxDbDrawing::FollowMotionInViews(const KxDbBlock& moved, const KxEntityMotion& motion)
{
    bool fontsBound = false;
    for (KxDbTableRecord* record = views_->First(); record; record = record->NextRecord()) {
        auto* view = static_cast<KxDbView*>(record);
        if (view->Block() == &moved) {
            view->FollowMotion(motion);
            continue;
        }
        if (!fontsBound)
            BindTextStyleFonts();
        fontsBound = true;
        view->Regen(nullptr);
    }
}

KxDbBlock* KxDbDrawing::ModelSpace() const
{
    // None while the block table itself is being freed.
    return blocks_ ? blocks_->FirstBlock() : nullptr;
}

void KxDbDrawing::MarkModified()
{
    SetModified(true);
}

// The event is sent on every call, even when the flag already had this value.
void KxDbDrawing::SetModified(bool on)
{
    modified_ = on;
    FireHostEvent<HostEvent::PropChanged>(static_cast<void*>(this), int(kEventDrawingModified),
                                          static_cast<void*>(this));
}

// A nonzero value may only raise the counter: at 10, a 10 is refused and 11 accepted. Zero
// recomputes it from the ids in use, which can also lower it: a largest entity id of 120 and
// record id of 45 give 120.
bool KxDbDrawing::SetIdCounter(uint64_t value)
{
    if (value != 0) {
        if (value <= idCounter_)
            return false;
        idCounter_ = value;
        return true;
    }
    idCounter_ = std::max(blocks_->MaxEntityId(), LargestRecordId());
    return true;
}

uint64_t KxDbDrawing::LargestRecordId() const
{
    uint64_t largest = 0;
    // A new table has to join this list, or a recomputed counter could fall below ids its records
    // already use.
    for (const KxDbSymbolTable* table :
         {static_cast<KxDbSymbolTable*>(blocks_.get()), static_cast<KxDbSymbolTable*>(layers_.get()),
          static_cast<KxDbSymbolTable*>(linetypes_.get()), static_cast<KxDbSymbolTable*>(views_.get()),
          static_cast<KxDbSymbolTable*>(textStyles_.get()), static_cast<KxDbSymbolTable*>(dimStyles_.get()),
          static_cast<KxDbSymbolTable*>(mlineStyles_.get()), static_cast<KxDbSymbolTable*>(images_.get())})
        largest = std::max(largest, table->MaxId());
    return largest;
}

} // namespace kx
