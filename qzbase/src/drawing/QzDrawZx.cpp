// The centre-line command: the prompt loop, line and arc steps, the self-intersection
// rule and the joining of the segments into one polyline.
#include "qzbase/drawing/QzDrawZx.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <memory>

#include <companion/QzCADBase.h>

#include "../geometry/QzScopedOpen.h"
#include "qzbase/drawing/QzJig.h"
#include "qzbase/editor/QzPtInput.h"
#include "qzbase/editor/QzWinMsgFilter.h"
#include "qzbase/entity/QzEntArc.h"
#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzPoly.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/geometry/QzCurveQuery.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace {

// Holds an entity open by id for one scope. It tests false when the entity could not be opened,
// and the users below either check that or pass the null pointer to code that accepts it.
template <class T>
using ScopedOpen = QzFun::detail::QzScopedOpen<T>;

// Segments shorter than this are ignored; ends closer than this meet.
constexpr double kMinSegment = 1.0;
constexpr double kTwoPi = 6.28318530717958647692;
// Arcs are enlarged by this angle at both ends for the distant-curve test.
constexpr double kArcGrow = 0.0001;
// A joined piece must be longer than this to be kept.
constexpr double kMinPiece = 10.0;

const wchar_t* const kStartPrompt = L"\n 请拾取起点:";
const wchar_t* const kNextPrompt = L"\n 下一点[圆弧(A)/闭合(C)/回退(U)]<回车结束>:";
const wchar_t* const kStartKeys = L"S Refpt Prefline ";
// The capitals are the abbreviation the user may type; the host hands back a keyword, and the run
// tells them apart by the first letter alone.
const wchar_t* const kNextKeys = L"Refpt Prefline Arc Close Undo";
const wchar_t* const kMsgSamePoint = L"\n连续两点不能重合，请重新选择点";
const wchar_t* const kMsgSelfCross = L"\n不能自相交，请重新选择点";

double Dist(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return QzGeo::Dis2Pt(a, b);
}

// The direction angle of v, counter-clockwise from the x axis, in [0, 2π).
double PlanAngle(double x, double y)
{
    double a = std::atan2(y, x);
    // atan2 answers in [-π, π]; for (0, -1) it gives -π/2, which becomes 3π/2 here.
    if (a < 0.0)
        a += kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to 2π itself when 2π is added, so it is brought
    // back to 0 to keep the range half open.
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

bool IsArc(const AcDbCurve* c)
{
    return c && c->isKindOf(AcDbArc::desc());
}

bool IsLine(const AcDbCurve* c)
{
    return c && c->isKindOf(AcDbLine::desc());
}

}  // namespace

// ---- object ------------------------------------------------------------------------------

CDrawZx::CDrawZx()
    : m_arrSegIds(0, 8), m_ptStart(0, 0, 0), m_arrPoints(0, 8), m_strKeyWordPromp(kNextPrompt)
{
}

CDrawZx::~CDrawZx() = default;
CDrawZx::CDrawZx(const CDrawZx& other) = default;
CDrawZx& CDrawZx::operator=(const CDrawZx& other) = default;

// The callback is asked once per run, before the start point is stored, and must return 1 for the
// run to go on. A null pointer is refused and an earlier callback stays.
int CDrawZx::SetStartPtCallBack(StartPtCallBack callBack)
{
    if (!callBack)
        return 0;
    m_pStartCallBack = callBack;
    return 1;
}

int CDrawZx::SetKeyWordPromp(const CString& prompt)
{
    if (prompt.IsEmpty())
        return 0;
    m_strKeyWordPromp = prompt;
    return 1;
}

int CDrawZx::SetCanInterSelf(int flag)
{
    // 0 turns the self-intersection rule on; any other value makes DrawLineSeg and DrawArcSeg skip
    // it.
    m_bCanInterSelf = flag;
    return 1;
}

// A hook on each new point before it is stored: this version takes them all, while a result of 0
// ends the run. The point comes by reference, so what is stored is what the hook leaves in it.
int CDrawZx::DealWithInPutPt(AcGePoint3d& /*pt*/)
{
    return 1;
}

