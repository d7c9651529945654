// Entity transforms and highlighting by object id: the matrix check, what moved and what
// did not, the result codes of the single and array forms, and highlight state.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/entity/QzEntQueryTransform.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = AcGe::kPi;
// Compared character for character with the text in the message box, so it has to change together
// with the library's wording.
const wchar_t* const kBadMatrix = L"传入TransformBy的矩阵非法！";

// A line whose transform throws, as a faulty custom entity would.
class ThrowingLine : public AcDbLine {
public:
    using AcDbLine::AcDbLine;
    // Throws before any base-class work, so the stored points stay as they were and the caller is
    // left holding an entity that is still open.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d&) override { throw std::runtime_error("transform"); }
};

// The tests add entities through Add, hand the library nothing but object ids, and then open the
// entity again to read its points or highlight state. What they compare is therefore the state in
// the database, not a pointer kept from before the call. The helpers close what they open, because
// an entity left open would get in the way of the next open for write.
class EntityTransform : public QzLibTest {
public:
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        // The checks in the helpers that return a value are EXPECT, since a fatal ASSERT can stand
        // only in a function returning void. After a failed add the test goes on with whatever the
        // id holds.
        AcDbObjectId id;
        EXPECT_EQ(QzFun::ent::AddToDb(QZ_TRACK(entity), id), 1);
        return id;
    }
    // Both ends lie off the origin and at different distances from it, so a turn, a scale or a
    // mirror in x shows at each end, and swapped ends would be noticed.
    static AcDbObjectId Line() { return Add(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0))); }
    static void EraseIt(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        obj->erase();
        obj->close();
    }
    // Start and end point of a line, erased ones included.
    static std::pair<AcGePoint3d, AcGePoint3d> Ends(AcDbObjectId id)
    {
        AcDbLine* line = nullptr;
        EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead, true), Acad::eOk);
        std::pair<AcGePoint3d, AcGePoint3d> ends{line->startPoint(), line->endPoint()};
        line->close();
        return ends;
    }
    static bool Highlighted(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        const bool on = e->isHighlighted();
        e->close();
        return on;
    }
    // The list grows over the whole test, so the expected numbers are running totals and not
    // counts per call.
    static size_t MessageBoxes() { return host::sim::shown(host::sim::Shown::MessageBox).size(); }
};

bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

}  // namespace

