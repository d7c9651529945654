// Block-reference explosion: pieces placed where the reference shows them, attribute
// values as texts, the choice between the host's explode and the placed copies of the
// definition, nested references, and the explosion of a whole model space.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <companion/QZBaseOpr.h>
#include <host/sim/win.h>
#include <qzbase/entity/CEntityAction.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A line that the host cannot place directly: getTransformedCopy answers the status it
// was given and explode gives a plain line in its place.
class CPlaceByPieces : public AcDbLine {
public:
    // Gives the class a descriptor of its own. Without it, cast() and isA() could not tell these
    // objects from plain lines.
    ACRX_DECLARE_MEMBERS(CPlaceByPieces);
    CPlaceByPieces() = default;
    CPlaceByPieces(const AcGePoint3d& a, const AcGePoint3d& b, int status) : AcDbLine(a, b), m_status(status) {}
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const override
    {
        // The pointer is cleared before the status is returned, so a caller never finds a stale
        // entity beside a refusal.
        ent = nullptr;
        return static_cast<Acad::ErrorStatus>(m_status);
    }
    Acad::ErrorStatus explode(AcDbVoidPtrArray& pieces) const override
    {
        // The piece is in block coordinates and belongs to the caller, who has to place it and
        // delete it or add it to a database.
        pieces.append(new AcDbLine(startPoint(), endPoint()));
        return Acad::eOk;
    }
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override
    {
        // Copies must answer with the same status as their source. From an object of another class
        // the cast gives null and the present status stays.
        if (auto* o = CPlaceByPieces::cast(other))
            m_status = o->m_status;
        return AcDbLine::copyFrom(other);
    }

private:
    int m_status = 0;
};
ACRX_CONS_DEFINE_MEMBERS(CPlaceByPieces, AcDbLine, 1)

// The protected roads, for the tests that need one road alone.
struct Roads : CEntityAction {
    using CEntityAction::ExplodeBlockAttribOrg;
    using CEntityAction::ExplodeBlockAttribSafe;
};

// Tests build a block with MakeBlock or MakeB, place it with Insert, give it attributes if needed,
// and then explode the reference by id or run one road on the opened reference. The pieces come
// back in arrays the test owns and empties with deleteAll. HostExtents gives the measure to check
// against: the box the host reports for the unexploded reference, which owes nothing to the
// explosion.
class BlockExplode : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        ReleaseLoadTimeServices();
    }
