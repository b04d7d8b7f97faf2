/*
 * Builds drawing entities directly inside a block and hands back plain pointers to objects the
 * block owns, so a caller must not delete them. Creation runs in two steps: a New function
 * constructs the object and passes it through Join, then an Add function stops on null or fills in
 * the geometry of the entity already joined. Arguments that can make a creator refuse are tested
 * before its New call, so a refusal leaves nothing behind in the block. Dimensions and leaders
 * take the drawing's active dimension style after joining and before their points are set.
 */
#include "entities/entity_creation.h"

#include "entities/attrib.h"
#include "entities/block_ref.h"

#include "database/block.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/drawing.h"
#include "database/image.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/arc.h"
#include "entities/arc_text.h"
#include "entities/bezier.h"
#include "entities/circle.h"
#include "entities/custom.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/dim_radial.h"
#include "entities/ecw_image.h"
#include "entities/ellipse.h"
#include "entities/face.h"
#include "entities/hatch.h"
#include "entities/hatch_params.h"
#include "entities/image_ref.h"
#include "entities/leader.h"
#include "entities/line.h"
#include "entities/mline.h"
#include "entities/mtext.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/text.h"
#include "entities/viewport.h"
#include "entities/window_text.h"
#include "entities/xline.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/property_ids.h"
#include "platform/gfx/device_caps.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kx {

namespace entity_creation_detail {

// Joins a new entity to the block; the block keeps it, or it is freed when the block refuses it.
template <class Entity>
Entity* Join(KxDbBlock& block, std::unique_ptr<Entity> entity)
{
    // The block gets a bare pointer while the unique_ptr still owns the object, so the early
    // return destroys a refused entity without further code.
    if (!block.AddEntity(entity.get()))
        return nullptr;
    // Ownership is given up only after the block has accepted the entity. Without the release the
    // object would be destroyed here while the block still pointed to it.
    return entity.release();
}

} // namespace entity_creation_detail

// The block is named twice: the constructor receives it first, and Join then adds the finished
// object to it. The other New functions follow the same pattern, and a null from Join passes
// straight through to the caller.
KxDbXline* NewXline(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbXline>(&block));
}

// The block type is tested before anything is constructed. AddViewport comes through here and
// inherits the restriction, while JoinViewport skips the test.
KxDbViewport* NewViewport(KxDbBlock& block)
{
    return block.Type() == kBlockPaperSpace ? JoinViewport(block) : nullptr;
}

KxDbViewport* JoinViewport(KxDbBlock& block)
{
    KxDbViewport* viewport = entity_creation_detail::Join(block, std::make_unique<KxDbViewport>(&block));
    // A new viewport is announced once it belongs to its block.
    if (viewport)
        viewport->NotifyChanged(true, kxPropVportFixedScale);
    return viewport;
}

// The given centre, scale and angle are used together or not at all. When the scale is not above
// 0, the centre and angle are ignored too and the view is fitted to the first view's window
// instead.
KxDbViewport* AddViewport(KxDbBlock& block, const CGeRect& sheet, const CGePoint& viewCentre, double scale,
                          double angle)
{
    KxDbViewport* viewport = NewViewport(block);
    if (!viewport)
        return nullptr;
    viewport->SetSheetRect(sheet);
    // A NaN scale fails this comparison as well and falls through to the fitted view.
    if (scale > 0) {
        viewport->SetView(viewCentre, scale, angle);
        return viewport;
    }
    // Either link may be absent: a block without a drawing, or a drawing without views. Both cases
    // end in a default rectangle as the window.
    const KxDbView* first = block.Drawing() ? block.Drawing()->Views().FirstView() : nullptr;
    const CGeRect window = first ? first->State().visibleWindow : CGeRect();
    // The scale counts drawing units per sheet unit, so the larger ratio is the one at which both
    // directions fit, and 1.02 adds a two percent margin. A window of 200 by 100 on a sheet of 100
    // by 100 gives ratios 2 and 1, hence 2.04. A zero sheet side divides to infinity or NaN, which
    // the isfinite test below turns into 0.
    const double fit = 1.02 * std::max(window.Width() / sheet.Width(), window.Height() / sheet.Height());
    // A frame without size gives no scale: the view keeps its own.
    viewport->SetView(window.GetCenter(), std::isfinite(fit) ? fit : 0, 0);
    return viewport;
}

