// The polyline command with elevations per vertex, and with a direction arrow.
#include "qzbase/drawing/QzDrawPlEx.h"

#include <cmath>

#include <companion/QzCADBase.h>

#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzTrack.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// ---- elevations --------------------------------------------------------------------------

CDrawPlEx::CDrawPlEx(double height, int eraseFlag, DWORD style)
    : CDrawPLine(eraseFlag, style), m_arrHight(0, 8), m_dCurHight(height)
{
}

CDrawPlEx::~CDrawPlEx()
{
    m_arrHight.setLogicalLength(0);
}

int CDrawPlEx::PreInitStartkey(CKeyInfoArray& keys)
{
    if (CDrawPLine::PreInitStartkey(keys) == 0)
        return 0;
    // KeyHight also sits behind the next-point keys, so the height can be set before the first
    // vertex and again between any two.
    keys.AddKey(CKeyInfo(L'H', static_cast<KeyFun>(&CDrawPlEx::KeyHight), L"Hight", L"标高", 0x100000));
    return 1;
}

int CDrawPlEx::PreInitNexkey(CKeyInfoArray& keys)
{
    if (CDrawPLine::PreInitNexkey(keys) == 0)
        return 0;
    keys.AddKey(CKeyInfo(L'H', static_cast<KeyFun>(&CDrawPlEx::KeyHight), L"Hight", L"标高", 0x100000));
    return 1;
}

int CDrawPlEx::AddPt(const AcGePoint3d& pt)
{
    if (CDrawPLine::AddPt(pt) == 0)
        return 0;
    // One height per vertex: a polyline restarted at its start point starts its heights
    // again too.
    const int before = numVerts() - 1;
    // AddPt of the base has already added the vertex, so before counts the vertices ahead of it.
    // With five heights held and a polyline back at one vertex, before is 0: the five go and the
    // append leaves one height. For an ordinary fourth vertex, before is 3 and nothing is cut.
    if (m_arrHight.length() > before)
        m_arrHight.setLogicalLength(before);
    m_arrHight.append(m_dCurHight);
    return 1;
}

// The height goes only after the base has given up its vertex, so a refused removal leaves both
// lists in step.
int CDrawPlEx::RemoveLast()
{
    if (CDrawPLine::RemoveLast() == 0)
        return 0;
    if (m_arrHight.length() > 0)
        m_arrHight.removeLast();
    return 1;
}

void CDrawPlEx::Clear()
{
    CDrawPLine::Clear();
    // m_dCurHight is kept, so the next polyline starts at the height entered last.
    m_arrHight.setLogicalLength(0);
}

// Changes the current height only: vertices already added keep theirs, and the next AddPt records
// the new value.
int CDrawPlEx::KeyHight()
{
    if (!m_pTmpInfo || m_pTmpInfo->m_bByKeyWord != 1)
        return 0;
    CString prompt;
    prompt.Format(L"\n 请输入标高,默认<%.1f>", m_dCurHight);
    double value = 0.0;
    const int rc = acedGetDist(nullptr, prompt.GetString(), &value);
    // Enter keeps the height offered as default and counts as success, while a cancel returns 0
    // and leaves the height unchanged.
    switch (rc) {
    case RTCAN: return 0;
    case RTNONE: return 1;
    case RTNORM: m_dCurHight = value; return 1;
    default: AfxMessageBox(L"发现未知道情况", MB_OK); return 0;
    }
}

int CDrawPlEx::GetHight(AcGeDoubleArray& heights) const
{
    // Emptied before the check, so a caller that gets 0 holds no old heights.
    heights.setLogicalLength(0);
    if (m_arrHight.length() == 0)
        return 0;
    heights.append(m_arrHight);
    return 1;
}

// ---- direction arrow ---------------------------------------------------------------------

CDrawPlArrowIndicate::CDrawPlArrowIndicate(int eraseFlag, DWORD style)
    : CDrawPLine(eraseFlag, style), m_arrArrowIds(0, 8)
{
}

// The arrow is a marker for the time of drawing and leaves the drawing with this object.
CDrawPlArrowIndicate::~CDrawPlArrowIndicate()
{
    if (m_arrArrowIds.length() > 0)
        QzFun::ent::Erase(m_arrArrowIds);
    m_arrArrowIds.setLogicalLength(0);
}

