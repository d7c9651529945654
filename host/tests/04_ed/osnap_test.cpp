// Protocol extension of runtime classes, the custom object-snap manager, the input
// point manager of each document, and a cursor point run through the active custom
// modes and the current point filter (hovers and clicks with object snap).
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/rx/detail/protocol.h"
#include "host/sim/ap.h"
#include "host/sim/ed.h"
#include "host/sim/osnap.h"
#include "host/sim/sim.h"

namespace {

// Snap information offering a line's two end points.
class EndInfo : public AcDbCustomOsnapInfo {
public:
    // Only the points array is filled. The last point is stored so that a test can check what the
    // host passed as the previous point.
    Acad::ErrorStatus getOsnapInfo(AcDbEntity* picked, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d& last,
                                   const AcGeMatrix3d&, AcArray<AcGePoint3d>& points, AcArray<int>&,
                                   AcArray<AcGeCurve3d*>&, AcArray<int>&) override
    {
        lastSeen = last;
        // cast() gives null for anything but a line, including a null entity. Such an entity
        // offers no points, yet the call still succeeds.
        if (AcDbLine* line = AcDbLine::cast(picked)) {
            points.append(line->startPoint());
            points.append(line->endPoint());
        }
        return Acad::eOk;
    }
    AcGePoint3d lastSeen;
};

// Keeps the place given by setLocation and draws there later, so the location has to be set before
// the glyph is drawn.
class Glyph : public AcGiGlyph {
public:
    Acad::ErrorStatus setLocation(const AcGePoint3d& p) override
    {
        at = p;
        return Acad::eOk;
    }
    AcGePoint3d at;

protected:
    void subViewportDraw(AcGiViewportDraw* vd) override
    {
        // Z is flattened to 0, so the circle lies in the XY plane whatever the height of the
        // snapped point.
        vd->geometry().circle(AcGePoint3d(at.x, at.y, 0), 5.0, AcGeVector3d::kZAxis);
    }
};

// A snap mode that ties two names and a glyph to a protocol class, through which the snap
// information of an entity is looked up. The names are kept as bare pointers and have to outlive
// the mode, which the string literals in the tests do.
class EndMode : public AcDbCustomOsnapMode {
public:
    EndMode(const AcRxClass* cls, const ACHAR* local, const ACHAR* global) : m_cls(cls), m_local(local), m_global(global)
    {
    }
    const ACHAR* localModeString() const override { return m_local; }
    const ACHAR* globalModeString() const override { return m_global; }
    const AcRxClass* entityOsnapClass() const override { return m_cls; }
    // The glyph is a member of the mode, so the pointer is good only while the mode exists and
    // must not be deleted. The member is mutable because this function is const but hands out a
    // glyph that can be changed.
    AcGiGlyph* glyph() const override { return &m_glyph; }
    const ACHAR* tooltipString() const override { return L"ends"; }

private:
    const AcRxClass* m_cls;
    const ACHAR* m_local;
    const ACHAR* m_global;
    mutable Glyph m_glyph;
};

// A filter that keeps only snapped points and moves them by (0, 1).
class ShiftFilter : public AcEdInputPointFilter {
public:
    Acad::ErrorStatus processInputPoint(bool& changedPoint, AcGePoint3d& newPoint, bool& displayGlyph,
                                        bool& changedTip, ACHAR*& tip, bool& retry, AcGiViewportDraw* draw,
                                        AcApDocument*, bool, int, const AcGePoint3d&, const AcGePoint3d&,
                                        const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d& osnapped,
                                        AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>& modes, AcDb::OsnapMask,
                                        const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>& aperture,
                                        const AcDbObjectIdArrayArray&, const AcArray<Adesk::GsMarker>&,
                                        const AcArray<AcDbObjectId>&, const AcDbObjectIdArrayArray&,
                                        const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&,
                                        const AcGePoint3d& computed, const ACHAR*) override
    {
        ++calls;
        // The saw fields hold what the latest call was given, while calls adds up over the
        // filter's life.
        sawDraw = draw != nullptr;
        sawModes = modes.length();
        sawAperture = aperture.length();
        // A computed point that differs from the snapped one is treated as not snapped. The filter
        // then asks for a retry and leaves the point, glyph and tip outputs alone.
        if (!computed.isEqualTo(osnapped)) {
            retry = true;
            return Acad::eOk;
        }
        newPoint = computed + AcGeVector3d(0, 1, 0);
        changedPoint = true;
        displayGlyph = true;
        changedTip = true;
        // The tip points into the filter's own buffer, so it is valid as long as the filter lives
        // and must not be freed by the receiver.
        tip = m_tip;
        return Acad::eOk;
    }
    int calls = 0, sawModes = 0, sawAperture = 0;
    bool sawDraw = false;

private:
    ACHAR m_tip[8] = L"moved";
};

class Osnap : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        // The class may still be in the dictionary from an earlier test, since resetting the
        // session does not remove it. It is created only when it is not found.
        if (acrxClassDictionary->at(L"HostTestEndInfo") == nullptr)
            newAcRxClass(L"HostTestEndInfo", AcDbCustomOsnapInfo::desc()->name());
        cls = static_cast<AcRxClass*>(acrxClassDictionary->at(L"HostTestEndInfo"));
    }
    // An osnap pick or point that no prompt took fails the test.
    void TearDown() override { EXPECT_EQ(0, host::sim::pendingInput()); }
    static AcDbObjectId AddLine(const AcGePoint3d& a, const AcGePoint3d& b)
    {
        AcDbBlockTableRecord* ms = nullptr;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        // EXPECT is used because an ASSERT macro returns without a value, which does not compile
        // in a function that returns an id.
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbLine* line = new AcDbLine(a, b);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
        // The database owns the line after the append. Line and space are closed so that the host
        // can open them during a hover or pick.
        line->close();
        ms->close();
        return id;
    }
    AcRxClass* cls = nullptr;
};

}  // namespace

