// The polyline variants: elevations per vertex with the key H, and the direction arrow
// on the left of the last segment.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <host/sim/sim.h>
#include <qzbase/drawing/QzDrawPlEx.h>

#include "QzTestFixture.h"

namespace {

using P3 = AcGePoint3d;
using Texts = std::vector<std::wstring>;

// Runs CDrawPlEx and CDrawPlArrowIndicate as scripted sessions: input is queued first, then
// DoLxDraw consumes it and returns 1 for a finished run or 0 for a failed one. The height tests
// read the result back from the object, while the arrow tests look at the polylines in model
// space. The arrow goes away with the object that drew it, so it has to be inspected while that
// object is alive. One script can feed two runs, since the first stops reading at its own Enter.
void Pt(double x, double y)
{
    host::sim::inputPoint(x, y);
}

void Key(const wchar_t* k)
{
    host::sim::inputText(k);
}

class DrawPlEx : public QzLibTest {
protected:
    // Copies the heights into a vector that the test macros can compare and print. The return
    // value of GetHight is dropped, so a figure without vertices simply gives an empty vector.
    static std::vector<double> Heights(const CDrawPlEx& pl)
    {
        AcGeDoubleArray h;
        pl.GetHight(h);
        return std::vector<double>(h.asArrayPtr(), h.asArrayPtr() + h.length());
    }
};

// The keyword lists offered, captured when the next-point loop starts.
class ExProbe : public CDrawPlEx {
public:
    using CDrawPlEx::CDrawPlEx;
    CString startList, nextList;

protected:
    int GetDefaltDeal(CKeyInfoArray& keys, CKeyInfo& out) override
    {
        // The base result is passed on unchanged, so the probe's run takes the same path as that
        // of the plain class.
        const int r = CDrawPlEx::GetDefaltDeal(keys, out);
        GetStartKeyInitString(startList);
        GetNextKeyInitString(nextList);
        return r;
    }
};

TEST_F(DrawPlEx, PromptsOfferTheElevationKey)
{
    Pt(0, 0);
    host::sim::inputEnter();
    ExProbe pl(0.0, 0, 0x101111);
    EXPECT_EQ(1, pl.DoLxDraw());
    // The start prompt offers the height key alone; at the next prompt it follows the arc, close
    // and undo keys.
    EXPECT_EQ(Texts({L"\n 请拾取起点[标高(H)]:", L"\n 下一点[圆弧(A)/闭合(C)/回退(U)/标高(H)]<回车结束>:"}),
              host::sim::shown(host::sim::Shown::Prompt));
    EXPECT_STREQ(L"Hight", pl.startList.GetString());
    EXPECT_STREQ(L"Arc Close Undo Hight", pl.nextList.GetString());
}

TEST_F(DrawPlEx, EachVertexTakesTheCurrentHeight)
{
    Key(L"H");
    // The number answers the height prompt that H opened, before the start point is asked for, so
    // even the first vertex gets 3.5.
    host::sim::inputText(L"3.5");
    Pt(0, 0);
    Pt(10, 0);
    Key(L"h");
    host::sim::inputEnter();  // keeps 3.5
    Pt(10, 10);
    Key(L"H");
    host::sim::inputText(L"-2");
    Pt(20, 10);
    host::sim::inputEnter();
    CDrawPlEx pl(1.0, 0, 0x101111);
    EXPECT_EQ(1, pl.DoLxDraw());
    // The third vertex follows an Enter that kept 3.5. The -2 typed after it applies only to the
    // vertex picked later and does not change the earlier ones.
    EXPECT_EQ(std::vector<double>({3.5, 3.5, 3.5, -2.0}), Heights(pl));
    const Texts prompts = host::sim::shown(host::sim::Shown::Prompt);
    // The offered default is the height in force: 1.0 from the constructor at the first H, then
    // 3.5 at both later ones.
    EXPECT_EQ(1, std::count(prompts.begin(), prompts.end(), std::wstring(L"\n 请输入标高,默认<1.0>")));
    EXPECT_EQ(2, std::count(prompts.begin(), prompts.end(), std::wstring(L"\n 请输入标高,默认<3.5>")));
}

TEST_F(DrawPlEx, UndoDropsTheLastHeight)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(10, 10);
    Key(L"U");
    host::sim::inputEnter();
    CDrawPlEx pl(2.0, 0, 0x101111);
    AcGeDoubleArray h;
    // A leftover value shows that GetHight empties the array even when it returns 0.
    h.append(9.0);
    EXPECT_EQ(0, pl.GetHight(h)) << "no vertex yet";
    EXPECT_EQ(0, h.length());
    EXPECT_EQ(1, pl.DoLxDraw());
    // Three picks less the undone one leave two heights, both the 2.0 given to the constructor.
    EXPECT_EQ(std::vector<double>({2.0, 2.0}), Heights(pl));
}

TEST_F(DrawPlEx, EscAtTheHeightPromptFailsTheRun)
{
    Pt(0, 0);
    Key(L"H");
    host::sim::inputEsc();
    CDrawPlEx pl(0.0, 0, 0x101111);
    EXPECT_EQ(0, pl.DoLxDraw());
}

