// acedSSGet: selection of every entity of the drawing that passes a filter.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "host/ap/dbapserv.h"
#include "host/db/dbentity.h"
#include "host/db/dbsymtb.h"
#include "host/db/dbents.h"
#include "host/ed/coords.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
#include "host/ed/sysvar.h"
#include "host/sim/ed.h"
#include "editor_state.h"
#include "input_internal.h"
#include "host/rb/resbuf.h"
#include "host/sim/sim.h"
#include "selset_internal.h"
#include "wcmatch_internal.h"

namespace {

using host::ed::Candidate;
using host::ed::drawingEntities;

bool isMode(const ACHAR* str, const wchar_t* mode)
{
    std::wstring s(str);
    if (!s.empty() && s[0] == L'_')
        s.erase(0, 1);
    if (s.size() != std::wcslen(mode))
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::towupper(static_cast<wint_t>(s[i])) != static_cast<wint_t>(mode[i]))
            return false;
    return true;
}

// True when every filter condition is of a kind this host checks.
bool filterIsBuilt(const resbuf* filter)
{
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 0: case RTDXF0: case 8: case 6:
            if (!rb->resval.rstring)
                return false;
            break;
        case 62: case 67: break;
        default: return false;
        }
    }
    return true;
}

// The text a filter condition is matched against; a copy the caller frees.
std::wstring takeText(ACHAR* text)
{
    std::wstring s = text ? text : L"";
    acutDelString(text);
    return s;
}

bool passes(const Candidate& c, const resbuf* filter)
{
    if (!filter)
        return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, c.id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    bool ok = true;
    for (const resbuf* rb = filter; rb && ok; rb = rb->rbnext) {
        switch (rb->restype) {
        case 0:
        case RTDXF0: {
            const ACHAR* type = ent->isA()->dxfName();
            ok = type && host::ed::wcMatch(type, rb->resval.rstring, true);
            break;
        }
        case 8: ok = host::ed::wcMatch(takeText(ent->layer()).c_str(), rb->resval.rstring, true); break;
        case 6: ok = host::ed::wcMatch(takeText(ent->linetype()).c_str(), rb->resval.rstring, true); break;
        case 62: ok = ent->colorIndex() == static_cast<Adesk::UInt16>(rb->resval.rint); break;
        case 67: ok = (c.paper ? 1 : 0) == rb->resval.rint; break;
        default: ok = false; break;
        }
    }
    ent->close();
    return ok;
}

// Which entities a mode picks, before the filter.
enum class Mode {
    All, AllThawed, Last, Implied, Previous, Window, Crossing, WindowPolygon, CrossingPolygon, Fence,
    Interactive, AtPoint, NotBuilt
};

// The options of an option text ("_:S", "_:$", "+.:S", ...) that change what is asked.
struct Options {
    bool valid = false;
    bool prompts = false;  // ":$": pt1 holds the select and remove prompts
    bool single = false;   // ":S": one selection ends the input
    bool keywords = false; // ":K": pt2 holds keywords whose answers go to the keyword callback
    bool other = false;    // ":?": other typed text goes to the other callback
};

Options optionsOf(const ACHAR* str)
{
    Options o;
    if (!str) {
        o.valid = true;
        return o;
    }
    const std::wstring s(str);
    std::size_t i = !s.empty() && s[0] == L'_' ? 1 : 0;
    while (i + 1 < s.size()) {
        const wchar_t c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(s[i + 1])));
        if (s[i] == L':' && c == L'$')
            o.prompts = true;
        else if (s[i] == L':' && c == L'S')
            o.single = true;
        else if (s[i] == L':' && c == L'K')
            o.keywords = true;
        else if (s[i] == L':' && c == L'?')
            o.other = true;
        else if (s[i] == L':' && std::wcschr(L"DELCPNUVAR", c))
            ;  // accepted; no effect on scripted input
        else if (!(s[i] == L'+' && (c == L'.' || c == L'L')))
            return o;
        i += 2;
    }
    o.valid = i == s.size();
    return o;
}

