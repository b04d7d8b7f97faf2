#pragma once
// The chain of block insertions a point is carried through from block coordinates to the outermost
// drawing coordinates. Built and owned by the block-reference and display code; only read here.
#include "foundation/ge_point.h"

namespace kx {

struct CGeInsertXform {
    CGePoint basePoint;      // base point of the inserted block
    CGePoint insertionPoint; // where the block is inserted
    double scaleX = 1;
    double scaleY = 1;
    double angle = 0;
    double cosAngle = 1; // kept by the builder; the transform reads these, not the angle
    double sinAngle = 0;
    const CGeInsertXform* next = nullptr; // the enclosing insertion, or null
};

// The point carried through every step of the chain; a null chain gives the point unchanged.
CGePoint TransformByInsertChain(const CGePoint& point, const CGeInsertXform* chain);
void TransformByInsertChainInPlace(const CGeInsertXform* chain, CGePoint& point);
// The larger of the two scale factors the whole chain applies; 1 without a chain.
double ChainScale(const CGeInsertXform* chain);

// How the chain maps shapes: whether a circle stays a circle (one scale in every direction, within a
// thousandth, and right angles kept) and whether it mirrors (turns counter-clockwise into clockwise).
// A null chain keeps circles and does not mirror.
struct CGeChainShape {
    bool keepsCircles = true;
    bool mirrors = false;
};
CGeChainShape ChainShape(const CGeInsertXform* chain);

// Two radii a chain gives one circle agree within a thousandth of the first: the chain scales evenly
// there and the circle stays a circle.
inline bool RadiiAgree(double first, double second)
{
    return first - first / 1000 < second && second < first + first / 1000;
}

} // namespace kx
