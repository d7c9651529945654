// The polyline command: key tables, the two prompt loops, line and arc steps, the
// self-intersection rule and the results.
#include "qzbase/drawing/QzDrawPLine.h"

#include <cmath>
#include <cwctype>

#include <companion/QzCADBase.h>

#include "QzDrawPLineSegIndex.h"
#include "qzbase/drawing/QzJig.h"
#include "qzbase/editor/QzPtInput.h"
#include "qzbase/editor/QzWinMsgFilter.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzBulge.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace {

// Segments shorter than this are ignored.
constexpr double kMinSegment = 1.0;
// Directions closer than this count as the same (about 5 degrees).
constexpr double kSameDirection = 0.087;

const wchar_t* const kMsgSelfCross = L"\n 不允许自相交,重新拾取..";
const wchar_t* const kMsgUnhandled = L"发现不能处理的情况!";

AcGePoint2d Plan(const AcGePoint3d& p)
{
    // Drops z, because the polyline stores plane vertices. Whatever height a picked point has
    // plays no part in the figure.
    return AcGePoint2d(p.x, p.y);
}

// The first character of a keyword the host gave back, as a one-character text.
CString FirstChar(const ACHAR* keyword)
{
    // A null or empty keyword gives an empty text, which ExcuteKey answers with 0 because it
    // accepts exactly one character.
    CString s;
    if (keyword && keyword[0])
        s = CString(keyword).Left(1);
    return s;
}

}  // namespace

// ---- keys --------------------------------------------------------------------------------

CDrawPLine::CKeyInfo::CKeyInfo() = default;

CDrawPLine::CKeyInfo::CKeyInfo(wchar_t letter, KeyFun handler, const CString& globalName, const CString& localName,
                               DWORD bit)
    : m_cKey(letter), m_pFun(handler), m_strGlobalName(globalName), m_strLocalName(localName), m_dwStyle(bit)
{
}

int CDrawPLine::CKeyInfo::Excute(CDrawPLine* owner) const
{
    // A missing owner or handler gives 0, the value DoStart takes as the end of the run.
    if (!owner || !m_pFun)
        return 0;
    return (owner->*m_pFun)();
}

int CDrawPLine::CKeyInfo::GetKeyPrompString(CString& out) const
{
    const CString letter(m_cKey);
    // The local name is preferred, then the global one, then the bare letter. The key L with local
    // name 直线 reads "直线(L)".
    if (!m_strLocalName.IsEmpty())
        out = m_strLocalName;
    else if (!m_strGlobalName.IsEmpty())
        out = m_strGlobalName;
    else
        out = letter;
    out += L"(";
    out += letter;
    out += L")";
    return 1;
}

int CDrawPLine::CKeyInfoArray::AddKey(const CKeyInfo& key)
{
    Add(key);
    return 1;
}

int CDrawPLine::CKeyInfoArray::ExcuteKey(const CString& typed, CDrawPLine* owner) const
{
    if (typed.GetLength() != 1)
        return 0;
    // Both sides are raised to upper case, so "l" and "L" run the same key. The first match wins,
    // so a letter may occur once per list; an unknown letter gives 0.
    const wint_t want = std::towupper(static_cast<wint_t>(typed[0]));
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CKeyInfo& key = GetAt(i);
        if (std::towupper(static_cast<wint_t>(key.m_cKey)) == want)
            return key.Excute(owner);
    }
    return 0;
}

// Builds the blank-separated keyword list that acedInitGet expects, such as "Arc Close Undo". A
// key without a global name is represented by its letter.
int CDrawPLine::CKeyInfoArray::GetKeyInitString(CString& out) const
{
    out.Empty();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CKeyInfo& key = GetAt(i);
        if (i > 0)
            out += L" ";
        out += key.m_strGlobalName.IsEmpty() ? CString(key.m_cKey) : key.m_strGlobalName;
    }
    return 1;
}

int CDrawPLine::CKeyInfoArray::GetPrompString(CString& out) const
{
    out.Empty();
    // Without keys the text stays empty, so the prompt shows no bare pair of brackets.
    if (GetSize() == 0)
        return 1;
    out = L"[";
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CString one;
        GetAt(i).GetKeyPrompString(one);
        if (i > 0)
            out += L"/";
        out += one;
    }
    out += L"]";
    return 1;
}

// Hands out the first key and takes it off the list, so a key popped as the default no longer
// appears among the offered keywords.
int CDrawPLine::CKeyInfoArray::PopHead(CKeyInfo& out)
{
    if (GetSize() == 0)
        return 0;
    out = GetAt(0);
    RemoveAt(0);
    return 1;
}