Mode modeOf(const ACHAR* str, const void* pt1, const void* pt2)
{
    if (!str)
        return Mode::Interactive;
    if (isMode(str, L"X"))
        return Mode::All;
    if (isMode(str, L"A"))
        return Mode::AllThawed;
    if (isMode(str, L"L"))
        return Mode::Last;
    if (isMode(str, L"I"))
        return Mode::Implied;
    if (isMode(str, L"P"))
        return Mode::Previous;
    if (pt1 && isMode(str, L"WP"))
        return Mode::WindowPolygon;
    if (pt1 && isMode(str, L"CP"))
        return Mode::CrossingPolygon;
    if (pt1 && isMode(str, L"F"))
        return Mode::Fence;
    if (pt1 && pt2) {
        if (isMode(str, L"W"))
            return Mode::Window;
        if (isMode(str, L"C"))
            return Mode::Crossing;
        if (isMode(str, L"B")) {
            // A box drawn to the right is a window, to the left a crossing.
            const double* a = static_cast<const double*>(pt1);
            const double* b = static_cast<const double*>(pt2);
            return b[X] >= a[X] ? Mode::Window : Mode::Crossing;
        }
    }
    const Options o = optionsOf(str);
    if (!o.valid)
        return Mode::NotBuilt;
    return pt1 && !o.prompts ? Mode::AtPoint : Mode::Interactive;
}

// The members of the previous selection (the last set acedSSGet made).
std::vector<AcDbObjectId>& previous()
{
    static std::vector<AcDbObjectId> ids;
    return ids;
}

bool onThawedLayer(AcDbObjectId id)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    const AcDbObjectId layerId = ent->layerId();
    ent->close();
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk || !layer)
        return true;
    const bool frozen = layer->isFrozen();
    layer->close();
    return !frozen;
}

// A point given in the current UCS, in world coordinates.
AcGePoint3d toWorld(const double* p)
{
    resbuf ucs{}, wcs{};
    ucs.restype = wcs.restype = RTSHORT;
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    ads_point w;
    acedTrans(p, &ucs, &wcs, 0, w);
    return AcGePoint3d(w[X], w[Y], w[Z]);
}

// A world box in plan from two corners given in the current UCS.
struct Box {
    double x0, y0, x1, y1;
    bool contains(const AcGePoint3d& lo, const AcGePoint3d& hi) const
    {
        return lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
    }
};

Box boxOf(const void* pt1, const void* pt2)
{
    const AcGePoint3d a = toWorld(static_cast<const double*>(pt1));
    const AcGePoint3d b = toWorld(static_cast<const double*>(pt2));
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The points of a chain of RTPOINT / RT3DPOINT nodes, in world coordinates; false for
// another node or fewer than `least` points.
bool pointsOf(const void* chain, std::size_t least, std::vector<AcGePoint3d>& out)
{
    for (const resbuf* rb = static_cast<const resbuf*>(chain); rb; rb = rb->rbnext) {
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
            return false;
        double p[3] = {rb->resval.rpoint[X], rb->resval.rpoint[Y],
                       rb->restype == RT3DPOINT ? rb->resval.rpoint[Z] : 0.0};
        out.push_back(toWorld(p));
    }
    return out.size() >= least;
}

// A path of border points: closed for a polygon, open for a fence.
struct Border {
    std::vector<AcGePoint3d> points;
    bool closed = true;

    std::size_t edges() const { return closed ? points.size() : points.size() - 1; }

    // True when the entity crosses or touches an edge. A kind whose crossings the host
    // cannot compute counts when its box meets the edge's box.
    bool crossedBy(const AcDbEntity* ent, const AcGePoint3d& lo, const AcGePoint3d& hi) const
    {
        for (std::size_t i = 0; i < edges(); ++i) {
            AcGePoint3d a = points[i], b = points[(i + 1) % points.size()];
            a.z = b.z = lo.z;
            if (std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x || std::max(a.y, b.y) < lo.y ||
                std::min(a.y, b.y) > hi.y)
                continue;
            AcDbLine edge(a, b);
            AcGePoint3dArray hits;
            const Acad::ErrorStatus es = ent->intersectWith(&edge, AcDb::kOnBothOperands, hits);
            if (es == Acad::eOk ? hits.length() > 0 : es == Acad::eNotImplementedYet)
                return true;
        }
        return false;
    }

    // Even-odd rule in plan.
    bool inside(const AcGePoint3d& p) const
    {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const AcGePoint3d& a = points[i];
            const AcGePoint3d& b = points[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    }
};

Border rectangle(const Box& box)
{
    Border b;
    b.points = {{box.x0, box.y0, 0}, {box.x1, box.y0, 0}, {box.x1, box.y1, 0}, {box.x0, box.y1, 0}};
    return b;
}

// Which entities a border selects.
enum class Take { Window, Inside, Crossing, Fence };

// Window: extents wholly inside the box. Inside (window polygon): no crossing of the
// border and a point of the entity inside. Crossing: inside or crossing the border.
// Fence: crossing the open path.
bool selects(AcDbObjectId id, Take take, const Box& box, const Border& border)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    AcDbExtents ext;
    bool hit = false;
    if (ent->getGeomExtents(ext) == Acad::eOk) {
        const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
        if (take == Take::Window) {
            hit = box.contains(lo, hi);
        } else {
            AcGePoint3d on = lo;
            if (const AcDbCurve* curve = AcDbCurve::cast(ent))
                curve->getStartPoint(on);
            const bool crosses = border.crossedBy(ent, lo, hi);
            switch (take) {
            case Take::Inside: hit = !crosses && border.inside(on); break;
            case Take::Crossing: hit = crosses || border.inside(on); break;
            default: hit = crosses; break;
            }
        }
    }
    ent->close();
    return hit;
}

// The last entity of the current space that is not erased; null when there is none.
AcDbObjectId lastEntity(AcDbDatabase* db)
{
    AcDbObjectId last;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk || !space)
        return last;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk && it) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk)
                last = id;
        }
        delete it;
    }
    space->close();
    return last;
}

