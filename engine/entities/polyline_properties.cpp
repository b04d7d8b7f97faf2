// The polyline's typed property values (3301 to 3320). Every put answers whether the value was
// taken.
#include "entities/polyline.h"

#include "foundation/property_cells.h"

namespace kx {

bool KxDbPolyline::GetPropValue(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropPlineFit:
        cells.intValue = fitType;
        return true;
    case kPropPlineVertexCount:
        cells.intValue = simplifiedCount_ >= 2 ? simplifiedCount_ : vertexCount_;
        return true;
    case kPropPlinePathCount:
        cells.intValue = pathCount;
        return true;
    case kPropPlineConstWidth:
        cells.floatValue = constWidth;
        cells.boolValue = (plineFlags & kPlineConstWidth) != 0;
        return true;
    case kPropPlineConstRadius:
        cells.floatValue = constRadius;
        cells.boolValue = (plineFlags & kPlineConstRadius) != 0;
        return true;
    case kPropPlineChamfer:
        cells.boolValue = (plineFlags & kPlineChamfer) != 0;
        return true;
    case kPropPlineLength:
        cells.floatValue = cachedLength;
        return true;
    case kPropPlineArea:
        cells.floatValue = cachedArea;
        return true;
    case kPropPlineClosed:
        cells.boolValue = IsClosed();
        return true;
    case kPropPlineFilled:
        cells.boolValue = HasFlag(kEntFlagFilled);
        return true;
    case kPropPlineBorder:
        cells.boolValue = HasFlag(kEntFlagBorder);
        return true;
    case kPropPlineHasStartAngle:
        cells.boolValue = (plineFlags & kPlineStartVector) != 0;
        return true;
    case kPropPlineStartAngle:
        cells.floatValue = startAngle;
        return true;
    case kPropPlineHasEndAngle:
        cells.boolValue = (plineFlags & kPlineEndVector) != 0;
        return true;
    case kPropPlineEndAngle:
        cells.floatValue = endAngle;
        return true;
    case kPropPlineCounterClockwise:
    case kPropPlineClockwise:
        cells.boolValue = (orientation != 0) == (propertyId == kPropPlineCounterClockwise);
        return true;
    case kPropPlineUniformZ:
        cells.boolValue = IsElevationUniform();
        return true;
    default:
        return false;
    }
}

bool KxDbPolyline::PutPropValue(int propertyId, PropCellKind cell)
{
    const PropertyCells& cells = ValueCells();
    const bool on = cells.boolValue;
    switch (propertyId) {
    case kPropPlineFit:
        return SetFitType(cells.intValue);
    case kPropPlineConstWidth:
        // A switch puts the width already held back onto every vertex.
        SetConstWidth(cell == PropCellKind::Bool ? constWidth : cells.floatValue);
        return true;
    case kPropPlineConstRadius:
        if (cell == PropCellKind::Bool) {
            SetHasConstRadius(on);
            return true;
        }
        return SetConstRadius(cells.floatValue);
    case kPropPlineChamfer:
        SetChamfer(on);
        return true;
    case kPropPlineClosed:
        SetClosed(on);
        return true;
    case kPropPlineFilled:
        SetFilled(on);
        return true;
    case kPropPlineBorder:
        SetBorder(on);
        return true;
    case kPropPlineHasStartAngle:
        SetHasStartAngle(on);
        return true;
    case kPropPlineStartAngle:
        SetStartAngle(cells.floatValue);
        return true;
    case kPropPlineHasEndAngle:
        SetHasEndAngle(on);
        return true;
    case kPropPlineEndAngle:
        SetEndAngle(cells.floatValue);
        return true;
    default:
        return false;
    }
}

} // namespace kx
