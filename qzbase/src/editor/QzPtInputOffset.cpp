// CManagePtOffset: the point offset of point input and the sibling modules' callbacks.
#include "qzbase/editor/QzPtInputOffset.h"

#include "qzbase/frame/QzTrack.h"

CManagePtOffset* CManagePtOffset::m_pInstance = nullptr;
CManagePtOffset::ClearCallBack_T CManagePtOffset::s_pCalBackFun = nullptr;
CManagePtOffset::IdArrayFun_T CManagePtOffset::g_funGetUbUserSelObj = nullptr;
CManagePtOffset::IdArrayFun_T CManagePtOffset::g_funFilterMvrkObj = nullptr;

CManagePtOffset::CManagePtOffset() = default;

CManagePtOffset::~CManagePtOffset() = default;

CManagePtOffset* CManagePtOffset::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = QZ_TRACK(new CManagePtOffset());
    return m_pInstance;
}

void CManagePtOffset::Release()
{
    CManagePtOffset* manager = m_pInstance;
    if (manager == nullptr)
        return;
    m_pInstance = nullptr;
    QZ_UNTRACK(manager);
    delete manager;
}

void CManagePtOffset::SetDlgVisible(int visible)
{
    m_bOffsetOn = visible;
}

void CManagePtOffset::SetPtOffset(double dx, double dy)
{
    m_dx = dx;
    m_dy = dy;
}

void CManagePtOffset::GetPtOffset(double& dx, double& dy)
{
    dx = m_bOffsetOn ? m_dx : 0.0;
    dy = m_bOffsetOn ? m_dy : 0.0;
}

AcGePoint3d CManagePtOffset::GetPtOffset(AcGePoint3d pt)
{
    double dx = 0.0, dy = 0.0;
    GetPtOffset(dx, dy);
    return AcGePoint3d(pt.x + dx, pt.y + dy, pt.z);
}

AcGePoint2d CManagePtOffset::GetPtOffset(AcGePoint2d pt)
{
    double dx = 0.0, dy = 0.0;
    GetPtOffset(dx, dy);
    return AcGePoint2d(pt.x + dx, pt.y + dy);
}

void CManagePtOffset::GetPtOfSet(double* pt)
{
    if (pt == nullptr || !m_bOffsetOn)
        return;
    pt[0] += m_dx;
    pt[1] += m_dy;
}

int CManagePtOffset::RegistClearCallBack(ClearCallBack_T fun)
{
    if (fun == nullptr || s_pCalBackFun != nullptr)
        return 0;
    s_pCalBackFun = fun;
    return 1;
}

int CManagePtOffset::UnRegistClearCallBack()
{
    s_pCalBackFun = nullptr;
    return 1;
}

int CManagePtOffset::GetClearCallBack(ClearCallBack_T& fun)
{
    if (s_pCalBackFun == nullptr)
        return 0;
    fun = s_pCalBackFun;
    return 1;
}

void CManagePtOffset::ClearUseCallBack()
{
    ClearCallBack_T fun = nullptr;
    if (GetClearCallBack(fun))
        fun();
}

namespace {
int CallSlot(CManagePtOffset::IdArrayFun_T fun, AcDbObjectIdArray& ids)
{
    return fun ? fun(ids) : 0;
}
}  // namespace

int CManagePtOffset::RegistGetUbUserSelObj(IdArrayFun_T fun)
{
    g_funGetUbUserSelObj = fun;
    return 1;
}

int CManagePtOffset::UnRegistGetUbUserSelObj()
{
    g_funGetUbUserSelObj = nullptr;
    return 1;
}

int CManagePtOffset::CallGetUbUserSelObj(AcDbObjectIdArray& ids)
{
    return CallSlot(g_funGetUbUserSelObj, ids);
}

int CManagePtOffset::RegistFilterMvrkObj(IdArrayFun_T fun)
{
    g_funFilterMvrkObj = fun;
    return 1;
}

int CManagePtOffset::UnRegistFilterMvrkObj()
{
    g_funFilterMvrkObj = nullptr;
    return 1;
}

int CManagePtOffset::CallFilterMvrkObj(AcDbObjectIdArray& ids)
{
    return CallSlot(g_funFilterMvrkObj, ids);
}
