// Elevations interpolated along a base curve for the end points of curves lying on it.
#include "qzbase/geometry/QzCurveBg.h"

#include <algorithm>
#include <cmath>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzGeoBase.h"
#include "QzScopedOpen.h"

namespace QzCls::geo {
namespace {

// A base curve whose parameter range is shorter than this gives no heights.
constexpr double kMinParamRange = 1e-5;

// A clone of the curve, registered with the allocation tracker; null when the clone is
// no curve.
AcDbCurve* CloneCurve(const AcDbCurve* curve)
{
    // The caller owns the result and must untrack it before deleting it. A copy that is no curve
    // is deleted here, since nothing else refers to it.
    AcRxObject* copy = curve->clone();
    AcDbCurve* clone = AcDbCurve::cast(copy);
    if (!clone) {
        delete copy;
        return nullptr;
    }
    return QZ_TRACK(clone);
}

}  // namespace

CCurveBg::CCurveBg() : m_bOwns(0), m_pBase(nullptr), m_dElevation1(0.0), m_dElevation2(0.0) {}

// Starts from the empty object because CopyFrom appends to the owned curves and frees nothing
// itself.
CCurveBg::CCurveBg(const CCurveBg& other) : CCurveBg()
{
    CopyFrom(other);
}

CCurveBg& CCurveBg::operator=(const CCurveBg& other)
{
    // Assigning an object to itself would otherwise delete the curves it is about to copy.
    if (this != &other) {
        ReleaseOwned();
        CopyFrom(other);
    }
    return *this;
}

CCurveBg::~CCurveBg()
{
    ReleaseOwned();
}

void CCurveBg::ReleaseOwned()
{
    // Curves are deleted when they are this object's own clones; the maps are cleared too, since
    // their entries point at those curves. The base curve is borrowed and left alone.
    if (m_bOwns) {
        for (int i = 0; i < m_ownedCurves.length(); ++i) {
            QZ_UNTRACK(m_ownedCurves[i]);
            delete m_ownedCurves[i];
        }
    }
    m_ownedCurves.setLogicalLength(0);
    m_idMap.clear();
    m_infoMap.clear();
    m_bOwns = 0;
}

void CCurveBg::CopyFrom(const CCurveBg& other)
{
    m_bOwns = other.m_bOwns;
    m_pBase = other.m_pBase;
    m_dElevation1 = other.m_dElevation1;
    m_dElevation2 = other.m_dElevation2;
    m_cache = other.m_cache;
    m_idMap = other.m_idMap;
    m_infoMap = other.m_infoMap;
    // Without ownership the two objects can share the pointers; with it, sharing would delete the
    // clones twice.
    if (!m_bOwns) {
        m_ownedCurves = other.m_ownedCurves;
        return;
    }
    // Clones of our own, with the maps pointed at them.
    for (int i = 0; i < other.m_ownedCurves.length(); ++i) {
        AcDbCurve* theirs = other.m_ownedCurves[i];
        AcDbCurve* mine = CloneCurve(theirs);
        if (mine)
            m_ownedCurves.append(mine);
        // Entries for a curve that could not be cloned are dropped rather than left pointing at
        // the other object's curve. erase yields the next entry, so the loop header does not
        // advance.
        for (auto entry = m_idMap.begin(); entry != m_idMap.end();) {
            if (entry->second != theirs) {
                ++entry;
            } else if (mine) {
                entry->second = mine;
                ++entry;
            } else {
                entry = m_idMap.erase(entry);
            }
        }
        auto info = m_infoMap.find(theirs);
        if (info != m_infoMap.end()) {
            // The key of a map entry cannot be changed, so the record is copied out before the
            // erase and filed again under the new clone.
            const CBgInfo ends = info->second;
            m_infoMap.erase(info);
            if (mine)
                m_infoMap[mine] = ends;
        }
    }
}

int CCurveBg::Init(const AcDbCurve* base, double elevation1, double elevation2, AcDbObjectIdArray ids)
{
    if (!base)
        return 0;
    AcArray<AcDbCurve*> clones;
    try {
        // Set before the first clone is made, so that a failure halfway still leaves the clones to
        // ReleaseOwned. Ids that do not open or clone are skipped.
        m_bOwns = 1;
        for (int i = 0; i < ids.length(); ++i) {
            QzFun::detail::QzScopedOpen<AcDbCurve> curve(ids[i], AcDb::kForRead);
            if (!curve)
                continue;
            AcDbCurve* clone = CloneCurve(curve.get());
            if (!clone)
                continue;
            m_ownedCurves.append(clone);
            m_idMap[ids[i]] = clone;
            clones.append(clone);
        }
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveBg Init 31/12/2026 1:50");
        return 0;
    }
    return Init(base, elevation1, elevation2, clones);
}

int CCurveBg::Init(const AcDbCurve* base, double elevation1, double elevation2, AcArray<AcDbCurve*> curves)
{
    if (!base)
        return 0;
    try {
        m_pBase = base;
        m_dElevation1 = elevation1;
        m_dElevation2 = elevation2;
        for (int i = 0; i < curves.length(); ++i)
            if (curves[i])
                m_infoMap[curves[i]] = CBgInfo();
        for (auto& entry : m_infoMap)
            ComputeEnds(entry.first, entry.second);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzCurveBg Init 31/12/2026 1:51");
    }
    return 1;
}

void CCurveBg::ComputeEnds(AcDbCurve* curve, CBgInfo& info)
{
    AcGePoint3d start, end;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
        return;
    info.m_ptStart = start;
    info.m_ptEnd = end;
    // The end is lifted after the start succeeds; if the start fails, both keep the heights of the
    // curve.
    if (LiftPoint(info.m_ptStart))
        LiftPoint(info.m_ptEnd);
}

int CCurveBg::LiftPoint(AcGePoint3d& point)
{
    if (!m_pBase)
        return 0;
    const AcGePoint2d plan = QzFun::geo::Pt3d_Pt2d(point);
    for (int i = 0; i < m_cache.length(); ++i) {
        // A point that coincides in plan with one lifted earlier takes its coordinates whole, so
        // curves that meet share exactly one height.
        if (QzGeo::Dis2Pt(plan, QzFun::geo::Pt3d_Pt2d(m_cache[i])) < QzFun::geo::CalTol()) {
            point = m_cache[i];
            return 1;
        }
    }
    // Heights follow the parameter from the base curve's start (which is not 0 for
    // every kind of curve) to its end.
    double startParam = 0.0, endParam = 0.0, param = 0.0;
    if (m_pBase->getStartParam(startParam) != Acad::eOk || m_pBase->getEndParam(endParam) != Acad::eOk)
        return 0;
    const double range = endParam - startParam;
    if (range < kMinParamRange)
        return 0;
    // The point has to lie on the base curve for the host to give a parameter; on failure point
    // stays unchanged.
    if (m_pBase->getParamAtPoint(point, param) != Acad::eOk)
        return 0;
    const double t = (param - startParam) / range;
    // With elevations 10 and 20, parameters from 0 to 4 and param 1, t is 0.25 and z becomes 12.5.
    point.z = std::min(m_dElevation1, m_dElevation2) + std::fabs(m_dElevation1 - m_dElevation2) * t;
    m_cache.append(point);
    return 1;
}

int CCurveBg::GetMapInfo(const AcDbObjectId& id, CBgInfo& info) const
{
    const auto found = m_idMap.find(id);
    if (found == m_idMap.end())
        return 0;
    // Ids are filed by the Init that takes ids; the clone found here is the key to its end points.
    return GetMapInfo(found->second, info);
}

int CCurveBg::GetMapInfo(AcDbCurve* curve, CBgInfo& info) const
{
    if (!curve)
        return 0;
    const auto found = m_infoMap.find(curve);
    if (found == m_infoMap.end())
        return 0;
    info = found->second;
    return 1;
}

}  // namespace QzCls::geo
