// The rectangle and circle commands and the conversions of what they drew.
#include <host/arx.h>

#include "qzbase/drawing/QzDrawZx.h"
#include "qzbase/drawing/QzJig.h"
#include "qzbase/editor/QzPtInput.h"
#include "qzbase/entity/QzBreak.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzPoly.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"

// ---- rectangle ---------------------------------------------------------------------------

CDrawRec::CDrawRec()
    : m_arrSegIds(0, 8), m_strFirstPromp(L"\n 请拾取第一点:"), m_strSecondPromp(L"\n 请拾取第二点:")
{
}

CDrawRec::~CDrawRec() = default;
CDrawRec::CDrawRec(const CDrawRec& other) = default;
CDrawRec& CDrawRec::operator=(const CDrawRec& other) = default;

int CDrawRec::SetFirstPromp(const CString& prompt)
{
    // An empty prompt is refused and the earlier text stays in use.
    if (prompt.IsEmpty())
        return 0;
    m_strFirstPromp = prompt;
    return 1;
}

int CDrawRec::SetSecondPromp(const CString& prompt)
{
    if (prompt.IsEmpty())
        return 0;
    m_strSecondPromp = prompt;
    return 1;
}

// Asks for two opposite corners and leaves the ids of the drawn sides in m_arrSegIds, from which
// GetIdArr and GetId work. A cancel at either prompt returns 0 before anything is drawn.
int CDrawRec::DoDrawRec()
{
    try {
        AcGePoint3d first(0, 0, 0);
        if (QzFun::cad::QzAcedGetPoint(m_strFirstPromp, first) != RTNORM)
            return 0;
        // The corner prompt works on plain coordinate arrays, so the first point is unpacked here
        // and the second packed again below.
        double base[3] = {first.x, first.y, first.z};
        double other[3] = {0, 0, 0};
        if (QzFun::cad::QzAcedGetCorner(base, m_strSecondPromp.GetString(), other) != RTNORM)
            return 0;
        return QzFun::ent::CreateRecBy2Pt(first, AcGePoint3d(other[0], other[1], other[2]), m_arrSegIds);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawRec DoDrawRec");
        return 0;
    }
}

int CDrawRec::GetIdArr(AcDbObjectIdArray& ids)
{
    // Emptied first, so a caller that gets 0 sees an empty array rather than ids from an earlier
    // call.
    ids.setLogicalLength(0);
    if (m_arrSegIds.length() == 0)
        return 0;
    ids.append(m_arrSegIds);
    return 1;
}

// Turns the drawn sides into a single polyline. The sides are erased only once exactly one joined
// curve exists, so a failed join does not cost the user the rectangle.
int CDrawRec::GetId(AcDbObjectId& id)
{
    try {
        id.setNull();
        AcDbObjectIdArray lines;
        GetIdArr(lines);
        if (lines.length() == 0)
            return 0;
        AcDbObjectIdArray made;
        if (QzPoly::JoinCurve(lines, made, 1e-7) != 1)
            return 0;  // nothing was joined: the lines stay
        if (made.length() == 1) {
            id = made[0];
            QzFun::ent::Erase(lines);
            return 1;
        }
        // Zero pieces or several are no usable result: the joined pieces are removed again and the
        // sides stay, as they were before the call.
        QzFun::ent::Erase(made);
        QzFun::oth::QzAcutPrintf(L"\n %s,<file:%s>,<Line:%d>", L"生成多个多义线!", L"" __FILE__, __LINE__);
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawRec GetId");
        return 0;
    }
}

// ---- circle ------------------------------------------------------------------------------

CDrawCircle::CDrawCircle() : m_strCenterPromp(L"\n 请拾取中心点"), m_strRPromp(L"\n 请拾取一点(确定半径):") {}

CDrawCircle::~CDrawCircle() = default;
CDrawCircle::CDrawCircle(const CDrawCircle& other) = default;
CDrawCircle& CDrawCircle::operator=(const CDrawCircle& other) = default;

int CDrawCircle::SetPickCenterPtPromp(const CString& prompt)
{
    if (prompt.IsEmpty())
        return 0;
    m_strCenterPromp = prompt;
    return 1;
}

int CDrawCircle::SetRPromp(const CString& prompt)
{
    if (prompt.IsEmpty())
        return 0;
    m_strRPromp = prompt;
    return 1;
}

// Takes the centre from a point prompt and the radius from a jig dragged around it. A cancelled
// run returns 0 and leaves m_idCircle at its former value.
int CDrawCircle::DoDrawCircle()
{
    // Declared outside the try block so that the handler can still reach the jig and delete it.
    QzCls::geo::CQzCircleJig* jig = nullptr;
    try {
        AcGePoint3d centre(0, 0, 0);
        if (QzFun::cad::QzAcedGetPoint(m_strCenterPromp, centre) != RTNORM)
            return 0;
        jig = QZ_TRACK(new QzCls::geo::CQzCircleJig(centre));
        jig->SetPickRadiusPromp(m_strRPromp);
        int result = 0;
        if (jig->doIt() != AcEdJig::kCancel) {
            // Only a circle that made it into the drawing is reported.
            const AcDbObjectId id = jig->GetObjID();
            if (id.isValid()) {
                m_idCircle = id;
                result = 1;
            }
        }
        // The jig is taken off the tracking list before it is deleted; the handler below keeps the
        // same order.
        QZ_UNTRACK(jig);
        delete jig;
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawRec DoDrawCircle");
        if (jig) {
            QZ_UNTRACK(jig);
            delete jig;
        }
        return 0;
    }
}

int CDrawCircle::GetIdArr(AcDbObjectIdArray& ids)
{
    try {
        ids.setLogicalLength(0);
        AcArray<AcDbObjectId> halves;
        // The conversion counts only when it gives exactly two arcs; otherwise ids stays empty and
        // the result is 0.
        if (QzFun::ent::ChangeCircleTo2Arc(m_idCircle, halves) == 1 && halves.length() == 2) {
            ids.append(halves);
            return 1;
        }
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawRec GetIdArr");
        return 0;
    }
}

// Replaces the circle with a polyline of the same centre and radius. The order matters: the
// parameters are read and the polyline is made before the circle is erased, so each earlier
// failure leaves the circle in place.
int CDrawCircle::GetId(AcDbObjectId& id)
{
    try {
        id.setNull();
        double radius = 0.0;
        AcGePoint3d centre;
        if (QzFun::geo::GetCircleParam(m_idCircle, radius, centre) != 1)
            return 0;
        if (QzPoly::CreateCirclePl(centre, radius, id) != 1)
            return 0;  // the circle stays
        // Reached only with the polyline already made, so the drawing does not lose the figure.
        QzFun::ent::Erase(m_idCircle, true);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawRec GetId");
        return 0;
    }
}