TEST_F(Osnap, ProtocolExtensionIsFoundOnTheClassOrItsNearestAncestor)
{
    // Both extensions live on the stack, and delX hands back the pointer without deleting it. They
    // have to be taken off the classes again before the test ends.
    EndInfo a, b;
    EXPECT_EQ(AcDbCurve::desc()->addX(cls, &a), nullptr);
    EXPECT_EQ(AcDbCurve::desc()->queryX(cls), &a);
    EXPECT_EQ(AcDbLine::desc()->queryX(cls), nullptr) << "queryX looks at the class itself only";
    AcDbLine line;
    AcDbText text;
    EXPECT_EQ(line.x(cls), &a) << "x() searches ancestors";
    // AcDbText does not derive from AcDbCurve, so the search through its ancestors finds nothing.
    EXPECT_EQ(text.x(cls), nullptr);
    EXPECT_EQ(AcDbLine::desc()->addX(cls, &b), nullptr);
    EXPECT_EQ(line.x(cls), &b) << "the nearest class wins";
    EXPECT_EQ(AcDbCurve::desc()->addX(cls, &b), &a) << "addX answers what it replaced";
    // The curve class now holds b, which replaced a, so b comes back. A second delX finds nothing
    // and answers null, and the line class still has its own entry.
    EXPECT_EQ(AcDbCurve::desc()->delX(cls), &b);
    EXPECT_EQ(AcDbCurve::desc()->delX(cls), nullptr);
    EXPECT_EQ(AcDbLine::desc()->delX(cls), &b);
    EXPECT_EQ(line.x(cls), nullptr);
    // A null protocol class is answered with null and registers nothing.
    EXPECT_EQ(AcDbLine::desc()->addX(nullptr, &a), nullptr);
    EXPECT_EQ(AcDbLine::desc()->queryX(nullptr), nullptr);
}

TEST_F(Osnap, DeletingAClassDropsItsExtensionsAndASessionStartsWithNone)
{
    EndInfo a;
    AcRxClass* temp = newAcRxClass(L"HostTestTempInfo", L"AcDbCustomOsnapInfo");
    // The count is compared with its value before the call, so extensions registered elsewhere do
    // not disturb the test.
    const int before = host::rx::protocolExtensionCount();
    AcDbEntity::desc()->addX(temp, &a);
    EXPECT_EQ(host::rx::protocolExtensionCount(), before + 1);
    // The deleted class is the key of the extension, not the class carrying it. Its entry on
    // AcDbEntity has to go too, or it would be left under a class that no longer exists.
    deleteAcRxClass(temp);
    EXPECT_EQ(host::rx::protocolExtensionCount(), before);
    AcDbEntity::desc()->addX(cls, &a);
    host::sim::resetSession();
    // The reset drops the registration but not the class, so cls can still be used for the query.
    EXPECT_EQ(AcDbEntity::desc()->queryX(cls), nullptr);
}

