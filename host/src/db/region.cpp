// AcDbRegion: areas bounded by a closed loop of curves.
#include <cmath>
#include <vector>

#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbelipse.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbregion.h"
#include "host/db/detail/regionloops.h"
#include "host/rx/detail/define.h"

// Builds regions from loose curves and works out area, perimeter and extents from the boundary
// curves. regionLoops sorts the input into closed loops of indexes, and createFromCurves clones
// each loop into a new region in chain order. getArea depends on that order when it walks a loop
// of several pieces end to end. A region owns its clones through an array of untyped pointers, so
// copying, transforming and destroying have to clone or delete them explicitly.
HOST_RX_CONS(AcDbRegion, AcDbEntity, L"REGION")
HOST_COPY_FROM_(AcDbRegion)

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() { clear(); }

void AcDbRegion::clear()
{
    // The cast back is needed because deleting through void* would run no destructor. The array is
    // emptied afterwards since the region may live on, as in assignment and transformBy.
    for (void* p : m_boundary)
        delete static_cast<AcDbCurve*>(p);
    m_boundary.removeAll();
}

// Each curve is cloned. Sharing the pointers would have both regions delete the same curves.
AcDbRegion::AcDbRegion(const AcDbRegion& other) : AcDbEntity(other)
{
    for (void* p : other.m_boundary)
        m_boundary.append(static_cast<const AcDbCurve*>(p)->clone());
}

AcDbRegion& AcDbRegion::operator=(const AcDbRegion& other)
{
    // Without this test, assigning a region to itself would delete the curves it is about to
    // clone.
    if (this != &other) {
        AcDbEntity::operator=(other);
        clear();
        for (void* p : other.m_boundary)
            m_boundary.append(static_cast<const AcDbCurve*>(p)->clone());
    }
    return *this;
}

namespace {

bool closedCurve(const AcDbCurve* c)
{
    if (auto* pl = AcDbPolyline::cast(c))
        return pl->isClosed();
    if (AcDbCircle::cast(c))
        return true;
    if (auto* e = AcDbEllipse::cast(c))
        return e->isClosed();
    // Other types count as open, yet one whose ends meet can still form a loop by itself in
    // regionLoops, because its chain is closed from the start.
    return false;
}

bool ends(const AcDbCurve* c, AcGePoint3d& s, AcGePoint3d& e)
{
    return c->getStartPoint(s) == Acad::eOk && c->getEndPoint(e) == Acad::eOk;
}

// Twice the signed area swept by a piece from its start to its end, seen from the
// origin (the integral of x dy - y dx): exact for lines and arcs, by dense sampling for
// other curves.
double sweptTwice(const AcDbCurve* c)
{
    AcGePoint3d p0, p1;
    c->getStartPoint(p0);
    c->getEndPoint(p1);
    // For a straight piece the integral is the cross product of its ends: (1,0) to (1,1) gives 1*1
    // - 1*0 = 1.
    if (AcDbLine::cast(c))
        return p0.x * p1.y - p1.x * p0.y;
    // An arc whose normal points down runs clockwise in plan, where this formula does not hold, so
    // it goes to the sampling below.
    if (auto* arc = AcDbArc::cast(c); arc != nullptr && arc->normal().z > 0.0) {
        const AcGePoint3d k = arc->center();
        const double r = arc->radius(), a0 = arc->startAngle(), a1 = a0 + arc->totalAngle();
        // A half circle of radius 2 about the origin gives 4 * pi, twice its area of 2 * pi. The
        // centre terms vanish there and otherwise account for the offset from the origin.
        return k.x * r * (std::sin(a1) - std::sin(a0)) - k.y * r * (std::cos(a1) - std::cos(a0)) + r * r * (a1 - a0);
    }
    double s = 0.0, e = 0.0, twice = 0.0;
    c->getStartParam(s);
    c->getEndParam(e);
    AcGePoint3d prev = p0;
    const int n = 1024;
    for (int i = 1; i <= n; ++i) {
        AcGePoint3d q;
        c->getPointAtParam(s + (e - s) * i / n, q);
        twice += prev.x * q.y - q.x * prev.y;
        prev = q;
    }
    return twice;
}

// The plan area of a closed chain of pieces, each run forwards or backwards so that it
// starts where the previous one ended.
double loopArea(const AcDbVoidPtrArray& loop)
{
    double twice = 0.0;
    AcGePoint3d end;
    for (int i = 0; i < loop.length(); ++i) {
        auto* c = static_cast<const AcDbCurve*>(loop[i]);
        AcGePoint3d s, e;
        ends(c, s, e);
        // A piece stored against the walk has its sign turned. In a unit square, a right side
        // stored from (1,1) to (1,0) sweeps -1 and so counts as +1.
        const bool forward = i == 0 || s.distanceTo(end) <= e.distanceTo(end);
        twice += forward ? sweptTwice(c) : -sweptTwice(c);
        end = forward ? e : s;
    }
    // A clockwise chain sums to a negative value, so the sign is dropped.
    return std::fabs(twice) / 2.0;
}

}  // namespace

