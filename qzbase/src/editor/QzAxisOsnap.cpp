// The axis-grid object snap: the manager singleton, its suspension guard, the snap
// information, the snap mode, its glyph and the point filter.
#include "qzbase/editor/QzAxisOsnap.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <unordered_map>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"
#include "qzbase/editor/QzEdUtil.h"
#include "qzbase/geometry/QzCurveQuery.h"

namespace {

const ACHAR kAxisLayer[] = L"QZ_轴网";
const ACHAR kAxisAidLayer[] = L"QZ_轴网Aid";
const ACHAR kClassName[] = L"CAxisOsnapInfo";
// The activation, deactivation and activity query of the mode all pass this text.
const ACHAR kModeText[] = L"_third";
const int kDefaultMode = kAxisSnapIntersection | kAxisSnapPerpendicular;
const int kAllowedMode = 0xA1;
// Intersections closer than this to one kept before them are dropped.
const double kSamePointDistance = 1.0;
// The filter refuses snapped points farther than this from the cursor.
const double kMaxSnapDistance = 300.0;

AcRxClass* s_pDesc = nullptr;      // looked up by name once and kept
AcRxClass* s_pOwnClass = nullptr;  // the class rxInit made (cleared if it is deleted)

bool IsOpenDocument(AcApDocument* doc)
{
    bool open = false;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; it != nullptr && !it->done() && !open; it->step())
        open = it->document() == doc;
    delete it;
    return open;
}

// Keeps a point only when no point kept before it lies closer than tol, in order: what
// QzFun::oth::RemovePtSamePt answers, found through a hash of cells of size tol, so each
// point is compared only with the kept points of the cells around it.
void RemoveSamePoints(double tol, AcGePoint3dArray& points)
{
    if (points.isEmpty())
        return;
    const double kMaxCell = 1e15;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& p = points[i];
        if (!(std::fabs(p.x / tol) < kMaxCell && std::fabs(p.y / tol) < kMaxCell && std::fabs(p.z / tol) < kMaxCell)) {
            QzFun::oth::RemovePtSamePt(tol, points);  // cells cannot hold such points
            return;
        }
    }
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const
        {
            std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
            h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };
    auto cellOf = [tol](const AcGePoint3d& p) {
        return Cell{static_cast<std::int64_t>(std::floor(p.x / tol)), static_cast<std::int64_t>(std::floor(p.y / tol)),
                    static_cast<std::int64_t>(std::floor(p.z / tol))};
    };
    std::unordered_map<Cell, std::vector<int>, CellHash> cells;  // indexes into kept
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& p = points[i];
        const Cell c = cellOf(p);
        bool near = false;
        for (std::int64_t dx = -1; dx <= 1 && !near; ++dx)
            for (std::int64_t dy = -1; dy <= 1 && !near; ++dy)
                for (std::int64_t dz = -1; dz <= 1 && !near; ++dz) {
                    auto it = cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
                    if (it == cells.end())
                        continue;
                    for (int k : it->second)
                        if (kept[k].distanceTo(p) < tol) {
                            near = true;
                            break;
                        }
                }
        if (!near) {
            cells[c].push_back(kept.length());
            kept.append(p);
        }
    }
    points = kept;
}

// Unit vector of v, false for a zero vector.
bool UnitOf(const AcGeVector3d& v, AcGeVector3d& unit)
{
    if (v.isZeroLength())
        return false;
    unit = v.normal();
    return true;
}

}  // namespace

// ---- CAxisOsnapGraph --------------------------------------------------------------------

CAxisOsnapGraph::CAxisOsnapGraph() : m_ptLocation(AcGePoint3d::kOrigin) {}
CAxisOsnapGraph::~CAxisOsnapGraph() = default;
CAxisOsnapGraph::CAxisOsnapGraph(const CAxisOsnapGraph& other) : AcGiGlyph(), m_ptLocation(other.m_ptLocation) {}
CAxisOsnapGraph& CAxisOsnapGraph::operator=(const CAxisOsnapGraph& other)
{
    m_ptLocation = other.m_ptLocation;
    return *this;
}

