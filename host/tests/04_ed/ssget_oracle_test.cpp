// Window, crossing, polygon and fence selection checked against an independent oracle:
// Boost.Geometry on the same lines, arcs, circles and bulged polylines, the arcs divided
// finely into chords in the oracle only. Pairs whose answer changes when the border is
// nudged by a hair (an entity grazing the border) are left out of the comparison.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace bg = boost::geometry;
using Pt = bg::model::d2::point_xy<double>;
using Line = bg::model::linestring<Pt>;
using Poly = bg::model::polygon<Pt>;
using Box = bg::model::box<Pt>;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator, so every run checks the same drawing.
struct Lcg {
    std::uint64_t s;
    double next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / static_cast<double>(1ULL << 53);
    }
    double in(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// Chords of the counter-clockwise arc, one per degree at most.
void arcChords(Line& out, double cx, double cy, double r, double from, double sweep)
{
    const int n = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 180.0))));
    for (int i = 0; i <= n; ++i) {
        const double a = from + sweep * i / n;
        out.push_back(Pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
}

// One bulge segment's chords (the end point included).
void bulgeChords(Line& out, Pt a, Pt b, double bulge)
{
    if (std::fabs(bulge) < 1e-9) {
        out.push_back(a);
        out.push_back(b);
        return;
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), chord = std::hypot(dx, dy);
    const double sweep = 4.0 * std::atan(bulge);
    const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies left of the chord for a counter-clockwise (positive) bulge of less
    // than a half circle; the cosine turns it over for more.
    const double h = r * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0 ? 1 : -1);
    const double mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    const double cx = mx - dy / chord * h, cy = my + dx / chord * h;
    const double from = std::atan2(a.y() - cy, a.x() - cx);
    arcChords(out, cx, cy, r, from, sweep);
}

struct Shape {
    AcDbObjectId id;
    Line chords;
    std::string what;
};

class SSGetOracle : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { EXPECT_EQ(0, host::sim::openSelectionSets()); }

    static AcDbObjectId Append(AcDbEntity* ent)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        db->getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        ent->close();
        space->close();
        return id;
    }

    // Lines, arcs, circles, and open and closed polylines with bulges, scattered over
    // [0, 100] x [0, 100].
    static std::vector<Shape> Drawing(Lcg& rnd, int count)
    {
        std::vector<Shape> shapes;
        for (int i = 0; i < count; ++i) {
            Shape s;
            const double x = rnd.in(0, 100), y = rnd.in(0, 100);
            switch (i % 4) {
            case 0: {
                const double x1 = x + rnd.in(-20, 20), y1 = y + rnd.in(-20, 20);
                s.id = Append(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x1, y1, 0)));
                s.chords = Line{Pt(x, y), Pt(x1, y1)};
                s.what = "line";
                break;
            }
            case 1: {
                const double r = rnd.in(2, 15), a0 = rnd.in(0, 2 * kPi), sweep = rnd.in(0.3, 2 * kPi - 0.3);
                s.id = Append(new AcDbArc(AcGePoint3d(x, y, 0), r, a0, std::fmod(a0 + sweep, 2 * kPi)));
                arcChords(s.chords, x, y, r, a0, sweep);
                s.what = "arc";
                break;
            }
            case 2: {
                const double r = rnd.in(1, 12);
                s.id = Append(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r));
                arcChords(s.chords, x, y, r, 0, 2 * kPi);
                s.what = "circle";
                break;
            }
            default: {
                auto* pl = new AcDbPolyline;
                const int n = 3 + static_cast<int>(rnd.in(0, 3));
                const bool closed = rnd.next() < 0.5;
                std::vector<Pt> pts;
                std::vector<double> bulges;
                for (int k = 0; k < n; ++k) {
                    pts.push_back(Pt(x + rnd.in(-15, 15), y + rnd.in(-15, 15)));
                    bulges.push_back(rnd.next() < 0.6 ? rnd.in(-1.5, 1.5) : 0.0);
                    pl->addVertexAt(k, AcGePoint2d(pts.back().x(), pts.back().y()), bulges.back());
                }
                pl->setClosed(closed);
                s.id = Append(pl);
                const int segs = closed ? n : n - 1;
                for (int k = 0; k < segs; ++k)
                    bulgeChords(s.chords, pts[k], pts[(k + 1) % n], bulges[k]);
                s.what = closed ? "closed polyline" : "open polyline";
                break;
            }
            }
            shapes.push_back(std::move(s));
        }
        return shapes;
    }

    static std::vector<AcDbObjectId> Members(const wchar_t* mode, const void* a, const void* b)
    {
        std::vector<AcDbObjectId> ids;
        ads_name ss;
        if (acedSSGet(mode, a, b, nullptr, ss) != RTNORM)
            return ids;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            acedSSName(ss, i, e);
            acdbGetObjectId(id, e);
            ids.push_back(id);
        }
        acedSSFree(ss);
        return ids;
    }
};

// A border of one selection: its points, and the oracle's answer for one entity.
struct Query {
    std::vector<Pt> points;  // two corners for "_W" / "_C", the polygon or the fence
};