bool CDrawZx::getZxIdArr(AcDbObjectIdArray& ids)
{
    ids = m_arrSegIds;
    return m_arrSegIds.length() > 0;
}

int CDrawZx::GetStartPt(AcGePoint3d& pt)
{
    // A start point alone is not enough: until a segment exists the result is 0 and pt is
    // untouched.
    if (m_arrSegIds.length() == 0)
        return 0;
    pt = m_ptStart;
    return 1;
}

int CDrawZx::GetEndPt(AcGePoint3d& pt)
{
    // The first entry is the start point, so an end point exists only from the second entry on.
    if (m_arrPoints.length() < 2)
        return 0;
    pt = m_arrPoints.last();
    return 1;
}

int CDrawZx::GetPreEnt(AcDbObjectId& id)
{
    if (m_arrSegIds.length() == 0)
        return 0;
    id = m_arrSegIds.last();
    return 1;
}

int CDrawZx::EraseZx()
{
    if (m_arrSegIds.length() > 0)
        QzFun::ent::Erase(m_arrSegIds);
    m_arrSegIds.setLogicalLength(0);
    // The boxes are matched to the segments by position, so they are dropped together with the
    // ids.
    m_boxes.clear();
    return 1;
}

int CDrawZx::GetPtByPt(AcGePoint3d& /*pt*/)
{
    acutPrintf(L"\n 函数未实现!");
    acutPrintf(L"\n CDrawZx::GetPtByPt");
    return 0;
}

int CDrawZx::GetPtByLine(AcGePoint3d& /*pt*/)
{
    acutPrintf(L"\n 函数未实现!");
    acutPrintf(L"\n CDrawZx::GetPtByLine");
    return 0;
}

// ---- the run -----------------------------------------------------------------------------

