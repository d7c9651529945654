// CLineGeoInfo: a path of points and bulges (the bulge at an index belongs to the
// segment that starts at that point), with accessors for its ends and its first bulge.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::geo {

class QZBASE_API CLineGeoInfo {
public:
    CLineGeoInfo() = default;
    CLineGeoInfo(const CLineGeoInfo& other) = default;
    CLineGeoInfo& operator=(const CLineGeoInfo& other) = default;
    ~CLineGeoInfo() = default;

    // 1 with at least two points.
    int IsValide() const;
    // 1 with exactly two points.
    int IsShortLine() const;
    // The first / last point of a valid path: 1; 0 with the point untouched otherwise.
    int GetStartPt(AcGePoint3d& point) const;
    int GetEndPt(AcGePoint3d& point) const;
    // Replaces the first point, or makes it the only point of an empty path: 1.
    int SetStartPt(const AcGePoint3d& point);
    // Replaces the last point of a path of two or more; appends to a one-point path; an
    // empty path becomes the origin and the point: 1.
    int SetEndPt(const AcGePoint3d& point);
    // The first bulge, 0.0 when there is none: 1.
    int GetBugle(double& bulge) const;
    // Replaces the first bulge, or appends it when there is none: 1.
    int SetBugle(double bulge);
    // Copies both arrays in: 1; 0, the path unchanged, when their lengths differ.
    int SetPtAndBulgeArr(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);
    // Replaces the outputs by the points and the bulges padded with 0.0 to one per point:
    // 1. 0 for a path that is not valid (outputs untouched) or that holds more bulges
    // than points (outputs then hold the copies unpadded).
    int GetPtAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const;

private:
    AcGePoint3dArray m_points;
    AcGeDoubleArray m_bulges;
};

}  // namespace QzCls::geo
