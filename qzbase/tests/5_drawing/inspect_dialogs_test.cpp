// The go-to facade and the inspection dialogs driven as a person drives them: typing
// into their fields, clicking their buttons, double clicking list lines, the host's
// keep-focus question, and the hand-over to the editor while the drawing is shown.
#include <host/sim/ap.h>
#include <host/sim/dialog.h>
#include <host/sim/ed.h>
#include <host/sim/ui.h>
#include <host/sim/win.h>
#include <qzbase/drawing/QzGoTo.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/QzTrack.h>
#include <companion/QzBaseClass.h>

#include "QzTestFixture.h"

using host::sim::Shown;

namespace {

// Each window helper reads its dialog's static pointer afresh on every call, so it follows a
// dialog that a test ends or starts again. Queued input has to be in place before the click or
// call that consumes it, because that call runs through its pauses before it returns.
class InspectDialogs : public QzLibTest {
protected:
    // The line runs from (0, y) to (10, y), so its length is 10 and (5, y) is a point on it.
    // Different y values keep the lines of one test apart.
    static AcDbObjectId AddLine(double y)
    {
        AcDbObjectId id;
        CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0))), id);
        return id;
    }
    // A 64-bit handle needs at most 16 hex digits and a terminator, so 20 characters are enough.
    static CString HandleText(const AcDbObjectId& id)
    {
        ACHAR text[20];
        id.handle().getIntoAsciiBuffer(text, 20);
        return CString(text);
    }
    static std::wstring Decimal(__int64 n) { return std::to_wstring(n); }
    static std::vector<std::wstring> Prompts() { return host::sim::shown(Shown::Prompt); }
    // Keeps the order in which the boxes came up. The list grows through a test, so expectations
    // count every box since the test began.
    static std::vector<std::wstring> Boxes()
    {
        std::vector<std::wstring> texts;
        for (const auto& b : host::sim::messageBoxes())
            texts.push_back(b.text);
        return texts;
    }
    // Gives nullptr while there is no dialog, so a test can check for a missing window without
    // touching a null pointer.
    static HWND GoTo() { return CDlgGoTo::s_pDlgGoTo ? CDlgGoTo::s_pDlgGoTo->GetSafeHwnd() : nullptr; }
    static HWND Arr() { return CDlgGoToArr::s_pDlgGoToArr ? CDlgGoToArr::s_pDlgGoToArr->GetSafeHwnd() : nullptr; }
    static HWND Info() { return CDlgEntInfo::s_pDlgEntInfo ? CDlgEntInfo::s_pDlgEntInfo->GetSafeHwnd() : nullptr; }
    static HWND Del() { return CCDialog_Delete::s_pDlgDelete ? CCDialog_Delete::s_pDlgDelete->GetSafeHwnd() : nullptr; }
    // Screen coordinates, as SetCursorPos takes them. The rectangle starts as zeros, so a failed
    // GetWindowRect gives (0, 0).
    static POINT Centre(HWND h)
    {
        RECT r{0, 0, 0, 0};
        GetWindowRect(h, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static std::wstring Text(HWND dlg, int id) { return host::sim::controlText(dlg, id); }
    // The last argument of the open lets an erased object be opened; without it the open would
    // fail for just the objects this asks about. False also comes back for an id that cannot be
    // opened at all. The object is closed again so that later opens are not blocked.
    static bool Erased(const AcDbObjectId& id)
    {
        AcDbObject* obj = nullptr;
        if (acdbOpenObject(obj, id, AcDb::kForRead, true) != Acad::eOk)
            return false;
        const bool erased = obj->isErased();
        obj->close();
        return erased;
    }
};

}  // namespace

// ---- the go-to facade ------------------------------------------------------------------