Acad::ErrorStatus CAxisOsnapGraph::setLocation(const AcGePoint3d& dcsPoint)
{
    m_ptLocation = dcsPoint;
    return Acad::eOk;
}

void CAxisOsnapGraph::subViewportDraw(AcGiViewportDraw* vd)
{
    if (vd == nullptr)
        return;
    // A quarter of a letter's size toward the lower left, then to world coordinates.
    const AcGiTextStyle style(nullptr);
    const AcGePoint2d size = style.extents(L"x", false, 1, false);
    const AcGePoint3d shifted(m_ptLocation.x - size.x / 4.0, m_ptLocation.y - size.y / 4.0, m_ptLocation.z);
    ads_point from = {shifted.x, shifted.y, shifted.z};
    ads_point to = {0, 0, 0};
    resbuf dcs, wcs;
    dcs.restype = RTSHORT;
    dcs.resval.rint = 2;
    wcs.restype = RTSHORT;
    wcs.resval.rint = 0;
    AcGePoint3d centre = m_ptLocation;
    if (acedTrans(from, &dcs, &wcs, 0, to) == RTNORM)
        centre.set(to[0], to[1], to[2]);
    const AcGeVector3d normal(0, 0, 1);
    vd->geometry().circle(centre, 200.0, normal);
    vd->geometry().circle(centre, 100.0, normal);
}

// ---- CQzOsnapMode -----------------------------------------------------------------------

CQzOsnapMode::CQzOsnapMode() : m_pGlyph(QZ_TRACK(new CAxisOsnapGraph())) {}

CQzOsnapMode::~CQzOsnapMode()
{
    QZ_UNTRACK(m_pGlyph);
    delete m_pGlyph;
}

CQzOsnapMode::CQzOsnapMode(const CQzOsnapMode& other)
    : AcDbCustomOsnapMode(), m_pGlyph(QZ_TRACK(new CAxisOsnapGraph(*other.m_pGlyph)))
{
}

CQzOsnapMode& CQzOsnapMode::operator=(const CQzOsnapMode& other)
{
    if (this != &other)
        *m_pGlyph = *other.m_pGlyph;
    return *this;
}

const ACHAR* CQzOsnapMode::localModeString() const { return L"THIrd"; }
const ACHAR* CQzOsnapMode::globalModeString() const { return L"_THIrd"; }
const AcRxClass* CQzOsnapMode::entityOsnapClass() const { return CAxisOsnapInfo::desc(); }
AcGiGlyph* CQzOsnapMode::glyph() const { return m_pGlyph; }
const ACHAR* CQzOsnapMode::tooltipString() const { return L"交点/垂足"; }

// ---- CAxisOsnapInfo ---------------------------------------------------------------------

AcRxClass* CAxisOsnapInfo::desc()
{
    if (s_pDesc == nullptr)
        s_pDesc = static_cast<AcRxClass*>(acrxClassDictionary->at(kClassName));
    return s_pDesc;
}

AcRxClass* CAxisOsnapInfo::isA() const { return desc(); }

void CAxisOsnapInfo::rxInit()
{
    AcRxObject* registered = acrxClassDictionary->at(kClassName);
    if (registered != nullptr) {
        if (registered != s_pOwnClass)
            acrx_abort(L"Class mismatch");
        return;
    }
    s_pOwnClass = newAcRxClass(kClassName, AcDbCustomOsnapInfo::desc()->name(), 0, nullptr, nullptr, nullptr,
                               &s_pOwnClass);
    s_pDesc = s_pOwnClass;
}

CAxisOsnapInfo::CAxisOsnapInfo() : m_nOsnapMode(kDefaultMode), m_arrAxisPt(0, 8) {}
CAxisOsnapInfo::~CAxisOsnapInfo() = default;