TEST_F(EntityTransform, EachTransformMovesTheEntityAsItsMatrixSays)
{
    using EndPair = std::pair<AcGePoint3d, AcGePoint3d>;
    // The function object hides which overload a row calls, single id or array. The expected pair
    // is in start, end order: after the mirror about x = 0 the start is -1 and the end -3, not
    // sorted by value.
    struct Case { const char* name; std::function<int(AcDbObjectId)> apply; EndPair expected; };
    // Seen from (1, 1) the line's ends are (0, -1) and (2, -1). A quarter turn makes them (1, 0)
    // and (1, 2), which is (2, 1) and (2, 3) in the drawing. A zoom by 2 makes them (0, -2) and
    // (4, -2), which is (1, -1) and (5, -1).
    const AcGePoint3d base(1, 1, 0);
    const Case cases[] = {
        {"move by a vector", [](AcDbObjectId id) { return QzFun::ent::Move(id, AcGeVector3d(0, 2, 1)); },
         {{1, 2, 1}, {3, 2, 1}}},
        {"move an array from a to b",
         [](AcDbObjectId id) { return QzFun::ent::Move(AcDbObjectIdArray{id}, AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)); },
         {{0, 0, 0}, {2, 0, 0}}},
        {"move an array by a vector", [](AcDbObjectId id) { return QzFun::ent::Move(AcDbObjectIdArray{id}, AcGeVector3d(-1, 0, 0)); },
         {{0, 0, 0}, {2, 0, 0}}},
        {"rotate a quarter turn about (1, 1)", [base](AcDbObjectId id) { return QzFun::ent::Rotate(id, base, kPi / 2); },
         {{2, 1, 0}, {2, 3, 0}}},
        {"rotate an array", [base](AcDbObjectId id) { return QzFun::ent::Rotate(AcDbObjectIdArray{id}, base, kPi / 2); },
         {{2, 1, 0}, {2, 3, 0}}},
        {"rotate an array by a matrix",
         [](AcDbObjectId id) { return QzFun::ent::Rotate(AcDbObjectIdArray{id}, AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis)); },
         {{-1, 0, 0}, {-3, 0, 0}}},
        {"zoom by 2 about (1, 1)", [base](AcDbObjectId id) { return QzFun::ent::Zoom(id, base, 2); }, {{1, -1, 0}, {5, -1, 0}}},
        {"zoom an array", [base](AcDbObjectId id) { return QzFun::ent::Zoom(AcDbObjectIdArray{id}, base, 0.5); },
         {{1, 0.5, 0}, {2, 0.5, 0}}},
        {"mirror about x = 0",
         [](AcDbObjectId id) {
             // The mirror plane is given by its normal: the x axis as normal means the plane x =
             // 0, so x changes sign.
             return QzFun::ent::Mirror(id, AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
         },
         {{-1, 0, 0}, {-3, 0, 0}}},
        {"mirror an array about y = 0",
         [](AcDbObjectId id) {
             // The line lies in the plane y = 0, so mirroring must leave both ends where they are
             // and still answer RTNORM.
             return QzFun::ent::Mirror(AcDbObjectIdArray{id},
                                       AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis)));
         },
         {{1, 0, 0}, {3, 0, 0}}},
        {"transform by a translation", [](AcDbObjectId id) { return QzFun::ent::TransformBy(id, AcGeMatrix3d::translation({0, 0, 4})); },
         {{1, 0, 4}, {3, 0, 4}}},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh line, so one row's movement does not carry over into the next.
        const AcDbObjectId id = Line();
        EXPECT_EQ(c.apply(id), RTNORM) << c.name;
        const EndPair got = Ends(id);
        EXPECT_TRUE(Near(got.first, c.expected.first) && Near(got.second, c.expected.second))
            << c.name << ": (" << got.first.x << ", " << got.first.y << ", " << got.first.z << ") - (" << got.second.x
            << ", " << got.second.y << ", " << got.second.z << ")";
    }
    // Matrices that pass the check must raise no message at all, over all rows together.
    EXPECT_EQ(MessageBoxes(), 0u);
}

TEST_F(EntityTransform, AMatrixThatFailsTheCheckIsRefusedOnceAndMovesNothing)
{
    const AcDbObjectId a = Line(), b = Line();
    AcGeMatrix3d nan;
    // The default matrix is the identity, so this single entry is what makes it unfit.
    nan.entry[0][1] = std::numeric_limits<double>::quiet_NaN();
    // Scaling by zero leaves a matrix whose determinant is 0: it has finite entries but cannot be
    // inverted.
    AcGeMatrix3d singular = AcGeMatrix3d::scaling(0.0);
    const auto before = Ends(a);

    // Two ids but one expected message: the matrix is checked once for the array, not once per
    // entity.
    EXPECT_EQ(QzFun::ent::TransformBy(AcDbObjectIdArray{a, b}, nan), RTERROR);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::MessageBox), std::vector<std::wstring>{kBadMatrix});
    EXPECT_EQ(QzFun::ent::TransformBy(a, singular), RTERROR);
    // A zoom factor of 0 gives a singular matrix of its own, so Zoom has to end in the same
    // refusal as TransformBy.
    EXPECT_EQ(QzFun::ent::Zoom(a, AcGePoint3d(0, 0, 0), 0.0), RTERROR);
    EXPECT_EQ(QzFun::ent::Mirror(a, nan), RTERROR);
    // One box from the array call and one from each of the three single calls.
    EXPECT_EQ(MessageBoxes(), 4u);
    // The start of one line and the end of the other are enough, as both were made by Line() and
    // began with the same points.
    EXPECT_TRUE(Near(Ends(a).first, before.first) && Near(Ends(b).second, before.second));
}

