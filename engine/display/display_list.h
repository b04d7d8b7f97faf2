#pragma once
// The retained display list of a view: one group of display objects per entity, in drawing order,
// built once by the entities' display-building operations and replayed by the painter into a device
// context as often as needed (paints, previews, printing, raster output, nested in viewports). The
// same list answers picking, window and polygon selection, snap candidates and entity extents.
#include "database/view_display.h"
#include "display/display_group.h"
#include "display/draw_state.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "foundation/vy_list.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Bitmap;
class Canvas;
class Region;
class Window;
} // namespace platform

namespace kx {

class CDispText;
class CDispTStyle;
class CGeLine;
class KxViewState;

// One entry of the table of groups drawn by the last paint (picking near the cursor, snapping).
struct KxDrawnGroup {
    CDispDbEnt* entity = nullptr;
    CDispGroup* group = nullptr;
};

class CDispList : public KxViewDisplay {
public:
    static constexpr int kDrawnTableSize = 3000;
    static constexpr uint32_t kNoTextColor = 0xF5000201;

    CDispList();
    ~CDispList() override;
    CDispList(const CDispList&) = delete;
    CDispList& operator=(const CDispList&) = delete;

    // ---- Lifetime and groups ----
    void Clear() override;
    void ForgetEntities(const std::function<bool(const CDispDbEnt&)>& going) override;
    // Appends a new empty group for the entity and makes it current.
    CDispGroup* AddGroup(CDispDbEnt* entity);
    // The entity's group emptied and made current; false, and no current group, when it has none.
    bool ReuseGroup(CDispDbEnt* entity);
    void BeginGroup(CDispDbEnt& entity) override;
    void BeginNewGroup(CDispDbEnt& entity) override { AddGroup(&entity); }
    // Ends a build: the current group's extents recomputed and, when the group counts in the list's
    // extents, taken into them (copied when the list has none yet, else united); colour selector back
    // to 0. Nothing without a current group. A list built from empty this way has the extents that
    // ComputeExtents(false) gives.
    void UpdateExtents();
    void EndGroup() override { UpdateExtents(); }
    void ComputeExtents(bool recompute) override;
    void FollowMotion(const KxEntityMotion& motion, const std::function<KxGroupFate(const CDispDbEnt&)>& fate,
                      const std::function<void(CDispDbEnt&)>& rebuild) override;
    // A group counts in the list's extents when its entity is live and shown.
    static bool CountsInExtents(const CDispGroup& group);
    const CGeRect& Extents() const override { return extents; }
    KxScreenReach ReachPastExtents(double unitsPerScreenPixel) const override;
    bool GetEntityExtents(const CDispDbEnt& entity, CGeRect& out) const override;
    bool GetSelectedExtents(CGeRect& out) const override;
    CDispGroup* FirstGroup() const { return firstGroup_; }
    CDispGroup* LastGroup() const { return lastGroup_; }
    CDispGroup* CurrentGroup() const { return currentGroup; }
    // Links the object after the current group's last one and answers it; there must be a current group.
    template <class Object>
    Object* AppendToCurrentGroup(std::unique_ptr<Object> object)
    {
        if (lastObjectOf_ != currentGroup) {
            lastObject_ = currentGroup->LastObject();
            lastObjectOf_ = currentGroup;
        }
        // Objects the group was given by other means are stepped over.
        while (lastObject_ && lastObject_->Next())
            lastObject_ = lastObject_->Next();
        Object* appended = currentGroup->Append(std::move(object), lastObject_);
        lastObject_ = appended;
        return appended;
    }

    // ---- Transform ----
    void SetPixelRect(int left, int top, int right, int bottom);
    void SetRotation(double angle);
    // World to device pixels: truncated toward zero after adding 0.5 without rotation; rotated views
    // truncate without it.
    platform::Point WorldToPixel(double x, double y) const;
    platform::Point PointToPixel(const CGePoint& point) const { return WorldToPixel(point.x, point.y); }
    platform::Point RotatedWorldToPixel(double x, double y) const;
    CGePoint RotatedPixelToWorld(double px, double py) const;
    // The world box of the pixel rectangle (of its rotated outline when the view is rotated).
    void UpdateVisibleBox();
    void SetPaperMode(bool on) override { paperMode = on; }
    void SetPrintMode(double scale, bool monochrome, bool unscaled);

    // ---- Painting ----
    // True when the paint ran to its end; false for an empty pixel rectangle or an abandoned first pass.
    bool Draw(const CDispDrawArgs& request);
    // Fills the path just ended in the context with the fill colour at the alpha, through the work
    // bitmap, limited by the path; with outline the path's figures are then stroked.
    void FillPathBlended(platform::Canvas& dc, uint32_t color, int alphaValue, bool outline);
    // The fonts of the text styles for this scale, the last style's selected, text colour none and a
    // transparent background; their removal after the paint, the replaced font selected back.
    void CreateFonts(platform::Canvas& dc);
    void DeleteFonts(platform::Canvas& dc);