// Keys keep their order, which matters because the head of the filtered list becomes the default
// step. Matches are appended without emptying out first, so callers pass an empty list.
int CDrawPLine::CKeyInfoArray::FilterByStyle(DWORD style, CKeyInfoArray& out) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CKeyInfo& key = GetAt(i);
        if ((key.m_dwStyle & style) && key.m_pFun)
            out.Add(key);
    }
    return 1;
}

CDrawPLine::CTmpInfo::~CTmpInfo() = default;

// ---- object ------------------------------------------------------------------------------

CDrawPLine::CDrawPLine(int eraseFlag, DWORD style)
    : m_pPline(QZ_TRACK(new AcDbPolyline)), m_arrSegIds(0, 8), m_dwStyle(style), m_bErase(eraseFlag)
{
}

CDrawPLine::~CDrawPLine()
{
    try {
        // Must run while the polyline still exists. With m_bErase at 1 it also erases the drawn
        // segments from the drawing, so a caller has to fetch the result before this object goes.
        // The handler around it keeps exceptions from leaving the destructor.
        CDrawPLine::Clear();
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine ~CDrawPLine");
    }
    if (m_pPline) {
        QZ_UNTRACK(m_pPline);
        delete m_pPline;
        m_pPline = nullptr;
    }
    if (m_pTmpInfo)
        DestroyTmpInfo();
}

CDrawPLine::CDrawPLine(const CDrawPLine& other)
    : m_arrSegIds(other.m_arrSegIds), m_dwStyle(other.m_dwStyle), m_bErase(other.m_bErase),
      m_arrNextKeys(other.m_arrNextKeys), m_arrStartKeys(other.m_arrStartKeys)
{
    // Each object owns its own polyline, so the content is copied into a new one instead of
    // sharing the pointer, which both destructors would delete. The segment index is not copied,
    // since SyncSegIndex builds one when it is needed.
    m_pPline = QZ_TRACK(new AcDbPolyline);
    if (other.m_pPline)
        QzPoly::AssignPoly(other.m_pPline, m_pPline);
}

CDrawPLine& CDrawPLine::operator=(const CDrawPLine& other)
{
    if (this == &other)
        return *this;
    if (!m_pPline)
        m_pPline = QZ_TRACK(new AcDbPolyline);
    if (other.m_pPline)
        QzPoly::AssignPoly(other.m_pPline, m_pPline);
    else
        m_pPline->reset(false, 0);
    m_arrSegIds = other.m_arrSegIds;
    m_dwStyle = other.m_dwStyle;
    m_bErase = other.m_bErase;
    m_arrNextKeys = other.m_arrNextKeys;
    m_arrStartKeys = other.m_arrStartKeys;
    // The index describes the vertices held before the assignment. Dropping it makes the next
    // SyncSegIndex start from the new polyline.
    m_pSegIndex.reset();
    return *this;
}

// Runs one complete drawing session and returns 1 when the user ends it with a figure to keep. Key
// setup comes first, then DoStart places the first vertex and DoNext adds segments until Enter, a
// finished figure, cancel or failure.
int CDrawPLine::DoLxDraw()
{
    // Puts the unfiltered key lists back and ends the input state on every way out.
    struct RunScope {
        CDrawPLine& self;
        bool keysFiltered = false;
        CKeyInfoArray allStart, allNext;
        ~RunScope()
        {
            // Before the filtering, allStart and allNext may still be empty, and restoring them
            // would wipe the lists. The flag limits the restoring to runs that got that far.
            if (keysFiltered) {
                self.m_arrStartKeys = allStart;
                self.m_arrNextKeys = allNext;
            }
            if (self.m_pTmpInfo)
                self.DestroyTmpInfo();
        }
    };
    try {
        // A right click in the drawing view acts as Enter until the run returns; the guard
        // is released after everything else.
        QzCls::cad::CRightBtForComplete rightClickAsEnter;
        if (m_pTmpInfo)
            DestroyTmpInfo();
        ConstructTmpInfo(m_pTmpInfo);
        RunScope scope{*this};
        Clear();
        // The lists are built anew for every run, so a second run offers each key once.
        m_arrStartKeys.RemoveAll();
        m_arrNextKeys.RemoveAll();
        if (InitKeyInfo() != 1)
            return 0;
        // The full lists are saved before filtering, because the run works on shortened ones and
        // DoNext even removes the default key from its list.
        scope.allStart = m_arrStartKeys;
        scope.allNext = m_arrNextKeys;
        CKeyInfoArray start, next;
        FixStyle(scope.allStart, start);
        FixStyle(scope.allNext, next);
        m_arrStartKeys = start;
        m_arrNextKeys = next;
        scope.keysFiltered = true;

        if (DoStart() == 0)
            return 0;
        const int r = DoNext();
        // 1 means the user pressed Enter and 3 that a step finished the figure. In both cases the
        // vertices and segments stay for GetZxId, GetZxGeo and getZxIdArr.
        if (r == 1 || r == 3)
            return 1;
        // A cancelled or failed run drops its vertices. The segments already drawn are erased with
        // m_bErase at 1; otherwise they stay in the drawing and just their ids are forgotten.
        Clear();
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine DoLxDraw");
        return 0;
    }
}