int CDrawZx::DoLxDraw()
{
    try {
        // Only this run's points count: a second run starts and closes on its own start.
        m_arrSegIds.setLogicalLength(0);
        // Only the bookkeeping is emptied. The segments of an earlier finished run stay in the
        // drawing and no longer belong to this object.
        m_boxes.clear();
        m_arrPoints.setLogicalLength(0);
        QzCls::cad::CRightBtForComplete rightClickAsEnter;

        // The prompt loop is a lambda so that its many exits all pass the one cleanup after it: 1
        // keeps the segments and any other result erases them.
        auto run = [this]() -> int {
            acedInitGet(0, kStartKeys);
            int rc = QzFun::cad::QzAcedGetPoint(CString(kStartPrompt), m_ptStart);
            if (rc != RTNORM && rc != RTKWORD)
                return 0;
            if (rc == RTKWORD) {
                ACHAR keyword[kMaxInputLength] = {0};
                if (acedGetInput(keyword) != RTNORM)
                    return 0;
                const wint_t k = std::towupper(static_cast<wint_t>(keyword[0]));
                if (k == L'R')
                    return GetPtByPt(m_ptStart);
                if (k == L'P')
                    return GetPtByLine(m_ptStart);
                return 0;
            }
            // The callback and then the hook can refuse the start point; nothing has been drawn by
            // then.
            if (m_pStartCallBack && m_pStartCallBack(m_ptStart) != 1)
                return 0;
            if (DealWithInPutPt(m_ptStart) == 0)
                return 0;
            // From here on m_arrPoints holds one point more than m_arrSegIds holds segments. Each
            // step that adds or removes a segment does the same with its end point, and the
            // closing and undo steps count on it.
            m_arrPoints.append(m_ptStart);

            // Keeps an accepted segment and its end point; 0 when the hook refuses the point.
            auto accept = [this](const AcDbObjectId& id, AcGePoint3d end) -> int {
                // The id is stored before the hook is asked: the entity is already in the drawing,
                // and when a refusal ends the run EraseZx finds it through this array.
                m_arrSegIds.append(id);
                if (DealWithInPutPt(end) == 0)
                    return 0;
                m_arrPoints.append(end);
                return 1;
            };

            while (true) {
                const AcGePoint3d p = m_arrPoints.last();
                // acedInitGet holds for the next input call only, so the keywords are set again on
                // each pass.
                acedInitGet(0, kNextKeys);
                AcGePoint3d pt(0, 0, 0);
                rc = QzFun::cad::QzAcedGetPoint(p, m_strKeyWordPromp, pt);
                // Enter finishes the line, but with no segment drawn there is no result and the
                // run counts as failed.
                if (rc == RTNONE)
                    return m_arrSegIds.length() > 0 ? 1 : 0;
                if (rc != RTNORM && rc != RTKWORD)
                    return 0;

                if (rc == RTNORM) {
                    AcDbObjectId id;
                    const int r = DrawLineSeg(p, pt, id);
                    // A refused or too short segment drew nothing, so the same point is asked for
                    // again.
                    if (r == QZE::eDrawRefused || r == QZE::eDrawIgnored)
                        continue;
                    if (r != QZE::eDrawAccepted && r != QZE::eDrawFinished)
                        return 0;
                    // A closing segment ends exactly on the start point.
                    if (accept(id, r == QZE::eDrawFinished ? m_arrPoints.first() : pt) == 0)
                        return 0;
                    if (r == QZE::eDrawFinished)
                        return 1;
                    continue;
                }

                ACHAR keyword[kMaxInputLength] = {0};
                if (acedGetInput(keyword) != RTNORM)
                    return 0;
                switch (std::towupper(static_cast<wint_t>(keyword[0]))) {
                case L'A': {
                    AcDbObjectId id;
                    AcGePoint3d end;
                    // DrawArc reports an accepted arc as RTNORM and hands the other step results
                    // through, so the tests here differ from those for a line.
                    const int r = DrawArc(p, id, end);
                    if (r == QZE::eDrawRefused || r == QZE::eDrawIgnored)
                        continue;
                    if (r == RTNORM) {
                        if (accept(id, end) == 0)
                            return 0;
                        continue;
                    }
                    // An arc that reached the start closes the figure, and the start point is
                    // stored instead of the dragged end.
                    if (r == QZE::eDrawFinished)
                        return accept(id, m_arrPoints.first()) == 0 ? 0 : 1;
                    return 0;  // cancelled, failed, or an answer no step gives
                }
                case L'C': {
                    const int n = m_arrPoints.length();
                    // With only the start point there is nothing to close, so the prompt returns.
                    // With a single segment the run ends successfully and that segment stays as it
                    // is.
                    if (n == 1)
                        continue;
                    if (n == 2)
                        return 1;
                    AcDbObjectId id;
                    const AcGePoint3d start = m_arrPoints.first();
                    const int r = DrawLineSeg(p, start, id);
                    // Both answers mean the closing line was drawn: with the self-intersection
                    // rule off DrawLineSeg never reports a finished figure, only an accepted
                    // segment. The hook is not asked again, as it has already taken the start
                    // point.
                    if (r == QZE::eDrawAccepted || r == QZE::eDrawFinished) {
                        m_arrSegIds.append(id);
                        m_arrPoints.append(start);
                        return 1;
                    }
                    // A refused or too short closing line leaves the figure as it was.
                    if (r == QZE::eDrawRefused || r == QZE::eDrawIgnored)
                        continue;
                    return 0;
                }
                case L'U':
                    // Undo drops the last segment and its end point together and never the start
                    // point, so drawing goes on from the previous vertex. The stored boxes are
                    // left alone, since SyncBoxes cuts them back at its next call.
                    if (m_arrSegIds.length() > 0) {
                        const AcDbObjectId last = m_arrSegIds.last();
                        m_arrSegIds.removeLast();
                        QzFun::ent::Erase(last, true);
                        if (m_arrPoints.length() > 1)
                            m_arrPoints.removeLast();
                    }
                    continue;
                case L'R': GetPtByPt(pt); return 0;
                case L'P': GetPtByLine(pt); return 0;
                default: return 0;
                }
            }
        };

        const int result = run();
        // A run that does not finish leaves nothing of itself in the drawing.
        if (result != 1)
            EraseZx();
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx DoLxDraw");
        // The cleanup can throw as well, and nothing may escape from here into the host.
        try {
            EraseZx();
        } catch (...) {
        }
        return 0;
    }
}

// ---- steps -------------------------------------------------------------------------------