// The three values are plain member assignments made after the line has joined the block, so
// nothing here adjusts or checks them.
KxDbXline* AddXline(KxDbBlock& block, const CGePoint& base, double angle, bool ray)
{
    KxDbXline* xline = NewXline(block);
    if (xline) {
        xline->basePoint = base;
        xline->angle = angle;
        xline->ray = ray;
    }
    return xline;
}

KxDbXline* AddXline2P(KxDbBlock& block, const CGePoint& base, const CGePoint& toward, bool ray)
{
    // The target point goes first and the base second. Exchanging them would turn the direction by
    // half a circle, which leaves an endless line where it is but sends a ray the opposite way.
    return AddXline(block, base, AngleFromPoints(toward, base), ray);
}

KxDbLine* NewLine(KxDbBlock& block)
{
    // The block's new line lies collapsed on the origin until its maker gives it its points.
    KxDbLine* line = entity_creation_detail::Join(block, std::make_unique<KxDbLine>(&block));
    if (line)
        line->SetPoints(CGePoint(), CGePoint());
    return line;
}

KxDbCircle* NewCircle(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbCircle>(&block));
}

KxDbRect* NewRect(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbRect>(&block));
}

KxDbArc* NewArc(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbArc>(&block));
}

KxDbEllipse* NewEllipse(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbEllipse>(&block));
}

KxDbBezier2* NewBezier(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbBezier2>(&block));
}

KxDbFace* NewFace(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbFace>(&block));
}

KxDbECW* NewEcw(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbECW>(&block));
}

// The opened view belongs to this function until OpenImage receives it. Each early return
// therefore closes it, and a new failure path added before that call must do the same.
KxDbECW* AddEcw(KxDbBlock& block, std::u16string_view path)
{
    // The file is opened and described first, so that a file the reader refuses leaves no entity.
    const EcwView view = OpenEcwView(path);
    EcwImageInfo info;
    // The order of the tests matters: the description is requested only for a view that opened.
    // The description itself is not used further, only whether it could be read. The longest path
    // accepted is one character shorter than kPathCapacity.
    if (!view || !GetEcwViewInfo(view, info) || path.size() >= KxDbECW::kPathCapacity) {
        CloseEcwView(view);
        return nullptr;
    }
    KxDbECW* image = NewEcw(block);
    // The block can still refuse the entity after the file was opened. Join has then freed the
    // image, but the view is separate and has to be closed here.
    if (!image) {
        CloseEcwView(view);
        return nullptr;
    }
    // The view is passed on still open, and from here on this function no longer closes it.
    image->OpenImage(view, path);
    return image;
}

KxDbPoint* NewPoint(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbPoint>(&block));
}

KxDbText* NewText(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbText>(&block));
}

KxDbBlockRef* NewBlockRef(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbBlockRef>(&block));
}

KxDbAttrib* NewAttDef(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbAttrib>(&block, nullptr));
}

// Places a reference with separate X and Y scales. A null block to insert is valid and gives a
// reference that is placed but not bound.
KxDbBlockRef* AddBlockRefAt(KxDbBlock& block, const CGePoint& position, double scaleX, double scaleY, double rotation,
                            KxDbBlock* inserted)
{
    // This stops a cycle before it exists: if block A already refers to B, inserting A into B
    // would make each contain the other. The test comes before NewBlockRef, so a refused insertion
    // adds nothing.
    if (inserted && inserted->RefersTo(block))
        return nullptr;
    KxDbBlockRef* reference = NewBlockRef(block);
    if (!reference)
        return nullptr;
    if (inserted)
        reference->SetBlock(inserted);
    reference->SetPosition(position);
    reference->SetScaleXY(scaleX, scaleY);
    reference->SetAngle(rotation);
    return reference;
}

// Unlike AddBlockRefAt this has one scale for both directions and only an identifier instead of a
// block object, so RefersTo is not asked here.
KxDbBlockRef* AddBlockRef(KxDbBlock& block, const CGePoint& position, double scale, double rotation, uint64_t blockId)
{
    KxDbBlockRef* reference = NewBlockRef(block);
    if (!reference)
        return nullptr;
    // The identifier is written as it is, without looking up the block it names.
    reference->blockId = blockId;
    reference->SetPosition(position);
    reference->SetScale(scale);
    reference->SetAngle(rotation);
    return reference;
}