// The results are indexes into curves: self-closed curves first, then chains. Entries that are not
// curves are skipped, and so are pieces that close no loop.
std::vector<std::vector<int>> host::db::detail::regionLoops(const AcDbVoidPtrArray& curves)
{
    std::vector<std::vector<int>> loops;
    std::vector<int> open;
    for (int i = 0; i < curves.length(); ++i) {
        auto* c = AcDbCurve::cast(static_cast<AcRxObject*>(curves[i]));
        if (c == nullptr)
            continue;
        if (closedCurve(c))
            loops.push_back({i});
        else
            open.push_back(i);
    }
    // Here k counts within open, not within curves.
    auto curveAt = [&](int k) { return static_cast<const AcDbCurve*>(curves[open[static_cast<std::size_t>(k)]]); };
    // Chains of open pieces that close on themselves.
    const double tol = 1e-6;
    const int n = static_cast<int>(open.size());
    std::vector<bool> used(open.size(), false);
    for (int i = 0; i < n; ++i) {
        if (used[static_cast<std::size_t>(i)])
            continue;
        AcGePoint3d start, end;
        if (!ends(curveAt(i), start, end))
            continue;
        std::vector<int> chain = {open[static_cast<std::size_t>(i)]};
        // A trial copy: pieces are marked used only once the chain closes, so a failed chain
        // leaves them free for later ones.
        std::vector<bool> taken = used;
        taken[static_cast<std::size_t>(i)] = true;
        bool grew = true;
        while (grew && start.distanceTo(end) > tol) {
            grew = false;
            for (int k = 0; k < n; ++k) {
                AcGePoint3d s, e;
                if (taken[static_cast<std::size_t>(k)] || !ends(curveAt(k), s, e))
                    continue;
                if (s.distanceTo(end) <= tol || e.distanceTo(end) <= tol) {
                    // The chain's new end is the far end of the piece just added, whichever way
                    // that piece was drawn.
                    end = s.distanceTo(end) <= tol ? e : s;
                    chain.push_back(open[static_cast<std::size_t>(k)]);
                    taken[static_cast<std::size_t>(k)] = true;
                    grew = true;
                    // The scan restarts because the end has moved, and a piece passed over earlier
                    // may now fit.
                    break;
                }
            }
        }
        if (start.distanceTo(end) > tol)
            continue;
        used = taken;
        loops.push_back(chain);
    }
    return loops;
}

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions)
{
    AcDbVoidPtrArray made;
    for (const std::vector<int>& loop : host::db::detail::regionLoops(curves)) {
        auto* r = new AcDbRegion;
        for (int k : loop)
            r->m_boundary.append(static_cast<const AcDbCurve*>(curves[k])->clone());
        // The region looks like the first curve of its loop.
        r->setPropertiesFrom(static_cast<const AcDbCurve*>(curves[loop.front()]));
        made.append(r);
    }
    // With no loop found, regions is left untouched.
    if (made.isEmpty())
        return Acad::eInvalidInput;
    regions.append(made);
    return Acad::eOk;
}

bool AcDbRegion::isNull() const { assertReadEnabled(); return m_boundary.isEmpty(); }

Acad::ErrorStatus AcDbRegion::getArea(double& area) const
{
    assertReadEnabled();
    if (m_boundary.isEmpty())
        return Acad::eDegenerateGeometry;
    if (m_boundary.length() == 1)
        return static_cast<const AcDbCurve*>(m_boundary[0])->getArea(area);
    area = loopArea(m_boundary);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const
{
    assertReadEnabled();
    double total = 0.0;
    for (void* p : m_boundary) {
        auto* c = static_cast<const AcDbCurve*>(p);
        double e = 0.0, d = 0.0;
        if (c->getEndParam(e) != Acad::eOk || c->getDistAtParam(e, d) != Acad::eOk)
            return Acad::eDegenerateGeometry;
        // The distance at the end parameter is the curve's whole length. The output is written
        // only after every curve has answered.
        total += d;
    }
    perimeter = total;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    AcDbVoidPtrArray moved;
    for (void* p : m_boundary) {
        AcDbEntity* copy = nullptr;
        // All copies are made before the boundary is touched, so a failure deletes the copies and
        // leaves the region as it was.
        if (Acad::ErrorStatus es = static_cast<const AcDbCurve*>(p)->getTransformedCopy(m, copy); es != Acad::eOk) {
            for (void* q : moved)
                delete static_cast<AcDbEntity*>(q);
            return es;
        }
        moved.append(copy);
    }
    clear();
    // Only the pointers are copied, and the region now owns the curves.
    m_boundary = moved;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    for (void* p : m_boundary) {
        AcDbExtents part;
        if (static_cast<const AcDbCurve*>(p)->getGeomExtents(part) == Acad::eOk)
            ext.addExt(part);
    }
    return ext.isEmpty() ? Acad::eNullExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    for (void* p : m_boundary) {
        auto* copy = static_cast<const AcDbCurve*>(p)->clone();
        if (auto* e = AcDbEntity::cast(copy)) {
            // The pieces take on the region's properties, not those of the source curves.
            e->setPropertiesFrom(this);
            entitySet.append(e);
        }
    }
    return Acad::eOk;
}