void CAxisOsnapInfo::SetOsnapMode(int mode)
{
    m_nOsnapMode = mode;
}

void CAxisOsnapInfo::SetAxisPts(const AcGePoint3dArray& points)
{
    m_arrAxisPt.setLogicalLength(0);
    m_arrAxisPt.append(points);
}

Acad::ErrorStatus CAxisOsnapInfo::getOsnapInfo(AcDbEntity* pickedObject, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                               const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                               AcArray<AcGePoint3d>& snapPoints, AcArray<int>&,
                                               AcArray<AcGeCurve3d*>&, AcArray<int>&)
{
    AcDbLine* line = AcDbLine::cast(pickedObject);
    AcDbArc* arc = AcDbArc::cast(pickedObject);
    if ((line == nullptr && arc == nullptr) || m_arrAxisPt.isEmpty())
        return Acad::eOk;

    if (m_nOsnapMode & kAxisSnapIntersection) {
        int best = 0;
        double bestDistance = m_arrAxisPt[0].distanceTo(pickPoint);
        for (int i = 1; i < m_arrAxisPt.length(); ++i) {
            const double d = m_arrAxisPt[i].distanceTo(pickPoint);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        snapPoints.append(m_arrAxisPt[best]);
    }

    if (m_nOsnapMode & kAxisSnapPerpendicular) {
        AcDbCurve* curve = line != nullptr ? static_cast<AcDbCurve*>(line) : static_cast<AcDbCurve*>(arc);
        AcGePoint3d foot;
        if (curve->getClosestPointTo(lastPoint, foot, false) == Acad::eOk) {
            // A zero vector has no direction: no foot is offered then.
            AcGeVector3d d, n;
            bool ok = UnitOf(foot - lastPoint, d);
            if (ok && line != nullptr) {
                AcGeVector3d u;
                ok = UnitOf(line->endPoint() - line->startPoint(), u);
                n = AcGeVector3d(-u.y, u.x, 0);
                ok = ok && !n.isZeroLength();
            } else if (ok) {
                ok = UnitOf(arc->center() - foot, n);
            }
            if (ok && d.isParallelTo(n))
                snapPoints.append(foot);
        }
    }
    return Acad::eOk;
}

// ---- CQzInputPointFilter ----------------------------------------------------------------

CQzInputPointFilter::CQzInputPointFilter() : m_bActive(false) {}
CQzInputPointFilter::~CQzInputPointFilter() = default;
CQzInputPointFilter::CQzInputPointFilter(const CQzInputPointFilter& other)
    : AcEdInputPointFilter(), m_bActive(other.m_bActive)
{
}
CQzInputPointFilter& CQzInputPointFilter::operator=(const CQzInputPointFilter& other)
{
    m_bActive = other.m_bActive;
    return *this;
}

Acad::ErrorStatus CQzInputPointFilter::processInputPoint(
    bool& changedPoint, AcGePoint3d& newPoint, bool& displayOsnapGlyph, bool& changedTooltipStr,
    ACHAR*& newTooltipString, bool& retry, AcGiViewportDraw* pDrawContext, AcApDocument*, bool pointComputed, int,
    const AcGePoint3d&, const AcGePoint3d& rawPoint, const AcGePoint3d&, const AcGePoint3d&,
    const AcGePoint3d& osnappedPoint, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>& apertureEntities,
    const AcDbObjectIdArrayArray&, const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&,
    const AcDbObjectIdArrayArray&, const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&,
    const AcGePoint3d& computedPoint, const ACHAR*)
{
    static ACHAR s_lineTip[] = L"This is a line!!!";
    if (!pointComputed || !m_bActive)
        return Acad::eOk;
    newPoint = computedPoint;
    // Only an object-snapped point may pass.
    if (!computedPoint.isEqualTo(osnappedPoint)) {
        retry = true;
        return Acad::eOk;
    }
    changedPoint = false;
    if (pDrawContext == nullptr)
        return Acad::eOk;
    displayOsnapGlyph = true;
    if (apertureEntities.isEmpty()) {
        retry = true;
        return Acad::eOk;
    }
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, apertureEntities[0], AcDb::kForRead) == Acad::eOk) {
        line->close();
        changedTooltipStr = true;
        newTooltipString = s_lineTip;
    }
    if (rawPoint.distanceTo(computedPoint) > kMaxSnapDistance) {
        retry = true;
    } else {
        newPoint = computedPoint;
        changedPoint = true;
        retry = false;
    }
    return Acad::eOk;
}