TEST_F(InspectDialogs, FacadeFillsTheHiddenGoToDialogAndDrawsNothing)
{
    // No StartDlg comes first: the facade makes the dialog itself when it has a point to put in.
    QzCls::oth::CGoTo::Instance()->ShowMe(AcGePoint3d(1, 2.5, -3));
    ASSERT_NE(GoTo(), nullptr);
    EXPECT_FALSE(IsWindowVisible(GoTo())) << "filling a dialog never shows it";
    EXPECT_EQ(Text(GoTo(), 1006), L"1.000,2.500,-3.000");
    EXPECT_TRUE(Prompts().empty());

    // A 2D point is written with z as 0, into the same field, replacing the first text.
    QzCls::oth::CGoTo::Instance()->ShowMe(AcGePoint2d(4, 5));
    EXPECT_EQ(Text(GoTo(), 1006), L"4.000,5.000,0.000");
}

TEST_F(InspectDialogs, FacadeShowsThreeIdsAtOnceWithNumberedPauses)
{
    AcDbObjectIdArray ids;
    for (int i = 0; i < 3; ++i) {
        ids.append(AddLine(i));
        // One Enter for each pause, queued ahead because ShowMe waits at every id before it goes
        // on to the next.
        host::sim::inputEnter();
    }
    QzCls::oth::CGoTo* go = QzCls::oth::CGoTo::Instance();
    // Must be set before ShowMe, which then pauses at each id instead of filling the array dialog.
    go->SetShowInmediately(true);
    go->ShowMe(ids);
    // The number in the prompt is the index in the array, so three ids give 0, 1 and 2.
    EXPECT_EQ(Prompts(), (std::vector<std::wstring>{L"\n 第<0>个", L"\n 第<1>个", L"\n 第<2>个"}));
    EXPECT_EQ(Arr(), nullptr) << "shown at once, nothing collected";
}

TEST_F(InspectDialogs, FacadeCollectsIdsAndPointsInTheArrayDialog)
{
    const AcDbObjectId a = AddLine(0), b = AddLine(1);
    QzCls::oth::CGoTo* go = QzCls::oth::CGoTo::Instance();
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    go->ShowMe(points);
    go->AppendShow(AcGePoint2d(7, 8));
    go->AppendShow(a);
    // The handle is resolved to its object first, so the list gets the id of b and not the handle
    // text.
    go->AppendShow(b.handle());
    go->AppendShow(AcDbHandle(0xFFFFFF));  // no such handle: nothing
    // Ids and points go to separate lists, each in the order of the calls. The point given through
    // ShowMe stays in front of the one appended later.
    EXPECT_EQ(host::sim::listLines(Arr(), 1011),
              (std::vector<std::wstring>{Decimal(a.asOldId()), Decimal(b.asOldId())}));
    EXPECT_EQ(host::sim::listLines(Arr(), 1012),
              (std::vector<std::wstring>{L"1.000,2.000,3.000", L"7.000,8.000,0.000"}));

    // Empties the lists but leaves the dialog in place, since both are read through its window
    // afterwards.
    go->ClearAllData();
    EXPECT_TRUE(host::sim::listLines(Arr(), 1011).empty());
    EXPECT_TRUE(host::sim::listLines(Arr(), 1012).empty());
}

// ---- starting and ending -----------------------------------------------------------------

TEST_F(InspectDialogs, StartingTwiceMakesOneDialogFromItsResourceAndShowsIt)
{
    // Taken before the first start, so that a push of the module's resources without its pop shows
    // up as a different depth.
    const int depth = host::sim::resourceStackDepth();
    EXPECT_EQ(CDlgGoTo::StartDlg(1), 1);
    CDlgGoTo* first = CDlgGoTo::s_pDlgGoTo;
    // Hides the dialog, so the visible window checked below must come from the second StartDlg,
    // which reuses the object instead of making another.
    EXPECT_EQ(CDlgGoTo::ShowDlg(0), 1);
    EXPECT_EQ(CDlgGoTo::StartDlg(1), 1);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo, first);
    EXPECT_TRUE(IsWindowVisible(GoTo()));
    EXPECT_EQ(host::sim::resourceStackDepth(), depth) << "the module's resources were popped";

    CString caption;
    first->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"定位显示"));
    EXPECT_EQ(first->GetFontFace(), CString(L"宋体"));
    EXPECT_EQ(first->GetFontSize(), 9);
    EXPECT_EQ(first->GetParent(), static_cast<CWnd*>(acedGetAcadFrame()));
    EXPECT_EQ(Text(GoTo(), 1008), L"1") << "the colour starts at 1";
    EXPECT_EQ(Text(GoTo(), 1010), L"PICK");

    // Ending clears the static pointer. ShowDlg then answers 0, while ending once more still
    // answers 1, so EndDlg may be called without checking for a dialog.
    EXPECT_EQ(CDlgGoTo::EndDlg(), 1);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo, nullptr);
    EXPECT_EQ(CDlgGoTo::ShowDlg(1), 0) << "no dialog";
    EXPECT_EQ(CDlgGoTo::EndDlg(), 1);
}

