// Host application services: the working database, file look-up and display output.
#include "db_fixture.h"
#include "host/sim/win.h"

namespace {
// A module's services that forward to the previous ones and capture display output.
class CapturingServices : public AcDbHostApplicationServices {
public:
    // The previous services are held by a bare pointer and not deleted here, so they must outlive
    // this object.
    explicit CapturingServices(AcDbHostApplicationServices* previous) : m_previous(previous) {}
    Acad::ErrorStatus findFile(ACHAR* out, int n, const ACHAR* name, AcDbDatabase* db, FindFileHint hint) override
    {
        return m_previous->findFile(out, n, name, db, hint);
    }
    // Takes exactly count characters, wherever the text ends: L"abcdef" with 3 adds "abc".
    void displayString(const ACHAR* text, int count) const override { captured.append(text, count); }
    // Mutable because displayString is const and still has to record its text.
    mutable std::wstring captured;

private:
    AcDbHostApplicationServices* m_previous;
};
}  // namespace

TEST_F(DbTest, FindFileGivesTheFullPathOrNothing)
{
    ASSERT_TRUE(host::sim::writeFile(L"C:\\cad\\acadiso.lin", "x"));
    ACHAR buf[300];
    buf[0] = L'#';
    // Asked with forward slashes, the look-up answers with backslashes.
    ASSERT_EQ(acdbHostApplicationServices()->findFile(buf, 300, L"C:/cad/acadiso.lin"), Acad::eOk);
    EXPECT_STREQ(buf, L"C:\\cad\\acadiso.lin");
    // The marker is set again so that the zero found below must come from the failed look-up
    // emptying the buffer.
    buf[0] = L'#';
    EXPECT_EQ(acdbHostApplicationServices()->findFile(buf, 300, L"C:\\cad\\none.lin"), Acad::eFileNotFound);
    EXPECT_EQ(buf[0], 0);
    // The path has 18 characters and needs 19 with its terminator, so room for 5 is refused.
    EXPECT_EQ(acdbHostApplicationServices()->findFile(buf, 5, L"C:\\cad\\acadiso.lin"), Acad::eBufferTooSmall);
}

TEST_F(DbTest, InstalledServicesReplaceTheHostsAndForward)
{
    AcDbHostApplicationServices* host = acdbHostApplicationServices();
    CapturingServices mine(host);
    ASSERT_EQ(acdbSetHostApplicationServices(&mine), Acad::eOk);
    EXPECT_EQ(acdbHostApplicationServices(), &mine);
    EXPECT_EQ(mine.workingDatabase(), db) << "the working database is the host's, whichever services";
    acdbHostApplicationServices()->displayString(L"abcdef", 3);
    EXPECT_EQ(mine.captured, L"abc");
    EXPECT_EQ(acdbSetHostApplicationServices(nullptr), Acad::eNullObjectPointer);
    // Must run before mine goes out of scope, or the global pointer would refer to a destroyed
    // stack object.
    ASSERT_EQ(acdbSetHostApplicationServices(host), Acad::eOk);
}