QZE::EDrawRet_T CDrawZx::DrawLineSeg(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id)
{
    // The rule is tried on a probe line that is never added to the drawing, so a refused step
    // leaves nothing to remove. The result tells the caller whether the line was drawn, and
    // whether it closed the figure.
    try {
        if (Dist(from, to) < kMinSegment)
            return QZE::eDrawIgnored;
        QZE::EDrawRet_T r = QZE::eDrawAccepted;
        // With the rule switched off r stays accepted, so picking the start point does not end the
        // run; the Close keyword does.
        if (m_bCanInterSelf == 0) {
            AcDbLine probe(from, to);
            r = IsIntersectWith(&probe);
            if (r == QZE::eDrawFailed || r == QZE::eDrawRefused)
                return r;
        }
        // A closing end is moved onto the start point. With the start at (0,0) and a pick at
        // (0.4,0.3), 0.5 away, the line is drawn to (0,0), so the figure has no gap.
        const AcGePoint3d end = r == QZE::eDrawFinished && m_arrPoints.length() > 0 ? m_arrPoints.first() : to;
        if (!QzFun::ent::CreateLine(from, end, id))
            return QZE::eDrawFailed;
        return r;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx DrawLineSeg");
        return QZE::eDrawFailed;
    }
}

QZE::EDrawRet_T CDrawZx::DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge,
                                    AcDbObjectId& id)
{
    try {
        if (Dist(from, to) < kMinSegment)
            return QZE::eDrawIgnored;
        AcGePoint3d s = from, e = to;
        // An AcDbArc runs counter-clockwise, so a clockwise arc is described from its other end.
        // Bulge -1 from (0,0) to (10,0) is the same upper half circle as bulge 1 from (10,0) to
        // (0,0).
        if (bulge < 0.0)
            std::swap(s, e);
        const double b = std::fabs(bulge);
        QZE::EDrawRet_T r = QZE::eDrawAccepted;
        if (m_bCanInterSelf == 0) {
            // b is the tangent of a quarter of the arc's angle. For s (10,0), e (0,0) and b 1 the
            // centre is (5,0), the radius 5, and the probe runs from angle 0 to π.
            const AcGeCircArc2d arc(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y), b, false);
            const AcGePoint2d c = arc.center();
            AcDbArc probe(AcGePoint3d(c.x, c.y, 0.0), arc.radius(), PlanAngle(s.x - c.x, s.y - c.y),
                          PlanAngle(e.x - c.x, e.y - c.y));
            r = IsIntersectWith(&probe);
            if (r == QZE::eDrawFailed || r == QZE::eDrawRefused)
                return r;
        }
        // The picked end is e, or s when a negative bulge swapped the two. Only that end moves to
        // the start point; moving the other would detach the arc from the last segment.
        if (r == QZE::eDrawFinished && m_arrPoints.length() > 0)
            (bulge >= 0.0 ? e : s) = m_arrPoints.first();
        if (!QzFun::ent::CreateArc(s, e, b, id))
            return QZE::eDrawFailed;
        return r;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx DrawArcSeg");
        return QZE::eDrawFailed;
    }
}

// Lets the user drag an arc from the last point and draws it through DrawArcSeg. The result mixes
// host input codes with step results, and DoLxDraw sorts them out.
int CDrawZx::DrawArc(const AcGePoint3d& from, AcDbObjectId& id, AcGePoint3d& end)
{
    QzCls::geo::CQzArcJig* jig = nullptr;
    try {
        jig = QZ_TRACK(new QzCls::geo::CQzArcJig(from));
        int result = 0;
        // A cancel here ends more than the arc: DoLxDraw answers it with 0 and erases the whole
        // run.
        if (jig->doIt() == AcEdJig::kCancel) {
            result = RTCAN;
        } else {
            // This is the dragged point even if the arc closes the figure; DoLxDraw then stores
            // the start point instead.
            end = jig->GetLastPT();
            double bulge = 0.0;
            if (jig->GetBugle(bulge) != 1) {
                QzFun::oth::QzAcutPrintf(L"\n %s,<file:%s>,<Line:%d>", L"取得bugle失败!", L"" __FILE__, __LINE__);
                result = RTERROR;
            } else {
                result = DrawArcSeg(from, end, bulge, id);
                // Only the plain accepted case is renamed; finished, refused, ignored and failed
                // go to the caller unchanged.
                if (result == QZE::eDrawAccepted)
                    result = RTNORM;
            }
        }
        QZ_UNTRACK(jig);
        delete jig;
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx DrawArc");
        if (jig) {
            QZ_UNTRACK(jig);
            delete jig;
        }
        return RTERROR;
    }
}

