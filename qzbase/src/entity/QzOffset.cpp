// Offsets of lines, arcs and other curves: by trend, by signed distance, and with the
// pieces of a multi-segment curve joined where they meet.
#include "qzbase/entity/QzOffset.h"

#include <cmath>

#include "../geometry/QzScopedOpen.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/entity/QzBreak.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"
#include "qzbase/geometry/QzGeoById.h"

namespace {

using QzFun::detail::QzScopedOpen;

constexpr double kPi = 3.14159265358979323846;
// The arguments must follow the order of the placeholders: message text, file name, then the line
// as an int.
const wchar_t* const kDebugFormat = L"\n %s,<file:%s>,<Line:%d>";
const wchar_t* const kCastFailed = L"强制转换失败!";
const wchar_t* const kWrongTrend = L"\n 偏移方向错误!";
const wchar_t* const kThisFile = L"QzOffset.cpp";

// An offset piece with the way it runs along its curve: reversed when the host handed it
// out from the curve's later end to its earlier one (arcs of clockwise segments).
struct Piece {
    // Piece has no destructor and never frees the curve. Copies share the pointer, and ownership
    // passes on when the pointer is put into the output array.
    AcDbCurve* curve = nullptr;
    bool reversed = false;
};

// False when either end can't be read; s and e must not be used then.
bool Ends(const AcDbCurve* c, AcGePoint3d& s, AcGePoint3d& e)
{
    return c->getStartPoint(s) == Acad::eOk && c->getEndPoint(e) == Acad::eOk;
}

// The arc's own angle of a point of its circle, measured from its start point about its
// normal, so that it holds whatever plane system the arc uses.
double AngleOnArc(const AcDbArc* arc, const AcGePoint3d& p)
{
    // atan2 gives the signed turn from the start point, between -pi and pi, so the result can lie
    // below the start angle. With a start angle of 0, a point three quarters of a turn further on
    // gives -pi/2, which is the same direction on the circle.
    AcGePoint3d s;
    arc->getStartPoint(s);
    const AcGeVector3d a = s - arc->center(), b = p - arc->center(), n = arc->normal();
    return arc->startAngle() + std::atan2(a.crossProduct(b).dotProduct(n), a.dotProduct(b));
}

// Moves the end of the piece where it leaves (atEnd) or where it is entered (!atEnd), in
// the direction of travel, to the point.
void TrimTo(const Piece& p, bool atEnd, const AcGePoint3d& point)
{
    // The end in travel direction is the curve's own end only when the piece is not reversed.
    // Leaving a reversed piece (atEnd true, reversed true) gives false, so its start point or
    // start angle is moved. Curves that are neither line nor arc stay as they are.
    const bool ownEnd = atEnd != p.reversed;
    if (auto* line = AcDbLine::cast(p.curve)) {
        if (ownEnd)
            line->setEndPoint(point);
        else
            line->setStartPoint(point);
    } else if (auto* arc = AcDbArc::cast(p.curve)) {
        const double angle = AngleOnArc(arc, point);
        if (ownEnd)
            arc->setEndAngle(angle);
        else
            arc->setStartAngle(angle);
    }
}

// Lengthens a piece to a point beyond its present end, with the same mapping of travel direction
// to own ends as TrimTo.
void ExtendTo(const Piece& p, bool atEnd, const AcGePoint3d& point)
{
    const bool ownEnd = atEnd != p.reversed;
    // The first argument of extend asks whether the start is to be extended, hence the negation.
    p.curve->extend(!ownEnd, point);
}

}  // namespace

namespace QzFun::ent {

// The side comes from the trend alone, since the sign of the distance is dropped. Returns 1 with
// both points set, or 0 with the outputs untouched when the distance is below 1e-8, the trend is
// neither left nor right, or the line has no length.
int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double distance, QZE::ETrend_T trend,
               AcGePoint3d& newStart, AcGePoint3d& newEnd)
{
    try {
        if (std::fabs(distance) < 1e-8)
            return 0;
        AcGeVector2d v = QzFun::geo::C_Pt2Verctor(start, end);
        if (trend == QZE::eTrendLeft) {
            v.rotateBy(kPi / 2);
        } else if (trend == QZE::eTrendRight) {
            v.rotateBy(-kPi / 2);
        } else {
            QzAcutPrintfErrMsg(kWrongTrend);
            return 0;
        }
        // A vector without length has no direction to normalise. Written as a negated comparison,
        // the test also turns away NaN.
        if (!(v.length() > 1e-6))
            return 0;
        // For a direction of (10, 0), trend left and distance 2, the turned vector is (0, 10) and
        // the shift w is (0, 2).
        const AcGeVector2d w = v.normal() * std::fabs(distance);
        // Working on copies lets the caller pass the same variables for input and output.
        AcGePoint3d s = start, e = end;
        QzFun::geo::TransPt(w, s);
        QzFun::geo::TransPt(w, e);
        newStart = s;
        newEnd = e;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetLine by points");
        return 0;
    }
}

