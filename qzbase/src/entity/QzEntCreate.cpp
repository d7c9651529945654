// Entity creation and the append to the current space.
#include <cmath>

#include "qzbase/entity/QzEntCreate.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace {

struct TextModes {
    AcDb::TextVertMode vertical;
    AcDb::TextHorzMode horizontal;
};

// The text modes of a justification. The centred ones use the mid horizontal mode.
TextModes ModesOf(QZE::EAlign_T justification)
{
    switch (justification) {
    case 1: return {AcDb::kTextVertMid, AcDb::kTextLeft};
    case 2: return {AcDb::kTextVertMid, AcDb::kTextMid};
    case 3: return {AcDb::kTextBottom, AcDb::kTextMid};
    case 4: return {AcDb::kTextTop, AcDb::kTextMid};
    case 5: return {AcDb::kTextBottom, AcDb::kTextRight};
    case 6: return {AcDb::kTextBottom, AcDb::kTextLeft};
    case 7: return {AcDb::kTextTop, AcDb::kTextRight};
    case 8: return {AcDb::kTextVertMid, AcDb::kTextRight};
    case 9: return {AcDb::kTextTop, AcDb::kTextLeft};
    default: return {AcDb::kTextBase, AcDb::kTextLeft};
    }
}

// addToCurrentSpace's work; untracked tells whether the entity was unregistered from
// the allocation tracker on the way (it is, right before the append is tried).
Acad::ErrorStatus AppendToCurrentSpace(AcDbEntity* entity, AcDbDatabase* database,
                                       AcDbObjectId& id, bool& untracked)
{
    untracked = false;
    AcDbBlockTableRecord* record = QzFun::cad::openCurrentSpaceBlock(AcDb::kForWrite, database);
    if (!record)
        return Acad::eInvalidInput;
    QZ_UNTRACK(entity);
    untracked = true;
    const Acad::ErrorStatus es = record->appendAcDbEntity(id, entity);
    record->close();
    return es;
}

}  // namespace

namespace QzFun::cad {

AcDbBlockTableRecord* openCurrentSpaceBlock(AcDb::OpenMode mode, AcDbDatabase* database)
{
    if (!database)
        return nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, database->currentSpaceId(), mode) != Acad::eOk)
        return nullptr;
    return record;
}

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* database, AcDbObjectId& id)
{
    bool untracked = false;
    return AppendToCurrentSpace(entity, database, id, untracked);
}

}  // namespace QzFun::cad

namespace QzFun::ent {

int AddToDb(AcDbEntity* entity, AcDbObjectId& id)
{
    try {
        if (!entity)
            return 0;
        AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
        if (!database) {
            acedAlert(L"No database!");
            QZ_UNTRACK(entity);
            delete entity;
            return 0;
        }
        bool untracked = false;
        if (AppendToCurrentSpace(entity, database, id, untracked) == Acad::eOk) {
            entity->close();
            return 1;
        }
        if (!untracked)
            QZ_UNTRACK(entity);
        delete entity;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:40");
        return 0;
    }
}

int CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    try {
        AcDbLine* line = QZ_TRACK(new AcDbLine(start, end));
        if (!line)
            return 0;
        return AddToDb(line, id) == 1 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:41");
        return 0;
    }
}

int CreateLineArr(const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids)
{
    try {
        if (points.length() < 2)
            return 0;
        ids.setLogicalLength(0);
        for (int i = 0; i + 1 < points.length(); ++i) {
            AcDbObjectId id;
            if (CreateLine(points[i], points[i + 1], id) != 1)
                return 0;
            ids.append(id);
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:42");
        return 0;
    }
}

int CreateRay(const AcGePoint3d& base, const AcGeVector3d& direction, AcDbObjectId& id)
{
    try {
        AcDbRay* ray = QZ_TRACK(new AcDbRay);
        if (!ray)
            return 0;
        ray->setBasePoint(base);
        ray->setUnitDir(direction);
        return AddToDb(ray, id) == 1 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:43");
        return 0;
    }
}

int CreateRay(const AcGePoint2d& base, const AcGeVector2d& direction, AcDbObjectId& id)
{
    try {
        return CreateRay(AcGePoint3d(base.x, base.y, 0.0), AcGeVector3d(direction.x, direction.y, 0.0), id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:44");
        return 0;
    }
}

int CreateText(const CString& text, const AcGePoint3d& position, double height, double rotation,
               QZE::EAlign_T justification, AcDbObjectId& id)
{
    try {
        return CreateText(text, position, height, rotation, justification, CString(), CString(), id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:45");
        return 0;
    }
}

int CreateText(const CString& text, const AcGePoint3d& position, double height, double rotation,
               QZE::EAlign_T justification, const CString&, const CString&, AcDbObjectId& id)
{
    try {
        AcDbText* entity = QZ_TRACK(new AcDbText(position, text, AcDbObjectId::kNull, 0.0, 0.0));
        if (!entity)
            return 0;
        entity->setHeight(std::fabs(height));
        entity->setRotation(rotation);
        const TextModes modes = ModesOf(justification);
        entity->setVerticalMode(modes.vertical);
        entity->setHorizontalMode(modes.horizontal);
        entity->setAlignmentPoint(position);
        return AddToDb(entity, id) == 1 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEntCreate 31/12/2026 0:46");
        return 0;
    }
}

}  // namespace QzFun::ent