int CDrawPLine::numVerts() const
{
    return m_pPline ? static_cast<int>(m_pPline->numVerts()) : 0;
}

int CDrawPLine::GetStartPt(AcGePoint3d& pt) const
{
    if (!m_pPline)
        return 0;
    // Reading into a local leaves the caller's point untouched when the polyline has no start
    // point.
    AcGePoint3d p;
    if (m_pPline->getStartPoint(p) != Acad::eOk)
        return 0;
    pt = p;
    return 1;
}

int CDrawPLine::GetEndPt(AcGePoint3d& pt) const
{
    return GetPrePt(pt);
}

int CDrawPLine::GetPrePt(AcGePoint3d& pt) const
{
    if (!m_pPline)
        return 0;
    AcGePoint3d p;
    if (m_pPline->getEndPoint(p) != Acad::eOk)
        return 0;
    pt = p;
    return 1;
}

int CDrawPLine::GetZxId(AcDbObjectId& id, int close) const
{
    try {
        // Enter straight after the start point makes DoLxDraw succeed with one vertex, so the
        // check for two is needed here before anything is added to the database.
        if (!m_pPline || m_pPline->numVerts() < 2)
            return 0;
        AcDbPolyline* copy = nullptr;
        if (DealSmallVert(m_pPline, copy, close) != 1 || !copy)
            return 0;
        return QzFun::ent::AddToDb(copy, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine GetZxId");
        return 0;
    }
}

int CDrawPLine::GetZxGeo(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int close) const
{
    try {
        AcDbPolyline* copy = nullptr;
        if (DealSmallVert(m_pPline, copy, close) != 1 || !copy)
            return 0;
        const int rc = QzPoly::GetPlPtAndBugle(copy, points, bulges);
        // This copy served just for reading and never enters the database, so it is deleted here.
        // It must be untracked first because DealSmallVert registered it.
        QZ_UNTRACK(copy);
        delete copy;
        if (points.length() == 0)
            return 0;
        return rc;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine GetZxGeo");
        return 0;
    }
}

bool CDrawPLine::getZxIdArr(AcDbObjectIdArray& ids) const
{
    // The caller's array is emptied even when the answer is false, so no ids from an earlier call
    // remain in it.
    ids.setLogicalLength(0);
    if (m_arrSegIds.length() == 0)
        return false;
    ids.append(m_arrSegIds);
    return true;
}

int CDrawPLine::SetStyle(DWORD bits)
{
    // Bits are added and never removed here. Key bits count from the next DoLxDraw on, because the
    // key lists are filtered once at the start of a run.
    m_dwStyle |= bits;
    return 1;
}

int CDrawPLine::SetCanInterSelf(int allow)
{
    // Any value other than 1 clears the bit. Bit 0x10000 has two effects: JudgeByInterSelf stops
    // looking for crossings, and JudgeDrawOver lets a segment that reaches the start point end the
    // figure.
    if (allow == 1)
        m_dwStyle |= 0x10000;
    else
        m_dwStyle &= ~DWORD(0x10000);
    return 1;
}

// ---- key tables --------------------------------------------------------------------------

int CDrawPLine::InitKeyInfo()
{
    const int a = PreInitStartkey(m_arrStartKeys);
    const int b = PreInitNexkey(m_arrNextKeys);
    return a == 1 && b == 1 ? 1 : 0;
}

int CDrawPLine::AddRefHelper(CKeyInfoArray& keys)
{
    // The letter must equal the first character of the global name, because the host returns the
    // keyword and FirstChar keeps just its first character for the lookup. That holds for R and
    // Refpt as for P and Prefline.
    keys.AddKey(CKeyInfo(L'R', &CDrawPLine::KeyRefPt, L"Refpt", L"参照点", 0x2));
    keys.AddKey(CKeyInfo(L'P', &CDrawPLine::KeyRefLine, L"Prefline", L"参照线", 0x4));
    return 1;
}

int CDrawPLine::PreInitStartkey(CKeyInfoArray& keys)
{
    AddRefHelper(keys);
    return 1;
}

int CDrawPLine::PreInitNexkey(CKeyInfoArray& keys)
{
    // Line stands first so that it becomes the default that handles plainly picked points. If the
    // style lacks bit 0x1, another key moves to the head; with Arc there, picked points are
    // rejected by KeyDrawArc.
    keys.AddKey(CKeyInfo(L'L', &CDrawPLine::KeyDrawLine, L"Line", L"直线", 0x1));
    AddRefHelper(keys);
    keys.AddKey(CKeyInfo(L'A', &CDrawPLine::KeyDrawArc, L"Arc", L"圆弧", 0x10));
    keys.AddKey(CKeyInfo(L'C', &CDrawPLine::KeyClose, L"Close", L"闭合", 0x1000));
    keys.AddKey(CKeyInfo(L'U', &CDrawPLine::KeyUndo, L"Undo", L"回退", 0x100));
    return 1;
}

int CDrawPLine::FixStyle(const CKeyInfoArray& all, CKeyInfoArray& out) const
{
    // A key survives when its bit is in m_dwStyle. A style of 0x1011 keeps Line (0x1), Arc (0x10)
    // and Close (0x1000) and drops Undo (0x100) and both reference keys.
    return all.FilterByStyle(m_dwStyle, out);
}

int CDrawPLine::GetStartKeyInitString(CString& out)
{
    return m_arrStartKeys.GetKeyInitString(out);
}

int CDrawPLine::GetNextKeyInitString(CString& out)
{
    return m_arrNextKeys.GetKeyInitString(out);
}

int CDrawPLine::GetStartPropString(CString& out)
{
    CString keys;
    m_arrStartKeys.GetPrompString(keys);
    out = L"\n 请拾取起点";
    out += keys;
    out += L":";
    return 1;
}

int CDrawPLine::GetNextPropString(CString& out)
{
    CString keys;
    m_arrNextKeys.GetPrompString(keys);
    // With style 0x1011 and Line already popped as the default, the prompt reads
    // "下一点[圆弧(A)/闭合(C)]<回车结束>:".
    out = L"\n 下一点";
    out += keys;
    out += L"<回车结束>:";
    return 1;
}

// ---- prompt loops ------------------------------------------------------------------------

int CDrawPLine::DoStart()
{
    if (!m_pTmpInfo) {
        AfxMessageBox(L"逻辑错误!", MB_OK);
        return 0;
    }
    while (true) {
        CString keywords;
        // acedInitGet holds for the next input call alone, so the keywords are set again on every
        // pass.
        GetStartKeyInitString(keywords);
        if (!keywords.IsEmpty())
            acedInitGet(0, keywords.GetString());
        CString prompt;
        GetStartPropString(prompt);
        AcGePoint3d pt(0, 0, 0);
        const int rc = QzFun::cad::QzAcedGetPoint(prompt, pt);
        // Without a start point there is no figure, so Enter ends the run here just as cancel
        // does, whereas in DoNext Enter means success.
        if (rc == RTNONE || rc == RTCAN)
            return 0;
        if (rc != RTNORM && rc != RTKWORD)
            continue;
        if (!m_pTmpInfo)
            return 0;
        if (rc == RTNORM) {
            m_pTmpInfo->m_bByKeyWord = 0;
            return SetStartPt(pt) == 1 ? 1 : 0;
        }
        m_pTmpInfo->m_bByKeyWord = 1;
        ACHAR keyword[kMaxInputLength] = {0};
        if (acedGetInput(keyword) != RTNORM)
            return 0;
        // A key that returns 1 leaves the loop running, and the start point is asked for again.
        const int r = m_arrStartKeys.ExcuteKey(FirstChar(keyword), this);
        if (r == 0)
            return 0;
        if (r != 1)
            AfxMessageBox(kMsgUnhandled, MB_OK);
    }
}

int CDrawPLine::DoNext()
{
    CKeyInfo defaultKey;
    // Pops the head of the filtered list as the step for picked points. An empty list, when the
    // style matches no key, ends the run here. RunScope later puts the key back.
    if (GetDefaltDeal(m_arrNextKeys, defaultKey) == 0)
        return 0;
    while (true) {
        CString keywords;
        GetNextKeyInitString(keywords);
        if (!keywords.IsEmpty())
            acedInitGet(0, keywords.GetString());
        CString prompt;
        GetNextPropString(prompt);
        AcGePoint3d prev;
        // Read anew on each pass, since a drawn segment or an undo moves the last vertex. The
        // point is the base from which the next one is picked.
        if (!GetPrePt(prev))
            return 0;
        AcGePoint3d pt(0, 0, 0);
        const int rc = QzFun::cad::QzAcedGetPoint(prev, prompt, pt);
        // Enter accepts what is drawn so far, even if that is the start point alone.
        if (rc == RTNONE)
            return 1;
        if (rc == RTCAN)
            return 0;
        if (rc != RTNORM && rc != RTKWORD)
            continue;
        if (!m_pTmpInfo)
            return 0;
        int r = 0;
        if (rc == RTKWORD) {
            m_pTmpInfo->m_bByPoint = 0;
            m_pTmpInfo->m_bByKeyWord = 1;
            ACHAR keyword[kMaxInputLength] = {0};
            if (acedGetInput(keyword) != RTNORM)
                return 0;
            r = m_arrNextKeys.ExcuteKey(FirstChar(keyword), this);
        } else {
            // The two flags exclude each other and tell the handler where its input comes from: a
            // picked point is waiting in m_pt, whereas after a keyword the handler asks for its
            // own.
            m_pTmpInfo->m_bByPoint = 1;
            m_pTmpInfo->m_bByKeyWord = 0;
            m_pTmpInfo->m_pt = pt;
            r = defaultKey.Excute(this);
        }
        // Refused and ignored steps have changed nothing in the polyline, so the loop simply
        // prompts again from the same vertex. 3 tells DoLxDraw that the figure finished itself.
        switch (r) {
        case QZE::eDrawFailed: return 0;
        case QZE::eDrawAccepted: break;
        case QZE::eDrawRefused: acutPrintf(kMsgSelfCross); break;
        case QZE::eDrawFinished: return 3;
        case QZE::eDrawIgnored: break;
        default: AfxMessageBox(kMsgUnhandled, MB_OK); break;
        }
    }
}

// ---- vertices and segments ---------------------------------------------------------------

int CDrawPLine::SetStartPt(const AcGePoint3d& pt)
{
    if (!m_pPline)
        return 0;
    // A new start point begins a new figure, so all earlier vertices go. Removing from the end
    // avoids shifting the ones that remain.
    while (m_pPline->numVerts() > 0)
        m_pPline->removeVertexAt(m_pPline->numVerts() - 1);
    return AddPt(pt);
}

int CDrawPLine::AddPt(const AcGePoint3d& pt)
{
    if (!m_pPline)
        return 0;
    // The vertex is appended with bulge 0, which means a straight segment; DrawArc sets the real
    // bulge afterwards. The widths of -1 are the default arguments of addVertexAt.
    return m_pPline->addVertexAt(m_pPline->numVerts(), Plan(pt), 0.0, -1.0, -1.0) == Acad::eOk ? 1 : 0;
}

// Takes back one segment and its end vertex together, since a figure of n segments has n + 1
// vertices. From 3 vertices and 2 segments it leaves 2 and 1.
int CDrawPLine::RemoveLast()
{
    const int n = m_arrSegIds.length();
    if (n > 0) {
        const AcDbObjectId id = m_arrSegIds[n - 1];
        m_arrSegIds.removeAt(n - 1);
        QzFun::ent::Erase(id, true);
    }
    if (m_pPline && m_pPline->numVerts() > 0) {
        m_pPline->removeVertexAt(m_pPline->numVerts() - 1);
        // The new last vertex began the segment taken back; an arc's bulge left on it
        // would bend the next segment drawn from it.
        if (m_pPline->numVerts() > 0)
            m_pPline->setBulgeAt(m_pPline->numVerts() - 1, 0.0);
    }
    return 1;
}

int CDrawPLine::DrawLineSeg(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id)
{
    if (QzGeo::Dis2Pt(from, to) < kMinSegment)
        return QZE::eDrawIgnored;
    return QzFun::ent::CreateLine(from, to, id) ? QZE::eDrawAccepted : QZE::eDrawFailed;
}

int CDrawPLine::DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, AcDbObjectId& id)
{
    if (QzGeo::Dis2Pt(from, to) < kMinSegment)
        return QZE::eDrawIgnored;
    AcGePoint3d a = from, b = to;
    // CreateArc is given a bulge that is never negative, so a clockwise arc is described from its
    // other end. From (0,0) to (10,0) with bulge -1 is the same half circle as from (10,0) to
    // (0,0) with bulge 1.
    if (bulge < 0.0)
        std::swap(a, b);
    return QzFun::ent::CreateArc(a, b, std::fabs(bulge), id) ? QZE::eDrawAccepted : QZE::eDrawFailed;
}