TEST_F(InspectDialogs, ADialogWhoseWindowCannotBeMadeIsNotKept)
{
    const int depth = host::sim::resourceStackDepth();
    // Makes the next window creation fail. StartDlg must then answer 0, leave the static pointer
    // null and still pop the resources it pushed; a kept pointer would make the next start take a
    // dialog without a window for a usable one.
    host::sim::failDialogCreation();
    EXPECT_EQ(CDlgGoTo::StartDlg(1), 0);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo, nullptr);
    EXPECT_EQ(host::sim::resourceStackDepth(), depth);
    // The log is searched as bytes, so the expected text is converted to GBK first.
    EXPECT_NE(FileBytes(L"C:\\QzSoft\\bin\\CMD.log").find(Gbk(L"不能创建对话框.")), std::string::npos);
    EXPECT_EQ(CDlgGoTo::StartDlg(1), 1) << "the next start makes it";
}

TEST_F(InspectDialogs, ShowGoDlgTwiceMakesEachDialogOnceAndShowsAllFour)
{
    EXPECT_EQ(QzFun::oth::ShowGoDlg(), 1);
    // The handles are kept and the windows hidden, so the second call has to show them again and
    // not merely find them visible. Equal handles prove that no dialog was made anew.
    const HWND windows[] = {GoTo(), Arr(), Info(), Del()};
    for (HWND h : windows)
        ShowWindow(h, SW_HIDE);
    EXPECT_EQ(QzFun::oth::ShowGoDlg(), 1);
    const HWND again[] = {GoTo(), Arr(), Info(), Del()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again[i], windows[i]) << i;
        EXPECT_TRUE(IsWindowVisible(again[i])) << i;
    }
    CString caption;
    CCDialog_Delete::s_pDlgDelete->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Dialog"));
    CDlgEntInfo::s_pDlgEntInfo->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"实体信息"));
}

// ---- the go-to dialog ----------------------------------------------------------------------

TEST_F(InspectDialogs, GoByTheIdTheFacadePutThereReachesTheEntityInsideAnEditorHandOver)
{
    const AcDbObjectId line = AddLine(0);
    QzCls::oth::CGoTo::Instance()->ShowMe(line);
    // Filling the fields does not show the dialog, so it is shown here; the check after the click
    // can then tell that it came back.
    CDlgGoTo::ShowDlg(1);
    EXPECT_EQ(Text(GoTo(), 1000), Decimal(line.asOldId()));
    EXPECT_EQ(Text(GoTo(), 1001), std::wstring(HandleText(line).GetString()));

    // The click runs the whole command, including its pause, so the Enter has to be waiting
    // already.
    host::sim::inputEnter();
    ASSERT_TRUE(host::sim::clickControl(GoTo(), 1002));
    EXPECT_EQ(Prompts(), (std::vector<std::wstring>{L"\n 回车继续..."}));
    EXPECT_EQ(host::sim::editorHandOvers(), (std::vector<std::wstring>{L"begin", L"complete"}));
    EXPECT_TRUE(IsWindowVisible(GoTo())) << "back after the hand-over";
    // The command must give back its document lock by the time the click returns.
    EXPECT_EQ(host::sim::lockCount(acDocManager->curDocument()), 0);
}