TEST_F(Osnap, CustomModesByNameActivationAndRemoval)
{
    AcDbCustomOsnapManager* m = acdbCustomOsnapManager();
    // clash differs from mode in its local name, and in its global name only by case. unnamed has
    // no names at all, so it could not be looked up.
    EndMode mode(cls, L"ENDs", L"_ENDs"), clash(cls, L"other", L"_ends"), unnamed(cls, nullptr, nullptr);
    EXPECT_EQ(m->addCustomOsnapMode(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(m->addCustomOsnapMode(&unnamed), Acad::eInvalidInput);
    EXPECT_EQ(m->addCustomOsnapMode(&mode), Acad::eOk);
    EXPECT_EQ(m->addCustomOsnapMode(&mode), Acad::eDuplicateKey);
    EXPECT_EQ(m->addCustomOsnapMode(&clash), Acad::eDuplicateKey) << "global names match in any case";
    EXPECT_FALSE(m->modeIsActive(L"_ends")) << "added inactive";
    // Modes are found by name without regard to case: by the global name with its underscore, or
    // by the local name without it.
    EXPECT_EQ(m->activateOsnapMode(L"_ends"), Acad::eOk);
    EXPECT_TRUE(m->modeIsActive(L"_ENDS"));
    EXPECT_TRUE(m->modeIsActive(L"ends")) << "the local name without the underscore";
    EXPECT_EQ(m->activateOsnapMode(L"_nothing"), Acad::eKeyNotFound);
    EXPECT_EQ(m->deactivateOsnapMode(L"ENDS"), Acad::eOk);
    EXPECT_FALSE(m->modeIsActive(L"_ends"));
    // The list gives the global name as the mode spells it, and includes the mode although it was
    // just deactivated.
    EXPECT_EQ(host::sim::customOsnapModes(), std::vector<std::wstring>{L"_ENDs"});
    // The manager holds a pointer to a mode on the stack, so it has to be removed before the test
    // returns.
    EXPECT_EQ(m->removeCustomOsnapMode(&mode), Acad::eOk);
    EXPECT_EQ(m->removeCustomOsnapMode(&mode), Acad::eKeyNotFound);
    EXPECT_EQ(m->activateOsnapMode(L"_ends"), Acad::eKeyNotFound);
}

TEST_F(Osnap, EachDocumentHoldsOneFilter)
{
    ShiftFilter f, g;
    AcApDocument* first = curDoc();
    AcEdInputPointManager* m = first->inputPointManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentPointFilter(), nullptr);
    EXPECT_EQ(m->revokePointFilter(), Acad::eNotApplicable);
    EXPECT_EQ(m->registerPointFilter(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(m->registerPointFilter(&f), Acad::eOk);
    // Registering the same filter again is accepted. A different one is refused while f is in
    // place, and f stays current.
    EXPECT_EQ(m->registerPointFilter(&f), Acad::eOk);
    EXPECT_EQ(m->registerPointFilter(&g), Acad::eIllegalReplacement);
    EXPECT_EQ(m->currentPointFilter(), &f);
    AcApDocument* second = host::sim::openNewDocument(true);
    EXPECT_EQ(second->inputPointManager()->currentPointFilter(), nullptr);
    // The count covers both documents: one filter on the first, none on the second.
    EXPECT_EQ(host::sim::registeredPointFilters(), 1);
    // m still belongs to the first document although a second has been opened. Revoking here also
    // lets go of f before it leaves the stack.
    EXPECT_EQ(m->revokePointFilter(), Acad::eOk);
    EXPECT_EQ(m->currentPointFilter(), nullptr);
}

TEST_F(Osnap, HoverSnapsToTheNearestOfferedPointAndDrawsTheGlyph)
{
    EndInfo info;
    EndMode mode(cls, L"ENDs", L"_ENDs");
    // Registered on AcDbEntity, the information is found for the line through its ancestors.
    AcDbEntity::desc()->addX(cls, &info);
    acdbCustomOsnapManager()->addCustomOsnapMode(&mode);
    const AcDbObjectId line = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));

    // While the mode is inactive the cursor point is returned as it is.
    host::sim::PointTry t = host::sim::hover(line, 30, 2);
    EXPECT_FALSE(t.snapped) << "the mode is not active";
    EXPECT_DOUBLE_EQ(t.point[0], 30);

    acdbCustomOsnapManager()->activateOsnapMode(L"_ends");
    // From (70, 2) the end at x = 100 is about 30 away and the one at x = 0 about 70, so the end
    // at 100 is taken. Both ends count as offered.
    t = host::sim::hover(line, 70, 2);
    ASSERT_TRUE(t.snapped);
    EXPECT_EQ(t.offered, 2);
    EXPECT_EQ(t.snapMode, L"_ENDs");
    EXPECT_DOUBLE_EQ(t.snapPoint[0], 100);
    EXPECT_DOUBLE_EQ(t.point[0], 100);
    EXPECT_EQ(t.tooltip, L"ends");
    EXPECT_TRUE(t.glyphShown) << "no filter: the glyph of a snap shows";
    ASSERT_EQ(t.glyphCircles.size(), 1u);
    EXPECT_DOUBLE_EQ(t.glyphCircles[0].center[0], 100);
    // With no entity under the cursor there is nothing to ask for snap points, even though the
    // mode is active.
    EXPECT_FALSE(host::sim::hover(AcDbObjectId::kNull, 70, 2).snapped);
    // info and mode are on the stack, so both registrations are undone before they go out of
    // scope.
    AcDbEntity::desc()->delX(cls);
    acdbCustomOsnapManager()->removeCustomOsnapMode(&mode);
}

TEST_F(Osnap, TheFilterDecidesAndAPointPromptAsksAgainOnRetry)
{
    EndInfo info;
    EndMode mode(cls, L"ENDs", L"_ENDs");
    AcDbEntity::desc()->addX(cls, &info);
    acdbCustomOsnapManager()->addCustomOsnapMode(&mode);
    acdbCustomOsnapManager()->activateOsnapMode(L"_ENDs");
    ShiftFilter filter;
    curDoc()->inputPointManager()->registerPointFilter(&filter);
    const AcDbObjectId line = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));

    host::sim::inputOsnapPick(AcDbObjectId::kNull, 5, 5);  // nothing snapped: retry
    host::sim::inputOsnapPick(line, 10, 3);
    const ads_point base = {1, 2, 0};
    ads_point p = {0, 0, 0};
    // One call uses both picks. At (5, 5) nothing snaps and the filter asks for a retry. At (10,
    // 3) the nearer end of the line is (0, 0), which the filter moves to (0, 1).
    EXPECT_EQ(acedGetPoint(base, L"\n点: ", p), RTNORM);
    EXPECT_DOUBLE_EQ(p[X], 0);
    EXPECT_DOUBLE_EQ(p[Y], 1) << "the filter's point";
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Prompt), (std::vector<std::wstring>{L"\n点: ", L"\n点: "}));
    EXPECT_EQ(filter.calls, 2);
    EXPECT_TRUE(filter.sawDraw);
    // This and the aperture count come from the second pick, the one over the line, since the
    // filter overwrites them on each call.
    EXPECT_EQ(filter.sawModes, 1);
    EXPECT_EQ(filter.sawAperture, 1);
    EXPECT_TRUE(info.lastSeen.isEqualTo(AcGePoint3d(1, 2, 0))) << "the base point is the last point";
    EXPECT_EQ(host::sim::lastPointTry().tooltip, L"moved");

    // Typed points pass no filter.
    host::sim::inputPoint(7, 8);
    EXPECT_EQ(acedGetPoint(nullptr, L"\n点: ", p), RTNORM);
    // The count stays at 2, so this point reached the prompt without passing the filter.
    EXPECT_EQ(filter.calls, 2);
    // The filter, the extension and the mode are locals that the host still points to, so all
    // three are taken out before the test ends.
    curDoc()->inputPointManager()->revokePointFilter();
    AcDbEntity::desc()->delX(cls);
    acdbCustomOsnapManager()->removeCustomOsnapMode(&mode);
}

TEST_F(Osnap, TextStyleExtentsAreTextSizeByCharacters)
{
    AcGiTextStyle style;
    EXPECT_DOUBLE_EQ(style.extents(L"x", false, -1, false).x, 1.0);
    // The third argument limits how many characters are measured, so 2 of "xyz" give a width of 2.
    // With -1 the one-character string gives its full width of 1, and a null string gives 0.
    EXPECT_DOUBLE_EQ(style.extents(L"xyz", false, 2, false).x, 2.0);
    EXPECT_DOUBLE_EQ(style.extents(L"x", false, -1, false).y, 1.0);
    EXPECT_DOUBLE_EQ(style.extents(nullptr, false, -1, false).x, 0.0);
}
