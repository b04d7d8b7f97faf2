#pragma once
// IMAGE places a raster image: the image chosen in the "Image Manager", the insertion point and
// resolution set in the "Insert Image" dialog, and on screen what the dialog left open: the lower-left
// corner, then the size as the box the image fills.
#include "commands/command.h"
#include "entities/image_insert_params.h"

namespace kx {

class KxCmd_IMAGE : public KxCommand {
public:
    static constexpr int kId = 510;
    KxCmd_IMAGE(std::u16string_view name, KxWindow& window) : KxCommand(name, kId, &window) { usesObjectSnap = true; }

    bool Start(int param) override;
    void Finish() override {}
    void OnText(std::u16string_view) override {}
    void OnLButtonDown(const CGePoint& point) override;
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;

    // The last run's choices, shown again by the next dialog.
    KxImageInsertParams params;

private:
    // The resolution at which the image fills the box from the insertion point to the point, the
    // larger way; none when the point is in line with the insertion point.
    std::optional<double> FittingDpi(const CGePoint& point) const;
    // The image's size in drawing units at the resolution.
    CGePoint SizeAt(double dpi) const;
    // Adds the image reference; a picture that cannot be had is named in a message instead.
    void MakeImage();
    void DrawFrame(platform::Canvas& dc, const CGePoint& corner, const CGePoint& size);
};

} // namespace kx
