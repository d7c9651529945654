// CCurveBg: elevations along a base curve. The end points of curves lying on the base
// curve get the height interpolated between two elevations by the base curve's
// parameter: the lower elevation at its start, the higher at its end.
#pragma once

#include <map>

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::geo {

class QZBASE_API CCurveBg {
public:
    // The computed ends of one curve.
    class QZBASE_API CBgInfo {
    public:
        AcGePoint3d m_ptStart;
        AcGePoint3d m_ptEnd;
    };

    CCurveBg();
    // A copy of an owning calculator owns clones of its own, so both can be destroyed
    // in any order; curves given by pointer and the base curve are shared, not copied.
    CCurveBg(const CCurveBg& other);
    CCurveBg& operator=(const CCurveBg& other);
    // Deletes the clones the object owns (made by Init from ids).
    ~CCurveBg();

    // Clones every id that opens as a curve (the clones belong to this object and stay
    // registered with the allocation tracker until it is destroyed; ids that do not
    // open are skipped), then Init with the clones. 0 for a null base curve, nothing
    // cloned.
    int Init(const AcDbCurve* base, double elevation1, double elevation2, AcDbObjectIdArray ids);
    // Computes the ends of every curve. The base curve and the curves stay the caller's
    // and must stay valid while this object answers for them. Earlier results and the
    // cache of computed heights are kept, not cleared. 0 for a null base curve, else 1.
    int Init(const AcDbCurve* base, double elevation1, double elevation2, AcArray<AcDbCurve*> curves);

    // The ends computed for the curve cloned from the id: 1; 0 (info untouched) when the
    // id was not cloned.
    int GetMapInfo(const AcDbObjectId& id, CBgInfo& info) const;
    // The ends computed for the curve: 1; 0 (info untouched) for a null or unknown curve.
    int GetMapInfo(AcDbCurve* curve, CBgInfo& info) const;

private:
    // Lifts the point onto the base curve's elevation in place: 1; 0 unchanged.
    int LiftPoint(AcGePoint3d& point);
    void ComputeEnds(AcDbCurve* curve, CBgInfo& info);
    void ReleaseOwned();
    void CopyFrom(const CCurveBg& other);

    AcArray<AcDbCurve*> m_ownedCurves;
    int m_bOwns;
    std::map<AcDbObjectId, AcDbCurve*> m_idMap;
    const AcDbCurve* m_pBase;
    double m_dElevation1;
    double m_dElevation2;
    std::map<AcDbCurve*, CBgInfo> m_infoMap;
    AcGePoint3dArray m_cache;
};

}  // namespace QzCls::geo
