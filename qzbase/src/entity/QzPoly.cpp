// QzPoly: making and changing lightweight polylines by object id.
#include "qzbase/entity/QzPoly.h"

#include <cmath>

#include <companion/QZBaseOpr.h>
#include <companion/QzBaseClass.h>

#include "qzbase/editor/QzEdGuardNewEnt.h"
#include "qzbase/editor/QzSelect.h"
#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"

#include "../geometry/QzScopedOpen.h"

namespace QzPoly {
namespace {

// Opens polylines by id for the length of a scope and passes them to the overloads that work on an
// open object. Two functions cut a polyline into lines and arcs: ExplorePoly works on a cleaned
// copy and adds to the caller's array, while BreakPlToLineAndArc refills the array and can erase
// the source. JoinCurve goes the other way with a host command, and CreateCirclePl builds a closed
// outline from two arcs. Functions that return int give 0 when the object does not open.
template <class T>
using ScopedOpen = QzFun::detail::QzScopedOpen<T>;

// This layer and the colour below mark the pieces of ExplorePoly; BreakPlToLineAndArc passes
// neither.
constexpr const wchar_t* kPieceLayer = L"tempLayerName";
constexpr Adesk::UInt16 kPieceColour = 1;
// A bulge is the tangent of a quarter of the arc's sweep: 180 degrees / 4 = 45, and tan 45 = 1.
constexpr double kHalfCircleBulge = 1.0;

// Deletes an entity that never reached a database (one that did is the database's).
void DiscardUnappended(AcDbEntity* entity)
{
    // A non-null object id means that a database owns the entity, and deleting it here would leave
    // that database with a dangling pointer.
    if (entity && entity->objectId().isNull()) {
        QZ_UNTRACK(entity);
        delete entity;
    }
}

}  // namespace

// ---- copying and reading ---------------------------------------------------------------

void AssignPoly(AcDbObjectId source, AcDbPolyline& target)
{
    // A source that does not open as a polyline leaves target as it was, and the caller is not
    // told.
    ScopedOpen<AcDbPolyline> from(source, AcDb::kForRead);
    if (from)
        QzPoly::AssignPoly(from.get(), &target);
}

void AssignPoly(AcDbObjectId source, AcDbObjectId target)
{
    ScopedOpen<AcDbPolyline> to(target, AcDb::kForWrite);
    if (to)
        AssignPoly(source, *to.get());
}

int GetPlPtAndBugle(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    // An invalid id leaves both arrays as they were; an id that does not open as a polyline
    // returns 0 with both emptied.
    if (!id.isValid())
        return 0;
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    ScopedOpen<AcDbPolyline> polyline(id, AcDb::kForRead);
    if (!polyline)
        return 0;
    return QzPoly::GetPlPtAndBugle(polyline.get(), points, bulges);
}

int IsClose(const AcDbObjectId& id)
{
    // Opening as AcDbCurve lets other curves, such as circles, answer too. 0 means either an open
    // curve or an id that did not open.
    ScopedOpen<AcDbCurve> curve(id, AcDb::kForRead);
    return curve && curve->isClosed() ? 1 : 0;
}

int SetClose(const AcDbObjectId& id, int close)
{
    ScopedOpen<AcDbPolyline> polyline(id, AcDb::kForWrite);
    if (!polyline)
        return 0;
    // Only the value 1 closes the polyline; any other, such as 2 or -1, opens it.
    polyline->setClosed(close == 1);
    return 1;
}

void SetPolyWidth(AcDbPolyline& polyline, double width)
{
    // The last vertex gets its width too, since it starts the closing segment when the polyline is
    // closed.
    const int count = QzCast::ToInt(polyline.numVerts());
    for (int i = 0; i < count; ++i)
        polyline.setWidthsAt(static_cast<unsigned int>(i), width, width);
}

int ReservePlStartPt(const AcDbObjectId& id)
{
    ScopedOpen<AcDbPolyline> polyline(id, AcDb::kForWrite);
    if (!polyline)
        return 0;
    return QzPoly::ReservePlStartPt(polyline.get());
}

// Only the start is compared with point. Any point farther than CalTol from it leads to
// ReservePlStartPt, even one that lies on neither end, so callers should pass one of the two ends.
int ChangePlStartPt(const AcGePoint3d& point, const AcDbObjectId& id)
{
    AcGePoint3d start, end;
    if (!QzFun::geo::GetEndPt(id, start, end))
        return 0;
    if (QzGeo::Dis2Pt(point, start) <= QzFun::geo::CalTol())
        return 1;
    return ReservePlStartPt(id);
}

// ---- breaking into pieces --------------------------------------------------------------

void ExplorePoly(AcDbObjectId id, AcDbObjectIdArray& ids)
{
    ScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity)
        return;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity.get()))
        ExplorePoly(*polyline, ids);
}