bool oracle(const std::wstring& mode, const std::vector<Pt>& pts, const Line& e)
{
    if (mode == L"_W" || mode == L"_C") {
        Box box(Pt(std::min(pts[0].x(), pts[1].x()), std::min(pts[0].y(), pts[1].y())),
                Pt(std::max(pts[0].x(), pts[1].x()), std::max(pts[0].y(), pts[1].y())));
        Poly rect;
        bg::convert(box, rect);
        return mode == L"_W" ? bg::covered_by(e, rect) : bg::intersects(e, rect);
    }
    if (mode == L"_F") {
        Line fence(pts.begin(), pts.end());
        return bg::intersects(e, fence);
    }
    Poly poly;
    for (const Pt& p : pts)
        bg::append(poly.outer(), p);
    bg::correct(poly);
    if (mode == L"_CP")
        return bg::intersects(e, poly);
    Line ring(poly.outer().begin(), poly.outer().end());
    return bg::covered_by(e, poly) && !bg::intersects(e, ring);  // "_WP"
}

// The oracle's answer when it does not change as the border is nudged by a hair in
// scale and place; -1 when it does (an entity grazing the border).
int stableOracle(const std::wstring& mode, const std::vector<Pt>& pts, const Line& e)
{
    // Far from the border every nudge gives the same answer.
    Line border(pts.begin(), pts.end());
    if (mode != L"_F" && pts.size() > 2)
        border.push_back(pts.front());
    if (mode == L"_W" || mode == L"_C") {
        const Pt& a = pts[0];
        const Pt& b = pts[1];
        border = Line{a, Pt(b.x(), a.y()), b, Pt(a.x(), b.y()), a};
    }
    Box near = bg::return_envelope<Box>(border), around = bg::return_envelope<Box>(e);
    near.min_corner() = Pt(near.min_corner().x() - 0.05, near.min_corner().y() - 0.05);
    near.max_corner() = Pt(near.max_corner().x() + 0.05, near.max_corner().y() + 0.05);
    if (!bg::intersects(near, around) || bg::distance(e, border) > 0.05)
        return oracle(mode, pts, e) ? 1 : 0;
    double cx = 0, cy = 0;
    for (const Pt& p : pts)
        cx += p.x(), cy += p.y();
    cx /= pts.size(), cy /= pts.size();
    const double nudge = 2e-3;
    int answer = -1;
    for (double scale : {1.0, 1.0 + 1e-4, 1.0 - 1e-4})
        for (double dx : {0.0, nudge, -nudge})
            for (double dy : {0.0, nudge, -nudge}) {
                std::vector<Pt> moved;
                for (const Pt& p : pts)
                    moved.push_back(Pt(cx + (p.x() - cx) * scale + dx, cy + (p.y() - cy) * scale + dy));
                const int here = oracle(mode, moved, e) ? 1 : 0;
                if (answer == -1)
                    answer = here;
                else if (answer != here)
                    return -1;
            }
    return answer;
}

