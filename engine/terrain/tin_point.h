#pragma once
// A named 3D point of a terrain model (CVyTIN). Its handle is checked by the kind and marker words.
#include "foundation/vy_object.h"
#include "terrain/tin_arena.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

class CVyStream;

// The kind word shared by TIN points and triangles.
constexpr uint16_t kTinKind = 2206;

class CTinPoint : public CVyObject {
public:
    static constexpr uint16_t kMarker = 11351;
    static constexpr int32_t kNoType = 255;
    static constexpr size_t kMaxNameLength = 99;

    CTinPoint();
    CTinPoint(double px, double py, double pz, std::u16string_view pointName);

    // Destroys the point; frees it unless its model's arena holds it.
    static void operator delete(CTinPoint* point, std::destroying_delete_t) { ArenaAwareDelete(point); }

    // Kept only with 1 to kMaxNameLength characters; otherwise the point has no name.
    void SetName(std::u16string_view text);
    // Kept when not empty.
    void SetDescription(std::u16string_view text);
    const std::u16string& Name() const;
    const std::u16string& Description() const;

    // The point record; Read takes the version of the TIN record it belongs to.
    bool Write(CVyStream& stream) const;
    bool Read(int recordVersion, CVyStream& stream);

    int32_t number = 0;
    int32_t type = kNoType; // persisted only
    double x = 0;
    double y = 0;
    double z = 0;

private:
    friend class TinArena<CTinPoint>;
    friend void ArenaAwareDelete<CTinPoint>(CTinPoint*);

    // Survey points mostly carry neither text: both are kept apart, made when one is first set, so a
    // point without them stays small.
    struct Texts {
        std::u16string name;
        std::u16string description;
    };
    Texts& OwnTexts();

    std::unique_ptr<Texts> texts_;
    bool inArena_ = false;
};

} // namespace kx
