#pragma once
// A saved layer state: for every layer of the table when it was made, the layer's visibility, lock,
// print switch, colours, linetype and lineweight, to be put back later.
#include "foundation/vy_object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CVyStream;
class KxDbDrawing;
class KxDbLayer;
class KxDbLinetype;

struct KxLayStateEntry {
    uint64_t layerId = 0;
    bool on = true;
    bool locked = false;
    bool printable = true;
    uint32_t color = 0;
    uint32_t borderColor = 0;
    KxDbLinetype* linetype = nullptr; // only in states made since the drawing was created or loaded
    int32_t lineweight = 0;
};

class KxLayStates : public CVyObject {
public:
    static constexpr size_t kMaxNameLength = 255;

    // The state's own number is its identifier (CVyObject::id).
    KxLayStates(std::u16string_view name, int entryCount, uint64_t stateId);

    const std::u16string& Name() const { return name_; }
    void SetName(std::u16string_view name) { name_ = name.substr(0, kMaxNameLength); }
    std::vector<KxLayStateEntry> entries;

    // The entry of the layer; false, layer untouched, when the state does not know it. Each setting
    // marks the drawing modified.
    bool ApplyToLayer(KxDbLayer& layer) const;
    // Keeps only the entries whose layer is still in the drawing.
    void DropMissingLayers(const KxDbDrawing& drawing);

    bool Write(CVyStream& stream) const;
    bool Read(CVyStream& stream);

    // Orders by name, code unit by code unit (case matters).
    static int CompareNames(const CVyObject* first, const CVyObject* second);

private:
    std::u16string name_;
};

} // namespace kx