// The entity the pick box at the world point finds: the newest of the candidates that
// passes the filter and comes within PICKBOX pixels of the point in plan. Null when none.
AcDbObjectId entityAt(const std::vector<Candidate>& candidates, const AcGePoint3d& at, const resbuf* filter)
{
    const auto& view = host::ed::editor().view;
    resbuf box{};
    const short pixels = acedGetVar(L"PICKBOX", &box) == RTNORM ? box.resval.rint : 3;
    const double tol = std::max<double>(pixels, 1) * view.height / view.heightPx;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (it->id.isErased() || !passes(*it, filter))
            continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, it->id, AcDb::kForRead) != Acad::eOk || !ent)
            continue;
        bool hit = false;
        AcGePoint3d on;
        AcDbExtents ext;
        if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
            AcGePoint3d flat = at;
            hit = curve->getClosestPointTo(flat, on) == Acad::eOk &&
                  std::hypot(on.x - at.x, on.y - at.y) <= tol;
        } else if (ent->getGeomExtents(ext) == Acad::eOk) {
            const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
            hit = at.x >= lo.x - tol && at.x <= hi.x + tol && at.y >= lo.y - tol && at.y <= hi.y + tol;
        }
        ent->close();
        if (hit)
            return it->id;
    }
    return AcDbObjectId();
}