protected:
    // A block of the given entities (appended in order) with its base point.
    static AcDbObjectId MakeBlock(const wchar_t* name, const AcGePoint3d& origin,
                                  const std::vector<AcDbEntity*>& entities)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        block->setOrigin(origin);
        AcDbObjectId id;
        // The block joins the table before it gets any entities, because appending makes an entity
        // a resident of the block's own database. The table can be closed at once, while the block
        // stays open for the loop.
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        table->close();
        for (AcDbEntity* e : entities) {
            EXPECT_EQ(block->appendAcDbEntity(e), Acad::eOk);
            // Appending leaves the entity open, so each one is closed here before the block
            // itself.
            e->close();
        }
        block->close();
        return id;
    }
    // Block "B", base point (1, 0, 0): a line (1,0)-(3,0), a quarter arc about (1,0) of
    // radius 1 and a visible definition tagged "TAG" at (1, 2).
    static AcDbObjectId MakeB()
    {
        // The default text differs from the values the tests give their attributes, so a text
        // taken from the definition would show.
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), L"默认", L"TAG", L"prompt");
        def->setHeight(0.5);
        // The order matters: tests expect the line as the first piece and the arc as the second,
        // with texts behind them.
        return MakeBlock(L"B", AcGePoint3d(1, 0, 0),
                         {new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0)),
                          new AcDbArc(AcGePoint3d(1, 0, 0), 1.0, 0.0, kPi / 2), def});
    }
    static AcDbObjectId Insert(AcDbObjectId block, const AcGePoint3d& at, double rotation = 0.0, double sx = 1.0,
                               double sy = 1.0, double sz = 1.0)
    {
        // Tracked until append takes it over. The tests count registered objects exactly, so the
        // reference must no longer be on the register once it is in the database.
        auto* ref = QZ_TRACK(new AcDbBlockReference(at, block));
        ref->setRotation(rotation);
        ref->setScaleFactors(AcGeScale3d(sx, sy, sz));
        AcDbObjectId id;
        EXPECT_EQ(CGUtilDb::append(Db(), ref, id), 1);
        return id;
    }
    // An attribute of the reference with its text, at a point, height 0.5.
    static void AddAttribute(AcDbObjectId ref, const wchar_t* tag, const wchar_t* text, const AcGePoint3d& at,
                             bool invisible = false)
    {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
        // The point is in world coordinates and is not moved along with the reference, so callers
        // work out for themselves where the attribute should stand.
        auto* a = new AcDbAttribute(at, text, tag);
        a->setHeight(0.5);
        a->setInvisible(invisible);
        EXPECT_EQ(r->appendAttribute(a), Acad::eOk);
        a->close();
        r->close();
    }
    static AcDbExtents HostExtents(AcDbObjectId id)
    {
        AcDbEntity* e = nullptr;
        AcDbExtents box;
        EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        e->getGeomExtents(box);
        e->close();
        return box;
    }
    static AcDbExtents Union(const QzArray<AcDbEntity*>& entities, int from = 0)
    {
        // Starts as an empty box, so the first entity with extents sets it. Entities whose extents
        // cannot be had are passed over.
        AcDbExtents box;
        for (int i = from; i < entities.length(); ++i) {
            AcDbExtents part;
            if (entities[i]->getGeomExtents(part) == Acad::eOk)
                box.addExt(part);
        }
        return box;
    }
    static void ExpectSameBox(const AcDbExtents& a, const AcDbExtents& b, const char* what)
    {
        EXPECT_LT(a.minPoint().distanceTo(b.minPoint()), 1e-9) << what;
        EXPECT_LT(a.maxPoint().distanceTo(b.maxPoint()), 1e-9) << what;
    }
    // An attribute is a kind of text and would be collected as well. The pointers are borrowed
    // from the array and end with its deleteAll.
    static std::vector<const AcDbText*> Texts(const QzArray<AcDbEntity*>& entities)
    {
        std::vector<const AcDbText*> out;
        for (const AcDbEntity* e : entities) {
            if (const AcDbText* t = AcDbText::cast(e))
                out.push_back(t);
        }
        return out;
    }
    // Compared with exact numbers, so the entities MakeBlock creates are deliberately left
    // untracked and do not count.
    static int Tracked() { return CQZMemoryManager::Instance()->LiveCount(); }
};

}  // namespace

// ---- placement ---------------------------------------------------------------------------

TEST_F(BlockExplode, PiecesStandWhereTheReferenceShowsThemAndAreTracked)
{
    struct Case {
        const char* name;
        AcGePoint3d at;
        double rotation, sx, sy;
    };
    // Block point (3, 0) in the second row: less the base point it is (2, 0), scaled (4, 0),
    // turned (0, 4), and so it lands at (100, 54). The quarter arc has no symmetry in x or y, so a
    // missed mirror or turn changes the box.
    const Case cases[] = {
        {"plain", {0, 0, 0}, 0.0, 1.0, 1.0},
        {"moved, turned and scaled", {100, 50, 0}, kPi / 2, 2.0, 2.0},
        {"mirrored in x", {-20, 5, 0}, 0.0, -1.0, 1.0},
        {"turned by 30 degrees", {3, 4, 0}, kPi / 6, 1.5, 1.5},
    };
    // Made once for all rows, as the block name may stand in the table only once.
    const AcDbObjectId block = MakeB();
    for (const Case& c : cases) {
        const AcDbObjectId ref = Insert(block, c.at, c.rotation, c.sx, c.sy, 1.0);
        QzArray<AcDbEntity*> out;
        ASSERT_EQ(CEntityAction::ExplodeBlock(ref, false, out, false, false), 2) << c.name;
        // Holds again in each row only because deleteAll at the end of the loop also takes the
        // pieces off the register.
        EXPECT_EQ(Tracked(), 2) << c.name << ": every piece is registered";
        auto* line = AcDbLine::cast(out[0]);
        ASSERT_NE(line, nullptr) << c.name;
        EXPECT_LT(line->startPoint().distanceTo(c.at), 1e-9) << c.name << ": the base point lands on the position";
        EXPECT_NE(AcDbArc::cast(out[1]), nullptr) << c.name;
        for (AcDbEntity* e : out)
            EXPECT_TRUE(e->objectId().isNull()) << c.name << ": pieces are in no database";
        // The definition's text has no attribute to take a value from: no text.
        ExpectSameBox(Union(out), HostExtents(ref), c.name);
        out.deleteAll();
    }
}

