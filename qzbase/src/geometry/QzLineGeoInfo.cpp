// A path of points and bulges with accessors for its ends and its first bulge.
#include "qzbase/geometry/QzLineGeoInfo.h"

#include "qzbase/frame/QzErrLog.h"

namespace QzCls::geo {

int CLineGeoInfo::IsValide() const
{
    return m_points.length() >= 2 ? 1 : 0;
}

int CLineGeoInfo::IsShortLine() const
{
    return m_points.length() == 2 ? 1 : 0;
}

int CLineGeoInfo::GetStartPt(AcGePoint3d& point) const
{
    try {
        if (!IsValide())
            return 0;
        point = m_points.first();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo GetStartPt 31/12/2026 1:40");
        return 0;
    }
}

int CLineGeoInfo::GetEndPt(AcGePoint3d& point) const
{
    try {
        if (!IsValide())
            return 0;
        point = m_points.last();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo GetEndPt 31/12/2026 1:41");
        return 0;
    }
}

int CLineGeoInfo::SetStartPt(const AcGePoint3d& point)
{
    try {
        if (m_points.isEmpty())
            m_points.append(point);
        else
            m_points[0] = point;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo SetStartPt 31/12/2026 1:42");
        return 0;
    }
}

int CLineGeoInfo::SetEndPt(const AcGePoint3d& point)
{
    try {
        if (m_points.isEmpty())
            m_points.append(AcGePoint3d::kOrigin);
        if (m_points.length() == 1)
            m_points.append(point);
        else
            m_points[m_points.length() - 1] = point;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo SetEndPt 31/12/2026 1:43");
        return 0;
    }
}

int CLineGeoInfo::GetBugle(double& bulge) const
{
    try {
        bulge = m_bulges.isEmpty() ? 0.0 : m_bulges.first();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo GetBugle 31/12/2026 1:44");
        return 0;
    }
}

int CLineGeoInfo::SetBugle(double bulge)
{
    try {
        if (m_bulges.isEmpty())
            m_bulges.append(bulge);
        else
            m_bulges[0] = bulge;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo SetBugle 31/12/2026 1:45");
        return 0;
    }
}

int CLineGeoInfo::SetPtAndBulgeArr(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    try {
        if (points.length() != bulges.length())
            return 0;
        m_points = points;
        m_bulges = bulges;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo SetPtAndBulgeArr 31/12/2026 1:46");
        return 0;
    }
}

int CLineGeoInfo::GetPtAndBugleArr(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const
{
    try {
        if (!IsValide())
            return 0;
        points = m_points;
        bulges = m_bulges;
        if (bulges.length() > points.length()) {
            QzFun::oth::QzAcutPrintf(L"\n %s,<file:%s>,<Line:%d>", L"bugle组大于点组长度,未预期错误!",
                                     L"" __FILE__, __LINE__);
            return 0;
        }
        while (bulges.length() < points.length())
            bulges.append(0.0);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLineGeoInfo GetPtAndBugleArr 31/12/2026 1:47");
        return 0;
    }
}

}  // namespace QzCls::geo