TEST_F(EntityTransform, ArrayFormsAnswerRtnormOnceTheMatrixPasses)
{
    // No ids and an identity matrix: having nothing to do counts as success.
    EXPECT_EQ(QzFun::ent::TransformBy(AcDbObjectIdArray{}, AcGeMatrix3d()), RTNORM);
    const AcDbObjectId erased = Line(), live = Line();
    EraseIt(erased);
    // The erased id stands first on purpose. The live line moves only if the loop goes on after an
    // entity it could not transform, and the result stays RTNORM all the same.
    EXPECT_EQ(QzFun::ent::Move(AcDbObjectIdArray{erased, live}, AcGeVector3d(0, 1, 0)), RTNORM);
    EXPECT_TRUE(Near(Ends(live).first, AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(Near(Ends(erased).first, AcGePoint3d(1, 0, 0))) << "erased entities stay where they were";
}

// Unlike the array forms, a single id reports what happened to its entity. The matrices here are
// valid, so each RTERROR comes from the entity that could not be transformed.
TEST_F(EntityTransform, SingleIdFormsAnswerTheirEntitysTransformZoomIncluded)
{
    const AcDbObjectId erased = Line();
    EraseIt(erased);
    EXPECT_EQ(QzFun::ent::Move(erased, AcGeVector3d(0, 1, 0)), RTERROR);
    EXPECT_EQ(QzFun::ent::Rotate(erased, AcGePoint3d(0, 0, 0), 1.0), RTERROR);
    EXPECT_EQ(QzFun::ent::Zoom(erased, AcGePoint3d(0, 0, 0), 2.0), RTERROR);
    EXPECT_EQ(QzFun::ent::Mirror(erased, AcGeMatrix3d::mirroring(AcGePoint3d(0, 0, 0))), RTERROR);
    // The identity matrix passes the check, which leaves the null id as the reason for the
    // refusal.
    EXPECT_EQ(QzFun::ent::TransformBy(AcDbObjectId::kNull, AcGeMatrix3d()), RTERROR);
    EXPECT_TRUE(Near(Ends(erased).second, AcGePoint3d(3, 0, 0)));
}

TEST_F(EntityTransform, ZoomOnOneErasedIdAnswersTheFailedTransform)
{
    const AcDbObjectId erased = Line();
    EraseIt(erased);
    EXPECT_EQ(QzFun::ent::Zoom(erased, AcGePoint3d(0, 0, 0), 2.0), RTERROR);
}

TEST_F(EntityTransform, MirrorPrintsTheWhole64BitIdWhenTheEntityThrows)
{
    const AcDbObjectId id = Add(new ThrowingLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcGeMatrix3d m = AcGeMatrix3d::mirroring(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(QzFun::ent::Mirror(id, m), RTERROR);
    // The id is widened to long long before printing. Going through a 32-bit integer would cut off
    // the upper half and print another number.
    const std::wstring expected = L"镜像出错,Id=" + std::to_wstring(static_cast<long long>(id.asOldId()));
    // Compared as a whole, so nothing else may reach the command line, not even a line break after
    // the id.
    EXPECT_EQ(host::sim::commandLine(), expected);
    // The fixture checks that the entity was closed again.
}

TEST_F(EntityTransform, HighlightTheWholeEntity)
{
    const AcDbObjectId a = Line(), b = Line(), erased = Line();
    EraseIt(erased);
    EXPECT_EQ(QzFun::ent::HighLight(a), RTNORM);
    EXPECT_TRUE(Highlighted(a));
    EXPECT_FALSE(Highlighted(b));
    EXPECT_EQ(QzFun::ent::UnHighLight(a), RTNORM);
    EXPECT_FALSE(Highlighted(a));
    // The erased id sits between two live ones, so b is lit only if the array form carries on past
    // it.
    QzFun::ent::HighLight(AcDbObjectIdArray{a, erased, b});
    EXPECT_TRUE(Highlighted(a) && Highlighted(b));
    QzFun::ent::UnHighLight(AcDbObjectIdArray{a, b});
    EXPECT_FALSE(Highlighted(a) || Highlighted(b));
    EXPECT_EQ(QzFun::ent::HighLight(erased), RTERROR);
    EXPECT_EQ(QzFun::ent::UnHighLight(AcDbObjectId::kNull), RTERROR);
    // A layer id can be opened as an object, so the refusal has to come from the type and not from
    // a failed lookup.
    EXPECT_EQ(QzFun::ent::HighLight(Db()->layerZero()), RTERROR) << "a layer is no entity";
}

// ---- projection of an arc onto a plane -----------------------------------------------------

namespace {

// The point of the described ellipse at the angle from its major axis, on the plane.
AcGePoint3d OnEllipse(const QzFun::ent::EllipseArcOnPlane& e, double angle)
{
    const double a = e.majorAxis.length(), b = a * e.radiusRatio;
    // The second direction completes a right-handed frame about the normal. With a downward
    // normal, as for a clockwise arc, it flips, and growing angles run clockwise seen from above.
    const AcGeVector3d d = e.majorAxis / a, m = e.unitNormal.crossProduct(d);
    // Distance from the centre in polar form: the angle is the true one between the ray and the
    // major axis, not the ellipse parameter. With a = 20, b = 10 and 45 degrees, rho is 200 /
    // 15.81 = 12.65, giving (8.94, 8.94); read as a parameter, the same angle would give (14.14,
    // 7.07).
    const double rho = a * b / std::hypot(b * std::cos(angle), a * std::sin(angle));
    return e.layOnPlane * (e.centre + (d * std::cos(angle) + m * std::sin(angle)) * rho);
}

// The point straight above or below p on the plane through o with normal n.
AcGePoint3d Below(const AcGePoint3d& p, const AcGePoint3d& o, const AcGeVector3d& n)
{
    // Only z changes, solved so that the result satisfies the plane equation. The length of n
    // cancels out, so it need not be a unit vector, but n.z must not be 0. For p = (10, 0, 0), o =
    // (0, 0, 2) and a normal tilted 60 degrees along x, z = 0 - 7.66 / 0.5 = -15.32.
    return AcGePoint3d(p.x, p.y, p.z - n.dotProduct(p - o) / n.z);
}

}  // namespace

TEST_F(EntityTransform, ProjectArcToPlaneCastsTheArcStraightDown)
{
    const double r = 10, deg = kPi / 180;
    struct Case {
        const char* name;
        CGeBorder arc;
        AcGePoint3d origin;
        AcGeVector3d normal;
        double ratio;
        // The plan direction of the steepest slope, signed like the plan part of the normal once
        // that is turned upwards, and x for a level plane. The sign counts, because it is compared
        // with isEqualTo.
        AcGeVector3d majorInPlan;  // unit
    };
    // A bulge is the tangent of a quarter of the included angle, so tan(pi / 8) is a quarter
    // circle, here about the origin. The clockwise arc below is the same curve run from the other
    // end, with the sign changed.
    const CGeBorder ccw(AcGePoint3d(r, 0, 0), AcGePoint3d(0, r, 0), std::tan(kPi / 8));
    const CGeBorder cw(AcGePoint3d(0, r, 0), AcGePoint3d(r, 0, 0), -std::tan(kPi / 8));
    const CGeBorder wide(AcGePoint3d(-6, -8, 0), AcGePoint3d(6, -8, 0), std::tan(1.0));  // about (0, 0)
    const Case cases[] = {
        {"horizontal at height 5", ccw, {0, 0, 5}, {0, 0, 1}, 1.0, {1, 0, 0}},
        {"horizontal, downward normal", ccw, {0, 0, 5}, {0, 0, -3}, 1.0, {1, 0, 0}},
        {"inclined 60 degrees along x", ccw, {0, 0, 2}, {std::sin(60 * deg), 0, std::cos(60 * deg)}, 0.5, {1, 0, 0}},
        {"inclined 60 degrees, normal reversed", ccw, {0, 0, 2}, {-std::sin(60 * deg), 0, -std::cos(60 * deg)}, 0.5, {1, 0, 0}},
        {"inclined 30 degrees along (1, 1)", ccw, {3, -2, 1},
         AcGeVector3d(std::sin(30 * deg) / std::sqrt(2.0), std::sin(30 * deg) / std::sqrt(2.0), std::cos(30 * deg)),
         std::cos(30 * deg), AcGeVector3d(1, 1, 0).normal()},
        {"clockwise arc, inclined 45 degrees", cw, {0, 0, 0}, {0, std::sin(45 * deg), std::cos(45 * deg)},
         std::cos(45 * deg), {0, 1, 0}},
        {"a wide arc, inclined 20 degrees", wide, {0, 0, -4}, {-std::sin(20 * deg), 0, std::cos(20 * deg)},
         std::cos(20 * deg), {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        QzFun::ent::EllipseArcOnPlane e;
        ASSERT_EQ(QzFun::ent::ProjectArcToPlane(c.arc, AcGePlane(c.origin, c.normal), e), 1) << c.name;
        // Asked of each arc rather than taken from r: the wide arc has a chord of 12 and an
        // included angle of 4 radians, which makes its radius 6 / sin 2, about 6.6.
        double radius = 0;
        ASSERT_TRUE(c.arc.GetRadius(radius));
        EXPECT_NEAR(e.radiusRatio, c.ratio, 1e-12) << c.name;
        // Cast onto a slope, the circle is stretched along the fall line and keeps its radius
        // across it. At 60 degrees that is 10 / 0.5 = 20 against 10, hence the ratio 0.5.
        EXPECT_NEAR(e.majorAxis.length(), radius / c.ratio, 1e-9) << c.name;
        EXPECT_TRUE(e.majorAxis.normal().isEqualTo(c.majorInPlan)) << c.name;
        // Laid on the plane, the major axis keeps its plan direction and lies in the plane.
        const AcGeVector3d laid = e.layOnPlane * e.majorAxis;
        EXPECT_NEAR(laid.dotProduct(c.normal), 0.0, 1e-9) << c.name;
        EXPECT_TRUE(AcGeVector3d(laid.x, laid.y, 0).normal().isEqualTo(c.majorInPlan)) << c.name;
        // The ends of the elliptical arc are the arc's end points cast onto the plane.
        const AcGePoint3d p0 = Below(c.arc.GetPointBegin(), c.origin, c.normal);
        const AcGePoint3d p1 = Below(c.arc.GetPointEnd(), c.origin, c.normal);
        EXPECT_TRUE(Near(OnEllipse(e, e.startAngle), p0)) << c.name;
        EXPECT_TRUE(Near(OnEllipse(e, e.endAngle), p1)) << c.name;
        EXPECT_TRUE(e.startAngle >= 0 && e.startAngle < 2 * kPi && e.endAngle >= 0 && e.endAngle < 2 * kPi) << c.name;
        // The direction of the arc is carried by the normal and not by swapping the angles, so a
        // negative bulge must give exactly -z.
        EXPECT_EQ(e.unitNormal, c.arc.GetBulge() < 0 ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis) << c.name;
    }
}

TEST_F(EntityTransform, ProjectArcToPlaneOntoAHorizontalPlaneKeepsRadiusAndAngles)
{
    const CGeBorder arc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), std::tan(kPi / 8));
    QzFun::ent::EllipseArcOnPlane e;
    ASSERT_EQ(QzFun::ent::ProjectArcToPlane(arc, AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis), e), 1);
    // Compared exactly: on a level plane the ratio has to be 1 itself, not a cosine that is close
    // to it.
    EXPECT_EQ(e.radiusRatio, 1.0);
    EXPECT_NEAR(e.majorAxis.length(), 10, 1e-12);
    EXPECT_NEAR(e.startAngle, 0, 1e-12);
    EXPECT_NEAR(e.endAngle, kPi / 2, 1e-12);
    EXPECT_TRUE(Near(e.layOnPlane * e.centre, AcGePoint3d(0, 0, 5)));
}

TEST_F(EntityTransform, ProjectArcToPlaneRefusesVerticalPlanesAndStraightSegments)
{
    QzFun::ent::EllipseArcOnPlane e;
    // A ratio no ellipse can have, so the last check can tell that none of the refused calls wrote
    // to it.
    e.radiusRatio = -7;
    const CGeBorder arc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), 0.4);
    EXPECT_EQ(QzFun::ent::ProjectArcToPlane(arc, AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0)), e), 0);
    // Not exactly vertical, but so steep that the ratio would be about 1e-7; it is refused like a
    // vertical plane.
    EXPECT_EQ(QzFun::ent::ProjectArcToPlane(arc, AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 1e-7)), e), 0);
    const CGeBorder straight(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), 0.0);
    // The default plane is the level xy plane, so here the zero bulge is the reason for the
    // refusal.
    EXPECT_EQ(QzFun::ent::ProjectArcToPlane(straight, AcGePlane(), e), 0);
    EXPECT_EQ(e.radiusRatio, -7) << "untouched";
}