KxDbTextWin* NewTextWin(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbTextWin>(&block));
}

KxDbArcText* NewArcText(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbArcText>(&block));
}

KxDbImageRef* NewImageRef(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbImageRef>(&block));
}

// Sizes are settled completely before the reference is made, so each refusal for a bad size leaves
// the block unchanged.
KxDbImageRef* AddImageRef(KxDbBlock& block, KxDbImage& image, const CGePoint& position, bool border, double width,
                          double height)
{
    // Two zero sides are a case of their own: they are accepted and skip the proportion step, so
    // both reach the setters as 0.
    const bool bothZero = width == 0 && height == 0;
    // The negated comparisons also count NaN as a missing side. Width -5 with height 0 is refused,
    // 0 with 0 is accepted, and -5 with 10 is accepted with the width derived from the height.
    if (!(width > 0) && !(height > 0) && !bothZero)
        return nullptr;
    if (!bothZero) {
        // A missing side follows the picture's proportions; without a pixel size there are none.
        const double pixelWidth = image.Width(), pixelHeight = image.Height();
        // At most one side is missing at this point, so the two branches exclude each other. For a
        // picture of 400 by 200 pixels, width 100 without a height gives 100 * 200 / 400 = 50.
        if (!(height > 0)) {
            // Only the divisor is tested. A picture with a width but no pixel height passes and
            // yields a height of 0.
            if (pixelWidth == 0)
                return nullptr;
            height = width * pixelHeight / pixelWidth;
        } else if (!(width > 0)) {
            // The mirror case divides by the pixel height: height 50 for the same 400 by 200
            // picture gives a width of 50 * 400 / 200 = 100.
            if (pixelHeight == 0)
                return nullptr;
            width = height * pixelWidth / pixelHeight;
        }
    }
    KxDbImageRef* reference = NewImageRef(block);
    if (!reference)
        return nullptr;
    reference->SetImage(&image);
    reference->SetPosition(position);
    reference->SetWidth(width);
    reference->SetHeight(height);
    reference->SetBorder(border);
    return reference;
}

// Converts pixels to millimetres and leaves the rest to AddImageRef. 600 pixels at 300 dots per
// inch are 2 inches, so the side becomes 50.8.
KxDbImageRef* AddImageRefAtDpi(KxDbBlock& block, KxDbImage& image, const CGePoint& position, double dpi, bool border)
{
    // The resolution is tested in negated form so that NaN is refused too. The pixel sizes are
    // tested here because AddImageRef would accept two zero sides.
    if (!(dpi > 0) || image.Width() <= 0 || image.Height() <= 0)
        return nullptr;
    return AddImageRef(block, image, position, border, image.Width() / dpi * platform::kMillimetresPerInch,
                       image.Height() / dpi * platform::kMillimetresPerInch);
}

// Goes beyond the plain New pattern by copying the drawing's active multiline settings into the
// joined entity.
KxDbMline* NewMline(KxDbBlock& block)
{
    KxDbMline* mline = entity_creation_detail::Join(block, std::make_unique<KxDbMline>(&block));
    // One null test covers two cases. If the block refused the multiline, null is returned; if the
    // multiline has no drawing, it is returned with its class defaults.
    const KxDbDrawing* drawing = mline ? mline->GetDrawing() : nullptr;
    if (!drawing)
        return mline;
    // The cast is unchecked and relies on the multiline style table holding only multiline styles.
    mline->SetStyle(static_cast<KxDbMlineStyle*>(drawing->MlineStyles().Active()));
    mline->SetScale(drawing->units.cmlscale);
    mline->SetJustification(uint32_t(drawing->units.cmljust));
    return mline;
}

KxDbMText* NewMText(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbMText>(&block));
}

KxDbPolyline* NewPolyline(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbPolyline>(&block));
}

// The result is typed as the base entity, so callers do not see the concrete class.
KxDbEntity* NewCustom(KxDbBlock& block, uint16_t codeRead)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbCustom>(&block, codeRead));
}

KxDbPoint* AddPoint(KxDbBlock& block, const CGePoint& position)
{
    KxDbPoint* point = NewPoint(block);
    if (point)
        point->SetPosition(position);
    return point;
}

