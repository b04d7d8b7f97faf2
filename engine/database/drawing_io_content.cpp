// Exchanging a drawing's content with a holder, so that a load can read into new tables and give
// the old ones back when the file turns out to be damaged.
#include "database/drawing.h"

#include "database/block_table.h"
#include "database/dim_style_table.h"
#include "database/image_table.h"
#include "database/layer_table.h"
#include "database/linetype_table.h"
#include "database/mline_style_table.h"
#include "database/text_style_table.h"
#include "database/view_table.h"

#include <utility>

namespace kx {

// A field added to the drawing must be exchanged below (or said to stay); then update the size.
static_assert(sizeof(KxDbDrawing) == 816, "exchange the new field in ExchangeContent");

void KxDbDrawing::ExchangeContent(KxDbDrawing& other)
{
    using std::swap;
    swap(guid_, other.guid_);
    swap(comment_, other.comment_);
    swap(userStrings_, other.userStrings_);
    swap(extraData_, other.extraData_);
    swap(extraDataSize_, other.extraDataSize_);
    swap(userInts, other.userInts);
    swap(userReals, other.userReals);
    swap(blocks_, other.blocks_);
    swap(layers_, other.layers_);
    swap(linetypes_, other.linetypes_);
    swap(views_, other.views_);
    swap(textStyles_, other.textStyles_);
    swap(dimStyles_, other.dimStyles_);
    swap(mlineStyles_, other.mlineStyles_);
    swap(images_, other.images_);
    swap(color_, other.color_);
    swap(borderColor_, other.borderColor_);
    swap(linetypeScale_, other.linetypeScale_);
    swap(lineweight_, other.lineweight_);
    swap(defaultLineweight_, other.defaultLineweight_);
    swap(lineweightScale_, other.lineweightScale_);
    swap(lineweightDisplay_, other.lineweightDisplay_);
    swap(syncLayoutsZoom_, other.syncLayoutsZoom_);
    swap(idCounter_, other.idCounter_);
    swap(largestIdRead_, other.largestIdRead_);
    swap(colorList_, other.colorList_);
    swap(units, other.units);
    swap(viewColors, other.viewColors);
    swap(currentPolylineId, other.currentPolylineId);
    swap(currentMlineId, other.currentMlineId);
    swap(currentRoadPlanId, other.currentRoadPlanId);
}

void KxDbDrawing::ResetTables(KxDbDrawing* owner)
{
    // Entities go before the records they use.
    blocks_ = std::make_unique<KxDbBlockTable>(owner);
    layers_ = std::make_unique<KxDbLayerTable>(owner);
    linetypes_ = std::make_unique<KxDbLinetypeTable>(owner);
    views_ = std::make_unique<KxDbViewTable>(owner);
    textStyles_ = std::make_unique<KxDbTextStyleTable>(owner);
    dimStyles_ = std::make_unique<KxDbDimStyleTable>(owner);
    mlineStyles_ = std::make_unique<KxDbMlineStyleTable>(owner);
    images_ = std::make_unique<KxDbImageTable>(owner);
}

} // namespace kx