TEST_F(BlockExplode, AnIdThatIsNoReferenceGivesNothing)
{
    AcDbObjectId lineId;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), lineId);
    QzArray<AcDbEntity*> out;
    // The first id opens but is a line, the second is null. Both must give 0 and leave the array
    // empty.
    EXPECT_EQ(CEntityAction::ExplodeBlock(lineId, true, out, false, false), 0);
    EXPECT_EQ(CEntityAction::ExplodeBlock(AcDbObjectId(), true, out, false, false), 0);
    EXPECT_EQ(out.length(), 0);
}

TEST_F(BlockExplode, EntriesTheArrayHeldStayAndAreCounted)
{
    const AcDbObjectId ref = Insert(MakeB(), AcGePoint3d(5, 5, 0));
    // Exactly where the definition's text lands: (1, 2) less the base point (1, 0), plus (5, 5).
    AddAttribute(ref, L"TAG", L"值", AcGePoint3d(5, 7, 0));
    QzArray<AcDbEntity*> out;
    for (int i = 0; i < 3; ++i)
        out.append(QZ_TRACK(new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 1.0)));
    AcDbEntity* first = out[0];
    // The result is the length of the whole array and not the number of new pieces: three circles
    // held before, then a line, an arc and a text.
    EXPECT_EQ(CEntityAction::ExplodeBlock(ref, false, out, false, false), 3 + 3);
    EXPECT_EQ(out[0], first);
    EXPECT_NE(AcDbText::cast(out[5]), nullptr) << "texts come after the entities";
    out.deleteAll();
}

TEST_F(BlockExplode, ThicknessIsRemovedFromThePieces)
{
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setThickness(3.0);
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    circle->setThickness(2.0);
    const AcDbObjectId ref = Insert(MakeBlock(L"T", AcGePoint3d::kOrigin, {line, circle}), AcGePoint3d(0, 0, 0));
    QzArray<AcDbEntity*> out;
    ASSERT_EQ(CEntityAction::ExplodeBlock(ref, false, out, false, false), 2);
    // Line and circle each keep a thickness of their own, so both types are checked.
    EXPECT_EQ(AcDbLine::cast(out[0])->thickness(), 0.0);
    EXPECT_EQ(AcDbCircle::cast(out[1])->thickness(), 0.0);
    out.deleteAll();
}

// ---- the copy road -----------------------------------------------------------------------

TEST_F(BlockExplode, CopyRoadTakesTheBlockBasePointOut)
{
    struct Case {
        const char* name;
        AcGePoint3d origin;  // the line starts here in block coordinates
    };
    const Case cases[] = {
        {"base point at the world origin", {0, 0, 0}},
        {"base point off the origin in plan", {1, 2, 0}},
        {"base point above the plan", {1, 2, 3}},  // once left a height of 3 on the pieces
    };
    int n = 0;
    for (const Case& c : cases) {
        // The rows share one database, so each block needs a name of its own.
        const wchar_t* names[] = {L"O1", L"O2", L"O3"};
        const AcDbObjectId block =
            MakeBlock(names[n++], c.origin, {new AcDbLine(c.origin, c.origin + AcGeVector3d(4, 0, 0))});
        const AcDbObjectId refId = Insert(block, AcGePoint3d(10, 10, 0), kPi / 2, 2.0, 2.0, 2.0);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
        QzArray<AcDbEntity*> ents, texts;
        // The road works on an open reference, so the test opens it first and closes it itself
        // afterwards.
        EXPECT_EQ(Roads::ExplodeBlockAttribSafe(ref, false, ents, texts, false, false), 1) << c.name;
        ref->close();
        ASSERT_EQ(ents.length(), 1) << c.name;
        auto* line = AcDbLine::cast(ents[0]);
        ASSERT_NE(line, nullptr) << c.name;
        EXPECT_LT(line->startPoint().distanceTo(AcGePoint3d(10, 10, 0)), 1e-9) << c.name;
        EXPECT_LT(line->endPoint().distanceTo(AcGePoint3d(10, 18, 0)), 1e-9) << c.name;
        ents.deleteAll();
    }
}

