#pragma once
// Wrappers of block references (105), points (107), raster image references (115), ECW images (121)
// and viewports (116).
#include "app/model/entity.h"

class cBlockRef : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetRefBlock() override;
    // A circle of 5 pixels about the insertion point.
    void DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The insertion converted and the reference turned as the conversion turns the ground there; the
    // scale stays that of the symbol.
    int TransformPoints(PointTransformFn fn) override;
    // Unlinks the references named in this one's "SCO" list.
    void SplitPaths() override;
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;
    // References this drawing's block of the name of the source's referenced block.
    void CopyGeometryFrom(KxHandle source) override;
    // One line "tag|prompt|value|style " per attribute.
    int ListAttributes(TaggedLines& lines) override;

    // A reference added to the block, now held by the wrapper, at elevation z.
    KxHandle Create(KxHandle block, KxHandle referenced, double x, double y, double z, double scale, double angle);
    KxHandle FirstAttribute();
    KxHandle NextAttribute();
    // Every attribute value followed by "|"; one blank without attributes.
    std::u16string GetAttributeValues();
    // Every entity of the referenced block (nested references included) takes the colour.
    void SetInnerColorRgb(int rgb);
    // Erases (flag) or restores the reference and the references its "SCO" list links.
    void EraseLinked(int flag);

    void SetRefBlock(KxHandle block);
    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetScaleX() const;
    double GetScaleY() const;
    double GetAngle() const;
    void SetElevation(double z);

    KxHandle attribute = nullptr;

private:
    // The entity identifiers of the "SCO" list, stopping at its first empty field; 0 for a field
    // that is not a number.
    std::vector<int> LinkedIds() const;
    void EraseLinkedOnce(int flag, std::vector<KxHandle>& done);
};

// The name of the block the reference references.
std::u16string RefBlockName(const cBlockRef& reference);
// The entity takes the colour and is redrawn; a block reference passes it on to its block's
// entities instead.
void SetColorRgbThroughBlocks(KxHandle entity, int rgb);

class cPoint : public cEnt {
public:
    using cEnt::cEnt;

    void SetZ(double z) override;
    int ShiftZ(double dz) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

    KxHandle Create(KxHandle block, double x, double y, double z);
    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
};

class cImageRef : public cEnt {
public:
    using cEnt::cEnt;

    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetCenterX() const;
    double GetCenterY() const;
    void SetCenterX(double x);
    void SetCenterY(double y);
};

class cECW : public cEnt {
public:
    using cEnt::cEnt;

    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;

    double GetXMin() const;
    double GetYMin() const;
    double GetXMax() const;
    double GetYMax() const;
};

class cViewport : public cEnt {
public:
    using cEnt::cEnt;
};