int CDrawPLine::GetDefaltDeal(CKeyInfoArray& keys, CKeyInfo& out)
{
    return keys.PopHead(out);
}

void CDrawPLine::Clear()
{
    if (m_pPline) {
        while (m_pPline->numVerts() > 0)
            m_pPline->removeVertexAt(m_pPline->numVerts() - 1);
    }
    // Erasing depends on the flag being exactly 1, but the id list is emptied in any case, so a
    // later Clear can't touch these segments again.
    if (m_bErase == 1 && m_arrSegIds.length() > 0)
        QzFun::ent::Erase(m_arrSegIds);
    m_arrSegIds.setLogicalLength(0);
}

int CDrawPLine::ConstructTmpInfo(CTmpInfo*& out)
{
    out = QZ_TRACK(new CTmpInfo);
    return 1;
}

int CDrawPLine::DestroyTmpInfo()
{
    if (m_pTmpInfo) {
        QZ_UNTRACK(m_pTmpInfo);
        delete m_pTmpInfo;
    }
    m_pTmpInfo = nullptr;
    return 1;
}

// ---- steps -------------------------------------------------------------------------------

int CDrawPLine::DrawLine(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id)
{
    // Comes before the crossing test, because JudgeByInterSelf answers 0 for coinciding points and
    // a double pick would be reported as a self-intersection instead of being ignored.
    if (QzGeo::Dis2Pt(from, to) < kMinSegment)
        return QZE::eDrawIgnored;
    // Has to run before AddPt: the test takes the last two vertices as the previous segment, and
    // the new end point must not be among them yet.
    if (!JudgeByInterSelf(from, to, 0.0))
        return QZE::eDrawRefused;
    if (AddPt(to) != 1)
        return QZE::eDrawFailed;
    const int r = DrawLineSeg(from, to, id);
    // Recorded at once, so that Undo and Clear can find the segment in the drawing.
    if (id.isValid())
        m_arrSegIds.append(id);
    // A segment that could not be drawn never finishes the figure.
    if (r == QZE::eDrawFailed)
        return r;
    if (JudgeDrawOver(to) == 1)
        return QZE::eDrawFinished;
    return r;
}