TEST_F(DrawPlEx, HeightsAreEmptiedWithTheFigure)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(10, 10);
    host::sim::inputEnter();
    Pt(50, 50);
    Pt(60, 50);
    host::sim::inputEnter();
    CDrawPlEx pl(4.0, 0, 0x101111);
    EXPECT_EQ(1, pl.DoLxDraw());
    // The second run reads the rest of the queue. Heights kept from the first run would make five
    // values instead of two.
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(std::vector<double>({4.0, 4.0}), Heights(pl)) << "one height per vertex of the second run";
}

// ---- direction arrow -----------------------------------------------------------------------

class ArrowIndicate : public QzLibTest {
protected:
    struct Arrow {
        int count = 0;
        P3 shaftStart, shaftEnd;
        // Stays -1 when no two-vertex polyline was found, which cannot be mistaken for a real
        // width.
        double width = -1;
    };
    // The lightweight polylines of model space: the arrow's shaft is the 2-vertex one.
    static Arrow Shown()
    {
        Arrow a;
        for (int i = 0; i < ModelSpaceIds().length(); ++i) {
            AcDbPolyline* pl = nullptr;
            // Opening through a typed pointer fails for entities of another class, so whatever is
            // not a lightweight polyline is skipped here.
            if (acdbOpenObject(pl, ModelSpaceIds()[i], AcDb::kForRead) != Acad::eOk)
                continue;
            // Shaft and head both count, so one complete arrow gives 2.
            ++a.count;
            if (pl->numVerts() == 2) {
                pl->getPointAt(0, a.shaftStart);
                pl->getPointAt(1, a.shaftEnd);
                pl->getConstantWidth(a.width);
            }
            // An entity left open for read could not be opened for write later, for example to
            // erase the arrow.
            pl->close();
        }
        return a;
    }
};

TEST_F(ArrowIndicate, ArrowStandsLeftOfTheLastSegmentAndFollowsIt)
{
    Pt(0, 0);
    Pt(10000, 0);
    Pt(10000, 10000);
    Key(L"U");
    Key(L"U");
    host::sim::inputEnter();
    {
        CDrawPlArrowIndicate pl;
        EXPECT_EQ(1, pl.DoLxDraw());
        const Arrow a = Shown();
        EXPECT_EQ(2, a.count) << "shaft and head of the last arrow stay after undoing to the start";
        // The first undo brings the arrow back to the segment from (0, 0) to (10000, 0), with its
        // middle at (5000, 0) and left towards +y. The shaft runs from 1000 to 3500 off that
        // middle.
        EXPECT_EQ(P3(5000, 1000, 0), a.shaftStart);
        EXPECT_EQ(P3(5000, 3500, 0), a.shaftEnd);
        EXPECT_EQ(200.0, a.width);
    }
    EXPECT_EQ(0, Shown().count) << "destroying the object removes the arrow";
}

TEST_F(ArrowIndicate, ArrowMovesToTheNewSegment)
{
    Pt(0, 0);
    Pt(10000, 0);
    Pt(10000, 10000);
    host::sim::inputEnter();
    CDrawPlArrowIndicate pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    const Arrow a = Shown();
    EXPECT_EQ(2, a.count) << "the first segment's arrow is gone";
    // The middle of the last segment is (10000, 5000), so the same distances give x = 10000 - 1000
    // = 9000 and 10000 - 3500 = 6500.
    EXPECT_EQ(P3(9000, 5000, 0), a.shaftStart) << "left of a segment going up is -x";
    EXPECT_EQ(P3(6500, 5000, 0), a.shaftEnd);
}

TEST_F(ArrowIndicate, AnArcArrowIsDrawnOnceItsBulgeIsKnown)
{
    Pt(0, 0);
    Key(L"A");
    Pt(5000, -5000);
    Pt(10000, 0);  // counter-clockwise half circle about (5000, 0)
    host::sim::inputEnter();
    CDrawPlArrowIndicate pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    const Arrow a = Shown();
    EXPECT_EQ(2, a.count);
    // The arc's middle is (5000, -5000); its left there points to the centre, +y.
    EXPECT_NEAR(5000, a.shaftStart.x, 1e-6);
    // Measured from the arc's middle towards the centre: -5000 + 1000 = -4000 for the start and
    // -5000 + 3500 = -1500 for the end. The tolerance allows for rounding in the arc calculation.
    EXPECT_NEAR(-4000, a.shaftStart.y, 1e-6);
    EXPECT_NEAR(-1500, a.shaftEnd.y, 1e-6);
}

TEST_F(ArrowIndicate, AFailedArrowAppendLeaksNothing)
{
    Pt(0, 0);
    Pt(10000, 0);
    host::sim::inputEnter();
    CDrawPlArrowIndicate pl;
    // Set up just before the run so that the single failure falls on an append made by the run
    // itself.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1);
    // An arrow part that cannot be added does not fail the run, unlike a failed segment entity.
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(1, Shown().count) << "the shaft failed, the head was drawn";
    // The fixture checks that the allocation tracker holds nothing at the end.
}

}  // namespace
