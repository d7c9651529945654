// The PEDIT command run from a program: Multiple selection, conversion of lines and arcs to
// polylines, and Join with a fuzz distance and a join type.
//
// Items read: "M" (or "MULTIPLE"), entity and set names, "" to end the selection; when the
// selection holds a line or an arc, the answer to "convert to polyline?" ("Y", "N" or ""
// for yes); then options until "" ends the command: "J"/"JOIN" asks for the fuzz distance
// (a number, a numeric text, or "" for 0) or "J"/"JOINTYPE" and then "E"/"EXTEND",
// "A"/"ADD", "B"/"BOTH" (or "" to keep the type). A text that matches no keyword is refused
// on the command line and asked again, as a person would be. Every item is read before
// anything changes, so an unfinished or wrong list changes nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "command_internal.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbdatabase.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbsymtb.h"
#include "host/ed/cmdline.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
#include "host/sim/sim.h"

namespace host::ed {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Points closer than this are the same point (the host's point tolerance).
constexpr double kSamePoint = 1e-10;

enum class JoinType { Extend, Add, Both };

struct JoinStep {
    double fuzz = 0;
    JoinType type = JoinType::Extend;
};

// A vertex of a piece: the point, the bulge and widths of the segment that starts there.
struct Vertex {
    double x = 0, y = 0;
    double bulge = 0, startWidth = 0, endWidth = 0;
};

// A joinable piece: a line, an arc (normal +Z) or an open lightweight polyline, as vertices.
struct Piece {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;  // open for write while the command runs
    bool converted = false;        // a line or an arc (a polyline replaces it even alone)
    double z = 0;
    std::vector<Vertex> v;
};

double gap(const Vertex& a, const Vertex& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The piece run the other way: points reversed, bulges negated, widths swapped.
void reverse(std::vector<Vertex>& v)
{
    std::vector<Vertex> r(v.rbegin(), v.rend());
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
        const Vertex& seg = v[v.size() - 2 - i];
        r[i].bulge = -seg.bulge;
        r[i].startWidth = seg.endWidth;
        r[i].endWidth = seg.startWidth;
    }
    r.back().bulge = r.back().startWidth = r.back().endWidth = 0;
    v = std::move(r);
}

// Reads an entity into a piece; false for an entity PEDIT cannot join (other kinds, other
// planes, closed polylines, lines and arcs when conversion was refused).
bool pieceOf(AcDbEntity* e, bool convert, Piece& p)
{
    if (AcDbLine* line = AcDbLine::cast(e)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        if (!convert || std::fabs(a.z - b.z) > kSamePoint || line->normal().z < 1 - 1e-12)
            return false;
        p.converted = true;
        p.z = a.z;
        p.v = {{a.x, a.y}, {b.x, b.y}};
        return true;
    }
    if (AcDbArc* arc = AcDbArc::cast(e)) {
        if (!convert || arc->normal().z < 1 - 1e-12)
            return false;
        const AcGePoint3d c = arc->center();
        const double r = arc->radius(), a0 = arc->startAngle();
        double sweep = std::fmod(arc->endAngle() - a0, 2 * kPi);
        if (sweep <= 0)
            sweep += 2 * kPi;
        const double a1 = a0 + sweep;
        p.converted = true;
        p.z = c.z;
        p.v = {{c.x + r * std::cos(a0), c.y + r * std::sin(a0), std::tan(sweep / 4)},
               {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}};
        return true;
    }
    if (AcDbPolyline* pl = AcDbPolyline::cast(e)) {
        if (pl->isClosed() || pl->numVerts() < 2 || pl->normal().z < 1 - 1e-12)
            return false;
        p.z = pl->elevation();
        for (unsigned int i = 0; i < pl->numVerts(); ++i) {
            AcGePoint2d pt;
            Vertex vx;
            pl->getPointAt(i, pt);
            vx.x = pt.x, vx.y = pt.y;
            if (i + 1 < pl->numVerts()) {
                pl->getBulgeAt(i, vx.bulge);
                pl->getWidthsAt(i, vx.startWidth, vx.endWidth);
            }
            p.v.push_back(vx);
        }
        return true;
    }
    return false;
}

// True when the segment ending at a and the one starting at b are straight and run along
// one line in one direction, the gap between them included.
bool inLine(const Vertex& beforeA, const Vertex& a, const Vertex& b, const Vertex& afterB)
{
    if (beforeA.bulge != 0 || b.bulge != 0)
        return false;
    const double ux = a.x - beforeA.x, uy = a.y - beforeA.y, wx = afterB.x - b.x, wy = afterB.y - b.y;
    const double gx = b.x - a.x, gy = b.y - a.y;
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy), lg = std::hypot(gx, gy);
    if (lu < kSamePoint || lw < kSamePoint)
        return false;
    const double cross = (ux * wy - uy * wx) / (lu * lw), cross2 = (ux * gy - uy * gx) / (lu * lg);
    return std::fabs(cross) < 1e-9 && std::fabs(cross2) < 1e-9 && ux * wx + uy * wy > 0 && ux * gx + uy * gy > 0;
}

// Appends the vertices of next to chain, whose end lies within the fuzz of next's start:
// a meeting end shares one vertex; a gap is closed by stretching in-line lines (Extend,
// Both) or by a straight segment (Add, Both).
void append(std::vector<Vertex>& chain, std::vector<Vertex> next, JoinType type)
{
    Vertex& end = chain.back();
    if (gap(end, next.front()) <= kSamePoint) {
        next.front().x = end.x, next.front().y = end.y;
        chain.pop_back();
    } else if (type != JoinType::Add && inLine(chain[chain.size() - 2], end, next[0], next[1])) {
        chain.pop_back();  // the chain's last line now runs to next's start
    }
    chain.insert(chain.end(), next.begin(), next.end());
}

// A chain of pieces: their indexes, the joined vertices, and whether its last end met its
// first.
struct Chain {
    std::vector<std::size_t> pieces;
    std::vector<Vertex> v;
    bool closed = false;
};

// Joins the pieces into chains, in selection order, each chain growing at either end by the
// nearest free piece end within the fuzz (pieces at one elevation only).
std::vector<Chain> chainsOf(std::vector<Piece>& pieces, const JoinStep& step)
{
    std::vector<Chain> chains;
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        Chain c;
        c.pieces.push_back(first);
        c.v = pieces[first].v;
        const double z = pieces[first].z;
        for (;;) {
            // The nearest free end to either end of the chain.
            double best = step.fuzz;
            std::size_t pick = pieces.size();
            bool atEnd = true, pieceStart = true;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (used[k] || std::fabs(pieces[k].z - z) > kSamePoint)
                    continue;
                const Vertex& s = pieces[k].v.front();
                const Vertex& e = pieces[k].v.back();
                const double d[4] = {gap(c.v.back(), s), gap(c.v.back(), e), gap(c.v.front(), e),
                                     gap(c.v.front(), s)};
                for (int i = 0; i < 4; ++i)
                    if (d[i] <= best + kSamePoint && (pick == pieces.size() || d[i] < best)) {
                        best = std::min(best, d[i]);
                        pick = k;
                        atEnd = i < 2;
                        pieceStart = i == 0 || i == 3;
                    }
            }
            if (pick == pieces.size())
                break;
            used[pick] = true;
            c.pieces.push_back(pick);
            std::vector<Vertex> next = pieces[pick].v;
            // Growing at the front runs the chain backwards for the append.
            if (!atEnd)
                reverse(c.v);
            if (!pieceStart)
                reverse(next);
            append(c.v, std::move(next), step.type);
            if (!atEnd)
                reverse(c.v);
        }
        if (c.pieces.size() > 1 && gap(c.v.back(), c.v.front()) <= step.fuzz + kSamePoint) {
            c.closed = true;
            if (gap(c.v.back(), c.v.front()) <= kSamePoint)
                c.v.pop_back();
        }
        chains.push_back(std::move(c));
    }
    return chains;
}