TEST_F(BlockExplode, CopyRoadEvensTheScaleAndFlattensWhenAsked)
{
    struct Case {
        const char* name;
        double sx, sy, sz;
        bool uniform, flat;
        AcGePoint3d end;  // where the block point (1, 1, 1) lands; the reference stands at (0, 0, 5)
    };
    // In the first row -2.5 takes the size of sx but keeps its sign, giving -2; in the second, 4
    // is twice sx and stays. Without the option z is 5 + 7 = 12. In the last row the reference's
    // own height of 5 is dropped while the line's rise within the block stays, so its end is at z
    // = 1.
    const Case cases[] = {
        {"close scales are evened, z follows x", 2, -2.5, 7, true, false, {2, -2, 7}},
        {"far scales keep y, z follows x", 2, 4, 7, true, false, {2, 4, 7}},
        {"without the option the scales stay", 2, 4, 7, false, false, {2, 4, 12}},
        {"flattened to z = 0", 1, 1, 1, false, true, {1, 1, 1}},
    };
    const AcDbObjectId block =
        MakeBlock(L"S", AcGePoint3d::kOrigin, {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1))});
    for (const Case& c : cases) {
        const AcDbObjectId refId = Insert(block, AcGePoint3d(0, 0, 5), 0.0, c.sx, c.sy, c.sz);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
        QzArray<AcDbEntity*> ents, texts;
        // The road takes the flatten option before the uniform one, the reverse of their order in
        // the table.
        Roads::ExplodeBlockAttribSafe(ref, false, ents, texts, c.flat, c.uniform);
        ref->close();
        ASSERT_EQ(ents.length(), 1) << c.name;
        const AcGePoint3d end = AcDbLine::cast(ents[0])->endPoint();
        // With the uniform option the z scale is sx: (1,1,1) goes to z = 5 + 2 = 7.
        EXPECT_LT(end.distanceTo(c.end), 1e-9) << c.name << ": got " << end.x << ", " << end.y << ", " << end.z;
        ents.deleteAll();
    }
}

TEST_F(BlockExplode, EntityPlacedByItsPiecesEndsTheCopyRoadOnlyWhenItIsLast)
{
    // The class has to be registered before the objects are made, as cast() and isA() rest on its
    // descriptor.
    CPlaceByPieces::rxInit();
    struct Case {
        const char* name;
        int status;
        bool last;
        // Two means the plain line plus the piece the odd entity gave on exploding. One means the
        // odd entity was dropped. Zero means the road gave way to the host's explode, which
        // refused, and handed out nothing of what it had copied before.
        int expected;  // pieces of the copy road
    };
    const Case cases[] = {
        {"copied pieces, in the middle: copies kept", 135, false, 2},
        {"copied pieces, last: the host's explode decides (and refuses)", 135, true, 0},
        {"moved pieces, in the middle: copies kept", 356, false, 2},
        {"moved pieces, last: the host's explode decides (and refuses)", 356, true, 0},
        {"another refusal, in the middle: left out", 62, false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const wchar_t* names[] = {L"P1", L"P2", L"P3", L"P4", L"P5"};
        AcDbEntity* odd = new CPlaceByPieces(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0), c.status);
        AcDbEntity* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
        // The order of the two entities is what the rows vary: the same status keeps the copies
        // when the line follows and gives them up when the odd entity comes last.
        const AcDbObjectId block = MakeBlock(names[n++], AcGePoint3d::kOrigin,
                                             c.last ? std::vector<AcDbEntity*>{line, odd}
                                                    : std::vector<AcDbEntity*>{odd, line});
        const AcDbObjectId refId = Insert(block, AcGePoint3d(10, 0, 0));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
        QzArray<AcDbEntity*> ents, texts;
        EXPECT_EQ(Roads::ExplodeBlockAttribSafe(ref, false, ents, texts, false, false), c.expected) << c.name;
        EXPECT_EQ(ents.length(), c.expected) << c.name;
        for (AcDbEntity* e : ents) {
            // The exact class is compared, since a cast to AcDbLine would also accept the odd
            // entity itself.
            EXPECT_EQ(e->isA(), AcDbLine::desc()) << c.name << ": plain lines";
            AcGePoint3d s;
            AcDbLine::cast(e)->getStartPoint(s);
            // Both entities start at the block's origin. The exploded piece arrives there in block
            // coordinates, so finding it at (10, 0, 0) shows that it was placed like any copy.
            EXPECT_LT(s.distanceTo(AcGePoint3d(10, 0, 0)), 1e-9) << c.name;
        }
        ref->close();
        ents.deleteAll();
    }
}