int CDrawPLine::DrawArc(const AcGePoint3d& from, AcDbObjectId& id, AcGePoint3d& end)
{
    double bulge = 0.0;
    // Repeats the dragging until the arc is long enough, has a bulge and crosses nothing. The
    // polyline is untouched up to that point, so a rejected attempt needs no undoing.
    while (true) {
        QzCls::geo::CQzArcJig jig(from);
        // Cancelling the drag counts as failure, so DoNext ends the run as it does for a cancel at
        // its own prompt.
        if (jig.doIt() == AcEdJig::kCancel)
            return QZE::eDrawFailed;
        end = jig.GetLastPT();
        if (QzGeo::Dis2Pt(from, end) < kMinSegment) {
            acutPrintf(L"\n 发生圆弧起点与终点重合,请重写绘制..");
            continue;
        }
        if (jig.GetBugle(bulge) != 1)
            continue;
        if (!JudgeByInterSelf(from, end, bulge)) {
            acutPrintf(L"\n 不允许自相交,请重新拾取..");
            continue;
        }
        break;
    }
    if (AddPt(end) != 1)
        return QZE::eDrawFailed;
    // A bulge belongs to the vertex where its segment begins, which is now the last but one. With
    // 3 vertices after AddPt the arc runs from vertex 1 to vertex 2 and its bulge goes to index 1.
    m_pPline->setBulgeAt(m_pPline->numVerts() - 2, bulge);
    const int r = DrawArcSeg(from, end, bulge, id);
    if (id.isValid())
        m_arrSegIds.append(id);
    if (r == QZE::eDrawFailed)
        return r;
    if (JudgeDrawOver(end) == 1)
        return QZE::eDrawFinished;
    return r;
}