// ---- CManageQZOsnap ---------------------------------------------------------------------

CManageQZOsnap* CManageQZOsnap::m_pInstance = nullptr;

CManageQZOsnap::CManageQZOsnap()
    : m_nAllowMode(kAllowedMode), m_pFilter(nullptr), m_pOsnapInfo(nullptr), m_pOsnapMode(nullptr), m_bQZOsnap(0),
      m_nOsnapMode(kDefaultMode), m_bHide(0), m_bStarted(0)
{
}

CManageQZOsnap::~CManageQZOsnap()
{
    // Nothing the host still holds is deleted: the filter leaves every document it was
    // registered with, the mode leaves the snap manager, the snap information leaves
    // the entity class.
    if (m_pFilter != nullptr) {
        for (AcApDocument* doc : m_filterDocs) {
            if (!IsOpenDocument(doc))
                continue;
            AcEdInputPointManager* points = doc->inputPointManager();
            if (points != nullptr && points->currentPointFilter() == m_pFilter) {
                points->revokePointFilter();
                acutPrintf(L"Input point filter removed.\n");
            }
        }
    }
    if (m_pOsnapMode != nullptr)
        acdbCustomOsnapManager()->removeCustomOsnapMode(m_pOsnapMode);
    if (m_pOsnapInfo != nullptr && CAxisOsnapInfo::desc() != nullptr &&
        AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc()) == m_pOsnapInfo)
        AcDbEntity::desc()->delX(CAxisOsnapInfo::desc());
    if (m_pFilter != nullptr) {
        QZ_UNTRACK(m_pFilter);
        delete m_pFilter;
    }
    if (m_pOsnapInfo != nullptr) {
        QZ_UNTRACK(m_pOsnapInfo);
        delete m_pOsnapInfo;
    }
    if (m_pOsnapMode != nullptr) {
        QZ_UNTRACK(m_pOsnapMode);
        delete m_pOsnapMode;
    }
}

CManageQZOsnap* CManageQZOsnap::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = QZ_TRACK(new CManageQZOsnap());
    return m_pInstance;
}

void CManageQZOsnap::Release()
{
    CManageQZOsnap* manager = m_pInstance;
    if (manager == nullptr)
        return;
    m_pInstance = nullptr;
    QZ_UNTRACK(manager);
    delete manager;
}

int CManageQZOsnap::CheckInstance()
{
    return m_pInstance != nullptr ? 1 : 0;
}

void CManageQZOsnap::SetQZOsnap(int on) { m_bQZOsnap = on; }
int CManageQZOsnap::IsQZOsnap() const { return m_bQZOsnap; }

void CManageQZOsnap::SetQZOsnapMode(int mode)
{
    m_nOsnapMode = mode & m_nAllowMode;
    if (m_pOsnapInfo != nullptr)
        m_pOsnapInfo->SetOsnapMode(m_nOsnapMode);
}

int CManageQZOsnap::GetQZOsnapMode() const { return m_nOsnapMode & m_nAllowMode; }

void CManageQZOsnap::StartQZOsnap()
{
    if (!m_bQZOsnap)
        return;
    RegisterFilter();
    ChangeFilter(1);
    RegisterAxisOsnap();
    m_bStarted = 1;
    RefreshAxisPt(acdbHostApplicationServices()->workingDatabase());
}