// ---- choosing the road -------------------------------------------------------------------

TEST_F(BlockExplode, RoadsThatAgreeKeepTheHostExplode)
{
    // Flattening moves the copies to z = 0, which the plan comparison does not see; with
    // equal counts the host's pieces (at the reference's height) are kept.
    const AcDbObjectId block =
        MakeBlock(L"F", AcGePoint3d::kOrigin, {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0))});
    const AcDbObjectId ref = Insert(block, AcGePoint3d(0, 0, 5), 0.0, 1.0, 1.5, 1.0);
    QzArray<AcDbEntity*> out;
    // Both options are on, yet the expected point has kept its height of 5 and its y of 1 * 1.5:
    // they shape the copies and not the host's pieces.
    ASSERT_EQ(CEntityAction::ExplodeBlock(ref, false, out, true, true), 1);
    const AcGePoint3d end = AcDbLine::cast(out[0])->endPoint();
    EXPECT_LT(end.distanceTo(AcGePoint3d(1, 1.5, 5)), 1e-9) << "the host's pieces: unflattened, y scale 1.5";
    out.deleteAll();
}

TEST_F(BlockExplode, CopyRoadWinsWhenTheHostCannotExplode)
{
    CPlaceByPieces::rxInit();
    const AcDbObjectId block =
        MakeBlock(L"H", AcGePoint3d::kOrigin,
                  {new CPlaceByPieces(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 2, 0), 135),
                   new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0))});
    const AcDbObjectId ref = Insert(block, AcGePoint3d(0, 0, 0));
    QzArray<AcDbEntity*> out;
    // The odd entity makes the host refuse the whole reference. As it is not the last in the
    // block, the copy road still has its two pieces to offer.
    EXPECT_EQ(CEntityAction::ExplodeBlock(ref, false, out, false, false), 2);
    ExpectSameBox(Union(out), HostExtents(ref), "the pieces cover the reference");
    out.deleteAll();
}

// ---- nested references -------------------------------------------------------------------

TEST_F(BlockExplode, NestedReferencesExplodeWhenRecursiveAndStayOtherwise)
{
    const AcDbObjectId inner =
        MakeBlock(L"IN", AcGePoint3d::kOrigin, {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)});
    auto* nested = new AcDbBlockReference(AcGePoint3d(5, 0, 0), inner);
    const AcDbObjectId outer =
        MakeBlock(L"OUT", AcGePoint3d::kOrigin, {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), nested});
    // The outer scale reaches through the nesting: the circle's centre is at 100 + 5 * 2 = 110 and
    // its radius is 1 * 2.
    const AcDbObjectId ref = Insert(outer, AcGePoint3d(100, 0, 0), 0.0, 2.0, 2.0, 2.0);

    QzArray<AcDbEntity*> flat;
    // The nested reference is replaced by its content and is not counted itself, so the number is
    // again 2, in the order of the outer block.
    ASSERT_EQ(CEntityAction::ExplodeBlock(ref, true, flat, false, false), 2);
    EXPECT_NE(AcDbLine::cast(flat[0]), nullptr);
    auto* circle = AcDbCircle::cast(flat[1]);
    ASSERT_NE(circle, nullptr) << "the nested reference is exploded too";
    EXPECT_LT(circle->center().distanceTo(AcGePoint3d(110, 0, 0)), 1e-9);
    EXPECT_NEAR(circle->radius(), 2.0, 1e-12);
    ExpectSameBox(Union(flat), HostExtents(ref), "recursive");

    QzArray<AcDbEntity*> kept;
    ASSERT_EQ(CEntityAction::ExplodeBlock(ref, false, kept, false, false), 2);
    EXPECT_NE(AcDbBlockReference::cast(kept[1]), nullptr) << "without recursion the reference stays";
    // Two pieces from each explosion, as neither array has been emptied yet.
    EXPECT_EQ(Tracked(), 4);
    flat.deleteAll();
    kept.deleteAll();
}

