#pragma once
// The image reference (type code 115): a raster image of the drawing's image table placed as a
// rectangle from its lower-left corner, with a width and height along its rotated axes.
#include "database/entity.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

class KxDbImage;

// Image reference property identifiers only the engine uses; the public ones are in foundation/property_ids.h.
enum : int {
    kPropImageRefSize = 1, // the picture's pixel dimensions, a text
    kPropImageRefPosition = 3564,
    kPropImageRefPath = 3566,
};

class KxDbImageRef : public KxDbEntity {
public:
    static constexpr int kGripCount = 9;

    // No image, corner (0, 0), 1 × 1, no rotation, a border and no shadow.
    explicit KxDbImageRef(KxDbBlock* block, uint64_t objectId = 0);

    bool Write(CVyStream& stream) override;
    // A record naming an image the drawing lacks still reads; the loader then drops the reference.
    bool Read(CVyStream& stream) override;
    bool ResolveReferences() override;
    KxDbEntity* Clone(KxDbBlock* target) override;
    // The target drawing's image of the same name, added there as a copy when missing.
    void Relink(KxDbDrawing& source, KxDbDrawing& target) override;
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (image_ref_properties.cpp).
    static std::span<const KxPropSpec<KxDbImageRef>> PropTable();
    std::u16string_view TypeName() const override { return u"Image"; }
    // The lower-left corner, for the insertion snap only.
    bool HitTest(KxSnapQuery& query) override;
    // The picture clipped to its frame, with the frame when the border is on; the frame alone, or a
    // point for an empty one, when there is no picture.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;
    // Position, width, height and rotation.
    void GetGeomSnapshot(void* buffer) const override;
    void SetGeomSnapshot(const void* buffer) override;
    bool GetGrip(int index, KxGrip& grip) override;
    bool MoveGrip(int index, const CGePoint& point, double angle, bool final) override;
    void Move(const CGePoint& displacement) override;
    void Scale(const CGePoint* base, double factorX, double factorY) override;
    void Rotate(const CGePoint* base, double angle) override;
    // The picture is carried over, not turned over: only the corner and the rotation change.
    void Mirror(const CGeLine& axis) override;

    KxDbImage* Image() const { return image_; }
    // The picture's pixel size, or the record's when no picture is loaded; 0 without an image.
    int GetPixelWidth() const;
    int GetPixelHeight() const;
    // Drawing units per pixel; 0 when the pixel size is 0.
    double GetScaleX() const;
    double GetScaleY() const;
    bool IsUniformScale() const;
    CGePoint GetCenter() const;
    // 0 lower-left, then anticlockwise round the frame from the left middle, 8 the centre.
    std::array<CGePoint, kGripCount> GetGripPoints() const;

    // ---- Setters: each marks the drawing modified, fires 599 and its property. ----
    void SetImage(KxDbImage* image);
    // The drawing's image of that name without regard to case; false, nothing changed, when none.
    bool SetImageByName(std::u16string_view name);
    void SetPosition(const CGePoint& point);
    void SetX(double x);
    void SetY(double y);
    // Moves the reference so that its centre lands on the point, the rotation kept.
    void SetCenter(const CGePoint& point);
    void SetCenterX(double x);
    void SetCenterY(double y);
    // 0 or above.
    bool SetWidth(double value);
    bool SetHeight(double value);
    // Need a loaded picture: the sizes become the scale times its pixel size.
    bool SetScale(double scale);
    bool SetScaleX(double scale);
    bool SetScaleY(double scale);
    // Normalised into [0, 2π).
    void SetAngle(double value);
    // Also clears the shadow.
    void SetBorder(bool on);

    CGePoint position;
    double width = 1;
    double height = 1;
    double rotation = 0;
    uint8_t border = 1;
    uint8_t shadow = 0; // kept and copied; nothing draws it

private:
    void SetterDone(int propertyId);
    // The loaded picture's pixel size, or nothing.
    bool LoadedPixels(int& pixelWidth, int& pixelHeight) const;
    // The drawing's first reference whose record named a lost image.
    const KxDbImageRef* FirstWithMissingImage() const;

    KxDbImage* image_ = nullptr;
    bool imageMissing_ = false; // the record named an image the drawing lacks; the load drops it
};

} // namespace kx
