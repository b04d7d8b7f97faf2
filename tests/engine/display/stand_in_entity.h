#pragma once
// The entity every display test draws for: it answers the display's questions with values the test
// sets. Its colours and lineweight are shifted by the part asked for, and it keeps the last part
// asked, so that a test sees which colour selector a builder used.
#include "database/disp_db_ent.h"
#include "database/entity.h"

#include <cstdint>

namespace kx::test {

struct StandInEntity : CDispDbEnt {
    // Tests derive entities that draw themselves from it.
    virtual ~StandInEntity() = default;

    bool IsLive() const override { return !erased; }
    bool IsErased() const override { return erased; }
    bool IsShownByLayer() const override { return !hidden; }
    bool IsHidden() const override { return hidden; }
    bool IsNotPrintable() const override { return notPrintable; }
    bool IsSelected() const override { return selected; }
    bool IsSelectable() const override { return !selected; }
    uint16_t GetType() const override { return type; }
    uint64_t GetID() const override { return 1; }
    const KxLinetypePattern* GetLinetype(double& scale) const override
    {
        scale = linetypeScale;
        return pattern;
    }
    uint32_t GetColor(uint32_t* fill, int part) const override
    {
        askedPart = part;
        if (fill)
            *fill = border + static_cast<uint32_t>(part);
        return color + static_cast<uint32_t>(part);
    }
    int GetAlpha() const override { return alpha; }
    int GetLineweight(int part, bool raw) const override { return raw ? rawLineweight : lineweight + part; }
    const CDispLayer* GetLayerDisp() const override { return layer; }
    void SetMark(bool on) override { marked = on; }
    bool IntersectLine(const CGeLine& /*segment*/, const CGeRect& /*window*/, CGePoint& point) const override
    {
        if (crossing)
            point = *crossing;
        return crossing != nullptr;
    }
    bool IsSelfDrawn() const override { return false; }
    // Only the viewport's active state (code 1) is known.
    bool GetVportState(int code, int& value) const override
    {
        value = vportActive;
        return code == 1;
    }

    bool erased = false;
    bool hidden = false;
    bool notPrintable = false;
    bool selected = false;
    bool marked = false;
    uint16_t type = kEntLine;
    uint32_t color = 0x0000FF;  // red
    uint32_t border = 0xC80000; // dark blue: the second colour, a filled figure's border
    const KxLinetypePattern* pattern = nullptr;
    double linetypeScale = 1;
    int alpha = 255;
    int lineweight = 3;     // pixels
    int rawLineweight = 25; // hundredths of a millimetre
    int vportActive = 0;
    const CDispLayer* layer = nullptr;
    const CGePoint* crossing = nullptr; // where the line query finds the entity, or none
    mutable int askedPart = -1;
};

} // namespace kx::test