// The numbers go through both the go-to button (1002) and the id-to-handle button (1009). An id is
// in effect an address, so a number has to be checked against the drawing before anything is
// opened with it.
TEST_F(InspectDialogs, ATypedNumberThatNamesNoObjectIsNeverUsedAsAnId)
{
    AddLine(0);
    CDlgGoTo::StartDlg(1);
    const wchar_t* const numbers[] = {L"12345", L"0x7fff0000", L"-1", L"abc"};
    for (const wchar_t* n : numbers) {
        host::sim::typeInto(GoTo(), 1000, n);
        host::sim::clickControl(GoTo(), 1002);
        host::sim::typeInto(GoTo(), 1004, n);
        host::sim::clickControl(GoTo(), 1009);
    }
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(host::sim::editorHandOvers().empty());
    // Four texts through two buttons give eight boxes, one for each refusal. No pause and no
    // hand-over happens, because the check comes before both.
    EXPECT_EQ(Boxes().size(), 8u);
    EXPECT_EQ(Text(GoTo(), 1004), L"abc") << "a failed conversion keeps the text";
}

TEST_F(InspectDialogs, ConversionsBetweenIdsAndHandles)
{
    const AcDbObjectId line = AddLine(0);
    CDlgGoTo::StartDlg(1);
    // The same field holds input and result: 1005 turns the handle into a decimal id, and 1009
    // turns that id back into the handle, so the round trip ends with the text it began with.
    host::sim::typeInto(GoTo(), 1004, HandleText(line).GetString());
    host::sim::clickControl(GoTo(), 1005);
    EXPECT_EQ(Text(GoTo(), 1004), Decimal(line.asOldId()));
    host::sim::clickControl(GoTo(), 1009);
    EXPECT_EQ(Text(GoTo(), 1004), std::wstring(HandleText(line).GetString()));

    // The two steps fail with different messages. XYZ is not hex and stops at the text-to-handle
    // step; FFFFF is a good handle that names no object and stops at the handle-to-id step. The
    // go-to by handle (1003) reports the second failure in the same words.
    host::sim::typeInto(GoTo(), 1004, L"XYZ");
    host::sim::clickControl(GoTo(), 1005);
    host::sim::typeInto(GoTo(), 1004, L"FFFFF");
    host::sim::clickControl(GoTo(), 1005);
    host::sim::typeInto(GoTo(), 1001, L"FFFFF");
    host::sim::clickControl(GoTo(), 1003);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"字符串转handle失败!", L"handle转id失败!", L"handle转id失败!"}));
}

// The halves are decimal and the result is hex: high * 2^32 + low. High 1 and low 1 give
// 100000001, and low 255 alone gives FF.
TEST_F(InspectDialogs, HandleBuilderTakesEachHalfAsA32BitNumber)
{
    // A half that is no whole number from 0 to 4294967295 counts as 0 and leaves the other half
    // alone. 4294967296 is one past the top: as the low half it must not carry into the high one.
    struct Case {
        const wchar_t* name;
        const wchar_t* low;
        const wchar_t* high;
        const wchar_t* handle;
    } cases[] = {
        {L"low and high 1", L"1", L"1", L"100000001"},
        {L"low only", L"255", L"", L"FF"},
        {L"not numeric", L"x1", L"2", L"200000000"},
        {L"a fraction counts as 0", L"1.5", L"", L"0"},
        {L"a negative half counts as 0", L"-1", L"1", L"100000000"},
        {L"a low half over 32 bits counts as 0", L"4294967296", L"1", L"100000000"},
        {L"a high half over 32 bits counts as 0", L"7", L"4294967296", L"7"},
    };
    CDlgGoTo::StartDlg(1);
    for (const Case& c : cases) {
        // Both fields are written for every case, the empty ones too, because one dialog serves
        // all cases and would keep the half typed before.
        host::sim::typeInto(GoTo(), 203, c.low);
        host::sim::typeInto(GoTo(), 205, c.high);
        host::sim::clickControl(GoTo(), 204);
        EXPECT_EQ(Text(GoTo(), 207), c.handle) << c.name;
    }
}