int OffSetLine(const AcGePoint3d& start, const AcGePoint3d& end, double distance, QZE::ETrend_T trend,
               AcDbObjectId& id)
{
    try {
        AcGePoint3d s, e;
        if (!OffSetLine(start, end, distance, trend, s, e))
            return 0;
        return CreateLine(s, e, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetLine to a line");
        return 0;
    }
}

int OffSetLine(const AcDbObjectId& line, double distance, QZE::ETrend_T trend, AcDbObjectId& id)
{
    try {
        AcGePoint3d s, e;
        if (!QzFun::geo::GetEndPt(line, s, e))
            return 0;
        return OffSetLine(s, e, distance, trend, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetLine of a line");
        return 0;
    }
}

// The new arc shares the centre and both end angles with the old one, so the bulge still holds for
// the new points. Only x and y of the outputs are written; z keeps what the caller had in it.
int OffSetArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double distance, QZE::ETrend_T trend,
              AcGePoint3d& newStart, AcGePoint3d& newEnd)
{
    try {
        // No arc to offset: a straight segment, a segment without length, or a radius
        // that the offset would use up.
        if (std::fabs(bulge) < 1e-6)
            return 0;
        const AcGeVector2d chord(end.x - start.x, end.y - start.y);
        const double c = chord.length();
        if (c < 1e-6)
            return 0;
        // The bulge is the tangent of a quarter of the included angle, which gives radius and
        // centre without trigonometry. From (0, 0) to (4, 0) with bulge 0.5: r = 4 * 1.25 / 2 =
        // 2.5, k = 0.75 / 2 = 0.375, centre (2, 1.5). The sign of k puts the centre on the proper
        // side of the chord.
        const double r = c * (1 + bulge * bulge) / (4 * std::fabs(bulge));
        const double k = (1 - bulge * bulge) / (4 * bulge);
        const double cx = (start.x + end.x) / 2 - chord.y * k, cy = (start.y + end.y) / 2 + chord.x * k;
        const double radius = trend == QZE::eTrendRight ? r + std::fabs(distance) : r - std::fabs(distance);
        if (radius < 1e-6)
            return 0;
        // Each new point lies on the ray from the centre through the old one. In the example
        // above, a radius of 3.5 moves (0, 0) to (-0.8, -0.6) and (4, 0) to (4.8, -0.6).
        const double a0 = std::atan2(start.y - cy, start.x - cx), a1 = std::atan2(end.y - cy, end.x - cx);
        newStart.x = cx + radius * std::cos(a0);
        newStart.y = cy + radius * std::sin(a0);
        newEnd.x = cx + radius * std::cos(a1);
        newEnd.y = cy + radius * std::sin(a1);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetArc by points");
        return 0;
    }
}

// The picked point takes part in working out the new radius, which is then applied to the same arc
// id; no new id is handed back.
int OffSetArc(const AcDbObjectId& arc, double distance, const AcGePoint3d& picked)
{
    try {
        if (!arc.isValid())
            return 0;
        double radius = 0.0;
        if (QzFun::geo::CalNewRadiusWhenOffSetArc(arc, distance, picked, radius) != 1)
            return 0;
        return ModArc(arc, radius);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetArc of an arc");
        return 0;
    }
}

// Explodes the curve, offsets each segment by itself, then joins neighbours at their corners. The
// curves appended to out belong to the caller. The result is 1 even when nothing was appended, so
// callers must look at the array.
int OffSetIntersectCurve(const AcDbCurve* curve, double distance, AcArray<void*>& out)
{
    AcDbVoidPtrArray segments;
    curve->explode(segments);
    // Each segment offset on the curve's side; an arc handed out against the curve's
    // direction of travel takes the distance with the other sign.
    std::vector<Piece> pieces;
    // The point reached so far along the curve. It starts at the curve's start and moves to the
    // far end of each segment in turn, so the segments must be visited in order.
    AcGePoint3d at;
    curve->getStartPoint(at);
    for (void* p : segments) {
        auto* seg = AcDbCurve::cast(static_cast<AcDbEntity*>(p));
        AcGePoint3d s, e;
        if (seg != nullptr && Ends(seg, s, e)) {
            // A segment whose end is nearer to the reached point runs backwards. With at = (0, 0),
            // a segment from (5, 0) to (0, 0) is reversed, and at moves on to (5, 0). Equal
            // distances count as forward.
            const bool reversed = e.distanceTo(at) < s.distanceTo(at);
            at = reversed ? s : e;
            AcDbVoidPtrArray offsets;
            if (seg->getOffsetCurves(reversed ? -distance : distance, offsets) == Acad::eOk) {
                for (void* q : offsets)
                    if (auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(q)))
                        pieces.push_back({QZ_TRACK(c), reversed});
                    else
                        delete static_cast<AcDbEntity*>(q);
            } else {
                for (void* q : offsets)
                    delete static_cast<AcDbEntity*>(q);
            }
        }
        // The exploded segments are temporary objects outside the database, so each is freed once
        // its offsets are made.
        delete static_cast<AcDbEntity*>(p);
    }
    const bool closed = curve->isClosed();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The last piece has a successor only on a closed curve, where it is joined to the first.
        // A lone piece would be intersected with itself.
        if (i + 1 == pieces.size() && (!closed || pieces.size() < 2))
            break;
        const Piece& a = pieces[i];
        const Piece& b = pieces[(i + 1) % pieces.size()];
        AcGePoint3dArray points;
        if (a.curve->intersectWith(b.curve, AcDb::kOnBothOperands, points) != Acad::eOk)
            continue;
        // A single crossing means the offsets overlap at the corner, and both are cut back to it.
        // With several crossings the corner is ambiguous and the pair stays unjoined.
        if (points.length() == 1) {
            TrimTo(a, true, points[0]);
            TrimTo(b, false, points[0]);
        } else if (points.isEmpty()) {
            // No crossing means a gap at the corner, so both pieces are lengthened to the one
            // point where their extensions meet. Without exactly one such point the gap remains.
            if (a.curve->intersectWith(b.curve, AcDb::kExtendBoth, points) == Acad::eOk && points.length() == 1) {
                ExtendTo(a, true, points[0]);
                ExtendTo(b, false, points[0]);
            }
        }
    }
    for (const Piece& p : pieces)
        out.append(p.curve);
    return 1;
}