// ---- key handlers ------------------------------------------------------------------------

int CDrawPLine::KeyDrawLine()
{
    if (!m_pTmpInfo)
        return 0;
    AcGePoint3d prev;
    if (!GetPrePt(prev))
        return 0;
    AcGePoint3d end(0, 0, 0);
    // DoNext has already fetched the point when the step came from a pick; by keyword, the end
    // point still has to be asked for.
    if (m_pTmpInfo->m_bByPoint == 1) {
        end = m_pTmpInfo->m_pt;
    } else if (m_pTmpInfo->m_bByKeyWord == 1) {
        const int rc = QzFun::cad::QzAcedGetPoint(prev, L"请拾取直线段终点", end);
        if (rc == RTCAN)
            return 0;
        // Enter in place of an end point finishes the figure and keeps it, while cancel gives 0
        // and discards the run.
        if (rc == RTNONE)
            return QZE::eDrawFinished;
        if (rc != RTNORM)
            return 0;
    }
    AcDbObjectId id;
    return DrawLine(prev, end, id);
}

int CDrawPLine::KeyDrawArc()
{
    if (!m_pTmpInfo)
        return 0;
    AcGePoint3d prev;
    if (!GetPrePt(prev))
        return 0;
    if (m_pTmpInfo->m_bByKeyWord == 1) {
        AcDbObjectId id;
        AcGePoint3d end;
        return DrawArc(prev, id, end);
    }
    if (m_pTmpInfo->m_bByPoint == 1)
        AfxMessageBox(L"暂未实现非关键字进入绘制圆弧!!,所以不要把默认绘制由直线改为弧线", MB_OK);
    return 0;
}