TEST_F(InspectDialogs, PointTextsAreSplitAtCommas)
{
    // Two or three parts are taken, and the middle one may be empty, as in 1,,3. One part or four
    // bring up the format message. An empty text gives neither a pause nor a message.
    struct Case {
        const wchar_t* text;
        bool shown;
    } cases[] = {{L"1,2", true}, {L"1,,3", true}, {L"1,2,3,4", false}, {L"7", false}, {L"", false}};
    CDlgGoTo::StartDlg(1);
    int pauses = 0, boxes = 0;
    for (const Case& c : cases) {
        // Enter is queued just for texts that reach the pause; a spare one would stay in the queue
        // for a later case.
        if (c.shown)
            host::sim::inputEnter();
        host::sim::typeInto(GoTo(), 1006, c.text);
        host::sim::clickControl(GoTo(), 1007);
        // Running totals, because prompts and boxes pile up over the cases: after all five there
        // are two of each. The text length in the failure message tells the cases apart.
        pauses += c.shown;
        boxes += !c.shown && c.text[0] != L'\0';
        EXPECT_EQ(Prompts().size(), static_cast<std::size_t>(pauses)) << std::wstring(c.text).size();
        EXPECT_EQ(Boxes().size(), static_cast<std::size_t>(boxes));
    }
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], L"无效数据,正确数据格式:\" 0.0, 0.0,0.0 \"或者 \" 0.0,0.0 \"");
}

TEST_F(InspectDialogs, PickPutsThePickedEntityInTheFields)
{
    const AcDbObjectId line = AddLine(0);
    CDlgGoTo::StartDlg(1);
    // The pick is queued before the click that asks for it. One entity fills both the id and the
    // handle field, inside a single hand-over to the editor.
    host::sim::inputPick(line, 5, 0);
    host::sim::clickControl(GoTo(), 1010);
    EXPECT_EQ(Text(GoTo(), 1000), Decimal(line.asOldId()));
    EXPECT_EQ(Text(GoTo(), 1001), std::wstring(HandleText(line).GetString()));
    EXPECT_EQ(host::sim::editorHandOvers(), (std::vector<std::wstring>{L"begin", L"complete"}));
}

TEST_F(InspectDialogs, FocusIntoTheIdFieldSelectsItsText)
{
    CDlgGoTo::StartDlg(1);
    SetWindowTextW(GetDlgItem(GoTo(), 1000), L"123");
    // Focus is first put in another field, so that moving to the id field is a real change of
    // focus and its handler runs.
    SetFocus(GetDlgItem(GoTo(), 1008));
    AfxSetDialogFocus(GetDlgItem(GoTo(), 1000));
    // Start values that differ from the expected 0 and 3, so an unanswered message cannot pass.
    DWORD start = 9, end = 9;
    SendMessageW(GetDlgItem(GoTo(), 1000), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

// ---- keeping the focus ---------------------------------------------------------------------

TEST_F(InspectDialogs, KeepFocusAnswersTheOldFlagAndFollowsTheCursor)
{
    CDlgGoTo::StartDlg(1);
    const POINT inside = Centre(GoTo());
    SetCursorPos(inside.x, inside.y);
    // The answer is the flag from the previous question, and only then is the flag set from the
    // cursor position. With the cursor inside, the first answer is 0 and the flag becomes 1; after
    // the cursor leaves, the answer is still 1 and the flag drops to 0.
    EXPECT_EQ(host::sim::askKeepFocus(GoTo()), 0);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo->GetKeepFocus(), 1);
    EXPECT_EQ(host::sim::askKeepFocus(GoTo()), 1);
    SetCursorPos(1, 1);
    EXPECT_EQ(host::sim::askKeepFocus(GoTo()), 1);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo->GetKeepFocus(), 0);
}