// A simple polygon: vertices around a centre at rising angles and random radii.
std::vector<Pt> starPolygon(Lcg& rnd)
{
    const double cx = rnd.in(10, 90), cy = rnd.in(10, 90);
    const int n = 3 + static_cast<int>(rnd.in(0, 6));
    std::vector<Pt> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * (k + rnd.in(0.1, 0.9)) / n, r = rnd.in(5, 40);
        pts.push_back(Pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return pts;
}

TEST_F(SSGetOracle, EveryBorderModeAgreesWithTheOracle)
{
    Lcg rnd{20260101};
    const std::vector<Shape> shapes = Drawing(rnd, 120);
    int compared = 0, skipped = 0;
    for (const std::wstring mode : {L"_W", L"_C", L"_WP", L"_CP", L"_F"}) {
        int selectedSomewhere = 0;
        for (int q = 0; q < 30; ++q) {
            std::vector<Pt> pts;
            if (mode == L"_W" || mode == L"_C") {
                pts = {Pt(rnd.in(-10, 110), rnd.in(-10, 110)), Pt(rnd.in(-10, 110), rnd.in(-10, 110))};
            } else if (mode == L"_F") {
                const int n = 2 + static_cast<int>(rnd.in(0, 4));
                for (int k = 0; k < n; ++k)
                    pts.push_back(Pt(rnd.in(-10, 110), rnd.in(-10, 110)));
            } else {
                pts = starPolygon(rnd);
            }
            std::vector<AcDbObjectId> got;
            if (mode == L"_W" || mode == L"_C") {
                const ads_point a = {pts[0].x(), pts[0].y(), 0}, b = {pts[1].x(), pts[1].y(), 0};
                got = Members(mode.c_str(), a, b);
            } else {
                resbuf* chain = nullptr;
                resbuf** tail = &chain;
                for (const Pt& p : pts) {
                    *tail = acutNewRb(RTPOINT);
                    (*tail)->resval.rpoint[X] = p.x();
                    (*tail)->resval.rpoint[Y] = p.y();
                    (*tail)->resval.rpoint[Z] = 0;
                    tail = &(*tail)->rbnext;
                }
                got = Members(mode.c_str(), chain, nullptr);
                acutRelRb(chain);
            }
            selectedSomewhere += got.empty() ? 0 : 1;
            for (const Shape& s : shapes) {
                const int want = stableOracle(mode, pts, s.chords);
                if (want < 0) {
                    ++skipped;
                    continue;
                }
                ++compared;
                const bool have = std::find(got.begin(), got.end(), s.id) != got.end();
                EXPECT_EQ(want == 1, have) << "mode " << std::string(mode.begin(), mode.end()) << ", query " << q
                                           << ", " << s.what;
            }
        }
        EXPECT_GT(selectedSomewhere, 5) << "the queries select something";
    }
    EXPECT_LT(skipped * 100, compared) << "grazing pairs are rare";
}

// Picks: every entity within the pick box's reach of the point (":E"), and with no option
// the newest of them; the oracle measures the distance to the chords.
TEST_F(SSGetOracle, PicksAgreeWithTheOracle)
{
    host::sim::setScreenSize(1000, 1000);
    host::sim::setView(50, 50, 100);  // 0.1 units a pixel: a pick box of 3 pixels reaches 0.3
    const double reach = 0.3;
    Lcg rnd{77};
    const std::vector<Shape> shapes = Drawing(rnd, 80);
    int picked = 0;
    for (int q = 0; q < 300; ++q) {
        // Half the points on an entity's chords, half anywhere.
        Pt at(rnd.in(0, 100), rnd.in(0, 100));
        if (q % 2 == 0) {
            const Line& c = shapes[q % shapes.size()].chords;
            const Pt& p = c[static_cast<std::size_t>(rnd.in(0, static_cast<double>(c.size() - 1)))];
            at = Pt(p.x() + rnd.in(-0.4, 0.4), p.y() + rnd.in(-0.4, 0.4));
        }
        const ads_point pt = {at.x(), at.y(), 0};
        const std::vector<AcDbObjectId> every = Members(L"_:E", pt, nullptr);
        const std::vector<AcDbObjectId> newest = Members(nullptr, pt, nullptr);
        std::vector<AcDbObjectId> want;
        bool clear = true;
        for (const Shape& s : shapes) {
            const double d = bg::distance(at, s.chords);
            if (std::fabs(d - reach) < 1e-3)
                clear = false;  // at the edge of the box: either answer is right
            if (d <= reach)
                want.push_back(s.id);
        }
        if (!clear)
            continue;
        EXPECT_EQ(want, every) << "query " << q;
        EXPECT_EQ(want.empty() ? std::vector<AcDbObjectId>{} : std::vector<AcDbObjectId>{want.back()}, newest)
            << "query " << q;
        picked += want.empty() ? 0 : 1;
    }
    EXPECT_GT(picked, 50);
}

// Named cases where a chord or a sampled curve would answer wrongly.
TEST_F(SSGetOracle, ArcsAndBulgesAreExactNotSampled)
{
    struct Case {
        const char* name;
        AcDbEntity* entity;
        const wchar_t* mode;
        double x0, y0, x1, y1;
        bool selected;
    };
    auto bulged = [](double bulge) {
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(0, 0), bulge);
        pl->addVertexAt(1, AcGePoint2d(10, 0));
        return pl;
    };
    // A half circle of radius 5 on the chord (0,0)-(10,0): below it for bulge 1
    // (counter-clockwise), above it for -1; its farthest point 5 from the chord.
    Case cases[] = {
        {"window over the chord misses the bulge", bulged(-1.0), L"_W", -1, -1, 11, 4.9, false},
        {"window over the bulge", bulged(1.0), L"_W", -1, -5.01, 11, 1, true},
        {"crossing reaching just over the bulge's lowest point", bulged(1.0), L"_C", 4, -4.999, 6, -6, true},
        {"crossing just short of the bulge's lowest point", bulged(1.0), L"_C", 4, -5.001, 6, -6, false},
        {"circle round a crossing window is not crossed", new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10),
         L"_C", 45, 45, 55, 55, false},
        {"crossing grazing the circle's side", new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10),
         L"_C", 59.999, 40, 70, 60, true},
        {"arc whose chord crosses but the arc does not", new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0.0, kPi / 2), L"_C",
         3, 3, 4, 4, false},
        {"window holds the arc's extreme point", new AcDbArc(AcGePoint3d(0, 0, 0), 10, -kPi / 4, kPi / 4), L"_W",
         6, -8, 10.0001, 8, true},
        {"window misses the arc's extreme point", new AcDbArc(AcGePoint3d(0, 0, 0), 10, -kPi / 4, kPi / 4), L"_W",
         6, -8, 9.999, 8, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId id = Append(c.entity);
        const ads_point a = {c.x0, c.y0, 0}, b = {c.x1, c.y1, 0};
        const std::vector<AcDbObjectId> got = Members(c.mode, a, b);
        EXPECT_EQ(c.selected, std::find(got.begin(), got.end(), id) != got.end());
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
        ent->erase();
        ent->close();
    }
}

}  // namespace
