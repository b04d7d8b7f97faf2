#pragma once
// Wrappers of the annotation kinds: single-line text (110), window-font text (111), multi-line
// text (122), text along an arc (123), block attribute (120) and leader (137).
#include "app/model/entity.h"

class cText : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetTextStyle() override;
    // A box around the text, turned with it.
    void DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width) override;
    // The box of the text's width and height from the start of its baseline, turned with it.
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The insertion point is converted and the rotation carried along.
    int TransformPoints(PointTransformFn fn) override;

    // A text added to the block, now held by the wrapper.
    KxHandle Create(KxHandle block, const std::u16string& text, double x, double y);
    KxHandle GetStyle() { return GetTextStyle(); }
    std::u16string GetText() const;
    int GetAlign() const;
    void SetAlign(int align);
    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    double GetHeight() const;
    double GetAngle() const;
    int SetAngle(double angle);
    double GetTextWidth() const;
    double GetBoxX() const;
    double GetBoxY() const;
    double GetAlignDX() const;
    double GetAlignDY() const;
    void SetAlignDX(double dx);
    void SetAlignDY(double dy);
};

class cWText : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetTextStyle() override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The rotation and the conversion's scale at the text are carried along.
    int TransformPoints(PointTransformFn fn) override;
    // From another window-font text only: the common fields, then its style and height.
    void CopyAttributesFrom(KxHandle source) override;

    void SetTextStyle(KxHandle style);
    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetHeight() const;
    void SetHeight(double height);
    void SetWidthFactor(double factor);
    double GetAngle() const;
    void SetAngle(double angle);
};

class cMText : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetTextStyle() override;
    // An upright box around the text.
    void DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override;

    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    double GetCharHeight() const;
    void SetCharHeight(double height);
    void SetWidthFactor(double factor);
    double GetAngle() const;
    void SetAngle(double angle);
    double GetActualWidth() const;
};

class cArcText : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetTextStyle() override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }
    // The source's text style, brought into this drawing by name, becomes this text's.
    void CopyGeometryFrom(KxHandle source) override;

    void SetTextStyle(KxHandle style);
    double GetCenterX() const;
    double GetCenterY() const;
    void SetCenterX(double x);
    void SetCenterY(double y);
};

class cAtt : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetTextStyle() override;
    void CopyGeometryFrom(KxHandle /*source*/) override {}

    std::u16string GetStyleName() const;
    std::u16string GetTag() const;
    std::u16string GetPrompt() const;
    std::u16string GetValue() const;
};

class cLeader : public cEnt {
public:
    using cEnt::cEnt;

    KxHandle GetDimStyle() override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // The text point and the origin are converted; the other two points stay.
    int TransformPoints(PointTransformFn fn) override;

    double GetTextX() const;
    double GetTextY() const;
    void SetTextX(double x);
    void SetTextY(double y);
    double GetOriginX() const;
    double GetOriginY() const;
    void SetOriginX(double x);
    void SetOriginY(double y);
};