// ---- the self-intersection rule ------------------------------------------------------------

CDrawZx::SegBox CDrawZx::BoxOf(const AcDbEntity* entity)
{
    SegBox box;
    // The box starts out covering the whole plane, so an entity that is null or has no extents
    // overlaps every probe and is never skipped.
    box.x0 = box.y0 = -1e300;
    box.x1 = box.y1 = 1e300;
    AcDbExtents ext;
    if (entity && entity->getGeomExtents(ext) == Acad::eOk) {
        box.x0 = ext.minPoint().x, box.y0 = ext.minPoint().y;
        box.x1 = ext.maxPoint().x, box.y1 = ext.maxPoint().y;
        // Room for the enlarged copy of the distant-curve test, and for rounding.
        const AcDbArc* arc = AcDbArc::cast(entity);
        // The margin must cover what GetNewCurve adds. A line grows by 1 at each end and gets
        // 1.001; an arc of radius 1000 grows by about 0.1 along the curve and gets 0.201. A
        // smaller margin would let NearBox drop pairs that the exact test reports.
        const double m = (arc ? arc->radius() * kArcGrow * 2.0 : kMinSegment) + 1e-3;
        box.x0 -= m, box.y0 -= m, box.x1 += m, box.y1 += m;
    }
    return box;
}

// Brings m_boxes in line with m_arrSegIds by position. The leading boxes whose ids still match are
// kept and the rest measured anew: after an undo and a new line on five segments, four boxes stay
// and one is measured. This relies on a segment keeping its shape while it is listed.
void CDrawZx::SyncBoxes()
{
    const std::size_t n = static_cast<std::size_t>(m_arrSegIds.length());
    std::size_t same = 0;
    while (same < m_boxes.size() && same < n && m_boxes[same].id == m_arrSegIds[static_cast<int>(same)])
        ++same;
    m_boxes.resize(same);
    for (std::size_t i = same; i < n; ++i) {
        const AcDbObjectId id = m_arrSegIds[static_cast<int>(i)];
        ScopedOpen<AcDbEntity> ent(id, AcDb::kForRead);
        SegBox box = BoxOf(ent.get());  // a segment that cannot be measured is always looked at
        box.id = id;
        m_boxes.push_back(box);
    }
}

// Boxes that merely touch count as near. SyncBoxes must have run since the last change to the
// segments, or i may be out of range or refer to another segment.
bool CDrawZx::NearBox(std::size_t i, const SegBox& probe) const
{
    const SegBox& b = m_boxes[i];
    return probe.x0 <= b.x1 && b.x0 <= probe.x1 && probe.y0 <= b.y1 && b.y0 <= probe.y1;
}