TEST_F(EntityTransform, ProjectArcToEclipseSetsTheEllipseOnThePlane)
{
    const double deg = kPi / 180;
    const CGeBorder arc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), std::tan(kPi / 8));
    const AcGePoint3d origin(0, 0, 3);
    const AcGeVector3d normal(std::sin(60 * deg), 0, std::cos(60 * deg));
    AcDbEllipse ellipse;
    ASSERT_EQ(QzFun::ent::ProjectArcToEclipse(arc, AcGePlane(origin, normal), ellipse), 1);
    EXPECT_NEAR(ellipse.radiusRatio(), 0.5, 1e-12);
    EXPECT_NEAR(ellipse.majorAxis().length(), 20, 1e-9);
    // Parallel in either sense is accepted, as the sign of the normal depends on which way the arc
    // runs.
    EXPECT_TRUE(ellipse.normal().isParallelTo(normal));
    AcGePoint3d s, e;
    ASSERT_EQ(ellipse.getStartPoint(s), Acad::eOk);
    ASSERT_EQ(ellipse.getEndPoint(e), Acad::eOk);
    EXPECT_TRUE(Near(s, Below(arc.GetPointBegin(), origin, normal))) << s.x << ", " << s.y << ", " << s.z;
    EXPECT_TRUE(Near(e, Below(arc.GetPointEnd(), origin, normal))) << e.x << ", " << e.y << ", " << e.z;
    // Its middle lies straight above the arc's middle.
    double p0 = 0, p1 = 0;
    ASSERT_EQ(ellipse.getStartParam(p0), Acad::eOk);
    ASSERT_EQ(ellipse.getEndParam(p1), Acad::eOk);
    AcGePoint3d mid;
    ASSERT_EQ(ellipse.getPointAtParam((p0 + p1) / 2, mid), Acad::eOk);
    // The start and end points alone would also fit the complementary arc. The right one has its
    // middle at 45 degrees and the other at 225, so a tolerance of 0.2 radians is ample to
    // separate them.
    EXPECT_NEAR(std::atan2(mid.y, mid.x), std::atan2(arc.GetPointLCent().y, arc.GetPointLCent().x), 0.2);

    AcDbEllipse untouched;
    // A normal along y means a vertical plane, so the call must answer 0 and leave the ellipse as
    // its constructor made it.
    EXPECT_EQ(QzFun::ent::ProjectArcToEclipse(arc, AcGePlane(origin, AcGeVector3d(0, 1, 0)), untouched), 0);
    EXPECT_TRUE(untouched.majorAxis().isEqualTo(AcGeVector3d::kXAxis));
}
