// Handles and object ids: texts, numeric forms and their round trips.
#include <cstring>

#include "db_fixture.h"

// Both letter cases and leading zeros are accepted, but one bad character voids the whole text: a
// blank on either side, a sign and the 0x prefix all give 0. Sixteen hex digits fill 64 bits, so
// the seventeen-digit text overflows and gives 0 too, not a truncated value. A failed parse
// therefore cannot be told from a real null handle by its value.
TEST(Handle, TextParsesHexOrGivesTheNullHandle)
{
    struct Case {
        const wchar_t* text;
        Adesk::UInt64 expected;
    };
    const Case cases[] = {
        {L"1F", 0x1F},       {L"1f", 0x1F},        {L"00A", 0xA},      {L"FFFFFFFFFFFFFFFF", ~0ULL},
        {L"", 0},            {L"G1", 0},           {L" 1F", 0},        {L"1F ", 0},
        {L"-1", 0},          {L"0x1F", 0},         {L"12345678901234567", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcDbHandle(c.text).value(), c.expected) << "text \"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\"";
}

TEST(Handle, WritesUpperCaseHexWithoutLeadingZeros)
{
    struct Case {
        Adesk::UInt64 value;
        const wchar_t* text;
    };
    const Case cases[] = {{0x2A, L"2A"}, {0xABCDEF0123ULL, L"ABCDEF0123"}, {0, L"0"}, {~0ULL, L"FFFFFFFFFFFFFFFF"}};
    for (const Case& c : cases) {
        ACHAR buf[20];
        // The filler makes a missing terminator visible, because the comparison would then run on
        // into the # characters. Twenty places are enough for the longest text, 16 digits and a
        // terminator.
        std::wmemset(buf, L'#', 20);
        ASSERT_TRUE(AcDbHandle(c.value).getIntoAsciiBuffer(buf, 20));
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(AcDbHandle(buf).value(), c.value) << "the text reads back";
    }
    // "1234" needs five places with its terminator. On refusal the buffer must hold an empty
    // string, not the first digits, which would read back as a different handle.
    ACHAR small[3];
    EXPECT_FALSE(AcDbHandle(0x1234).getIntoAsciiBuffer(small, 3)) << "a short buffer is refused";
    EXPECT_EQ(small[0], 0);
}

TEST(Handle, HalvesIncrementAndOrder)
{
    // The low half comes first and the high half second: 0x2 shifted up by 32 bits plus 0x10 is
    // 0x200000010.
    const AcDbHandle h(0x10, 0x2);
    EXPECT_EQ(h.value(), 0x200000010ULL);
    EXPECT_EQ(h.low(), 0x10u);
    EXPECT_EQ(h.high(), 0x2u);
    AcDbHandle g = h;
    g.increment();
    EXPECT_TRUE(h < g);
    EXPECT_EQ(g.value(), 0x200000011ULL);
    EXPECT_TRUE(AcDbHandle().isNull());
}

TEST_F(DbTest, HandlesAreGivenInCreationOrderFromTheSeed)
{
    // The seed is the handle the next new object will get, so it has to be read before the lines
    // are added. Two lines take seed and seed + 1, which leaves seed + 2. This holds only while
    // adding a line creates no other object that takes a handle.
    const AcDbHandle seed = db->handseed();
    const AcDbObjectId a = addLine({0, 0, 0}, {1, 0, 0});
    const AcDbObjectId b = addLine({0, 0, 0}, {2, 0, 0});
    EXPECT_EQ(a.handle(), seed);
    EXPECT_EQ(b.handle().value(), seed.value() + 1);
    EXPECT_EQ(db->handseed().value(), seed.value() + 2);

    AcDbObjectId found;
    EXPECT_EQ(db->getAcDbObjectId(found, false, b.handle()), Acad::eOk);
    EXPECT_EQ(found, b);
    // Starting from a valid id, not a null one, shows that a failed lookup leaves the output
    // argument alone.
    AcDbObjectId untouched = a;
    EXPECT_EQ(db->getAcDbObjectId(untouched, false, AcDbHandle(0xFFFFFF)), Acad::eUnknownHandle);
    EXPECT_EQ(untouched, a);
}

TEST_F(DbTest, OldIdRoundTripsWhileTheObjectLivesAndTypedNumbersAreChecked)
{
    const AcDbObjectId id = addLine({0, 0, 0}, {1, 0, 0});
    AcDbObjectId back;
    EXPECT_EQ(back.setFromOldId(id.asOldId()), id);
    EXPECT_EQ(back.database(), db);
    EXPECT_EQ(back.objectClass(), AcDbLine::desc());
    // Zero, a tiny number, one just beside a live id, one far beyond it and a negative one:
    // setFromOldId must recognise each as no id and give null, not take the number at face value.
    for (Adesk::IntDbId n : {Adesk::IntDbId(0), Adesk::IntDbId(1), id.asOldId() + 1, id.asOldId() + 8000000,
                             Adesk::IntDbId(-5)})
        EXPECT_TRUE(AcDbObjectId().setFromOldId(n).isNull()) << n;
    EXPECT_TRUE(AcDbObjectId::kNull.isNull());
    EXPECT_FALSE(AcDbObjectId::kNull.isValid());
    EXPECT_EQ(AcDbObjectId::kNull.database(), nullptr);
    EXPECT_TRUE(AcDbObjectId::kNull.handle().isNull());
}

TEST_F(DbTest, IdsOfADeletedDatabaseAreDead)
{
    auto* side = new AcDbDatabase;
    // The id and its numeric form are both taken while the database lives, then used after its
    // deletion. Validity, database, opening and conversion from the number must all report the
    // loss.
    const AcDbObjectId ms = side->modelSpaceId();
    const Adesk::IntDbId n = ms.asOldId();
    EXPECT_TRUE(ms.isValid());
    delete side;
    EXPECT_FALSE(ms.isValid());
    EXPECT_EQ(ms.database(), nullptr);
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(o, ms, AcDb::kForRead), Acad::eUnknownHandle);
    EXPECT_TRUE(AcDbObjectId().setFromOldId(n).isNull());
}