// Judges a probe curve that starts or ends at the last point. It answers finished when the free
// end reaches the start without a crossing, refused when the curve is too short or meets the
// figure, and accepted otherwise. The newest segment shares a point with the curve and is tested
// apart from the older ones.
QZE::EDrawRet_T CDrawZx::IsIntersectWith(const AcDbCurve* curve)
{
    try {
        if (!curve)
            return QZE::eDrawFailed;
        AcGePoint3d s, e;
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        // The distance between the ends is what counts, so an arc that nearly comes round to its
        // own beginning is refused too, however long it is.
        if (Dist(s, e) < kMinSegment) {
            acutPrintf(kMsgSamePoint);
            return QZE::eDrawRefused;
        }
        if (m_arrPoints.length() == 0)
            return QZE::eDrawAccepted;
        const AcGePoint3d q = m_arrPoints.last();
        const AcGePoint3d start = m_arrPoints.first();
        // The free end is the one not at the last point. It cannot be taken as the curve's end,
        // because DrawArcSeg swaps the ends of a clockwise arc.
        const AcGePoint3d f = Dist(s, q) >= kMinSegment ? s : e;
        const int n = m_arrSegIds.length();

        if (Dist(f, start) < kMinSegment && n >= 1) {
            // Closing after one segment makes a figure of two sides. Two lines would lie on each
            // other and are refused, two arcs are refused if they meet apart from the last point,
            // and a line with an arc closes without further test.
            if (n == 1) {
                ScopedOpen<AcDbCurve> seg(m_arrSegIds[0], AcDb::kForRead);
                if (seg) {
                    const bool arcs = IsArc(curve) && IsArc(seg.get());
                    const bool lines = !IsArc(curve) && !IsArc(seg.get());
                    if ((arcs && IntersectWithJoin(curve, seg.get(), q) == 1) || lines) {
                        acutPrintf(kMsgSelfCross);
                        return QZE::eDrawRefused;
                    }
                    return QZE::eDrawFinished;
                }
            } else {
                bool crosses = false;
                {
                    // The newest segment touches the curve at q, which is allowed; a meeting
                    // anywhere else is not. ClosingCrossesOlder covers the remaining segments.
                    ScopedOpen<AcDbCurve> last(m_arrSegIds[n - 1], AcDb::kForRead);
                    crosses = last && IntersectWithJoin(curve, last.get(), q) == 1;
                }
                if (crosses || ClosingCrossesOlder(curve, f) == 1) {
                    acutPrintf(kMsgSelfCross);
                    return QZE::eDrawRefused;
                }
                return QZE::eDrawFinished;
            }
        }

        if (n == 0)
            return QZE::eDrawAccepted;
        {
            ScopedOpen<AcDbCurve> last(m_arrSegIds[n - 1], AcDb::kForRead);
            if (last && IntersectWithJoin(curve, last.get(), q) == 1) {
                acutPrintf(kMsgSelfCross);
                return QZE::eDrawRefused;
            }
        }
        // NearBox reads the boxes by segment index, so they are brought up to date before the
        // loop.
        SyncBoxes();
        const SegBox probe = BoxOf(curve);
        // Starts at n - 2 because the newest segment has been dealt with above. The boxes only
        // sort out distant segments; the decision is made on enlarged curves, so a near miss is
        // refused as well.
        for (int i = n - 2; i >= 0; --i) {
            if (!NearBox(static_cast<std::size_t>(i), probe))
                continue;
            ScopedOpen<AcDbCurve> seg(m_arrSegIds[i], AcDb::kForRead);
            if (!seg)
                continue;
            AcGePoint3dArray points;
            IntersectWithNoJoin(curve, seg.get(), points);
            if (points.length() > 0) {
                acutPrintf(kMsgSelfCross);
                return QZE::eDrawRefused;
            }
        }
        double param = 0.0;
        // The parameter is found only if the start point lies on the curve. A free end at the
        // start was handled above, so here the curve would run through the start point and beyond
        // it.
        if (curve->getParamAtPoint(start, param) == Acad::eOk) {
            acutPrintf(kMsgSelfCross);
            return QZE::eDrawRefused;
        }
        return QZE::eDrawAccepted;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx IsIntersectWith");
        return QZE::eDrawFailed;
    }
}

