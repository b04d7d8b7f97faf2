#pragma once
// The ECW image entity (type code 121): a georeferenced raster file shown where its own
// georeferencing puts it. It keeps the file's path and an open view of it, and draws only the visible
// part of the file itself through the ECW reader. It is neither copied nor moved, turned or scaled;
// without the reader, or when its file does not open, it shows its frame at the stored place.
#include "database/entity.h"
#include "foundation/ecw_reader.h"
#include "foundation/ge_point.h"
#include "foundation/property_ids.h"

#include <array>
#include <string>
#include <string_view>

namespace kx {

class CGeVertexList;

// ECW image property identifiers; 1 and 2 are the name and dimensions rows.
enum : int {
    kPropEcwName = 1,
    kPropEcwSize = 2,
};

class KxDbECW : public KxDbEntity {
public:
    // The path the record holds is read into fewer than this many characters.
    static constexpr size_t kPathCapacity = 255;
    // The frame's hatch lines in the highlight and drag passes lie this many pixels apart.
    static constexpr int kHatchPixels = 16;

    // Without a file: at (0, 0), 1 by 1, with its frame; not yet in the block.
    explicit KxDbECW(KxDbBlock* block, uint64_t objectId = 0);
    // Closes the view.
    ~KxDbECW() override;

    bool Write(CVyStream& stream) override;
    // The record, then the file opened again: its own georeferencing replaces the stored place when
    // it opens. The answer is the stream's alone.
    bool Read(CVyStream& stream) override;
    // An ECW image is not copied.
    KxDbEntity* Clone(KxDbBlock* /*target*/) override { return nullptr; }
    int GetSubCount() const override;
    bool ListProps(int row, KxPropDesc& descriptor) const override;
    bool GetPropText(int propertyId, std::u16string& text) const override;
    bool SetPropText(int propertyId, std::u16string_view text) override;
    bool GetPropValue(int propertyId) const override;
    bool PutPropValue(int propertyId, PropCellKind cell) override;
    // The kind's property table (ecw_image_properties.cpp).
    static std::span<const KxPropSpec<KxDbECW>> PropTable();
    std::u16string_view TypeName() const override { return u"ECW image"; }
    // The four corners, which only mark the frame: they cannot be moved.
    bool GetGrip(int index, KxGrip& grip) override;
    // The image stays where its georeferencing puts it.
    void Scale(const CGePoint* /*base*/, double /*factorX*/, double /*factorY*/) override {}
    void Rotate(const CGePoint* /*base*/, double /*angle*/) override {}
    void Mirror(const CGeLine& /*axis*/) override {}
    void Stretch(const CGeRect& /*window*/, const CGePoint& /*displacement*/) override {}
    // With a view, a self-drawn object over the extents (and the frame with the border line); without
    // one the frame, or a point mark when the stored size is empty. Block insertion steps do not apply.
    void BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode) override;

    // The display hooks of the self-drawn object.
    void DrawSelf(platform::Canvas& dc, KxViewDisplay& display) override;
    bool SelfCrossesRect(const CGeRect& rect) const override;
    // Strictly inside the extents: a point on the frame is not contained.
    bool SelfContainsPoint(const CGePoint& point) const override;

    // Opens the file (unless a view is given), reads its description and places the image by it.
    // False when no view opens or the file cannot be described (the view then stays).
    bool OpenImage(EcwView view, std::u16string_view path);
    // Stores the border-line switch with the setter convention (property 3614).
    void SetBorderLine(bool on);

    EcwView View() const { return view_; }
    const std::u16string& Path() const { return path_; }
    const CGePoint& Position() const { return position_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    bool BorderLine() const { return borderLine_; }
    const EcwImageInfo& Info() const { return info_; }
    // Drawing units per pixel, 0 without a file description.
    double GetScaleX() const { return info_.columns ? width_ / info_.columns : 0; }
    double GetScaleY() const { return info_.rows ? height_ / info_.rows : 0; }
    // The frame from the lower-left corner, up, across, down and back to it.
    std::array<CGePoint, 5> FramePoints() const;
    // The same as a closed vertex list.
    void GetOutline(CGeVertexList& outline) const;

private:
    // Closes the view held, if any, and keeps the new one.
    void KeepView(EcwView view);

    EcwView view_ = nullptr;
    std::u16string path_;
    CGePoint position_;
    double width_ = 1;
    double height_ = 1;
    bool borderLine_ = true;
    EcwImageInfo info_;
};

} // namespace kx