int CDrawPlArrowIndicate::AddPt(const AcGePoint3d& pt)
{
    if (CDrawPLine::AddPt(pt) == 0)
        return 0;
    ArrowIndicate();
    return 1;
}

int CDrawPlArrowIndicate::RemoveLast()
{
    if (CDrawPLine::RemoveLast() == 0)
        return 0;
    ArrowIndicate();
    return 1;
}

int CDrawPlArrowIndicate::DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, AcDbObjectId& id)
{
    // The arrow is placed from the polyline's own last segment, not from from and to, so it is
    // redrawn whatever the base returned, and that result is passed on.
    const int r = CDrawPLine::DrawArcSeg(from, to, bulge, id);
    ArrowIndicate();
    return r;
}

int CDrawPlArrowIndicate::ArrowIndicate()
{
    const int n = numVerts();
    if (n < 2)
        return 1;
    AcGePoint3d p1, p2;
    double b = 0.0;
    m_pPline->getPointAt(static_cast<unsigned>(n - 2), p1);
    m_pPline->getPointAt(static_cast<unsigned>(n - 1), p2);
    // A bulge is stored at the vertex where its segment starts, so the last segment's bulge is at
    // n - 2, not n - 1.
    m_pPline->getBulgeAt(static_cast<unsigned>(n - 2), b);
    const CGeBorder seg(p1, p2, b);
    DrawOutArrow(seg.GetPointLCent(), seg.GetLeftVector());
    return 1;
}

void CDrawPlArrowIndicate::DrawOutArrow(AcGePoint3d base, AcGeVector3d direction)
{
    // From base (0,0) with direction (1,0) the shaft runs from (1000,0) to (3500,0), and the barbs
    // end near (2793,-707) and (2793,707).
    AcGeVector3d u = direction;
    u.normalize();
    const AcGePoint3d a = base + u * 1000.0;
    const AcGePoint3d b = base + u * 3500.0;
    AcDbPolyline shaft;
    shaft.addVertexAt(0, AcGePoint2d(a.x, a.y), 0.0, 200.0, 200.0);
    shaft.addVertexAt(1, AcGePoint2d(b.x, b.y), 0.0, 200.0, 200.0);

    const AcGeVector3d w = -direction;
    AcGeVector3d left = w, right = w;
    left.rotateBy(kPi / 4.0, AcGeVector3d::kZAxis);
    right.rotateBy(-kPi / 4.0, AcGeVector3d::kZAxis);
    const AcGePoint3d c1 = b + left * 1000.0;
    const AcGePoint3d c2 = b + right * 1000.0;
    AcDbPolyline head;
    // The head is one polyline from barb to tip to barb, 400 wide at the outer ends and 200 at the
    // tip. Its last vertex starts no segment, so its widths are passed as -1.
    head.addVertexAt(0, AcGePoint2d(c1.x, c1.y), 0.0, 400.0, 200.0);
    head.addVertexAt(1, AcGePoint2d(b.x, b.y), 0.0, 200.0, 400.0);
    head.addVertexAt(2, AcGePoint2d(c2.x, c2.y), 0.0, -1.0, -1.0);

    // A clone that does not reach the drawing is deleted here, so nothing leaks.
    auto appendClone = [](const AcDbPolyline& pl) {
        AcDbObjectId id;
        // The database takes over the objects it is given, so the stack polylines serve as
        // patterns and heap clones are appended.
        AcDbEntity* copy = AcDbEntity::cast(pl.clone());
        if (!copy)
            return id;
        QZ_TRACK(copy);
        if (CGUtilDb::append(copy, id) != 1) {
            QZ_UNTRACK(copy);
            delete copy;
            id = AcDbObjectId::kNull;
        }
        return id;
    };
    const AcDbObjectId shaftId = appendClone(shaft);
    const AcDbObjectId headId = appendClone(head);

    // The new arrow is drawn before the old one is erased, and the array then holds just the new
    // pair. An id in it is null when its clone was not appended.
    if (m_arrArrowIds.length() > 0)
        QzFun::ent::Erase(m_arrArrowIds);
    m_arrArrowIds.setLogicalLength(0);
    m_arrArrowIds.append(shaftId);
    m_arrArrowIds.append(headId);
}