int CDrawPLine::KeyClose()
{
    if (!m_pTmpInfo || !m_pPline)
        return 0;
    if (m_pTmpInfo->m_bByKeyWord != 1)
        return 0;
    // With a single vertex, start and end are the same point and there is nothing to close.
    if (m_pPline->numVerts() < 2) {
        acutPrintf(L"\n 无法闭合..");
        return 1;
    }
    AcGePoint3d from, to;
    if (!GetEndPt(from) || !GetStartPt(to))
        return 0;
    AcDbObjectId id;
    // The closing segment is an ordinary line step with the same length and crossing tests. It
    // adds a last vertex equal to the first, which DealSmallVert can later merge.
    return DrawLine(from, to, id);
}

int CDrawPLine::KeyUndo()
{
    if (!m_pTmpInfo || !m_pPline)
        return 0;
    if (m_pTmpInfo->m_bByKeyWord != 1) {
        AfxMessageBox(L"回退必须是用关键字进入的!", MB_OK);
        return 0;
    }
    // With no segment drawn the polyline holds just its start point. It must stay, because DoNext
    // needs a previous point for its next prompt.
    if (m_arrSegIds.length() == 0)
        return 1;
    RemoveLast();
    return 1;
}

int CDrawPLine::KeyRefPt()
{
    return 0;
}

int CDrawPLine::KeyRefLine()
{
    return 0;
}

// ---- rules -------------------------------------------------------------------------------

void CDrawPLine::SyncSegIndex() const
{
    // Created on first use, so a figure that never tests for crossings carries no index. Sync
    // dereferences the polyline, so the caller must have checked it for null.
    if (!m_pSegIndex)
        m_pSegIndex = std::make_unique<CDrawPLineSegIndex>();
    m_pSegIndex->Sync(*m_pPline);
}