// The distance must be positive, as the side is given by the trend: right passes it on as it is,
// left negates it. Returns 1 as soon as one new entity was added, even if others failed.
int OffSetCurve(const AcDbObjectId& id, double distance, QZE::ETrend_T trend, AcArray<AcDbObjectId>& ids)
{
    try {
        if (!id.isValid() || distance < 1e-9)
            return 0;
        // Earlier ids are dropped only after the first check, so an invalid id or distance leaves
        // the caller's array as it was.
        ids.setLogicalLength(0);
        double s = 0.0;
        if (trend == QZE::eTrendRight)
            s = distance;
        else if (trend == QZE::eTrendLeft)
            s = -distance;
        else
            return 0;
        if (IsLine(id)) {
            AcDbObjectId made;
            if (OffSetLine(id, distance, trend, made))
                ids.append(made);
            return ids.isEmpty() ? 0 : 1;
        }
        QzScopedOpen<AcDbCurve> curve(id, AcDb::kForWrite);
        if (!curve)
            return 0;
        AcArray<void*> pieces;
        AcDbVoidPtrArray host;
        // A single result from the host is taken as it is. An error, no result or several pieces
        // lead to the offset segment by segment.
        if (curve->getOffsetCurves(s, host) == Acad::eOk && host.length() == 1) {
            pieces.append(QZ_TRACK(static_cast<AcDbEntity*>(host[0])));
        } else {
            // Pieces the host handed out but that are not used are freed here.
            for (void* p : host)
                delete static_cast<AcDbEntity*>(p);
            OffSetIntersectCurve(curve.get(), s, pieces);
        }
        for (void* p : pieces) {
            if (p == nullptr)
                continue;
            AcDbObjectId made;
            if (AddToDb(static_cast<AcDbEntity*>(p), made))
                ids.append(made);
        }
        return ids.isEmpty() ? 0 : 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetCurve by trend");
        return 0;
    }
}

// Works on a curve in memory and adds nothing to the database. New curves are appended to out
// without clearing it, and the caller owns them.
int OffSetCurve(const AcDbCurve* curve, double distance, std::vector<AcDbCurve*>& out)
{
    try {
        if (curve == nullptr)
            return 0;
        // A distance of practically zero yields a clone, so the caller gets a separate object in
        // this case too.
        if (std::fabs(distance) < 1e-6) {
            auto* copy = AcDbCurve::cast(curve->clone());
            if (copy == nullptr)
                return 0;
            out.push_back(QZ_TRACK(copy));
            return 1;
        }
        AcDbVoidPtrArray pieces;
        if (curve->getOffsetCurves(distance, pieces) != Acad::eOk) {
            for (void* p : pieces)
                delete static_cast<AcDbEntity*>(p);
            return 0;
        }
        // Pieces pushed before a failed cast stay in out and remain the caller's, although the
        // result is then 0.
        for (int i = 0; i < pieces.length(); ++i) {
            auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(pieces[i]));
            if (c == nullptr) {
                QzFun::oth::QzAcutPrintf(kDebugFormat, kCastFailed, kThisFile, __LINE__);
                // What is not handed out is not left behind.
                for (int k = i; k < pieces.length(); ++k)
                    delete static_cast<AcDbEntity*>(pieces[k]);
                return 0;
            }
            out.push_back(QZ_TRACK(c));
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzOffset OffSetCurve by distance");
        return 0;
    }
}

}  // namespace QzFun::ent