void ExplorePoly(const AcDbPolyline& polyline, AcDbObjectIdArray& ids)
{
    // The copy lives on the stack, outside any database, so removing vertices from it does not
    // touch the caller's polyline.
    AcDbPolyline copy;
    QzPoly::AssignPoly(polyline, copy);
    QzPoly::RemoveVertexNotNeed(&copy, kRemoveCoincident | kRemoveCollinear);

    const int n = QzCast::ToInt(copy.numVerts());
    // Four vertices give 4 segments when closed, the last running from vertex 3 to 0, and 3 when
    // open. With no vertices the loop does not run, so the remainder by n is not taken with n = 0.
    const int segments = copy.isClosed() ? n : n - 1;
    AcDbObjectIdArray made;
    for (int i = 0; i < segments; ++i) {
        AcGePoint3d start, end;
        double bulge = 0.0;
        copy.getPointAt(static_cast<unsigned int>(i), start);
        copy.getPointAt(static_cast<unsigned int>((i + 1) % n), end);
        copy.getBulgeAt(static_cast<unsigned int>(i), bulge);
        // A segment without length would make an empty line, and no arc can be drawn through
        // coinciding ends.
        if (qzcommon::Compare(start, end) == 1)
            continue;
        AcDbEntity* piece = nullptr;
        if (qzcommon::CompareDbl(bulge, 0.0) == 0) {
            piece = QZ_TRACK(new AcDbLine(start, end));
        } else {
            AcDbArc* arc = nullptr;
            if (!QzFun::ent::CreateArc(start, end, bulge, arc) || !arc)
                continue;
            piece = arc;
        }
        if (!piece)
            continue;
        piece->setColorIndex(kPieceColour, true);
        AcDbObjectId pieceId;
        if (CGUtilDb::append(piece, kPieceLayer, pieceId))
            made.append(pieceId);
        else
            DiscardUnappended(piece);
    }
    // The pieces go behind the ids already in the array, which is not emptied here.
    ids.append(made);
}

int BreakPlToLineAndArc(const AcDbObjectId& id, AcDbObjectIdArray& newIds, bool erase)
{
    if (!id.isValid())
        return 0;
    newIds.setLogicalLength(0);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    // Set only when a curve was made but could not be stored. It then keeps the source from being
    // erased, while the pieces already stored stay in newIds.
    bool lostPiece = false;
    if (GetPlPtAndBugle(id, points, bulges) && !points.isEmpty() && !bulges.isEmpty()) {
        // Repeating the first vertex lets the loop over neighbouring points reach the closing
        // segment: 4 points become 5 and give 4 pairs. The added bulge only keeps the arrays
        // equally long, as no segment starts at the repeated point.
        if (IsClose(id) == 1) {
            points.append(points.first());
            bulges.append(0.0);
        }
        // An open polyline has a bulge for its last vertex as well; the test on points stops
        // before it is used.
        for (int i = 0; i + 1 < points.length() && i < bulges.length(); ++i) {
            AcDbCurve* curve = CGeBorder(points[i], points[i + 1], bulges[i]).CreateCurve();
            if (!curve)
                continue;  // an arc whose ends coincide covers no ground
            AcDbObjectId pieceId;
            if (CGUtilDb::append(curve, pieceId)) {
                newIds.append(pieceId);
            } else {
                lostPiece = true;
                // A curve that did get an object id belongs to the database and must not be
                // deleted here.
                if (curve->objectId().isNull())
                    delete curve;
            }
        }
    }
    // The polyline goes only when every segment has its replacement in the drawing.
    if (erase && !lostPiece && !newIds.isEmpty())
        QzFun::ent::Erase(id, true);
    return newIds.isEmpty() ? 0 : 1;
}

// ---- joining ---------------------------------------------------------------------------

int JoinCurve(const AcDbObjectIdArray& curves, AcDbObjectIdArray& newIds, double fuzz)
{
    if (curves.isEmpty())
        return 0;
    newIds.setLogicalLength(0);
    ads_name set = {0, 0};
    if (!QzFun::cad::GetSelectionSet(curves, set))
        return 0;
    int result = 0;
    {
        QzCls::cad::CNewEntByCmd guard(true);
        // The answers follow the prompts of PEDIT in order: multiple objects, the picks, Y to turn
        // lines and arcs into polylines, then join, join type "both" and the fuzz distance. Moving
        // one would shift all later answers to the wrong prompt.
        resbuf* list = acutBuildList(RTSTR, L"._pedit", RTSTR, L"m", RTPICKS, set, RTSTR, L"", RTSTR, L"Y",
                                     RTSTR, L"J", RTSTR, L"J", RTSTR, L"B", RTREAL, fuzz, RTSTR, L"", RTNONE);
        if (list && guard.ExcuteCmd(list) == RTNORM && guard.GetNewEnt(newIds) == 1)
            result = 1;
        if (list)
            acutRelRb(list);
    }
    // Freed on success and failure alike, once the guard's block is over.
    acedSSFree(set);
    return result;
}

// ---- circle to polyline ----------------------------------------------------------------

int CreateCirclePl(const AcGePoint3d& centre, double radius, AcDbObjectId& id)
{
    // A negative radius gives the same circle as its positive value.
    const double r = std::fabs(radius);
    AcGePoint3dArray points;
    // The two vertices are the ends of a diameter: centre (10, 0) and radius 5 give (15, 0) and
    // (5, 0). Both bulges are positive, so each half runs counter-clockwise, first the upper one,
    // then the lower one back to the start.
    points.append(AcGePoint3d(centre.x + r, centre.y, centre.z));
    points.append(AcGePoint3d(centre.x - r, centre.y, centre.z));
    AcGeDoubleArray bulges;
    bulges.append(kHalfCircleBulge);
    bulges.append(kHalfCircleBulge);
    return QzPoly::CreatePoly(points, bulges, 1, id);
}

int CreateCirclePl(const AcDbObjectId& circleId, AcDbObjectId& id)
{
    // The circle stays open for write while its replacement is made, so that it can
    // be erased once the polyline exists and is left untouched otherwise.
    ScopedOpen<AcDbCircle> circle(circleId, AcDb::kForWrite);
    if (!circle)
        return 0;
    // Only the centre and the radius are handed on to the new polyline.
    if (!CreateCirclePl(circle->center(), circle->radius(), id))
        return 0;
    circle->erase(true);
    return 1;
}

}  // namespace QzPoly