// Builds on AddPoint, so the point is joined and placed before its own style is applied.
KxDbPoint* AddPoint2(KxDbBlock& block, const CGePoint& position, int pointMode, double pointSize)
{
    KxDbPoint* point = AddPoint(block, position);
    // SetStyleOverride takes the size before the mode, the reverse of this function's parameters.
    // The mode is converted to unsigned, so -1 would arrive as 4294967295.
    if (point)
        point->SetStyleOverride(pointSize, uint32_t(pointMode));
    return point;
}

KxDbLine* AddLinePts(KxDbBlock& block, const CGePoint& start, const CGePoint& end)
{
    KxDbLine* line = NewLine(block);
    // Replaces the zero-length segment that NewLine has just stored.
    if (line)
        line->SetPoints(start, end);
    return line;
}

KxDbCircle* AddCircleAt(KxDbBlock& block, const CGePoint& centre, bool filled, double radius)
{
    KxDbCircle* circle = NewCircle(block);
    if (!circle)
        return nullptr;
    circle->SetCenter(centre);
    circle->SetRadius(radius);
    circle->SetFilled(filled);
    return circle;
}

KxDbRect* AddRect(KxDbBlock& block, const CGePoint& centre, uint8_t cornerStyle, double width, double height,
                  double rotation, double cornerRadius)
{
    // SetGeometry takes the corner style after the corner radius, whereas this function takes it
    // right after the centre. Both are numeric, so a mix-up would compile.
    KxDbRect* rect = NewRect(block);
    if (rect)
        rect->SetGeometry(centre, width, height, cornerRadius, cornerStyle, rotation);
    return rect;
}

// The last argument is the sweep measured from the start angle, not an end angle; AddArc3P passes
// its computed sweep here.
KxDbArc* AddArcCenter(KxDbBlock& block, const CGePoint& centre, double radius, double startAngle, double arcAngle)
{
    KxDbArc* arc = NewArc(block);
    if (!arc)
        return nullptr;
    arc->SetCenter(centre);
    arc->SetRadius(radius);
    arc->SetStartAngle(startAngle);
    arc->SetArcAngle(arcAngle);
    return arc;
}

// The arc is computed into a local value first, so three points that define no arc return before
// the block is touched. The result then goes through AddArcCenter, which keeps the setting of arcs
// in one place.
KxDbArc* AddArc3P(KxDbBlock& block, const CGePoint& start, const CGePoint& middle, const CGePoint& end)
{
    CGeArc through;
    if (!ArcFrom3Points(start, middle, end, through))
        return nullptr;
    return AddArcCenter(block, through.center, through.radius, through.startAngle, through.sweep);
}

KxDbEllipse* AddEllipse(KxDbBlock& block, const CGePoint& centre, double radius1, double radius2, double rotation,
                        double startAngle, double arcAngle)
{
    KxDbEllipse* ellipse = NewEllipse(block);
    // No setter's answer is looked at, so a radius the ellipse refuses does not stop the remaining
    // values from being applied.
    if (ellipse) {
        ellipse->SetCenter(centre);
        ellipse->SetRadius1(radius1);
        ellipse->SetRadius2(radius2);
        ellipse->SetRotation(rotation);
        ellipse->SetStartAngle(startAngle);
        ellipse->SetArcAngle(arcAngle);
    }
    return ellipse;
}

KxDbBezier2* AddBezier(KxDbBlock& block, const CGePoint& start, const CGePoint& end, double startTangent,
                       double endTangent)
{
    KxDbBezier2* curve = NewBezier(block);
    if (curve)
        curve->SetEnds(start, end, startTangent, endTangent);
    return curve;
}

KxDbFace* AddFace(KxDbBlock& block, const CGePoint3& first, const CGePoint3& second, const CGePoint3& third,
                  uint8_t edgeFlags)
{
    KxDbFace* face = NewFace(block);
    if (face)
        face->Set3Points(first, second, third, edgeFlags);
    return face;
}

KxDbFace* AddFace4(KxDbBlock& block, const CGePoint3& first, const CGePoint3& second, const CGePoint3& third,
                   const CGePoint3& fourth, uint8_t edgeFlags)
{
    KxDbFace* face = NewFace(block);
    if (face)
        face->Set4Points(first, second, third, fourth, edgeFlags);
    return face;
}

