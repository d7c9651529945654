// The construction commands run from a program: OFFSET, -BOUNDARY and REGION.
//
// OFFSET  a distance (a number or a numeric text), then pairs of an entity name and a
//         point on the side to offset to, until "" or the end of the items. The curve's
//         offset pieces on that side (the side of the nearest point of the curve, seen
//         along its direction of travel) join the current space with the curve's
//         properties. A curve that cannot be offset by that distance is reported and
//         left alone.
// -BOUNDARY  internal points, until "" or the end of the items, with "A" (advanced
//         options) before any of them: "B" then "N" and the entity and set names of a new
//         boundary set up to "" ("E": everything again), "I" then "Y"/"N" (island
//         detection, on at first), "X" or "" back. Each internal point gives closed
//         polylines of the current space with the new entities' defaults: the smallest
//         loop of the boundary set's curves (split where they cross) around the point,
//         then, with island detection, the outer loop of every island inside it. Arcs
//         stay arcs (bulges). A point in no loop is reported and gives nothing.
// REGION  entity and set names up to "": every closed curve, and every chain of lines,
//         arcs and open polylines that closes end to end, becomes a region of the
//         current space with its (first) curve's properties; with DELOBJ not 0 the
//         curves that went into a region are erased.
// Every item is read before anything changes; wrong or missing items give RTERROR.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boundary_internal.h"
#include "command_internal.h"
#include "editor_state.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbdatabase.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbregion.h"
#include "host/db/dbsymtb.h"
#include "host/db/detail/regionloops.h"
#include "host/ed/cmdline.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
#include "host/ed/sysvar.h"
#include "host/sim/sim.h"

namespace host::ed {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool isWord(const Item& it, const wchar_t* shortForm, const wchar_t* longForm)
{
    if (!it.isText())
        return false;
    const std::wstring w = it.word();
    return w == shortForm || w == longForm;
}

bool isEnd(const Item& it) { return it.isText() && it.text.empty(); }

bool numberOf(const Item& it, double& value)
{
    if (it.type == RTREAL || it.type == RTSHORT || it.type == RTLONG) {
        value = it.number;
        return std::isfinite(value);
    }
    if (!it.isText() || it.text.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(it.text.c_str(), &end);
    return end && !*end && std::isfinite(value);
}

// Adds the entity, or every member of the set, to ids (no repeats); false for a name
// that names nothing.
bool takeNames(const Item& it, std::vector<AcDbObjectId>& ids)
{
    auto take = [&](const ads_name n) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, n) != Acad::eOk)
            return false;
        for (const AcDbObjectId& k : ids)
            if (k == id)
                return true;
        ids.push_back(id);
        return true;
    };
    const ads_name n = {it.name[0], it.name[1]};
    if (it.type == RTENAME)
        return take(n);
    if (it.type != RTPICKS)
        return false;
    Adesk::Int32 len = 0;
    if (acedSSLength(n, &len) != RTNORM)
        return false;
    for (Adesk::Int32 k = 0; k < len; ++k) {
        ads_name e = {0, 0};
        if (acedSSName(n, k, e) != RTNORM || !take(e))
            return false;
    }
    return true;
}

// Appends a new entity to the working database's current space; it is the database's
// (and closed) after success, deleted after a failure.
bool appendToCurrentSpace(AcDbEntity* entity, AcDbObjectId& id)
{
    std::unique_ptr<AcDbEntity> owned(entity);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    if (db == nullptr || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return false;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, owned.get());
    space->close();
    if (es != Acad::eOk)
        return false;
    owned.release()->close();
    return true;
}

AcGePoint3d worldOf(const Item& it)
{
    double w[3];
    convert(it.p, kUser, kWorld, false, w);
    return AcGePoint3d(w[0], w[1], w[2]);
}

// ---- OFFSET ---------------------------------------------------------------------------

// +1 when the point lies to the right of the curve's travel at its nearest point, -1 to
// the left, 0 on the curve.
int sideOf(const AcDbCurve* curve, const AcGePoint3d& p)
{
    AcGePoint3d on;
    double param = 0;
    AcGeVector3d tangent;
    if (curve->getClosestPointTo(p, on) != Acad::eOk || curve->getParamAtPoint(on, param) != Acad::eOk ||
        curve->getFirstDeriv(param, tangent) != Acad::eOk)
        return 0;
    const AcGeVector3d away = p - on;
    const double cross = tangent.x * away.y - tangent.y * away.x;
    if (std::fabs(cross) <= 1e-12 * tangent.length() * away.length() || away.length() <= 1e-10)
        return 0;
    return cross < 0 ? 1 : -1;
}