// Tests the closing curve against every segment but the newest, which the caller has already
// tested. It works on a copy with its free end on the start point, since the shift of up to 1 can
// create or remove a crossing.
int CDrawZx::ClosingCrossesOlder(const AcDbCurve* curve, const AcGePoint3d& free)
{
    const int n = m_arrSegIds.length();
    const AcGePoint3d start = m_arrPoints.first();
    // The closing curve as it will be drawn, ending exactly on the start point.
    std::unique_ptr<AcDbCurve> closing;
    if (IsLine(curve)) {
        const AcDbLine* line = AcDbLine::cast(curve);
        // The end nearer to free is the one replaced by the start point; the other stays at the
        // last vertex.
        if (Dist(line->startPoint(), free) < Dist(line->endPoint(), free))
            closing = std::make_unique<AcDbLine>(start, line->endPoint());
        else
            closing = std::make_unique<AcDbLine>(line->startPoint(), start);
    } else if (IsArc(curve)) {
        const AcDbArc* arc = AcDbArc::cast(curve);
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        (Dist(s, free) < Dist(e, free) ? s : e) = start;
        // The bulge is kept while one end moves, so the curvature follows the new chord. A half
        // circle has the angle π and gives tan(π/4) = 1.
        const double b = std::tan(arc->totalAngle() / 4.0);
        // Ends that now nearly coincide, or a bulge close to 0, give no usable circle. Then
        // closing stays null and the function reports no crossing.
        if (Dist(s, e) >= kMinSegment && b > 1e-9) {
            const AcGeCircArc2d g(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y), b, false);
            const AcGePoint2d c = g.center();
            closing = std::make_unique<AcDbArc>(AcGePoint3d(c.x, c.y, 0.0), g.radius(),
                                                PlanAngle(s.x - c.x, s.y - c.y), PlanAngle(e.x - c.x, e.y - c.y));
        }
    }
    if (!closing)
        return 0;
    int crosses = 0;
    {
        // The first segment meets the closing curve at the start point.
        ScopedOpen<AcDbCurve> first(m_arrSegIds[0], AcDb::kForRead);
        if (first && IntersectWithJoin(first.get(), closing.get(), start) == 1)
            crosses = 1;
    }
    // With n = 4 the loop visits segments 2 and 1: segment 3 was the caller's and segment 0 was
    // tested above at its join. With n = 2 nothing is left for it.
    if (crosses == 0 && n > 2) {
        SyncBoxes();
        const SegBox probe = BoxOf(closing.get());
        for (int i = n - 2; i >= 1 && crosses == 0; --i) {
            if (!NearBox(static_cast<std::size_t>(i), probe))
                continue;
            ScopedOpen<AcDbCurve> seg(m_arrSegIds[i], AcDb::kForRead);
            AcGePoint3dArray points;
            if (seg && IntersectWithNoJoin(closing.get(), seg.get(), points) == 1 && points.length() > 0)
                crosses = 1;
        }
    }
    return crosses;
}

// Tells whether two neighbours meet anywhere other than at their common point. For two lines the
// order matters: c1 must leave the join and c2 must arrive at it, as both callers arrange.
int CDrawZx::IntersectWithJoin(const AcDbCurve* c1, const AcDbCurve* c2, const AcGePoint3d& join)
{
    if (!c1 || !c2)
        return 0;
    if (IsLine(c1) && IsLine(c2)) {
        AcGePoint3d e1, s2;
        c1->getEndPoint(e1);
        c2->getStartPoint(s2);
        // Two lines with a common point can only meet again by folding back. With c2 from (0,0) to
        // the join (10,0) and c1 on to (4,0), a is (-1,0) and b is (1,0), so a equals -b and the
        // answer is 1.
        AcGeVector3d a = e1 - join, b = join - s2;
        // A zero vector has no direction to compare, so it is sorted out before the two are
        // normalized.
        if (a.isZeroLength() || b.isZeroLength())
            return 0;
        a.normalize();
        b.normalize();
        return a.isEqualTo(-b) ? 1 : 0;
    }
    if (IsArc(c1) && IsArc(c2)) {
        const AcDbArc* a1 = AcDbArc::cast(c1);
        const AcDbArc* a2 = AcDbArc::cast(c2);
        // Both arcs pass through the join, so a common centre puts them on one circle, and their
        // angles decide. One must begin where the other ends: 0 to 90 degrees and 90 to 180 pass,
        // while 0 to 90 and 0 to 45 overlap and give 1.
        if (Dist(a1->center(), a2->center()) < kMinSegment) {
            const double s1 = a1->startAngle(), e1 = a1->endAngle();
            const double s2 = a2->startAngle(), e2 = a2->endAngle();
            if (std::fabs(s1 - e2) < 0.0001 && std::fabs(e1 - s2) < kTwoPi - 0.0001)
                return 0;
            if (std::fabs(e1 - s2) < 0.0001 && std::fabs(e2 - s1) < kTwoPi - 0.0001)
                return 0;
            return 1;
        }
    }
    AcGePoint3dArray points;
    // The curves are taken at their real length. The common point itself is usually among the
    // results, so points within kMinSegment of the join are passed over.
    c1->intersectWith(c2, AcDb::kOnBothOperands, points);
    for (int i = 0; i < points.length(); ++i)
        if (Dist(points[i], join) > kMinSegment)
            return 1;
    return 0;
}

