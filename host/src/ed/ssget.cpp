// acedSSGet: selection of every entity of the drawing that passes a filter.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/ap/dbapserv.h"
#include "host/db/dbentity.h"
#include "host/db/dbsymtb.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/ed/coords.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
#include "host/ed/sysvar.h"
#include "host/sim/ed.h"
#include "editor_state.h"
#include "input_internal.h"
#include "host/rb/resbuf.h"
#include "host/sim/sim.h"
#include "selindex.h"
#include "selset_internal.h"
#include "ssfilter_internal.h"
#include "wcmatch_internal.h"

namespace {

using host::ed::Candidate;
using host::ed::SelectionFilter;
using host::ed::SelectionIndex;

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

// The text a filter condition is matched against; a copy the caller frees.
std::wstring takeText(ACHAR* text)
{
    std::wstring s = text ? text : L"";
    acutDelString(text);
    return s;
}

// What the filter of the current acedSSGet call is; set once per call.
const SelectionFilter*& currentFilter()
{
    static const SelectionFilter* f = nullptr;
    return f;
}

bool passes(const Candidate& c)
{
    const SelectionFilter* filter = currentFilter();
    if (!filter || filter->empty())
        return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, c.id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    host::ed::EntityFacts f;
    if (const ACHAR* type = ent->isA()->dxfName())
        f.type = type;
    f.layer = takeText(ent->layer());
    f.linetype = takeText(ent->linetype());
    f.color = ent->colorIndex();
    f.paper = c.paper;
    ent->close();
    return filter->passes(f);
}

std::wstring& lastMode()
{
    static std::wstring mode;
    return mode;
}

// Which entities a mode picks, before the filter.
enum class Mode {
    All, AllThawed, Last, Implied, Previous, Window, Crossing, WindowPolygon, CrossingPolygon, Fence,
    Interactive, AtPoint, NotBuilt
};

// The options of an option text ("_:S", "_:$", "+.:S", ...) that change what is asked.
struct Options {
    bool valid = false;
    bool prompts = false;    // ":$": pt1 holds the select and remove prompts
    bool single = false;     // ":S": one selection ends the input
    bool keywords = false;   // ":K": pt2 holds keywords whose answers go to the keyword callback
    bool other = false;      // ":?": other typed text goes to the other callback
    bool duplicates = false; // ":D": picking a member again counts as a selection
    bool everyAtPick = false;// ":E": a pick takes every entity in the pick box
    bool noLocked = false;   // ":L": entities on locked layers are left out
    bool currentSpace = false;// ":C": entities outside the current space are left out
    bool noViewports = false;// ":P": paper-space viewports are left out
    bool pointsOnly = false; // "+.": only picks; no windows, no selection keywords
    bool allowLast = false;  // "+L": "L" (the last entity) is allowed with "+."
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
        if (s[i] == L':') {
            switch (c) {
            case L'$': o.prompts = true; break;
            case L'S': o.single = true; break;
            case L'K': o.keywords = true; break;
            case L'?': o.other = true; break;
            case L'D': o.duplicates = true; break;
            case L'E': o.everyAtPick = true; break;
            case L'L': o.noLocked = true; break;
            case L'C': o.currentSpace = true; break;
            case L'P': o.noViewports = true; break;
            case L'N': case L'U': case L'V': case L'A': case L'R': break;  // no effect on scripted input
            default: return o;
            }
        } else if (s[i] == L'+' && c == L'.') {
            o.pointsOnly = true;
        } else if (s[i] == L'+' && c == L'L') {
            o.allowLast = true;
        } else {
            return o;
        }
        i += 2;
    }
    o.valid = i == s.size();
    return o;
}

Mode modeOf(const ACHAR* str, const void* pt1, const void* pt2)
{
    // No mode: a point picks there as the pick box would; no point asks the user.
    if (!str)
        return pt1 ? Mode::AtPoint : Mode::Interactive;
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

// Half the side of the pick box in drawing units (PICKBOX pixels, at least 1).
double pickTolerance()
{
    const auto& view = host::ed::editor().view;
    resbuf box{};
    const short pixels = acedGetVar(L"PICKBOX", &box) == RTNORM ? box.resval.rint : 3;
    return std::max<double>(pixels, 1) * view.height / view.heightPx;
}

// True when the entity comes within tol of the world point in plan: a curve by its
// closest point, anything else by its extents.
bool nearPoint(AcDbObjectId id, const AcGePoint3d& at, double tol)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    bool hit = false;
    AcGePoint3d on;
    AcDbExtents ext;
    if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
        hit = curve->getClosestPointTo(at, on) == Acad::eOk && std::hypot(on.x - at.x, on.y - at.y) <= tol;
    } else if (ent->getGeomExtents(ext) == Acad::eOk) {
        const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
        hit = at.x >= lo.x - tol && at.x <= hi.x + tol && at.y >= lo.y - tol && at.y <= hi.y + tol;
    }
    ent->close();
    return hit;
}