TEST_F(InspectDialogs, KeepFocusReadsTheFieldsWithoutValidationMessages)
{
    CDlgGoTo::StartDlg(1);
    // 999 is outside the allowed 0 to 256. The host may ask about focus at any moment, so that
    // read must not bring up a box, yet it still has to carry the point text into its member.
    SetWindowTextW(GetDlgItem(GoTo(), 1008), L"999");
    SetWindowTextW(GetDlgItem(GoTo(), 1006), L"1,2");
    host::sim::askKeepFocus(GoTo());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo->m_strPoint, CString(L"1,2"));
    // The point itself is fine, but the command validates the whole dialog, so the bad colour
    // stops it before the pause.
    host::sim::clickControl(GoTo(), 1007);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Please enter an integer between 0 and 256."}))
        << "a command reads with validation";
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(InspectDialogs, AMouseMoveOverTheDialogActivatesIt)
{
    CDlgEntInfo::StartDlg(1);
    const POINT inside = Centre(Info());
    // The move alone sets the keep-focus flag and puts the focus on the dialog window itself, with
    // no click.
    host::sim::mouseMoveTo(inside.x, inside.y);
    EXPECT_EQ(CDlgEntInfo::s_pDlgEntInfo->GetKeepFocus(), 1);
    EXPECT_EQ(GetFocus(), Info());
}

// ---- the go-to-array dialog ------------------------------------------------------------------

TEST_F(InspectDialogs, DoubleClicksInTheArrayDialogShowTheLine)
{
    const AcDbObjectId line = AddLine(0);
    ShowGoToArrDlg(1);
    CDlgGoToArr* arr = CDlgGoToArr::s_pDlgGoToArr;
    arr->AddId(line);
    arr->AddPt(AcGePoint3d(1, 2, 3));
    arr->AddNum(2.5);
    // Put straight into the list, past AddPt, which writes three coordinates. Two parts are
    // refused here, although the go-to dialog accepts them.
    arr->m_listPt.AddString(L"1,2");
    EXPECT_EQ(host::sim::listLines(Arr(), 1013), (std::vector<std::wstring>{L"2.500"}));

    // Two Enters for four double clicks: the id line and the full point line pause and hand over
    // to the editor. The number line does nothing visible, and the short point line gives just the
    // message.
    host::sim::inputEnter();
    host::sim::inputEnter();
    EXPECT_TRUE(host::sim::doubleClickListLine(Arr(), 1011, 0));
    EXPECT_TRUE(host::sim::doubleClickListLine(Arr(), 1012, 0));
    EXPECT_TRUE(host::sim::doubleClickListLine(Arr(), 1013, 0));
    EXPECT_TRUE(host::sim::doubleClickListLine(Arr(), 1012, 1));
    EXPECT_EQ(Prompts().size(), 2u);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"数据格式有误!"}));
    EXPECT_EQ(host::sim::editorHandOvers(),
              (std::vector<std::wstring>{L"begin", L"complete", L"begin", L"complete"}));

    host::sim::clickControl(Arr(), 1014);
    EXPECT_TRUE(host::sim::listLines(Arr(), 1011).empty());
    EXPECT_TRUE(host::sim::listLines(Arr(), 1013).empty());
}

// ---- the entity-information dialog -------------------------------------------------------------

TEST_F(InspectDialogs, AnEntityShowsItsIdsHandleClassChainAndLayer)
{
    const AcDbObjectId line = AddLine(0);
    CDlgEntInfo::StartDlg(1);
    host::sim::inputPick(line, 5, 0);
    host::sim::clickControl(Info(), 1010);
    EXPECT_EQ(Text(Info(), 1016), Decimal(line.asOldId()));
    __int64 n = line.asOldId();
    // The same id once more, in hex with a 0x prefix.
    EXPECT_EQ(Text(Info(), 1002), L"0x" + std::wstring(qzcommon::Ten64ToHex(n).GetString()));
    EXPECT_EQ(Text(Info(), 1001), std::wstring(HandleText(line).GetString()));
    const std::vector<std::wstring> classes = host::sim::listLines(Info(), 1018);
    // Stops the test before front, back and index 1 are read from a list that is too short. The
    // chain runs from the entity's own class up to the root, AcRxObject.
    ASSERT_GE(classes.size(), 4u);
    EXPECT_EQ(classes.front(), L"AcDbLine");
    EXPECT_EQ(classes[1], L"AcDbCurve");
    EXPECT_EQ(classes.back(), L"AcRxObject");
    EXPECT_EQ(Text(Info(), 1019), L"0");

    // The length is worked out on this button and not at the pick; the line from x 0 to x 10 gives
    // 10.000.
    host::sim::clickControl(Info(), 1020);
    EXPECT_EQ(Text(Info(), 1022), L"10.000");
}