// The result 1 says that the test ran, not that the curves cross; the crossings are in points,
// which callers have to look at. Both curves are enlarged first, so an end that stops just short
// of the other curve is found too.
int CDrawZx::IntersectWithNoJoin(const AcDbCurve* c1, const AcDbCurve* c2, AcGePoint3dArray& points)
{
    if (!c1 || !c2)
        return 0;
    AcDbCurve* big1 = nullptr;
    AcDbCurve* big2 = nullptr;
    int result = 0;
    if (GetNewCurve(c1, big1) == 1 && GetNewCurve(c2, big2) == 1)
        result = big1->intersectWith(big2, AcDb::kOnBothOperands, points) == Acad::eOk ? 1 : 0;
    // The copies belong to this function and are in no drawing, so they are deleted here. The
    // second is null when the first could not be made.
    for (AcDbCurve* c : {big1, big2}) {
        if (c) {
            QZ_UNTRACK(c);
            delete c;
        }
    }
    return result;
}

// Makes a slightly longer copy that the caller owns and must delete. A curve that is neither line
// nor arc gives 0 and a null copy.
int CDrawZx::GetNewCurve(const AcDbCurve* curve, AcDbCurve*& copy)
{
    copy = nullptr;
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        AcGeVector3d d = e - s;
        if (!d.isZeroLength())
            d.normalize();
        // A line from (0,0) to (10,0) becomes (-1,0) to (11,0). For a line of no length d stays
        // zero and the copy is equal to the original.
        copy = QZ_TRACK(new AcDbLine(s - d * kMinSegment, e + d * kMinSegment));
        return copy ? 1 : 0;
    }
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        // Growing by an angle keeps the copy on the same circle; at radius 1000 each end gains
        // about 0.1.
        copy = QZ_TRACK(new AcDbArc(arc->center(), arc->normal(), arc->radius(), arc->startAngle() - kArcGrow,
                                    arc->endAngle() + kArcGrow));
        return copy ? 1 : 0;
    }
    return 0;
}

// ---- results -----------------------------------------------------------------------------

int CDrawZx::GetZxId(AcDbObjectId& id)
{
    // Joins the segments into one polyline and returns its id. The segments are erased only when
    // the join gives a single piece.
    try {
        id.setNull();
        if (m_arrSegIds.length() == 0)
            return 0;
        const AcDbObjectIdArray segments = m_arrSegIds;
        AcDbObjectIdArray pieces;
        if (QzPoly::JoinCurve(segments, pieces, 1e-7) != 1) {
            QzAcutPrintfErrMsg(L"出错!中线不能合并!");
            return 0;
        }
        if (pieces.length() == 1) {
            id = pieces[0];
            QzFun::ent::Erase(segments);
            return 1;
        }
        if (pieces.length() == 0)
            return 0;
        // With several pieces the longest stands for the centre line. Lengths 40, 12 and 3 keep
        // the 40 and erase the others; lengths 9 and 3 are both erased and the result is 0.
        int longest = -1;
        double best = -1.0;
        for (int i = 0; i < pieces.length(); ++i) {
            // Reset for each piece, so one whose length cannot be read counts as 0. As best starts
            // at -1, longest is a valid index after the loop.
            double len = 0.0;
            QzFun::geo::GetLenth(pieces[i], len);
            if (len > best) {
                best = len;
                longest = i;
            }
        }
        if (best > kMinPiece) {
            for (int i = 0; i < pieces.length(); ++i)
                if (i != longest)
                    QzFun::ent::Erase(pieces[i], true);
            id = pieces[longest];
            return 1;
        }
        QzFun::ent::Erase(pieces);
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx GetZxId");
        return 0;
    }
}

int CDrawZx::GetZxGeo(AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    // The polyline from GetZxId is only a means to read the vertices and bulges: it is erased
    // afterwards, even when the reading failed, and the result of the reading is returned.
    try {
        AcDbObjectId id;
        if (GetZxId(id) != 1)
            return 0;
        const int r = QzPoly::GetPlPtAndBugle(id, points, bulges);
        QzFun::ent::Erase(id, true);
        return r;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDrawZx GetZxGeo");
        return 0;
    }
}
