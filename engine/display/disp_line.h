#pragma once
// Line segments on screen, and dots: a dot is one pixel at its point. The ends are the corners of the
// extents: besides them a line keeps only which corner each end lies on, so that a view of a million
// lines holds each point once.
#include "display/display_object.h"
#include "foundation/ge_line.h"

#include <cstddef>
#include <cstdint>

namespace kx {

class CDispLine : public CDispObj {
public:
    explicit CDispLine(CDispDbEnt* entity);
    // From blocks shared by every line: a million lines pay no heap allocation each.
    static void* operator new(size_t size);
    static void operator delete(void* line, size_t size);

    // The segment from start to end; its extents are its box.
    void SetPoints(const CGePoint& start, const CGePoint& end);
    // A dot at the point: both ends there, drawn as one pixel.
    void SetDot(const CGePoint& point);
    bool IsDot() const { return (ends_ & kDot) != 0; }
    CGePoint Start() const { return {ends_ & kStartRight ? x2 : x1, ends_ & kStartTop ? y2 : y1}; }
    CGePoint End() const { return {ends_ & kStartRight ? x1 : x2, ends_ & kStartTop ? y1 : y2}; }
    CGeLine Segment() const { return {Start(), End()}; }

    bool FollowMotion(const KxEntityMotion& motion) override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // Both ends inside the polygon or on its boundary.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;

private:
    enum : uint8_t {
        kStartRight = 0x1, // the start is on the extents' larger x
        kStartTop = 0x2,   // the start is on the extents' larger y
        kDot = 0x4,
    };
    // Lies in the padding after the base's fields: a line takes no more room than the base.
    uint8_t ends_ = 0;
};

} // namespace kx