// Closes the entities it holds open when it goes.
struct OpenPieces {
    std::vector<Piece> pieces;
    ~OpenPieces()
    {
        for (Piece& p : pieces)
            if (p.entity)
                p.entity->close();
    }
};

// Runs one join step: every chain of two or more pieces, and every lone converted line or
// arc, becomes a new polyline of the current space on the first piece's layer, with the
// first piece's other properties; the pieces it replaces are erased. The new polylines
// join the selection in place of their pieces, so a later step sees them.
bool join(OpenPieces& open, const JoinStep& step)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    std::vector<Chain> chains = chainsOf(open.pieces, step);
    OpenPieces kept;
    for (const Chain& c : chains) {
        Piece& first = open.pieces[c.pieces.front()];
        if (c.pieces.size() == 1 && !first.converted) {
            kept.pieces.push_back(first);
            first.entity = nullptr;  // moved to kept, still open
            continue;
        }
        auto pl = std::make_unique<AcDbPolyline>();
        pl->setPropertiesFrom(first.entity);
        for (std::size_t i = 0; i < c.v.size(); ++i) {
            const Vertex& v = c.v[i];
            const bool last = i + 1 == c.v.size() && !c.closed;
            pl->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(v.x, v.y), last ? 0.0 : v.bulge,
                            last ? 0.0 : v.startWidth, last ? 0.0 : v.endWidth);
        }
        pl->setClosed(c.closed);
        pl->setElevation(first.z);
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
            return false;
        AcDbObjectId id;
        const Acad::ErrorStatus es = space->appendAcDbEntity(id, pl.get());
        space->close();
        if (es != Acad::eOk)
            return false;
        AcDbPolyline* made = pl.release();  // the database owns it now; it stays open
        for (std::size_t k : c.pieces) {
            open.pieces[k].entity->erase(true);
            open.pieces[k].entity->close();
            open.pieces[k].entity = nullptr;
        }
        Piece p;
        p.id = id;
        p.entity = made;
        p.z = first.z;
        p.v = c.v;
        if (!c.closed)
            kept.pieces.push_back(std::move(p));
        else
            made->close();
    }
    open.pieces.swap(kept.pieces);  // what is left in kept was closed or moved
    return true;
}