void CManageQZOsnap::EndQZOsnap()
{
    ChangeFilter(0);
    acdbCustomOsnapManager()->deactivateOsnapMode(kModeText);
    m_bStarted = 0;
}

int CManageQZOsnap::IsHide() const { return m_bHide; }

int CManageQZOsnap::IsRegisterFilter()
{
    AcApDocument* doc = curDoc();
    AcEdInputPointManager* points = doc != nullptr ? doc->inputPointManager() : nullptr;
    AcEdInputPointFilter* current = points != nullptr ? points->currentPointFilter() : nullptr;
    if (current == nullptr)
        return 0;
    if (current == m_pFilter)
        return 1;
    acutPrintf(L"Input point filter removed.\n");
    points->revokePointFilter();
    return 0;
}

void CManageQZOsnap::RegisterFilter()
{
    AcApDocument* doc = curDoc();
    if (doc == nullptr || IsRegisterFilter() == 1)
        return;
    if (m_pFilter == nullptr)
        m_pFilter = QZ_TRACK(new CQzInputPointFilter());
    AcEdInputPointManager* points = doc->inputPointManager();
    if (points != nullptr && points->registerPointFilter(m_pFilter) == Acad::eOk) {
        bool known = false;
        for (AcApDocument* d : m_filterDocs)
            known = known || d == doc;
        if (!known)
            m_filterDocs.push_back(doc);
    }
    ChangeFilter(0);
}

void CManageQZOsnap::ChangeFilter(int active)
{
    if (m_pFilter != nullptr)
        m_pFilter->SetActive(m_bQZOsnap != 0 && active != 0);
}

void CManageQZOsnap::RegisterAxisOsnap()
{
    AcDbCustomOsnapManager* snaps = acdbCustomOsnapManager();
    if (m_pOsnapInfo != nullptr && m_pOsnapMode != nullptr) {
        if (!snaps->modeIsActive(kModeText))
            snaps->activateOsnapMode(kModeText);
        return;
    }
    if (m_pOsnapInfo == nullptr) {
        m_pOsnapInfo = QZ_TRACK(new CAxisOsnapInfo());
        m_pOsnapInfo->SetOsnapMode(GetQZOsnapMode());
        AcDbEntity::desc()->addX(CAxisOsnapInfo::desc(), m_pOsnapInfo);
    }
    if (m_pOsnapMode == nullptr) {
        m_pOsnapMode = QZ_TRACK(new CQzOsnapMode());
        snaps->addCustomOsnapMode(m_pOsnapMode);
    }
    snaps->activateOsnapMode(kModeText);
}

void CManageQZOsnap::HideQZOsnap(int hide)
{
    if (hide == 0) {
        if (m_bHide) {
            m_bHide = 0;
            // Only a snap that runs comes back; one ended meanwhile stays off.
            if (m_bStarted) {
                ChangeFilter(1);
                RegisterAxisOsnap();
            }
        }
    } else if (!m_bHide) {
        ChangeFilter(0);
        acdbCustomOsnapManager()->deactivateOsnapMode(kModeText);
        m_bHide = 1;
    }
}

void CManageQZOsnap::GetAxisFilter(resbuf* rb)
{
    if (rb == nullptr)
        return;
    rb->rbnext = nullptr;
    rb->restype = 8;
    rb->resval.rstring = const_cast<ACHAR*>(kAxisLayer);
}

void CManageQZOsnap::GetAxisAidFilter(resbuf* rb)
{
    if (rb == nullptr)
        return;
    rb->rbnext = nullptr;
    rb->restype = 8;
    rb->resval.rstring = const_cast<ACHAR*>(kAxisAidLayer);
}