int offset(const std::vector<Item>& items)
{
    double dist = 0;
    if (items.size() < 2)
        return RTERROR;
    if (isWord(items[1], L"T", L"THROUGH") || isWord(items[1], L"E", L"ERASE") || isWord(items[1], L"L", L"LAYER")) {
        host::sim::notImplemented("OFFSET options Through, Erase and Layer");
        return RTERROR;
    }
    if (!numberOf(items[1], dist) || !(dist > 0))
        return RTERROR;
    struct Job {
        AcDbObjectId id;
        AcGePoint3d side;
    };
    std::vector<Job> jobs;
    std::size_t i = 2;
    for (; i < items.size() && !isEnd(items[i]); i += 2) {
        if (items[i].type != RTENAME || i + 1 >= items.size() || !items[i + 1].isPoint())
            return RTERROR;
        const ads_name n = {items[i].name[0], items[i].name[1]};
        Job job;
        if (acdbGetObjectId(job.id, n) != Acad::eOk)
            return RTERROR;
        job.side = worldOf(items[i + 1]);
        jobs.push_back(job);
    }
    if (i < items.size() && i + 1 != items.size())
        return RTERROR;
    for (const Job& job : jobs) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, job.id, AcDb::kForRead) != Acad::eOk) {
            acutPrintf(L"\n无法偏移该对象。");
            continue;
        }
        const int side = sideOf(curve, job.side);
        AcDbVoidPtrArray pieces;
        const Acad::ErrorStatus es = side == 0 ? Acad::eInvalidInput : curve->getOffsetCurves(side * dist, pieces);
        if (es != Acad::eOk || pieces.isEmpty()) {
            for (void* p : pieces)
                delete static_cast<AcDbEntity*>(p);
            curve->close();
            acutPrintf(L"\n无法偏移该对象。");
            continue;
        }
        for (void* p : pieces) {
            auto* e = static_cast<AcDbEntity*>(p);
            e->setPropertiesFrom(curve);
            AcDbObjectId id;
            appendToCurrentSpace(e, id);
        }
        curve->close();
    }
    return RTNORM;
}

// ---- -BOUNDARY ------------------------------------------------------------------------

// The plan pieces of a boundary candidate: lines, arcs, circles and polyline segments;
// other kinds by the lines and arcs of their explosion.
void piecesOf(const AcDbEntity* e, std::vector<bnd::Piece>& out, int depth = 0)
{
    if (auto* line = AcDbLine::cast(e)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        out.push_back({a.x, a.y, b.x, b.y, 0, false});
        return;
    }
    if (auto* arc = AcDbArc::cast(e)) {
        if (std::fabs(arc->normal().z) < 1 - 1e-9)
            return;
        AcGePoint3d a, b;
        arc->getStartPoint(a);
        arc->getEndPoint(b);
        double total = std::fmod(arc->endAngle() - arc->startAngle(), 2 * kPi);
        if (total <= 0)
            total += 2 * kPi;
        const double bulge = std::tan(total / 4) * (arc->normal().z > 0 ? 1 : -1);
        if (total > kPi) {
            // Split in two so that no piece turns by more than its half circle.
            AcGePoint3d m;
            double s = 0, en = 0;
            arc->getStartParam(s);
            arc->getEndParam(en);
            arc->getPointAtParam((s + en) / 2, m);
            const double half = std::tan(total / 8) * (arc->normal().z > 0 ? 1 : -1);
            out.push_back({a.x, a.y, m.x, m.y, half, false});
            out.push_back({m.x, m.y, b.x, b.y, half, false});
            return;
        }
        out.push_back({a.x, a.y, b.x, b.y, bulge, false});
        return;
    }
    if (auto* circle = AcDbCircle::cast(e)) {
        if (std::fabs(circle->normal().z) < 1 - 1e-9)
            return;
        const AcGePoint3d c = circle->center();
        out.push_back({c.x, c.y, circle->radius(), 0, 0, true});
        return;
    }
    if (auto* pl = AcDbPolyline::cast(e)) {
        if (std::fabs(pl->normal().z) < 1 - 1e-9)
            return;
        const double flip = pl->normal().z > 0 ? 1 : -1;
        const unsigned n = pl->numVerts();
        const unsigned segs = pl->isClosed() ? n : (n ? n - 1 : 0);
        for (unsigned k = 0; k < segs; ++k) {
            AcGePoint3d a, b;
            double bulge = 0;
            pl->getPointAt(k, a);
            pl->getPointAt((k + 1) % n, b);
            pl->getBulgeAt(k, bulge);
            out.push_back({a.x, a.y, b.x, b.y, bulge * flip, false});
        }
        return;
    }
    if (depth > 4)
        return;
    AcDbVoidPtrArray parts;
    if (e->explode(parts) == Acad::eOk)
        for (void* p : parts) {
            auto* part = static_cast<AcDbEntity*>(p);
            piecesOf(part, out, depth + 1);
            delete part;
        }
}