// Reads a keyword answer at items[i]: the index of the matching form in forms (pairs of
// short and long forms), -1 for "" (the default). Texts matching nothing are refused and
// the next item is read; false when items run out or an item is no text.
bool keyword(const std::vector<Item>& items, std::size_t& i, const std::vector<const wchar_t*>& forms,
             int& answer)
{
    for (; i < items.size(); ++i) {
        if (!items[i].isText())
            return false;
        const std::wstring w = items[i].word();
        if (w.empty()) {
            answer = -1;
            ++i;
            return true;
        }
        for (std::size_t k = 0; k < forms.size(); ++k)
            if (w == forms[k]) {
                answer = static_cast<int>(k / 2);
                ++i;
                return true;
            }
        acutPrintf(L"\n无效选项关键字。");
    }
    return false;
}

// The options of the real command that this host has not built.
bool isUnbuiltOption(const Item& item)
{
    static const wchar_t* const options[] = {L"C", L"CLOSE", L"O", L"OPEN", L"W", L"WIDTH", L"F",
                                             L"FIT", L"S", L"SPLINE", L"D", L"DECURVE", L"L", L"LTYPE",
                                             L"R", L"REVERSE", L"U", L"UNDO"};
    if (!item.isText())
        return false;
    const std::wstring w = item.word();
    return std::any_of(std::begin(options), std::end(options), [&](const wchar_t* o) { return w == o; });
}

}  // namespace