// ---- attribute texts ---------------------------------------------------------------------

TEST_F(BlockExplode, AttributeValuesByTagInAnyCaseOrTheOnlyAttribute)
{
    struct Attr {
        const wchar_t* tag;
        const wchar_t* text;
    };
    struct Case {
        const char* name;
        std::vector<Attr> attributes;
        const wchar_t* tag;
        bool found;
        const wchar_t* value;
    };
    // The rules in order: a tag that matches without regard to case wins; failing that, a lone
    // attribute answers for any tag; with none or several there is no value.
    const Case cases[] = {
        {"exact tag", {{L"A", L"1"}, {L"B", L"2"}}, L"B", true, L"2"},
        {"tag in other case", {{L"Width", L"1"}, {L"HEIGHT", L"2"}}, L"height", true, L"2"},
        {"no match, one attribute: its text", {{L"A", L"一"}}, L"X", true, L"一"},
        {"no match, two attributes: nothing", {{L"A", L"1"}, {L"B", L"2"}}, L"X", false, L"sentinel"},
        {"no attributes", {}, L"A", false, L"sentinel"},
    };
    const AcDbObjectId block = MakeB();
    for (const Case& c : cases) {
        const AcDbObjectId refId = Insert(block, AcGePoint3d(0, 0, 0));
        for (const Attr& a : c.attributes)
            AddAttribute(refId, a.tag, a.text, AcGePoint3d(0, 2, 0));
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
        // Filled beforehand to show that a search without result leaves the caller's string alone
        // instead of emptying it.
        CString value = L"sentinel";
        EXPECT_EQ(CEntityAction::GetBlockAttributeValue(ref, c.tag, value), c.found) << c.name;
        EXPECT_EQ(value, CString(c.value)) << c.name;
        ref->close();
    }
}