TEST_F(InspectDialogs, TypingAHandleFindsTheEntityAndAnUnknownOneClearsTheId)
{
    const AcDbObjectId line = AddLine(0);
    CDlgEntInfo::StartDlg(1);
    // No button is clicked: the change of the field's text starts the search and fills the other
    // fields.
    host::sim::pasteInto(Info(), 1001, HandleText(line).GetString());
    EXPECT_EQ(Text(Info(), 1016), Decimal(line.asOldId()));
    EXPECT_EQ(host::sim::listLines(Info(), 1018).front(), L"AcDbLine");

    // One more character makes a handle that names nothing: the old entity must not stay.
    host::sim::pasteInto(Info(), 1001, (HandleText(line) + L"FFF").GetString());
    // The id falls back to 0 instead of an empty text, while the class list and the layer are
    // emptied.
    EXPECT_EQ(Text(Info(), 1016), L"0");
    EXPECT_TRUE(host::sim::listLines(Info(), 1018).empty());
    EXPECT_EQ(Text(Info(), 1019), L"");
}

TEST_F(InspectDialogs, TypingAnIdThatNamesNothingClearsTheHandleAndTheResults)
{
    const AcDbObjectId line = AddLine(0);
    CDlgEntInfo::StartDlg(1);
    CDlgEntInfo::s_pDlgEntInfo->SetShowEnt(line);
    // Shows that there were results to lose; otherwise the empty list further down would prove
    // nothing.
    ASSERT_FALSE(host::sim::listLines(Info(), 1018).empty());
    // Going from id to handle, a miss leaves the handle field empty. No box appears, because the
    // search runs while the user is still typing.
    host::sim::pasteInto(Info(), 1016, L"77");
    EXPECT_EQ(Text(Info(), 1001), L"");
    EXPECT_TRUE(host::sim::listLines(Info(), 1018).empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(InspectDialogs, LengthWithoutAnEntityChangesNothing)
{
    CDlgEntInfo::StartDlg(1);
    // With no entity chosen, both buttons leave their result fields empty and stay silent.
    host::sim::clickControl(Info(), 1020);
    host::sim::clickControl(Info(), 1021);
    EXPECT_EQ(Text(Info(), 1022), L"");
    EXPECT_EQ(Text(Info(), 1023), L"");
    EXPECT_TRUE(Boxes().empty());
}

// ---- the delete dialog -----------------------------------------------------------------------

TEST_F(InspectDialogs, DeleteErasesByIdOrHandleAndRefusesWhatNamesNothing)
{
    const AcDbObjectId a = AddLine(0), b = AddLine(1);
    CCDialog_Delete::StartDlg(1);
    // Three refusals at three steps: text that is no handle, a handle that names nothing, and an
    // id that names nothing. Button 202 deletes by handle and 201 by id. Neither line may be
    // touched by them.
    host::sim::typeInto(Del(), 1001, L"not hex");
    host::sim::clickControl(Del(), 202);
    host::sim::typeInto(Del(), 1001, L"FFFFF");
    host::sim::clickControl(Del(), 202);
    host::sim::typeInto(Del(), 1016, L"424242");
    host::sim::clickControl(Del(), 201);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"字符转handle失败!", L"handle转id失败!", L"删除失败！"}));
    EXPECT_FALSE(Erased(a));
    EXPECT_FALSE(Erased(b));

    // Each line goes by a different route, a by its id and b by its handle, so both buttons are
    // seen to erase.
    host::sim::typeInto(Del(), 1016, Decimal(a.asOldId()).c_str());
    host::sim::clickControl(Del(), 201);
    host::sim::typeInto(Del(), 1001, HandleText(b).GetString());
    host::sim::clickControl(Del(), 202);
    EXPECT_TRUE(Erased(a));
    EXPECT_TRUE(Erased(b));
    EXPECT_EQ(Boxes().back(), L"删除成功!");
    // Refused and successful deletions alike must leave no lock on the document.
    EXPECT_EQ(host::sim::lockCount(acDocManager->curDocument()), 0);
}