void addOnce(std::vector<AcDbObjectId>& ids, AcDbObjectId id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

SelectionCallback& keywordCallback()
{
    static SelectionCallback fn = nullptr;
    return fn;
}

SelectionCallback& otherCallback()
{
    static SelectionCallback fn = nullptr;
    return fn;
}

// The keyword of the blank-separated list that the typed text abbreviates (without
// regard to case, a leading '_' ignored); empty when none does.
std::wstring keywordOf(const ACHAR* list, const std::wstring& typed)
{
    std::wstring answer = typed;
    if (!answer.empty() && answer[0] == L'_')
        answer.erase(0, 1);
    if (!list || answer.empty())
        return std::wstring();
    const std::wstring all(list);
    std::size_t i = 0;
    while (i < all.size()) {
        const std::size_t j = std::min(all.find(L' ', i), all.size());
        const std::wstring kw = all.substr(i, j - i);
        if (!kw.empty() && answer.size() <= kw.size() &&
            std::equal(answer.begin(), answer.end(), kw.begin(), [](wchar_t a, wchar_t b) {
                return std::towupper(static_cast<wint_t>(a)) == std::towupper(static_cast<wint_t>(b));
            }))
            return kw;
        i = j + 1;
    }
    return std::wstring();
}

// Hands typed text to a selection callback and takes its answer: the members of a set
// (RTPICKS) are added and the set freed, a text (RTSTR) is shown; the host releases the
// chain the callback returned. False when there is no callback.
bool callBack(SelectionCallback fn, const std::wstring& text, const std::vector<Candidate>& candidates,
              const resbuf* filter, std::vector<AcDbObjectId>& ids)
{
    if (!fn)
        return false;
    resbuf* answer = fn(text.c_str());
    for (resbuf* rb = answer; rb; rb = rb->rbnext) {
        if (rb->restype == RTPICKS) {
            Adesk::Int32 n = 0;
            if (acedSSLength(rb->resval.rlname, &n) == RTNORM) {
                for (Adesk::Int32 i = 0; i < n; ++i) {
                    ads_name e;
                    AcDbObjectId id;
                    if (acedSSName(rb->resval.rlname, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk)
                        continue;
                    for (const Candidate& c : candidates)
                        if (c.id == id && passes(c, filter))
                            addOnce(ids, id);
                }
                acedSSFree(rb->resval.rlname);
            }
        } else if (rb->restype == RTSTR && rb->resval.rstring) {
            host::sim::record(host::sim::Shown::CommandLine, rb->resval.rstring);
        }
    }
    acutRelRb(answer);
    return true;
}

// Selection by the user through the scripted input: picks add their entity, a point
// starts a window (to the right) or crossing (to the left) whose other corner is the
// next point, Enter ends. RTCAN on Esc; the members otherwise (possibly none).
int selectByUser(const std::vector<Candidate>& candidates, const Options& o, const void* pt1,
                 const void* pt2, const resbuf* filter, std::vector<AcDbObjectId>& ids)
{
    const ACHAR* keywords = o.keywords ? static_cast<const ACHAR*>(pt2) : nullptr;
    const ACHAR* const* prompts = o.prompts ? static_cast<const ACHAR* const*>(pt1) : nullptr;
    const ACHAR* prompt = prompts && prompts[0] && *prompts[0] ? prompts[0] : L"\n选择对象: ";
    while (true) {
        host::ed::InputAnswer a;
        if (!host::ed::nextAnswer(prompt, a) || a.kind == host::ed::InputKind::Esc)
            return RTCAN;
        std::size_t before = ids.size();
        switch (a.kind) {
        case host::ed::InputKind::Enter: return RTNORM;
        case host::ed::InputKind::Pick: {
            const Candidate* c = nullptr;
            for (const Candidate& k : candidates)
                if (k.id == a.entity)
                    c = &k;
            if (c && !c->id.isErased() && passes(*c, filter))
                addOnce(ids, c->id);
            break;
        }
        case host::ed::InputKind::Point:
        case host::ed::InputKind::Miss: {
            host::ed::InputAnswer corner;
            if (!host::ed::nextAnswer(L"\n指定对角点: ", corner) || corner.kind == host::ed::InputKind::Esc)
                return RTCAN;
            if (corner.kind != host::ed::InputKind::Point && corner.kind != host::ed::InputKind::Pick &&
                corner.kind != host::ed::InputKind::Miss) {
                host::sim::record(host::sim::Shown::CommandLine, L"\n*无效选择*");
                break;
            }
            const Box box = boxOf(a.p, corner.p);
            const bool crossing = corner.p[0] < a.p[0];
            const Border border = rectangle(box);
            for (const Candidate& c : candidates)
                if (!c.id.isErased() && passes(c, filter) &&
                    selects(c.id, crossing ? Take::Crossing : Take::Window, box, border))
                    addOnce(ids, c.id);
            break;
        }
        case host::ed::InputKind::Text: {
            const std::wstring kw = keywordOf(keywords, a.text);
            const bool taken = !kw.empty() ? callBack(keywordCallback(), kw, candidates, filter, ids)
                                           : o.other && callBack(otherCallback(), a.text, candidates, filter, ids);
            if (!taken)
                host::sim::record(host::sim::Shown::CommandLine, L"\n*无效选择*");
            break;
        }
        default:
            host::sim::record(host::sim::Shown::CommandLine, L"\n*无效选择*");
            break;
        }
        if (ids.size() > before) {
            host::sim::record(host::sim::Shown::CommandLine,
                              L"找到 " + std::to_wstring(ids.size() - before) + L" 个");
            if (o.single)
                return RTNORM;
        }
    }
}

}  // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    if (!ss)
        return RTERROR;
    const Mode mode = modeOf(str, pt1, pt2);
    if (mode == Mode::NotBuilt) {
        host::sim::notImplemented("acedSSGet: interactive selection and option texts");
        return RTERROR;
    }
    if (!filterIsBuilt(filter)) {
        host::sim::notImplemented("acedSSGet: filter conditions other than 0, 8, 6, 62, 67");
        return RTERROR;
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return RTERROR;

    if (mode == Mode::Interactive || mode == Mode::AtPoint) {
        const std::vector<Candidate> all = drawingEntities(db);
        std::vector<AcDbObjectId> ids;
        if (mode == Mode::AtPoint) {
            const AcDbObjectId hit = entityAt(all, toWorld(static_cast<const double*>(pt1)), filter);
            if (!hit.isNull())
                ids.push_back(hit);
        } else if (const int rc = selectByUser(all, optionsOf(str), pt1, pt2, filter, ids); rc != RTNORM) {
            return rc;
        }
        if (ids.empty() || !host::ed::createSelectionSet(ids, ss))
            return RTERROR;
        previous() = ids;
        return RTNORM;
    }

    std::vector<Candidate> candidates;
    switch (mode) {
    case Mode::Last: {
        const AcDbObjectId last = lastEntity(db);
        if (!last.isNull())
            candidates.push_back({last, db->currentSpaceId() != db->modelSpaceId()});
        break;
    }
    case Mode::Implied:
    case Mode::Previous: {
        const std::vector<AcDbObjectId> from =
            mode == Mode::Implied ? host::sim::pickfirstSet() : previous();
        for (const Candidate& c : drawingEntities(db))
            if (std::find(from.begin(), from.end(), c.id) != from.end())
                candidates.push_back(c);
        break;
    }
    default: candidates = drawingEntities(db); break;
    }

    Box box{};
    Border border;
    bool bordered = true;
    Take take = Take::Window;
    switch (mode) {
    case Mode::Window: box = boxOf(pt1, pt2); break;
    case Mode::Crossing:
        box = boxOf(pt1, pt2);
        border = rectangle(box);
        take = Take::Crossing;
        break;
    case Mode::WindowPolygon:
    case Mode::CrossingPolygon:
    case Mode::Fence:
        border.closed = mode != Mode::Fence;
        if (!pointsOf(pt1, border.closed ? 3 : 2, border.points))
            return RTERROR;
        take = mode == Mode::WindowPolygon ? Take::Inside : mode == Mode::Fence ? Take::Fence : Take::Crossing;
        break;
    default: bordered = false; break;
    }
    std::vector<AcDbObjectId> ids;
    for (const Candidate& c : candidates) {
        if (c.id.isErased() || !passes(c, filter))
            continue;
        if (mode == Mode::AllThawed && !onThawedLayer(c.id))
            continue;
        if (bordered && !selects(c.id, take, box, border))
            continue;
        ids.push_back(c.id);
    }
    if (ids.empty())
        return RTERROR;
    if (!host::ed::createSelectionSet(ids, ss))
        return RTERROR;
    previous() = ids;
    return RTNORM;
}

int acedSSSetKwordCallbackPtr(SelectionCallback cbfptr)
{
    keywordCallback() = cbfptr;
    return RTNORM;
}

int acedSSGetKwordCallbackPtr(SelectionCallback* pcbfptr)
{
    if (!pcbfptr)
        return RTERROR;
    *pcbfptr = keywordCallback();
    return RTNORM;
}

int acedSSSetOtherCallbackPtr(SelectionCallback cbfptr)
{
    otherCallback() = cbfptr;
    return RTNORM;
}

int acedSSGetOtherCallbackPtr(SelectionCallback* pcbfptr)
{
    if (!pcbfptr)
        return RTERROR;
    *pcbfptr = otherCallback();
    return RTNORM;
}

namespace host::ed {

std::vector<Candidate> drawingEntities(AcDbDatabase* db)
{
    std::vector<Candidate> out;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return out;
    AcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Acad::eOk && blocks) {
        for (; !blocks->done(); blocks->step()) {
            AcDbBlockTableRecord* block = nullptr;
            if (blocks->getRecord(block, AcDb::kForRead) != Acad::eOk || !block)
                continue;
            if (block->isLayout()) {
                const bool paper = block->objectId() != db->modelSpaceId();
                AcDbBlockTableRecordIterator* ents = nullptr;
                if (block->newIterator(ents) == Acad::eOk && ents) {
                    for (; !ents->done(); ents->step()) {
                        AcDbObjectId id;
                        if (ents->getEntityId(id) == Acad::eOk)
                            out.push_back({id, paper});
                    }
                    delete ents;
                }
            }
            block->close();
        }
        delete blocks;
    }
    table->close();
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.id.handle() < b.id.handle(); });
    return out;
}

void resetPreviousSelection()
{
    previous().clear();
    keywordCallback() = nullptr;
    otherCallback() = nullptr;
}

}  // namespace host::ed