TEST_F(BlockExplode, AttributeTextsTakeTheVisibleAttributes)
{
    const AcDbObjectId refId = Insert(MakeB(), AcGePoint3d(0, 0, 0));
    AddAttribute(refId, L"A", L"shown", AcGePoint3d(3, 4, 0));
    AddAttribute(refId, L"B", L"hidden", AcGePoint3d(0, 0, 0), true);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    QzArray<AcDbEntity*> texts;
    // Counts the texts made: the hidden attribute adds nothing.
    EXPECT_EQ(CEntityAction::GetBlockAttributeText(ref, texts), 1);
    ref->close();
    ASSERT_EQ(texts.length(), 1);
    auto* text = AcDbText::cast(texts[0]);
    // The exact class is compared, because an attribute would pass a cast to AcDbText.
    EXPECT_EQ(text->isA(), AcDbText::desc()) << "a plain text, not an attribute";
    EXPECT_STREQ(text->textStringConst(), L"shown");
    // The attribute's place is already in world coordinates and is taken over unchanged.
    EXPECT_EQ(text->position(), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(text->height(), 0.5);
    texts.deleteAll();

    AcDbText t;
    // A null on either side must be answered with a status before anything is read or written.
    EXPECT_EQ(CEntityAction::SetAttribText(nullptr, &t), Acad::eInvalidInput);
    AcDbAttribute a;
    EXPECT_EQ(CEntityAction::SetAttribText(&a, nullptr), Acad::eInvalidInput);
}

TEST_F(BlockExplode, AttributeTextsNearTheDefinitionsWinAndFarOnesLoseToThem)
{
    struct Case {
        const char* name;
        AcGePoint3d attributeAt;
        bool invisible;
        int texts;
        AcGePoint3d textAt;  // where the one text stands
    };
    // The reference stands at (11, 0): its definition text lands at (11, 2).
    const Case cases[] = {
        {"attribute beside the definition: its own text", {11.5, 2.2, 0}, false, 1, {11.5, 2.2, 0}},
        {"attribute moved far away: the definition's place", {60, 40, 0}, false, 1, {11, 2, 0}},
        {"invisible attribute: no text at all", {11, 2, 0}, true, 0, {0, 0, 0}},
    };
    const AcDbObjectId block = MakeB();
    for (const Case& c : cases) {
        const AcDbObjectId ref = Insert(block, AcGePoint3d(11, 0, 0));
        // The tag is in lower case and the definition's in upper case, so the two are paired only
        // if case is ignored.
        AddAttribute(ref, L"tag", L"值", c.attributeAt, c.invisible);
        QzArray<AcDbEntity*> out;
        CEntityAction::ExplodeBlock(ref, false, out, false, false);
        const std::vector<const AcDbText*> texts = Texts(out);
        ASSERT_EQ(static_cast<int>(texts.size()), c.texts) << c.name;
        if (c.texts == 1) {
            EXPECT_STREQ(texts[0]->textStringConst(), L"值") << c.name;
            EXPECT_LT(texts[0]->position().distanceTo(c.textAt), 1e-9) << c.name;
        }
        out.deleteAll();
    }
}

// ---- a whole model space -----------------------------------------------------------------

TEST_F(BlockExplode, WholeModelSpaceIsExplodedAndTheBlockErasedOnce)
{
    const AcDbObjectId block = MakeB();
    Insert(block, AcGePoint3d(0, 0, 0));
    // The height of 3 marks this reference's pieces, so they can be told from those of the first
    // one later on.
    Insert(block, AcGePoint3d(20, 0, 3));
    const AcDbObjectId empty = MakeBlock(L"EMPTY", AcGePoint3d::kOrigin, {});
    // Its block has no entities, so there is nothing to put in the reference's place, and it has
    // to survive.
    const AcDbObjectId kept = Insert(empty, AcGePoint3d(50, 0, 0));

    CEntityAction::ExplodeAllBlock(Db());
    const AcDbObjectIdArray ids = ModelSpaceIds();
    // The kept reference comes first because the pieces are appended to the model space after it.
    ASSERT_EQ(ids.length(), 1 + 4) << "the reference that gave nothing, then two lines and two arcs";
    EXPECT_EQ(ids[0], kept);
    int raised = 0;
    for (int i = 1; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(AcDbBlockReference::cast(e), nullptr);
        AcDbExtents box;
        e->getGeomExtents(box);
        // Line and arc are flat, so the top of the box is the piece's height. The first
        // reference's pieces are at 0 and do not count.
        raised += std::fabs(box.maxPoint().z - 3.0) < 1e-9 ? 1 : 0;
        e->close();
    }
    // Both roads agree in plan, so the host's pieces are kept, at the reference's height.
    EXPECT_EQ(raised, 2) << "the second reference's pieces stay at z = 3";

    AcDbObject* object = nullptr;
    // The block is opened without asking for erased objects, so this status tells an erased block
    // from one that was never there.
    EXPECT_EQ(acdbOpenObject(object, block, AcDb::kForRead), Acad::eWasErased) << "the exploded block is erased";
    ASSERT_EQ(acdbOpenObject(object, empty, AcDb::kForRead), Acad::eOk) << "a block still referenced stays";
    object->close();
}

// Exploding the model space once erased the blocks of its references even where another
// block still showed them, leaving that reference pointing at an erased definition.
TEST_F(BlockExplode, BlockStillShownByAnotherBlockStaysDefined)
{
    const AcDbObjectId block = MakeB();
    Insert(block, AcGePoint3d(0, 0, 0));
    // HOLDER itself is not inserted in the model space. Being shown inside another definition is
    // enough to keep the block.
    MakeBlock(L"HOLDER", AcGePoint3d::kOrigin, {new AcDbBlockReference(AcGePoint3d(5, 5, 0), block)});

    CEntityAction::ExplodeAllBlock(Db());
    // The line and the arc of the one reference; keeping the block must not stop its reference
    // from being exploded.
    EXPECT_EQ(ModelSpaceIds().length(), 2) << "the reference in model space is exploded";
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, block, AcDb::kForRead), Acad::eOk);
    object->close();
}