// The graphics marker of a pick at the world point: for a lightweight polyline the
// number of the segment nearest the point, from 1; 0 (none) for other entities.
short markerAt(AcDbObjectId id, const AcGePoint3d& at)
{
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk || !pl)
        return 0;
    short marker = 0;
    AcGePoint3d on;
    double param = 0;
    if (pl->getClosestPointTo(at, on) == Acad::eOk && pl->getParamAtPoint(on, param) == Acad::eOk) {
        const unsigned segs = pl->isClosed() ? pl->numVerts() : pl->numVerts() - 1;
        unsigned seg = static_cast<unsigned>(std::max(0.0, std::floor(param)));
        if (segs > 0 && seg >= segs)
            seg = segs - 1;
        marker = static_cast<short>(seg + 1);
    }
    pl->close();
    return marker;
}

// The selection of one acedSSGet call: members in the order found, with how each was
// found (method: 0 not interactive, 1 pick, 2 window, 3 crossing, 4 fence) and its
// graphics marker.
struct Picked {
    std::vector<AcDbObjectId> ids;
    std::vector<short> methods, markers;
    std::unordered_set<Adesk::IntDbId> numbers;

    bool has(AcDbObjectId id) const { return numbers.count(id.asOldId()) != 0; }
    void add(AcDbObjectId id, short method = 0, short marker = 0)
    {
        if (!numbers.insert(id.asOldId()).second)
            return;
        ids.push_back(id);
        methods.push_back(method);
        markers.push_back(marker);
    }
    bool remove(AcDbObjectId id)
    {
        if (numbers.erase(id.asOldId()) == 0)
            return false;
        auto it = std::find(ids.begin(), ids.end(), id);
        const auto i = it - ids.begin();
        ids.erase(it);
        methods.erase(methods.begin() + i);
        markers.erase(markers.begin() + i);
        return true;
    }
};

// The rules an option text adds to the filter: locked layers, other spaces, viewports.
struct Rejections {
    bool noLocked = false, currentSpace = false, noViewports = false;
    int locked = 0;  // how many were left out for a locked layer

    bool active() const { return noLocked || currentSpace || noViewports; }
    bool keeps(const Candidate& c, AcDbDatabase* db)
    {
        if (!active())
            return true;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, c.id, AcDb::kForRead) != Acad::eOk || !ent)
            return false;
        const AcDbObjectId layerId = ent->layerId(), owner = ent->ownerId();
        const ACHAR* type = ent->isA()->dxfName();
        const bool viewport = type && std::wcscmp(type, L"VIEWPORT") == 0;
        ent->close();
        if (noViewports && viewport)
            return false;
        if (currentSpace && owner != db->currentSpaceId())
            return false;
        if (noLocked) {
            AcDbLayerTableRecord* layer = nullptr;
            if (acdbOpenObject(layer, layerId, AcDb::kForRead) == Acad::eOk && layer) {
                const bool isLocked = layer->isLocked();
                layer->close();
                if (isLocked) {
                    ++locked;
                    return false;
                }
            }
        }
        return true;
    }
};

// The entities the pick box at the world point finds that pass the filter, newest
// first: only the newest one, or every one with `every`.
std::vector<Candidate> entitiesAt(AcDbDatabase* db, const AcGePoint3d& at, bool every, Rejections& rules)
{
    const double tol = pickTolerance();
    std::vector<Candidate> near = SelectionIndex::of(db).near(at.x - tol, at.y - tol, at.x + tol, at.y + tol);
    std::vector<Candidate> out;
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        if (it->id.isErased() || !passes(*it) || !nearPoint(it->id, at, tol) || !rules.keeps(*it, db))
            continue;
        out.push_back(*it);
        if (!every)
            break;
    }
    return out;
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

