// QzFun::cad::ArxDbgSelSet: one host selection set and the selection modes.
#include "qzbase/editor/ArxDbgSelSet.h"

#include "qzbase/editor/QzSelect.h"
#include "qzbase/editor/QzViewHandle.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzBulge.h"

namespace QzFun::cad {
namespace {

void toAds(const AcGePoint3d& p, ads_point out)
{
    out[X] = p.x;
    out[Y] = p.y;
    out[Z] = p.z;
}

}  // namespace

ArxDbgSelSet::ArxDbgSelSet()
    : m_iNum(4),
      m_lastStatus(kSelSetCanceled),
      m_allowDuplicates(false),
      m_allAtPickBox(false),
      m_singleOnly(false),
      m_allowLast(true),
      m_filterLockedLayers(false),
      m_rejectNonCurrentSpace(false),
      m_rejectPaperSpaceViewport(false),
      m_kwordFuncPtr(nullptr),
      m_otherFuncPtr(nullptr)
{
    m_ss[0] = m_ss[1] = 0;
}

ArxDbgSelSet::ArxDbgSelSet(const ArxDbgSelSet& other) : ArxDbgSelSet()
{
    copyFrom(other);
}

ArxDbgSelSet& ArxDbgSelSet::operator=(const ArxDbgSelSet& other)
{
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

ArxDbgSelSet::~ArxDbgSelSet()
{
    clear();
}

void ArxDbgSelSet::copyFrom(const ArxDbgSelSet& other)
{
    m_iNum = other.m_iNum;
    m_lastStatus = other.m_lastStatus;
    m_allowDuplicates = other.m_allowDuplicates;
    m_allAtPickBox = other.m_allAtPickBox;
    m_singleOnly = other.m_singleOnly;
    m_allowLast = other.m_allowLast;
    m_filterLockedLayers = other.m_filterLockedLayers;
    m_rejectNonCurrentSpace = other.m_rejectNonCurrentSpace;
    m_rejectPaperSpaceViewport = other.m_rejectPaperSpaceViewport;
    m_flags = other.m_flags;
    m_extraKwords = other.m_extraKwords;
    m_kwordFuncPtr = other.m_kwordFuncPtr;
    m_otherFuncPtr = other.m_otherFuncPtr;
    if (!other.isInitialized())
        return;
    // A set of its own with the same members, never the other's host set.
    ads_name mine;
    if (acedSSAdd(nullptr, nullptr, mine) != RTNORM)
        return;
    m_ss[0] = mine[0];
    m_ss[1] = mine[1];
    Adesk::Int32 n = 0;
    if (acedSSLength(other.m_ss, &n) != RTNORM)
        return;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name ent;
        if (acedSSName(other.m_ss, i, ent) == RTNORM)
            acedSSAdd(ent, m_ss, m_ss);
    }
}

bool ArxDbgSelSet::isInitialized() const
{
    return m_ss[0] != 0 || m_ss[1] != 0;
}

void ArxDbgSelSet::clear()
{
    if (isInitialized()) {
        acedSSFree(m_ss);
        m_ss[0] = m_ss[1] = 0;
    }
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::handleResult(int result)
{
    if (result == RTNORM) {
        m_lastStatus = kSelSetSelected;
    } else if (result == RTCAN) {
        m_lastStatus = kSelSetCanceled;
    } else if (result == RTREJ) {
        m_lastStatus = kSelSetRejected;
    } else {
        m_lastStatus = kSelSetNone;
        // Nothing selected: the object holds an empty set.
        clear();
        ads_name empty;
        if (acedSSAdd(nullptr, nullptr, empty) == RTNORM) {
            m_ss[0] = empty[0];
            m_ss[1] = empty[1];
        }
    }
    return m_lastStatus;
}

void ArxDbgSelSet::setFlags(bool hasPrompt)
{
    m_flags = L"_";
    if (m_singleOnly) {
        if (m_allowLast)
            m_flags += L"+L";
        m_flags += L"+.:S";
    }
    if (hasPrompt)
        m_flags += L":$";
    if (m_allowDuplicates)
        m_flags += L":D";
    if (m_allAtPickBox)
        m_flags += L":E";
    if (m_filterLockedLayers)
        m_flags += L":L";
    if (m_rejectNonCurrentSpace)
        m_flags += L":C";
    if (m_rejectPaperSpaceViewport)
        m_flags += L":P";
    if (m_kwordFuncPtr)
        m_flags += L":K";
    if (m_otherFuncPtr)
        m_flags += L":?";
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::select(const ACHAR* mode, const void* pt1, const void* pt2,
                                                const resbuf* filter)
{
    clear();
    return handleResult(acedSSGet(mode, pt1, pt2, filter, m_ss));
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::selectPoints(const ACHAR* mode, const AcGePoint3dArray& points,
                                                      const resbuf* filter)
{
    clear();
    resbuf* chain = ptArrayToResbuf(points);
    if (!chain) {
        m_lastStatus = kSelSetCanceled;
        return m_lastStatus;
    }
    const SelSetStatus status = handleResult(acedSSGet(mode, chain, nullptr, filter, m_ss));
    acutRelRb(chain);
    return status;
}

const ACHAR* ArxDbgSelSet::installCallbacks()
{
    if (m_kwordFuncPtr)
        acedSSSetKwordCallbackPtr(m_kwordFuncPtr);
    if (m_otherFuncPtr)
        acedSSSetOtherCallbackPtr(m_otherFuncPtr);
    return m_kwordFuncPtr ? static_cast<const ACHAR*>(m_extraKwords) : nullptr;
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::selectCorners(const ACHAR* mode, const AcGePoint3d& p1,
                                                       const AcGePoint3d& p2, const resbuf* filter)
{
    ads_point a, b;
    toAds(p1, a);
    toAds(p2, b);
    return select(mode, a, b, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSelect(const resbuf* filter)
{
    setFlags(false);
    const ACHAR* keywords = installCallbacks();
    return select(m_flags, nullptr, keywords, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSelect(const ACHAR* prompt, const ACHAR* removePrompt,
                                                    const resbuf* filter)
{
    setFlags(true);
    const ACHAR* prompts[2] = {prompt && *prompt ? prompt : L"\nSelect objects: ",
                               removePrompt && *removePrompt ? removePrompt : L"\nRemove objects: "};
    const ACHAR* keywords = installCallbacks();
    return select(m_flags, prompts, keywords, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::userSingleSelect(const resbuf* filter)
{
    return select(L":S", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::impliedSelect(const resbuf* filter)
{
    return select(L"_I", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingSelect(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                                        const resbuf* filter)
{
    return selectCorners(L"_C", p1, p2, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingPolygonSelect(const AcGePoint3dArray& points,
                                                               const resbuf* filter)
{
    return selectPoints(L"_CP", points, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::crossingPolygonSelect(const AcGePoint3dArray& points,
                                                               const AcGeDoubleArray& bulges,
                                                               const resbuf* filter)
{
    AcGePoint3dArray divided;
    if (!QzFun::geo::GetDividPtArrOfPl(points, bulges, m_iNum, divided)) {
        QzFun::oth::QzAcutPrintf(L"拟合失败!");
        return kSelSetRejected;
    }
    return selectPoints(L"_CP", divided, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::fenceSelect(const AcGePoint3dArray& points, const resbuf* filter)
{
    return selectPoints(L"_F", points, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::lastSelect(const resbuf* filter)
{
    return select(L"_L", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::pointSelect(const AcGePoint3d& point, const resbuf* filter)
{
    setFlags(false);
    ads_point p;
    toAds(point, p);
    return select(m_flags, p, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::previousSelect(const resbuf* filter)
{
    return select(L"_P", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::windowSelect(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                                      const resbuf* filter)
{
    return selectCorners(L"_W", p1, p2, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::windowPolygonSelect(const AcGePoint3dArray& points,
                                                             const resbuf* filter)
{
    return selectPoints(L"_WP", points, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::filterOnlySelect(const resbuf* filter)
{
    return select(L"_X", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::allSelect(const resbuf* filter)
{
    return select(L"_A", nullptr, nullptr, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::boxSelect(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                                   const resbuf* filter)
{
    return selectCorners(L"_B", p1, p2, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::SelEntInView(const resbuf* filter)
{
    AcGePoint3d lowerLeft, upperRight;
    GetScreemPt(lowerLeft, upperRight);
    return crossingSelect(lowerLeft, upperRight, filter);
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::createEmptySet()
{
    clear();
    ads_name empty;
    if (acedSSAdd(nullptr, nullptr, empty) != RTNORM)
        return kSelSetCanceled;
    m_ss[0] = empty[0];
    m_ss[1] = empty[1];
    return kSelSetSelected;
}

long ArxDbgSelSet::length()
{
    Adesk::Int32 n = 0;
    if (!isInitialized() || acedSSLength(m_ss, &n) != RTNORM)
        return 0;
    return n;
}

void ArxDbgSelSet::add(ads_name ent)
{
    acedSSAdd(ent, m_ss, m_ss);
}

void ArxDbgSelSet::add(const AcDbObjectId& objId)
{
    ads_name ent;
    if (objIdToEname(objId, ent) == Acad::eOk)
        add(ent);
}

void ArxDbgSelSet::remove(ads_name ent)
{
    acedSSDel(ent, m_ss);
}

void ArxDbgSelSet::remove(const AcDbObjectId& objId)
{
    ads_name ent;
    if (objIdToEname(objId, ent) == Acad::eOk)
        remove(ent);
}

bool ArxDbgSelSet::member(ads_name ent)
{
    return acedSSMemb(ent, m_ss) == RTNORM;
}

bool ArxDbgSelSet::member(const AcDbObjectId& objId)
{
    ads_name ent;
    return objIdToEname(objId, ent) == Acad::eOk && member(ent);
}

bool ArxDbgSelSet::subEntMarkerAt(long index, AcDbObjectId& objId, int& gsMarker)
{
    resbuf* chain = nullptr;
    if (acedSSNameX(&chain, m_ss, static_cast<Adesk::Int32>(index)) != RTNORM || !chain)
        return false;
    bool ok = false;
    const resbuf* name = chain->rbnext ? chain->rbnext->rbnext : nullptr;
    if (name && name->restype == RTENAME && acdbGetObjectId(objId, name->resval.rlname) == Acad::eOk &&
        name->rbnext && name->rbnext->restype == RTSHORT) {
        gsMarker = name->rbnext->resval.rint;
        ok = true;
    }
    acutRelRb(chain);
    return ok;
}

void ArxDbgSelSet::asArray(AcDbObjectIdArray& objIds)
{
    const long n = length();
    for (long i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(m_ss, static_cast<Adesk::Int32>(i), ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk)
            objIds.append(id);
    }
}

void ArxDbgSelSet::asAdsName(ads_name ss)
{
    ss[0] = m_ss[0];
    ss[1] = m_ss[1];
}

ArxDbgSelSet::SelSetStatus ArxDbgSelSet::lastStatus() const
{
    return m_lastStatus;
}

int ArxDbgSelSet::SetNum(int num)
{
    m_iNum = num;
    return 1;
}

void ArxDbgSelSet::setFilterLockedLayers(bool filterThem) { m_filterLockedLayers = filterThem; }
void ArxDbgSelSet::setAllowDuplicates(bool dups) { m_allowDuplicates = dups; }
void ArxDbgSelSet::setAllAtPickBox(bool pickBox) { m_allAtPickBox = pickBox; }
void ArxDbgSelSet::setRejectNonCurrentSpace(bool rejectIt) { m_rejectNonCurrentSpace = rejectIt; }
void ArxDbgSelSet::setRejectPaperSpaceViewport(bool rejectIt) { m_rejectPaperSpaceViewport = rejectIt; }

void ArxDbgSelSet::setAllowSingleOnly(bool single, bool allowLast)
{
    m_singleOnly = single;
    m_allowLast = allowLast;
}

void ArxDbgSelSet::setKeywordCallback(const ACHAR* extraKwords, KeywordCallback pFunc)
{
    m_extraKwords = extraKwords;
    m_kwordFuncPtr = pFunc;
}

void ArxDbgSelSet::setOtherCallback(KeywordCallback pFunc)
{
    m_otherFuncPtr = pFunc;
}

}  // namespace QzFun::cad