TEST_F(BlockExplode, NullDatabaseOrNullReferenceDoesNothing)
{
    CEntityAction::ExplodeAllBlock(nullptr);
    QzArray<AcDbEntity*> ents, texts;
    // A null reference gives 0 pieces rather than a failure.
    EXPECT_EQ(CEntityAction::ExplodeBlockAttrib(nullptr, false, ents, texts, false, false), 0);
}

// ---- independent check -------------------------------------------------------------------

namespace {

// ezdxf's own explosion of the drawing's first block reference: the plan box of its
// virtual entities as "minx miny maxx maxy", or an empty text when ezdxf is missing.
std::string EzdxfInsertBox(const std::string& file)
{
    struct stat st {};
    // Looked for first, so a machine without Python ends in an empty text and no shell is started.
    if (::stat("/usr/bin/python3", &st) != 0)
        return {};
    const std::string script =
        "import sys\n"
        "try:\n"
        "    import ezdxf\n"
        "    from ezdxf import bbox\n"
        "except ImportError:\n"
        "    sys.exit(3)\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "ref = doc.modelspace().query('INSERT')[0]\n"
        "b = bbox.extents(ref.virtual_entities(), flatten=1e-5)\n"
        "print('%.9f %.9f %.9f %.9f' % (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))\n";
    // The script stands in double quotes for the shell, so it may hold neither double quotes nor
    // characters the shell expands there, such as a dollar sign. Its own strings use single quotes
    // for that reason.
    const std::string cmd = "/usr/bin/python3 -c \"" + script + "\" '" + file + "' 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr)
        return {};
    std::string out;
    char buf[256];
    // Output is read to its end before the pipe is closed.
    while (std::fgets(buf, sizeof buf, p) != nullptr)
        out += buf;
    const int status = ::pclose(p);
    // The text counts only after a normal exit with code 0. A missing module leaves with 3 and
    // gives an empty text, which the caller turns into a skip.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

}  // namespace

TEST_F(BlockExplode, PiecesCoverTheBoxThatEzdxfFindsForTheSameReference)
{
    auto* polyline = new AcDbPolyline;
    // A bulge belongs to the segment that starts at its vertex: 0.5 bends the first one and -1.0
    // makes the second a clockwise half circle. The curves reach beyond the vertices, so the box
    // depends on the bulges surviving the explosion.
    polyline->addVertexAt(0, AcGePoint2d(1, 2), 0.5);
    polyline->addVertexAt(1, AcGePoint2d(4, 2), -1.0);
    polyline->addVertexAt(2, AcGePoint2d(4, 5));
    const AcDbObjectId block =
        MakeBlock(L"EZ", AcGePoint3d(1, 2, 0),
                  {new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(6, 3, 0)),
                   new AcDbArc(AcGePoint3d(2, 2, 0), 1.5, 0.3, 2.5),
                   new AcDbCircle(AcGePoint3d(0, 4, 0), AcGeVector3d::kZAxis, 0.75), polyline});
    const AcDbObjectId ref = Insert(block, AcGePoint3d(30, -7, 0), kPi / 6, 2.0, 2.0, 2.0);
    // The simulated drive C is a folder in the sandbox, which is where the script finds the file.
    // The drawing holds one reference, so the first one the script asks for is this one.
    ASSERT_EQ(Db()->saveAs(L"C:\\ez.dxf"), Acad::eOk);
    const std::string box = EzdxfInsertBox(host::sim::sandboxDir() + "/C/ez.dxf");
    if (box.empty())
        GTEST_SKIP() << "python3-ezdxf is not available";
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4) << box;

    QzArray<AcDbEntity*> out;
    // The polyline must come out whole; split into its segments it would raise the count.
    ASSERT_EQ(CEntityAction::ExplodeBlock(ref, false, out, false, false), 4);
    const AcDbExtents mine = Union(out);
    // The other side works on curves flattened to 1e-5 and prints nine decimals, hence a tolerance
    // far wider than the 1e-9 used elsewhere. Only the plan is compared.
    EXPECT_NEAR(mine.minPoint().x, x0, 1e-3);
    EXPECT_NEAR(mine.minPoint().y, y0, 1e-3);
    EXPECT_NEAR(mine.maxPoint().x, x1, 1e-3);
    EXPECT_NEAR(mine.maxPoint().y, y1, 1e-3);
    out.deleteAll();
}