// The entities of a border selection among the candidates that pass the filter, in
// creation order.
std::vector<AcDbObjectId> bordered(AcDbDatabase* db, Take take, const Box& box, const Border& border,
                                   Rejections& rules)
{
    double x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    if (take != Take::Window && !border.points.empty()) {
        x0 = x1 = border.points[0].x;
        y0 = y1 = border.points[0].y;
        for (const AcGePoint3d& p : border.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    std::vector<AcDbObjectId> out;
    for (const Candidate& c : SelectionIndex::of(db).near(x0, y0, x1, y1))
        if (!c.id.isErased() && passes(c) && selects(c.id, take, box, border) && rules.keeps(c, db))
            out.push_back(c.id);
    return out;
}

// Hands typed text to a selection callback and takes its answer: the members of a set
// (RTPICKS) that pass the filter are added and the set freed, a text (RTSTR) is shown;
// the host releases the chain the callback returned. False when there is no callback.
bool callBack(SelectionCallback fn, const std::wstring& text, AcDbDatabase* db, Picked& picked)
{
    if (!fn)
        return false;
    resbuf* answer = fn(text.c_str());
    for (resbuf* rb = answer; rb; rb = rb->rbnext) {
        if (rb->restype == RTPICKS) {
            Adesk::Int32 n = 0;
            if (acedSSLength(rb->resval.rlname, &n) == RTNORM) {
                const SelectionIndex& index = SelectionIndex::of(db);
                for (Adesk::Int32 i = 0; i < n; ++i) {
                    ads_name e;
                    AcDbObjectId id;
                    Candidate c;
                    if (acedSSName(rb->resval.rlname, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk &&
                        index.find(id, c) && !c.id.isErased() && passes(c))
                        picked.add(id);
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

void refused()
{
    host::sim::record(host::sim::Shown::CommandLine, L"\n*无效选择*");
}

// Selection by the user through the scripted input. In the adding state picks add
// their entity, a point (or a missed pick) starts a window (other corner to the right)
// or a crossing (to the left), typed "W", "C", "L", "P" and "ALL" select as those
// modes do, "R" turns to removing (the remove prompt of ":$") and "A" back; Enter ends.
// RTCAN on Esc; RTNORM otherwise, with the members (possibly none).
int selectByUser(AcDbDatabase* db, const Options& o, const void* pt1, const void* pt2, Picked& picked,
                 Rejections& rules)
{
    const ACHAR* keywords = o.keywords ? static_cast<const ACHAR*>(pt2) : nullptr;
    const ACHAR* const* prompts = o.prompts ? static_cast<const ACHAR* const*>(pt1) : nullptr;
    const ACHAR* addPrompt = prompts && prompts[0] && *prompts[0] ? prompts[0] : L"\n选择对象: ";
    const ACHAR* removePrompt = prompts && prompts[1] && *prompts[1] ? prompts[1] : L"\n删除对象: ";
    bool removing = false;
    while (true) {
        host::ed::InputAnswer a;
        if (!host::ed::nextAnswer(removing ? removePrompt : addPrompt, a) || a.kind == host::ed::InputKind::Esc)
            return RTCAN;
        // What this answer found, before it is added or removed.
        std::vector<AcDbObjectId> found;
        short method = 0;
        std::vector<short> markers;
        int repeats = 0;
        rules.locked = 0;
        auto window = [&](const double* first, bool askedKind, bool crossingAsked) -> bool {
            host::ed::InputAnswer corner;
            if (!host::ed::nextAnswer(L"\n指定对角点: ", corner) || corner.kind == host::ed::InputKind::Esc)
                return false;
            if (corner.kind != host::ed::InputKind::Point && corner.kind != host::ed::InputKind::Pick &&
                corner.kind != host::ed::InputKind::Miss) {
                refused();
                return true;
            }
            const Box box = boxOf(first, corner.p);
            const bool crossing = askedKind ? crossingAsked : corner.p[0] < first[0];
            found = bordered(db, crossing ? Take::Crossing : Take::Window, box, rectangle(box), rules);
            method = crossing ? 3 : 2;
            return true;
        };
        switch (a.kind) {
        case host::ed::InputKind::Enter: return RTNORM;
        case host::ed::InputKind::Pick: {
            const AcGePoint3d at = toWorld(a.p);
            Candidate named;
            if (SelectionIndex::of(db).find(a.entity, named) && !named.id.isErased() && passes(named) &&
                rules.keeps(named, db))
                found.push_back(named.id);
            if (o.everyAtPick)
                for (const Candidate& c : entitiesAt(db, at, true, rules))
                    if (std::find(found.begin(), found.end(), c.id) == found.end())
                        found.push_back(c.id);
            method = 1;
            for (const AcDbObjectId& id : found)
                markers.push_back(markerAt(id, at));
            break;
        }
        case host::ed::InputKind::Point:
        case host::ed::InputKind::Miss: {
            // A click on an entity picks it; a miss starts a window (or, with only
            // picks allowed, finds nothing).
            if (a.kind == host::ed::InputKind::Point) {
                const AcGePoint3d at = toWorld(a.p);
                const std::vector<Candidate> hits = entitiesAt(db, at, o.everyAtPick, rules);
                if (!hits.empty()) {
                    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
                        found.push_back(it->id);
                        markers.push_back(markerAt(it->id, at));
                    }
                    method = 1;
                    break;
                }
            }
            if (o.pointsOnly) {
                // Only picks: an empty pick finds nothing.
                const std::vector<Candidate> hits = entitiesAt(db, toWorld(a.p), o.everyAtPick, rules);
                for (const Candidate& c : hits)
                    found.push_back(c.id);
                method = 1;
                break;
            }
            if (!window(a.p, false, false))
                return RTCAN;
            break;
        }
        case host::ed::InputKind::Text: {
            const std::wstring kw = keywordOf(keywords, a.text);
            if (!kw.empty() && callBack(keywordCallback(), kw, db, picked))
                break;
            std::wstring t = a.text;
            if (!t.empty() && t[0] == L'_')
                t.erase(0, 1);
            for (wchar_t& c : t)
                c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
            const bool builtIn = !o.pointsOnly || (t == L"L" && o.allowLast);
            if (builtIn && (t == L"W" || t == L"C")) {
                ads_point first;
                host::ed::InputAnswer corner;
                if (!host::ed::nextAnswer(L"\n指定第一个角点: ", corner) || corner.kind == host::ed::InputKind::Esc)
                    return RTCAN;
                first[X] = corner.p[0], first[Y] = corner.p[1], first[Z] = corner.p[2];
                if (!window(first, true, t == L"C"))
                    return RTCAN;
            } else if (builtIn && t == L"L") {
                const AcDbObjectId last = lastEntity(db);
                const Candidate c{last, db->currentSpaceId() != db->modelSpaceId()};
                if (!last.isNull() && passes(c) && rules.keeps(c, db))
                    found.push_back(last);
            } else if (builtIn && (t == L"P" || t == L"ALL")) {
                for (const Candidate& c : SelectionIndex::of(db).all())
                    if ((t == L"ALL" || std::find(previous().begin(), previous().end(), c.id) != previous().end()) &&
                        !c.id.isErased() && passes(c) && rules.keeps(c, db))
                        found.push_back(c.id);
            } else if (builtIn && (t == L"R" || t == L"A")) {
                removing = t == L"R";
                continue;
            } else if (!(o.other && callBack(otherCallback(), a.text, db, picked))) {
                refused();
            }
            break;
        }
        default: refused(); break;
        }
        if (rules.locked > 0)
            host::sim::record(host::sim::Shown::CommandLine,
                              L"\n" + std::to_wstring(rules.locked) + L" 个在锁定的图层上。");
        if (found.empty())
            continue;
        if (removing) {
            int gone = 0;
            for (const AcDbObjectId& id : found)
                gone += picked.remove(id) ? 1 : 0;
            host::sim::record(host::sim::Shown::CommandLine, L"找到 " + std::to_wstring(found.size()) + L" 个, 删除 " +
                                                                 std::to_wstring(gone) + L" 个");
            continue;
        }
        int added = 0;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (picked.has(found[i])) {
                ++repeats;
                continue;
            }
            picked.add(found[i], method, i < markers.size() ? markers[i] : 0);
            ++added;
        }
        std::wstring line = L"找到 " + std::to_wstring(found.size()) + L" 个";
        if (repeats > 0 && !o.duplicates)
            line += L" (" + std::to_wstring(repeats) + L" 个重复)";
        host::sim::record(host::sim::Shown::CommandLine, line);
        // A pick of members only is no new selection, unless duplicates are allowed.
        if (o.single && (added > 0 || o.duplicates))
            return RTNORM;
    }
}

// Makes the set of the selection; false (ss untouched) when there is nothing or 128
// sets are open. The selection becomes the previous selection.
bool makeSet(const Picked& picked, ads_name ss)
{
    if (picked.ids.empty() || !host::ed::createSelectionSet(picked.ids, ss))
        return false;
    for (std::size_t i = 0; i < picked.ids.size(); ++i)
        if (picked.methods[i] != 0 || picked.markers[i] != 0)
            host::ed::setMemberDetail(ss, picked.ids[i], picked.methods[i], picked.markers[i]);
    previous() = picked.ids;
    return true;
}

}  // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    lastMode() = str ? str : L"(null)";
    if (!ss)
        return RTERROR;
    const Mode mode = modeOf(str, pt1, pt2);
    if (mode == Mode::NotBuilt) {
        host::sim::notImplemented("acedSSGet: interactive selection and option texts");
        return RTERROR;
    }
    SelectionFilter parsed;
    switch (parsed.read(filter)) {
    case SelectionFilter::Parse::Ok: break;
    case SelectionFilter::Parse::Malformed: return RTERROR;
    case SelectionFilter::Parse::NotBuilt:
        host::sim::notImplemented("acedSSGet: filter conditions other than 0, 8, 6, 62, 67 and -4");
        return RTERROR;
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return RTERROR;
    struct FilterScope {
        explicit FilterScope(const SelectionFilter* f) { currentFilter() = f; }
        ~FilterScope() { currentFilter() = nullptr; }
    } scope(&parsed);

    const Options o = optionsOf(str);
    Rejections rules;
    rules.noLocked = o.noLocked;
    rules.currentSpace = o.currentSpace;
    rules.noViewports = o.noViewports;
    Picked picked;
    if (mode == Mode::AtPoint) {
        const AcGePoint3d at = toWorld(static_cast<const double*>(pt1));
        // Newest first from the pick box; members in creation order.
        const std::vector<Candidate> hits = entitiesAt(db, at, o.everyAtPick, rules);
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            picked.add(it->id, 1, markerAt(it->id, at));
        return makeSet(picked, ss) ? RTNORM : RTERROR;
    }
    if (mode == Mode::Interactive) {
        if (const int rc = selectByUser(db, o, pt1, pt2, picked, rules); rc != RTNORM)
            return rc;
        return makeSet(picked, ss) ? RTNORM : RTERROR;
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
        std::unordered_set<Adesk::IntDbId> from;
        for (const AcDbObjectId& id : mode == Mode::Implied ? host::sim::pickfirstSet() : previous())
            from.insert(id.asOldId());
        for (const Candidate& c : SelectionIndex::of(db).all())
            if (from.count(c.id.asOldId()))
                candidates.push_back(c);
        break;
    }
    case Mode::All:
    case Mode::AllThawed: candidates = SelectionIndex::of(db).all(); break;
    default: break;
    }

    Box box{};
    Border border;
    Take take = Take::Window;
    short method = 0;
    switch (mode) {
    case Mode::Window:
        box = boxOf(pt1, pt2);
        method = 2;
        break;
    case Mode::Crossing:
        box = boxOf(pt1, pt2);
        border = rectangle(box);
        take = Take::Crossing;
        method = 3;
        break;
    case Mode::WindowPolygon:
    case Mode::CrossingPolygon:
    case Mode::Fence:
        border.closed = mode != Mode::Fence;
        if (!pointsOf(pt1, border.closed ? 3 : 2, border.points))
            return RTERROR;
        take = mode == Mode::WindowPolygon ? Take::Inside : mode == Mode::Fence ? Take::Fence : Take::Crossing;
        method = mode == Mode::WindowPolygon ? 2 : mode == Mode::Fence ? 4 : 3;
        break;
    default: break;
    }
    if (method != 0) {
        for (const AcDbObjectId& id : bordered(db, take, box, border, rules))
            picked.add(id, method);
    } else {
        for (const Candidate& c : candidates) {
            if (c.id.isErased() || !passes(c) || !rules.keeps(c, db))
                continue;
            if (mode == Mode::AllThawed && !onThawedLayer(c.id))
                continue;
            picked.add(c.id);
        }
    }
    return makeSet(picked, ss) ? RTNORM : RTERROR;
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

AcDbObjectId entityAtPoint(const double ucs[3])
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return AcDbObjectId();
    Rejections none;
    const std::vector<Candidate> hits = entitiesAt(db, toWorld(ucs), false, none);
    return hits.empty() ? AcDbObjectId() : hits.front().id;
}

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
    lastMode().clear();
    SelectionIndex::reset();
    keywordCallback() = nullptr;
    otherCallback() = nullptr;
}

}  // namespace host::ed

std::wstring host::sim::lastSelectionMode()
{
    return lastMode();
}