// Returns 1 when the segment may be added. An error from the intersection or an exception counts
// as a refusal, so a doubtful segment is not drawn.
int CDrawPLine::JudgeByInterSelf(const AcGePoint3d& from, const AcGePoint3d& to, double bulge) const
{
    try {
        if (QzGeo::Dis2Pt(from, to) < QzFun::geo::CalTol())
            return 0;
        if (m_dwStyle & 0x10000)
            return 1;
        if (!m_pPline || m_pPline->numVerts() < 2)
            return 1;
        // The candidate becomes a two-vertex polyline with its bulge on the first vertex, so lines
        // and arcs go through the same intersectWith call.
        AcDbPolyline seg;
        seg.addVertexAt(0, Plan(from), bulge, -1.0, -1.0);
        seg.addVertexAt(1, Plan(to), 0.0, -1.0, -1.0);

        // Only drawn segments whose boxes meet the new one's can meet it: the others are
        // skipped, and the points found are those of the whole figure.
        SyncSegIndex();
        AcGePoint3dArray points;
        Acad::ErrorStatus es = Acad::eOk;
        // One scratch polyline serves all comparisons. Its two vertices are placeholders that the
        // callback overwrites before each use.
        AcDbPolyline piece;
        piece.addVertexAt(0, AcGePoint2d(0, 0));
        piece.addVertexAt(1, AcGePoint2d(1, 0));
        const CDrawPLineSegIndex::Box box = CDrawPLineSegIndex::SegBox(Plan(from), Plan(to), bulge);
        m_pSegIndex->Query(box, [&](std::size_t i) {
            // The callback returns nothing that could stop the query, so after the first error the
            // remaining hits are passed over and es keeps that error.
            if (es != Acad::eOk)
                return;
            AcGePoint2d p, q;
            double b = 0.0;
            // Index i stands for the segment from vertex i to vertex i + 1, and the bulge at i
            // shapes it.
            m_pPline->getPointAt(static_cast<unsigned>(i), p);
            m_pPline->getPointAt(static_cast<unsigned>(i + 1), q);
            m_pPline->getBulgeAt(static_cast<unsigned>(i), b);
            piece.setPointAt(0, p);
            piece.setPointAt(1, q);
            piece.setBulgeAt(0, b);
            es = seg.intersectWith(&piece, AcDb::kOnBothOperands, points);
        });
        if (es != Acad::eOk)
            return 0;

        const unsigned n = m_pPline->numVerts();
        if (points.length() == 0) {
            // The new segment overlaps the last one: allowed only when it goes straight
            // on, for arcs as for lines.
            AcGePoint3d last;
            double lastBulge = 0.0;
            m_pPline->getPointAt(n - 2, last);
            m_pPline->getBulgeAt(n - 2, lastBulge);
            last.z = 0.0;
            // Both tangents are taken at from, the vertex the two segments share, so an arc is
            // judged by its direction there and not by its chord.
            AcGeVector3d t1 = QzFun::geo::GetTanVct(last, from, lastBulge, from);
            AcGeVector3d t2 = QzFun::geo::GetTanVct(from, to, bulge, from);
            // With unit vectors the length of their difference is close to the angle in radians,
            // which is what the tolerance compares. A turn of 3 degrees gives about 0.052 and
            // passes, 10 degrees gives 0.174 and is refused, and turning straight back gives 2.
            t1.normalize();
            t2.normalize();
            const AcGeTol tol(AcGeContext::gTol.equalPoint(), kSameDirection);
            return t1.isEqualTo(t2, tol) ? 1 : 0;
        }
        AcGePoint3d end, start;
        GetPrePt(end);
        GetStartPt(start);
        const double tolerance = QzFun::geo::CalTol();
        // Contact is allowed at the last vertex, where the new segment begins, and at the start
        // point, where it may close the figure. After (0,0), (100,0), (100,100), (0,100), a line
        // back to (0,0) is accepted, but one to (50,-50) meets the first side near (33.3,0) and is
        // refused.
        for (int i = 0; i < points.length(); ++i) {
            if (QzGeo::Dis2Pt(points[i], end) < tolerance || QzGeo::Dis2Pt(points[i], start) < tolerance)
                continue;
            return 0;
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine JudgeByInterSelf");
        return 0;
    }
}

int CDrawPLine::JudgeDrawOver(const AcGePoint3d& end)
{
    try {
        // Reaching the start point ends the figure by itself only when bit 0x10000 is set.
        if (!(m_dwStyle & 0x10000))
            return 0;
        AcGePoint3d start;
        if (!GetStartPt(start))
            return 0;
        return QzGeo::Dis2Pt(start, end) < QzFun::geo::CalTol() ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine JudgeDrawOver");
        return 0;
    }
}

// Gives the caller a tracked clone to own and leaves the source untouched, so results can be taken
// repeatedly. With close at 1, a figure whose ends meet becomes a closed polyline; one whose ends
// lie apart stays open, still with return value 1.
int CDrawPLine::DealSmallVert(AcDbPolyline* source, AcDbPolyline*& copy, int close)
{
    try {
        copy = nullptr;
        if (!source)
            return 0;
        AcRxObject* cloned = source->clone();
        AcDbPolyline* pl = AcDbPolyline::cast(cloned);
        if (!pl) {
            // The clone belongs to this function until it is handed out, so it is freed here when
            // it is no polyline.
            delete cloned;
            return 0;
        }
        copy = QZ_TRACK(pl);
        if (close != 1)
            return 1;
        AcGePoint3d start, end;
        if (copy->getStartPoint(start) != Acad::eOk || copy->getEndPoint(end) != Acad::eOk)
            return 1;
        if (QzGeo::Dis2Pt(start, end) < QzFun::geo::CalTol()) {
            // A closed polyline draws the segment from its last vertex to its first by itself, so
            // the repeated end point has to go. Five vertices (0,0), (100,0), (100,100), (0,100),
            // (0,0) become four and closed. The bulge of the fourth vertex remains and shapes the
            // closing segment.
            copy->removeVertexAt(copy->numVerts() - 1);
            copy->setClosed(true);
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawPLine DealSmallVert");
        return 0;
    }
}