TEST(RuntimeClass, HierarchyCastAndCreate)
{
    EXPECT_TRUE(AcDbLine::desc()->isDerivedFrom(AcDbCurve::desc()));
    EXPECT_TRUE(AcDbLine::desc()->isDerivedFrom(AcRxObject::desc()));
    EXPECT_FALSE(AcDbCurve::desc()->isDerivedFrom(AcDbLine::desc()));
    EXPECT_EQ(AcDbLine::desc()->myParent(), AcDbCurve::desc());
    EXPECT_STREQ(AcDbPolyline::desc()->name(), L"AcDbPolyline");
    EXPECT_EQ(acrxClassDictionary->at(L"AcDbArc"), AcDbArc::desc());
    EXPECT_EQ(AcDbCurve::desc()->create(), nullptr) << "an abstract class makes nothing";
    // create returns a new object that the caller owns, typed only as the root class, so its real
    // class is checked through isKindOf and cast before it is deleted.
    AcRxObject* made = AcDbCircle::desc()->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(AcDbEntity::desc()));
    EXPECT_NE(AcDbCircle::cast(made), nullptr);
    EXPECT_EQ(AcDbLine::cast(made), nullptr);
    delete made;
}

namespace {
// The class adds nothing of its own. The two macros supply the descriptor, cast and rxInit that
// the test below exercises.
class CModuleThing : public AcDbLine {
public:
    ACRX_DECLARE_MEMBERS(CModuleThing);
};
ACRX_CONS_DEFINE_MEMBERS(CModuleThing, AcDbLine, 1)
}  // namespace

TEST(RuntimeClass, ModuleClassRegistersAndUnregisters)
{
    // This holds only if nothing has registered the class earlier in the same process, so rxInit
    // must not be called for it elsewhere without a matching deleteAcRxClass.
    EXPECT_EQ(CModuleThing::desc(), nullptr) << "no descriptor before rxInit";
    CModuleThing::rxInit();
    ASSERT_NE(CModuleThing::desc(), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"CModuleThing"), CModuleThing::desc());
    EXPECT_TRUE(CModuleThing::desc()->isDerivedFrom(AcDbCurve::desc()));
    AcRxObject* made = CModuleThing::desc()->create();
    EXPECT_NE(CModuleThing::cast(made), nullptr);
    // The instance goes first, while its class is still registered. After deleteAcRxClass both the
    // descriptor and the dictionary entry are gone.
    delete made;
    deleteAcRxClass(CModuleThing::desc());
    EXPECT_EQ(CModuleThing::desc(), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"CModuleThing"), nullptr);
    // The same call on a class of the host must have no effect, since other tests in the process
    // rely on AcDbLine staying registered.
    deleteAcRxClass(AcDbLine::desc());
    EXPECT_EQ(acrxClassDictionary->at(L"AcDbLine"), AcDbLine::desc()) << "host classes stay";
}