KxDbHatch* NewHatch(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbHatch>(&block));
}

// The hatch joins the block before its pattern is read, and the result of reading it is not
// tested. A pattern that cannot be loaded therefore still leaves a hatch in the block.
KxDbHatch* AddHatch(KxDbBlock& block, std::u16string_view pattern, double scale, double angle,
                    std::u16string_view patternFile)
{
    KxDbHatch* hatch = NewHatch(block);
    if (!hatch)
        return nullptr;
    // The file decides how the pattern text is understood: with a file it is a name to look up
    // there, without one it is parsed itself.
    if (!patternFile.empty())
        hatch->LoadPatternFromFile(pattern, patternFile, true);
    else
        hatch->ParsePattern(pattern);
    hatch->SetScale(scale);
    hatch->SetAngle(angle);
    CGeRect extents;
    // The extents are requested only for the yes or no answer, and the rectangle is not used
    // afterwards. An empty selection skips the call altogether.
    if (block.Selection().Count() > 0 && block.SelBoundaryExtents(&extents, nullptr)) {
        for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr())
            hatch->AddBoundaryEntity(*entry->entity);
        // The geometry is rebuilt once, after the last boundary entity, instead of once for each.
        // A hatch without a usable selection skips this step.
        hatch->UpdateGeometry();
    }
    return hatch;
}

// Differs from AddHatch in three ways: the pattern is requested from the file even if its name is
// empty, the selection is not tested as a whole beforehand, and the geometry is updated even when
// nothing is selected.
KxDbHatch* AddHatchFromSel(KxDbBlock& block, const KxHatchParams& params)
{
    KxDbHatch* hatch = NewHatch(block);
    if (!hatch)
        return nullptr;
    hatch->LoadPatternFromFile(params.patternName, params.patternFile, true);
    hatch->SetScale(params.scale);
    hatch->SetAngle(params.angle);
    // Entities of other kinds are refused by the hatch and stay out of its boundary.
    for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr())
        hatch->AddBoundaryEntity(*entry->entity);
    hatch->UpdateGeometry();
    return hatch;
}

KxDbDimRot* NewDimRot(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimRot>(&block));
}

KxDbDimAli* NewDimAli(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimAli>(&block));
}

KxDbDimRad* NewDimRad(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimRad>(&block));
}

KxDbDimDia* NewDimDia(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimDia>(&block));
}

KxDbDimOrd* NewDimOrd(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimOrd>(&block));
}

KxDbDimAng* NewDimAng(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbDimAng>(&block));
}

// Works on the common dimension base, which leaders share, so AddLeader can use it too. A
// dimension without a drawing keeps the style it has.
void TakeCurrentDimStyle(KxDbDim& dim)
{
    if (KxDbDrawing* drawing = dim.GetDrawing())
        dim.SetDimStyle(static_cast<KxDbDimStyle*>(drawing->DimStyles().Active()));
}

namespace entity_creation_detail {

// Shared by radial and diametric dimensions; the template lets each caller get its own concrete
// type back without a cast.
template <class Dim>
Dim* PlaceRadial(Dim* dim, const CGePoint& centre, const CGePoint& radialPoint, const CGePoint& text)
{
    // The null test sits here so that AddDimRad and AddDimDia can pass the result of their New
    // call straight in.
    if (!dim)
        return nullptr;
    TakeCurrentDimStyle(*dim);
    dim->SetCenter(centre);
    dim->SetRadialPoint(radialPoint);
    dim->SetTextPoint(text, -1);
    return dim;
}

} // namespace entity_creation_detail

KxDbLeader* NewLeader(KxDbBlock& block)
{
    return entity_creation_detail::Join(block, std::make_unique<KxDbLeader>(&block));
}

KxDbLeader* AddLeader(KxDbBlock& block, const CGePoint& origin, const CGePoint& textPoint, std::u16string_view text,
                      double landingDistance)
{
    KxDbLeader* leader = NewLeader(block);
    if (!leader)
        return nullptr;
    // A leader takes its style from the dimension style table, like the dimensions below, and does
    // so before its points and text are set.
    TakeCurrentDimStyle(*leader);
    leader->SetOrigin(origin);
    leader->SetLandingDistance(landingDistance);
    leader->SetTextPoint(textPoint);
    leader->SetText(text);
    return leader;
}