int boundary(const std::vector<Item>& items)
{
    bool everything = true, islands = true;
    std::vector<AcDbObjectId> set;
    std::vector<AcGePoint3d> points;
    std::size_t i = 1;
    auto need = [&] { return i < items.size(); };
    while (need() && !isEnd(items[i])) {
        if (items[i].isPoint()) {
            points.push_back(worldOf(items[i]));
            ++i;
            continue;
        }
        if (!isWord(items[i], L"A", L"ADVANCED"))
            return RTERROR;
        ++i;
        while (need() && !isEnd(items[i]) && !isWord(items[i], L"X", L"EXIT")) {
            if (isWord(items[i], L"B", L"BOUNDARY")) {
                ++i;
                if (need() && isWord(items[i], L"E", L"EVERYTHING")) {
                    everything = true;
                    set.clear();
                    ++i;
                    continue;
                }
                if (!need() || !isWord(items[i], L"N", L"NEW"))
                    return RTERROR;
                ++i;
                everything = false;
                set.clear();
                while (need() && !isEnd(items[i]))
                    if (!takeNames(items[i++], set))
                        return RTERROR;
                if (!need())
                    return RTERROR;
                ++i;  // the "" that ends the selection
            } else if (isWord(items[i], L"I", L"ISLAND")) {
                ++i;
                if (need() && isWord(items[i], L"N", L"NO"))
                    islands = false;
                else if (need() && (isWord(items[i], L"Y", L"YES") || isEnd(items[i])))
                    islands = true;
                else
                    return RTERROR;
                ++i;
            } else if (isWord(items[i], L"O", L"OBJECT")) {
                host::sim::notImplemented("BOUNDARY object type");
                return RTERROR;
            } else {
                return RTERROR;
            }
        }
        if (need())
            ++i;  // "" or "X" back to the internal point
    }
    if (need())
        ++i;
    if (i != items.size())
        return RTERROR;

    // The boundary set's pieces, read once.
    if (everything) {
        ads_name e = {0, 0}, next = {0, 0};
        bool first = true;
        while (acdbEntNext(first ? nullptr : e, next) == RTNORM) {
            first = false;
            e[0] = next[0];
            e[1] = next[1];
            AcDbObjectId id;
            if (acdbGetObjectId(id, e) == Acad::eOk)
                set.push_back(id);
        }
    }
    std::vector<bnd::Piece> pieces;
    for (const AcDbObjectId& id : set) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk)
            continue;
        piecesOf(e, pieces);
        e->close();
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (const AcGePoint3d& p : points) {
        std::vector<bnd::Loop> loops;
        if (!bnd::findLoops(pieces, p.x, p.y, islands, loops)) {
            acutPrintf(L"\n未找到有效的边界。");
            continue;
        }
        int made = 0;
        for (const bnd::Loop& loop : loops) {
            auto* pl = new AcDbPolyline;
            pl->setDatabaseDefaults(db);
            for (std::size_t k = 0; k < loop.size(); ++k)
                pl->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(loop[k].x, loop[k].y), loop[k].bulge);
            pl->setClosed(true);
            AcDbObjectId id;
            if (appendToCurrentSpace(pl, id))
                ++made;
        }
        acutPrintf(L"\nBOUNDARY 已创建 %d 个多段线", made);
    }
    return RTNORM;
}

// ---- REGION ---------------------------------------------------------------------------

int region(const std::vector<Item>& items)
{
    std::vector<AcDbObjectId> ids;
    std::size_t i = 1;
    for (; i < items.size() && !isEnd(items[i]); ++i)
        if (!takeNames(items[i], ids))
            return RTERROR;
    if (i + 1 < items.size())
        return RTERROR;
    std::vector<AcDbCurve*> open;
    AcDbVoidPtrArray curves;
    for (const AcDbObjectId& id : ids) {
        AcDbCurve* c = nullptr;
        if (acdbOpenObject(c, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        open.push_back(c);
        curves.append(c);
    }
    const std::vector<std::vector<int>> loops = host::db::detail::regionLoops(curves);
    int made = 0;
    std::vector<bool> consumed(open.size(), false);
    for (const std::vector<int>& loop : loops) {
        AcDbVoidPtrArray chain, regions;
        for (int k : loop)
            chain.append(curves[k]);
        if (AcDbRegion::createFromCurves(chain, regions) != Acad::eOk)
            continue;
        bool ok = true;
        for (void* r : regions) {
            AcDbObjectId id;
            ok = appendToCurrentSpace(static_cast<AcDbEntity*>(r), id) && ok;
        }
        if (!ok)
            continue;
        ++made;
        for (int k : loop)
            consumed[static_cast<std::size_t>(k)] = true;
    }
    resbuf delobj{};
    const bool erase = acedGetVar(L"DELOBJ", &delobj) == RTNORM && delobj.resval.rint != 0;
    for (std::size_t k = 0; k < open.size(); ++k) {
        if (erase && consumed[k])
            open[k]->erase(true);
        open[k]->close();
    }
    acutPrintf(L"\n已提取 %d 个环。", static_cast<int>(loops.size()));
    acutPrintf(L"\n已创建 %d 个面域。", made);
    return RTNORM;
}

}  // namespace

int construct(const std::wstring& name, const std::vector<Item>& items)
{
    if (name == L"OFFSET" || name == L"O")
        return offset(items);
    if (name == L"-BOUNDARY" || name == L"-BO")
        return boundary(items);
    if (name == L"REGION" || name == L"REG")
        return region(items);
    return RTERROR;
}

bool isConstructCommand(const std::wstring& name)
{
    return name == L"OFFSET" || name == L"O" || name == L"-BOUNDARY" || name == L"-BO" || name == L"REGION" ||
           name == L"REG";
}

}  // namespace host::ed