    // ---- Queries ----
    CDispDbEnt* PickEntity(const CGeRect& rect, bool currentLayerOnly, bool fill) const override;
    int SelectInRect(const CGeRect& rect, bool crossing, bool currentLayerOnly, bool fill) override;
    int SelectInPolygon(const CGeVertexList& polygon, bool crossing, bool currentLayerOnly) override;
    // Up to room entries of the drawn table, in table order, whose group lies inside or touches the
    // rectangle.
    int FindDrawnInRect(const CGeRect& rect, KxDrawnGroup* out, int room) const;
    int FindSnapCandidates(const CGeRect& square, CDispDbEnt** out, int room) const override;
    bool FindCrossingPair(CDispDbEnt* const* candidates, int count, const CGeRect& square, const PairCrossing& geometry,
                          CGePoint& crossing) const override;
    // Some drawn entity crosses the segment strictly inside the window; the crossing of the first.
    bool AnyDrawnIntersects(const CGeLine& segment, const CGeRect& window, CGePoint& crossing) const override;
    // A shape of a live, visible entity crosses the 3-pixel square around the point.
    bool HasObjectNear(const CGePoint& point) const;

    // ---- Fields ----
    CDispGroup* currentGroup = nullptr;
    CGeRect extents;

    CVyList textStyles;
    CDispTStyle* defaultTextStyle = nullptr;
    int nextTextStyleNumber = 1;
    uint32_t textColor = kNoTextColor;
    const platform::Font* currentFont = nullptr; // a style's font, selected during a paint
    std::optional<platform::Font> replacedFont;  // the font selected before the paint
    int replacedBackgroundMode = 2;              // and the context's background mode

    uint32_t colorSelector = 0;

    int pixelLeft = 0;
    int pixelTop = 0;
    int pixelRight = 0;
    int pixelBottom = 0;
    int pixelCenterX = 0;
    int pixelCenterY = 0;
    double pixelWidth = 0;
    double pixelHeight = 0;
    double unitsPerPixel = 1;
    double lineweightUnitsPerPixel = 1;
    double centerX = 0;
    double centerY = 0;
    double angle = 0; // the negated view angle
    double angleSin = 0;
    double angleCos = 1;
    double viewSin = 0; // of the view angle itself
    double viewCos = 1;
    bool rotated = false;
    CGeRect visibleBox;

    bool background = false; // the painter fills the pixel rectangle first
    bool paperMode = false;  // true-scale lineweights
    bool nested = false;     // drawn inside a layout viewport
    bool printing = false;
    bool monochrome = false;
    bool unscaled = false;
    double printScale = 1; // paper millimetres per drawing unit

    std::unique_ptr<platform::Region> clipRegion; // the clip region of the current paint, or none
    CDispDrawState state;
    std::vector<KxDrawnGroup> drawn; // reserved to kDrawnTableSize
    int drawnCount = 0;

    // The work bitmap of a paint (semi-transparent fills draw through it).
    std::shared_ptr<platform::Bitmap> workBitmap;
    std::unique_ptr<platform::Canvas> workContext;

    // Shared by the objects' Draw, so that painting a million objects allocates nothing per object:
    // the device points handed to the context, and world points (thinned paths, circle and arc
    // outlines). They only grow.
    std::vector<platform::Point> devicePoints;
    std::vector<CGePoint> worldPoints;
    // Shared by the entities' display building in the same way: a path's points before they are
    // copied into its shape.
    std::vector<CGePoint> pathPoints;

private:
    // One pass over the groups in the draw state's pass; false when newer input abandoned it. Pass 0
    // counts the selected groups it defers for the highlight pass.
    bool DrawPass(platform::Canvas& dc, platform::Window* window, int* deferred);
    // Draws the group's objects (culling them against the visible box when asked); false when newer
    // input abandoned the paint.
    bool DrawGroupObjects(platform::Canvas& dc, CDispGroup& group, bool cull, bool blockReference);
    // Every 5000 objects, at most about every 100 ms, a look at the window's queue for input that will
    // cause a new paint.
    bool InputWaiting(platform::Window* window);
    // The text's style font and its colour, each selected only when it changes.
    void SelectTextFontAndColor(platform::Canvas& dc, const CDispText& text);
    // The one pixel that stands for a group or object smaller than 2 pixels.
    void DrawAsPixel(platform::Canvas& dc, double x, double y, uint32_t penColor);

    // Deletes the groups and forgets the last object kept.
    void DeleteGroups();

    // The groups in drawing order, each linked to the next.
    CDispGroup* firstGroup_ = nullptr;
    CDispGroup* lastGroup_ = nullptr;
    // The last object of a group being built (of lastObjectOf_; none when that is not the current
    // group), so that appending does not walk the group.
    CDispObj* lastObject_ = nullptr;
    const CDispGroup* lastObjectOf_ = nullptr;

    platform::Window* paintWindow_ = nullptr;
    int objectsSinceCheck_ = 0;
    uint64_t checkTick_ = 0;
};

// The display list of the view, or null when the view has none.
CDispList* DisplayListOf(KxViewState& view);

} // namespace kx