KxDbDimRot* AddDimRot(KxDbBlock& block, const CGePoint& first, const CGePoint& second, const CGePoint& text,
                      double angle)
{
    KxDbDimRot* dim = NewDimRot(block);
    if (!dim)
        return nullptr;
    TakeCurrentDimStyle(*dim);
    dim->SetDefPoint1(first);
    dim->SetDefPoint2(second);
    dim->SetTextPoint(text, false, -1);
    dim->SetAngle(angle);
    return dim;
}

KxDbDimAli* AddDimAli(KxDbBlock& block, const CGePoint& first, const CGePoint& second, const CGePoint& text)
{
    KxDbDimAli* dim = NewDimAli(block);
    if (!dim)
        return nullptr;
    TakeCurrentDimStyle(*dim);
    dim->SetDefPoint1(first);
    dim->SetDefPoint2(second);
    dim->SetTextPoint(text, false, -1);
    // The geometry is derived explicitly once both measured points and the text point are in
    // place; an earlier call would work from incomplete points.
    dim->UpdateGeometry();
    return dim;
}

KxDbDimRad* AddDimRad(KxDbBlock& block, const CGePoint& centre, const CGePoint& radialPoint, const CGePoint& text)
{
    return entity_creation_detail::PlaceRadial(NewDimRad(block), centre, radialPoint, text);
}

KxDbDimDia* AddDimDia(KxDbBlock& block, const CGePoint& centre, const CGePoint& radialPoint, const CGePoint& text)
{
    return entity_creation_detail::PlaceRadial(NewDimDia(block), centre, radialPoint, text);
}

KxDbDimOrd* AddDimOrd(KxDbBlock& block, const CGePoint& point, const CGePoint& text, bool xAxis)
{
    KxDbDimOrd* dim = NewDimOrd(block);
    if (!dim)
        return nullptr;
    TakeCurrentDimStyle(*dim);
    dim->SetAxisFlag(xAxis);
    dim->SetDefPoint(point);
    dim->SetTextPoint(text, -1);
    return dim;
}

// Takes the vertex as an explicit centre, with one point on each leg. AddDimAng2 is the form for
// two lines, where no centre is given.
KxDbDimAng* AddDimAng(KxDbBlock& block, const CGePoint& centre, const CGePoint& first, const CGePoint& second,
                      const CGePoint& arcPoint, double textPosition)
{
    KxDbDimAng* dim = NewDimAng(block);
    if (!dim)
        return nullptr;
    TakeCurrentDimStyle(*dim);
    dim->SetCenter(centre);
    dim->SetDefPoint1(first);
    dim->SetDefPoint2(second);
    dim->SetArcPoint(arcPoint);
    dim->SetTextPosition(textPosition);
    // The measured angle is there at once, not only after the next regeneration.
    dim->RefreshGeometry();
    return dim;
}

KxDbDimAng* AddDimAng2(KxDbBlock& block, const CGeLine& firstLine, const CGeLine& secondLine, const CGePoint& arcPoint,
                       double textPosition)
{
    KxDbDimAng* dim = NewDimAng(block);
    if (!dim)
        return nullptr;
    // The form is switched before any point is stored, so the dimension is already in four-point
    // form when its third and fourth points arrive.
    dim->SetFourPointForm(true);
    TakeCurrentDimStyle(*dim);
    // The ends go to points 1 and 2, the same slots AddDimAng uses for its leg points, and the
    // starts go to 3 and 4. Lines (0,0)-(10,0) and (0,5)-(0,15) give point 3 = (0,0), 1 = (10,0),
    // 4 = (0,5) and 2 = (0,15).
    dim->SetDefPoint3(firstLine.Start());
    dim->SetDefPoint1(firstLine.End());
    dim->SetDefPoint4(secondLine.Start());
    dim->SetDefPoint2(secondLine.End());
    dim->SetArcPoint(arcPoint);
    dim->SetTextPosition(textPosition);
    // The measured angle is there at once, not only after the next regeneration.
    dim->RefreshGeometry();
    return dim;
}

} // namespace kx