void CManageQZOsnap::GetAxisLines(AcDbDatabase* pDb, AcDbObjectIdArray& ids)
{
    if (pDb == nullptr)
        return;
    AcDbBlockTable* table = nullptr;
    if (pDb->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbBlockTableRecord* model = nullptr;
    if (table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead) != Acad::eOk) {
        table->close();
        return;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    if (model->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
        QZ_TRACK(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* ent = nullptr;
            // An entity that cannot be opened is skipped.
            if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || ent == nullptr)
                continue;
            const AcDbObjectId id = ent->objectId();
            const bool erased = ent->isErased();
            ACHAR* layer = ent->layer();
            ent->close();
            if (!erased && layer != nullptr &&
                (std::wcscmp(layer, kAxisLayer) == 0 || std::wcscmp(layer, kAxisAidLayer) == 0))
                ids.append(id);
            acutDelString(layer);
        }
        QZ_UNTRACK(it);
        delete it;
    }
    model->close();
    table->close();
}

void CManageQZOsnap::RefreshAxisPt(AcDbDatabase* pDb)
{
    if (!m_bQZOsnap || pDb == nullptr)
        return;
    if (m_pOsnapMode == nullptr)
        RegisterAxisOsnap();
    AcDbObjectIdArray ids;
    GetAxisLines(pDb, ids);

    // Each axis entity is opened once and its box taken once; pairs whose boxes are
    // apart cannot meet on both operands and are passed over. The points still come in
    // pair order (i < j), so the first of near points stays the same.
    std::vector<AcDbEntity*> ents(static_cast<std::size_t>(ids.length()), nullptr);
    std::vector<AcDbExtents> boxes(ents.size());
    std::vector<bool> boxed(ents.size(), false);
    const AcGeVector3d slack(1e-6, 1e-6, 1e-6);
    for (std::size_t i = 0; i < ents.size(); ++i) {
        if (acdbOpenAcDbEntity(ents[i], ids[static_cast<int>(i)], AcDb::kForRead) != Acad::eOk) {
            ents[i] = nullptr;
            continue;
        }
        if (ents[i]->getGeomExtents(boxes[i]) == Acad::eOk && !boxes[i].isEmpty()) {
            boxes[i].expandBy(slack);
            boxed[i] = true;
        }
    }
    auto apart = [&](std::size_t i, std::size_t j) {
        if (!boxed[i] || !boxed[j])
            return false;
        const AcGePoint3d a0 = boxes[i].minPoint(), a1 = boxes[i].maxPoint();
        const AcGePoint3d b0 = boxes[j].minPoint(), b1 = boxes[j].maxPoint();
        return a1.x < b0.x || b1.x < a0.x || a1.y < b0.y || b1.y < a0.y || a1.z < b0.z || b1.z < a0.z;
    };
    AcGePoint3dArray points;
    for (std::size_t i = 0; i < ents.size(); ++i) {
        if (ents[i] == nullptr)
            continue;
        for (std::size_t j = i + 1; j < ents.size(); ++j)
            if (ents[j] != nullptr && !apart(i, j))
                QzFun::geo::GetIntersectPts(ents[i], ents[j], points, AcDb::kOnBothOperands);
    }
    for (AcDbEntity* ent : ents)
        if (ent != nullptr)
            ent->close();

    RemoveSamePoints(kSamePointDistance, points);
    if (m_pOsnapInfo != nullptr)
        m_pOsnapInfo->SetAxisPts(points);
}

// ---- CHideQZOsnap -----------------------------------------------------------------------

CHideQZOsnap::CHideQZOsnap()
{
    CManageQZOsnap* manager = CManageQZOsnap::Instance();
    m_bQZOsnap = manager->IsQZOsnap();
    m_bHide = manager->IsHide();
    if (m_bQZOsnap)
        manager->HideQZOsnap(1);
}

CHideQZOsnap::~CHideQZOsnap()
{
    if (m_bQZOsnap)
        CManageQZOsnap::Instance()->HideQZOsnap(m_bHide);
}

void CHideQZOsnap::SetHidePerp(int) {}
