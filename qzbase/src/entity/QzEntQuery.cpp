// Entity queries and properties by object id.
#include "qzbase/entity/QzEntQuery.h"

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzOpenAction.h"

#include "../geometry/QzScopedOpen.h"

namespace QzFun::ent {
namespace {

// The distance below which a point counts as a curve's start or end.
constexpr double kEndMatchRadius = 1.0;

template <class T>
using ScopedOpen = QzFun::detail::QzScopedOpen<T>;

// An empty string when the host answers null.
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

// ---- kinds and selection ---------------------------------------------------------------

int IsKindOf(AcDbObjectId id, const AcRxClass* cls)
{
    if (!cls)
        return 0;
    CQzAcDbOpenAction action;
    AcDbObject* object = nullptr;
    if (action.OpenObject(object, id, AcDb::kForRead, false, CString(), 0) != Acad::eOk || !object)
        return 0;
    const int result = object->isA()->isDerivedFrom(cls) ? 1 : 0;
    action.CloseAction();
    return result;
}

void GetObjsOfKind(const AcDbObjectIdArray& ids, const AcRxClass* cls, AcDbObjectIdArray& out)
{
    out.setLogicalLength(0);
    for (int i = 0; i < ids.length(); ++i) {
        if (IsKindOf(ids[i], cls))
            out.append(ids[i]);
    }
}

int IsSameClass(const AcDbObjectId first, const AcDbObjectId second)
{
    try {
        if (!first.isValid() || !second.isValid())
            return 0;
        ScopedOpen<AcDbEntity> a(first, AcDb::kForRead);
        if (!a)
            return 0;
        ScopedOpen<AcDbEntity> b(second, AcDb::kForRead);
        if (!b)
            return 0;
        return a->isA()->isDerivedFrom(b->isA()) ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery IsSameClass");
        return 0;
    }
}

int GetObjectsOfKind(CString kind, AcDbObjectIdArray& ids)
{
    resbuf filter{};
    filter.restype = RTDXF0;
    filter.resval.rstring = kind.GetBuffer();
    filter.rbnext = nullptr;
    ads_name set = {0, 0};
    int code = acedSSGet(L"X", nullptr, nullptr, &filter, set);
    kind.ReleaseBuffer();
    if (code != RTNORM)
        return code;
    code = QzFun::cad::ChangeSS2ID(set, ids);
    acedSSFree(set);
    return code;
}

int QzAcedSSGet(CString prompt, AcDbObjectIdArray& ids)
{
    ids.setLogicalLength(0);
    acutPrintf(L"%s", static_cast<const wchar_t*>(prompt));
    ads_name set = {0, 0};
    int code = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
    if (code != RTNORM)
        return code;
    code = QzFun::cad::ChangeSS2ID(set, ids);
    acedSSFree(set);
    return code;
}

// ---- validity and erasing ---------------------------------------------------------------

int IsObjectValid(AcDbObjectId id)
{
    return id.isValid() && !id.isErased() ? 1 : 0;
}

void GetObjectValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out)
{
    for (int i = 0; i < ids.length(); ++i) {
        if (IsObjectValid(ids[i]))
            out.append(ids[i]);
    }
}

int Erase(const AcDbObjectId id, bool erase)
{
    try {
        if (!IsObjectValid(id))
            return 0;
        ScopedOpen<AcDbObject> object(id, AcDb::kForWrite);
        if (!object)
            return 0;
        return object->erase(erase) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery Erase");
        return 0;
    }
}

int Erase(AcDbDatabase* database, const AcDbHandle& handle, bool erase)
{
    try {
        AcDbObjectId id;
        if (!QzFun::cad::Handle2Id(database, handle, id))
            return 0;
        return Erase(id, erase);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery Erase(handle)");
        return 0;
    }
}

int Erase(const AcDbObjectIdArray& ids)
{
    try {
        if (ids.isEmpty())
            return 0;
        for (int i = 0; i < ids.length(); ++i)
            Erase(ids[i], true);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery Erase(array)");
        return 0;
    }
}

int ErasePermanence(AcDbObjectId id)
{
    if (!IsObjectValid(id))
        return 0;
    ScopedOpen<AcDbObject> object(id, AcDb::kForWrite);
    if (!object)
        return 0;
    // No undo recording and no modification record: the erase stays out of the undo
    // history.
    object->assertWriteEnabled(false, false);
    return object->erase() == Acad::eOk ? 1 : 0;
}

void ErasePermanence(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        ErasePermanence(ids[i]);
}

// ---- colour, visibility, text --------------------------------------------------------------

int ChangeEntColor(const AcDbObjectId id, unsigned short colour, unsigned short& previous)
{
    try {
        if (!id.isValid())
            return 0;
        ScopedOpen<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity)
            return 0;
        previous = entity->colorIndex();
        return entity->setColorIndex(colour, true) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery ChangeEntColor");
        return 0;
    }
}

int ChangeEntColor(const AcDbObjectId id, unsigned short colour)
{
    unsigned short previous = 0;
    return ChangeEntColor(id, colour, previous);
}

int GetEntColor(const AcDbObjectId id, unsigned short& colour)
{
    ScopedOpen<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity)
        return 0;
    colour = entity->colorIndex();
    return 1;
}

int SetEntVisible(const AcDbObjectId id, int visible)
{
    try {
        ScopedOpen<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity)
            return 0;
        const AcDb::Visibility v = visible == 1 ? AcDb::kVisible : AcDb::kInvisible;
        return entity->setVisibility(v, true) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery SetEntVisible");
        return 0;
    }
}

void SetEntVisible(const AcDbObjectIdArray& ids, int visible)
{
    for (int i = 0; i < ids.length(); ++i)
        SetEntVisible(ids[i], visible);
}

int GetContextOfText(const AcDbObjectId id, CString& text)
{
    try {
        if (!id.isValid())
            return 0;
        ScopedOpen<AcDbText> entity(id, AcDb::kForRead);
        if (!entity)
            return 0;
        text = OrEmpty(entity->textStringConst());
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery GetContextOfText");
        return 0;
    }
}

int SetContextOfText(const AcDbObjectId id, const CString& text)
{
    try {
        if (!id.isValid())
            return 0;
        ScopedOpen<AcDbText> entity(id, AcDb::kForWrite);
        if (!entity)
            return 0;
        return entity->setTextString(static_cast<const wchar_t*>(text)) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery SetContextOfText");
        return 0;
    }
}

// ---- end classification ------------------------------------------------------------------

int GetPtOfCurve(const AcGePoint3d& point, const AcDbObjectId id, QZE::EPointType_T& type)
{
    try {
        if (!id.isValid())
            return 0;
        type = QZE::ePointNone;
        ScopedOpen<AcDbCurve> curve(id, AcDb::kForRead);
        if (!curve)
            return 0;
        AcGePoint3d start, end;
        if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
            return 0;
        if (start.distanceTo(point) < kEndMatchRadius) {
            type = QZE::ePointStart;
            return 1;
        }
        if (end.distanceTo(point) < kEndMatchRadius) {
            type = QZE::ePointEnd;
            return 1;
        }
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery GetPtOfCurve");
        return 0;
    }
}

int GetPointTypeOfLine(const AcGePoint3d& point, const AcDbObjectId id, QZE::EPointType_T& type)
{
    try {
        if (!id.isValid())
            return 0;
        type = QZE::ePointNone;
        return GetPtOfCurve(point, id, type);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery GetPointTypeOfLine");
        return 0;
    }
}

int BTestFun(int& value)
{
    try {
        value = 22;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntQuery BTestFun");
        return 0;
    }
}

}  // namespace QzFun::ent