int pedit(const std::vector<Item>& items)
{
    std::size_t i = 1;
    int answer = 0;
    if (i < items.size() && items[i].type == RTENAME) {
        host::sim::notImplemented("PEDIT of one picked entity");
        return RTERROR;
    }
    if (!keyword(items, i, {L"M", L"MULTIPLE"}, answer) || answer != 0)
        return RTERROR;
    // The selection, up to "".
    std::vector<AcDbObjectId> ids;
    auto take = [&](const ads_name n) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, n) == Acad::eOk && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (;; ++i) {
        if (i >= items.size())
            return RTERROR;
        const Item& it = items[i];
        if (it.isText() && it.text.empty()) {
            ++i;
            break;
        }
        if (it.type == RTENAME) {
            const ads_name n = {it.name[0], it.name[1]};
            take(n);
        } else if (it.type == RTPICKS) {
            const ads_name set = {it.name[0], it.name[1]};
            Adesk::Int32 n = 0;
            if (acedSSLength(set, &n) != RTNORM)
                return RTERROR;
            for (Adesk::Int32 k = 0; k < n; ++k) {
                ads_name e = {0, 0};
                if (acedSSName(set, k, e) == RTNORM)
                    take(e);
            }
        } else {
            return RTERROR;
        }
    }
    // Entities PEDIT edits, held open for write so that nothing can change under it; an
    // entity another holder keeps open is left out, as the real command skips it.
    OpenPieces open;
    bool convertible = false;
    std::vector<AcDbEntity*> entities;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        convertible = convertible || AcDbLine::cast(e) || AcDbArc::cast(e);
        entities.push_back(e);
    }
    bool convert = true;
    auto closeAll = [&] {
        for (AcDbEntity* e : entities)
            if (e)
                e->close();
    };
    if (convertible) {
        if (!keyword(items, i, {L"Y", L"YES", L"N", L"NO"}, answer)) {
            closeAll();
            return RTERROR;
        }
        convert = answer != 1;
    }
    for (AcDbEntity*& e : entities) {
        Piece p;
        if (pieceOf(e, convert, p)) {
            p.id = e->objectId();
            p.entity = e;
            open.pieces.push_back(std::move(p));
        } else {
            e->close();
        }
        e = nullptr;
    }
    // The options, up to "".
    std::vector<JoinStep> steps;
    for (;;) {
        if (i < items.size() && isUnbuiltOption(items[i])) {
            host::sim::notImplemented("PEDIT option other than Join");
            return RTERROR;
        }
        if (!keyword(items, i, {L"J", L"JOIN"}, answer))
            return RTERROR;
        if (answer == -1)
            break;
        JoinStep step;
        for (bool done = false; !done;) {
            if (i >= items.size())
                return RTERROR;
            const Item& it = items[i];
            if (it.type == RTREAL || it.type == RTSHORT || it.type == RTLONG) {
                step.fuzz = it.number;
                ++i;
                done = true;
            } else if (it.isText() && !it.text.empty() && it.word() != L"J" && it.word() != L"JOINTYPE") {
                wchar_t* end = nullptr;
                step.fuzz = std::wcstod(it.text.c_str(), &end);
                if (!end || *end)
                    return RTERROR;
                ++i;
                done = true;
            } else if (it.isText() && it.text.empty()) {
                ++i;
                done = true;
            } else if (it.isText()) {
                ++i;
                if (!keyword(items, i, {L"E", L"EXTEND", L"A", L"ADD", L"B", L"BOTH"}, answer))
                    return RTERROR;
                if (answer >= 0)
                    step.type = static_cast<JoinType>(answer);
            } else {
                return RTERROR;
            }
            if (done && (!std::isfinite(step.fuzz) || step.fuzz < 0))
                return RTERROR;
        }
        steps.push_back(step);
    }
    if (i != items.size())
        return RTERROR;
    for (const JoinStep& step : steps)
        if (!join(open, step))
            return RTERROR;
    return RTNORM;
}

}  // namespace host::ed
