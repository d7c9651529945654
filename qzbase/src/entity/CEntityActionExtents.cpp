// CEntityAction: geometric extents of entities and of block references measured from
// their definitions' entities placed where the reference shows them.
#include "qzbase/entity/CEntityAction.h"

namespace {

// True when the text holds nothing but leading blanks.
bool IsBlank(const ACHAR* text)
{
    CString s(text != nullptr ? text : L"");
    s.TrimLeft();
    return s.IsEmpty();
}

// The box of entity placed by m, into box; the copy lives only for the measurement.
Acad::ErrorStatus PlacedExtents(const AcDbEntity* entity, const AcGeMatrix3d& m, AcDbExtents& box)
{
    AcDbEntity* copy = nullptr;
    Acad::ErrorStatus s = entity->getTransformedCopy(m, copy);
    if (s != Acad::eOk)
        return s;
    s = copy->getGeomExtents(box);
    delete copy;
    return s;
}

}  // namespace

Acad::ErrorStatus CEntityAction::GetEntityGeomExtents(AcDbEntity* entity, AcDbExtents& extents)
{
    if (entity == nullptr)
        return Acad::eInvalidInput;
    if (auto* reference = AcDbBlockReference::cast(entity))
        return GetBlockRefGeomExtents(reference, extents, AcGeMatrix3d::kIdentity);
    return entity->getGeomExtents(extents);
}

Acad::ErrorStatus CEntityAction::explodeAcDb2dPolyline(const AcDb2dPolyline* polyline, AcArray<void*>& pieces)
{
    if (polyline == nullptr)
        return Acad::eInvalidInput;
    AcDbPolyline* temp = new AcDbPolyline;
    if (temp == nullptr)
        return Acad::eOutOfMemory;
    AcDbEntity* source = const_cast<AcDb2dPolyline*>(polyline);
    Acad::ErrorStatus es = temp->convertFrom(source, false);
    if (es == Acad::eOk)
        es = temp->explode(pieces);
    delete temp;
    return es;
}

Acad::ErrorStatus CEntityAction::GetBlockRefGeomExtents(AcDbBlockReference* reference, AcDbExtents& extents,
                                                        const AcGeMatrix3d& xform)
{
    if (reference == nullptr)
        return Acad::eInvalidInput;
    const AcGeMatrix3d t = xform * reference->blockTransform();
    Acad::ErrorStatus s = Acad::eOk;

    AcDbBlockTableRecord* record = nullptr;
    s = acdbOpenObject(record, reference->blockTableRecord(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (s == Acad::eOk)
        s = record->newIterator(it, true, true);
    if (s == Acad::eOk && it != nullptr) {
        // The block's base point is where the reference's position lies.
        AcGeMatrix3d m = t;
        const AcGePoint3d origin = record->origin();
        for (int r = 0; r < 3; ++r)
            m(r, 3) -= m(r, 0) * origin.x + m(r, 1) * origin.y + m(r, 2) * origin.z;

        for (; !it->done(); it->step()) {
            AcDbExtents box;
            AcDbEntity* entity = nullptr;
            s = it->getEntity(entity, AcDb::kForRead);
            if (s != Acad::eOk)
                continue;
            if (AcDbBlockReference::cast(entity) != nullptr) {
                // A nested reference: measured by its own definition; a failure only
                // leaves it out.
                AcDbEntity* copy = nullptr;
                s = entity->getTransformedCopy(m, copy);
                if (s == Acad::eOk) {
                    s = GetBlockRefGeomExtents(static_cast<AcDbBlockReference*>(copy), box, AcGeMatrix3d::kIdentity);
                    delete copy;
                    if (s == Acad::eOk)
                        extents.addExt(box);
                }
                entity->close();
                continue;
            }
            const AcRxClass* kind = entity->isA();
            if (kind == AcDbAttributeDefinition::desc() ||
                (AcDbText::cast(entity) != nullptr && IsBlank(AcDbText::cast(entity)->textStringConst()))) {
                entity->close();
                continue;
            }
            if (kind == AcDbPolyline::desc() || kind == AcDb2dPolyline::desc() || kind == AcDbMText::desc()) {
                // Measured by its pieces: curves' control points and text boxes overstate.
                AcArray<void*> pieces;
                if (kind == AcDb2dPolyline::desc())
                    s = explodeAcDb2dPolyline(AcDb2dPolyline::cast(entity), pieces);
                else
                    s = entity->explode(pieces);
                bool stop = false;
                for (void* p : pieces) {
                    auto* piece = static_cast<AcDbEntity*>(p);
                    if (!stop) {
                        AcDbExtents part;
                        s = PlacedExtents(piece, m, part);
                        if (s == Acad::eOk)
                            box.addExt(part);
                        else if (s != Acad::eNullExtents)
                            stop = true;
                    }
                    delete piece;
                }
            } else {
                s = PlacedExtents(entity, m, box);
            }
            entity->close();
            if (s == Acad::eOk)
                extents.addExt(box);
            else if (s != Acad::eNullExtents)
                break;
        }
    }
    delete it;
    if (record != nullptr)
        record->close();

    // The reference's own attributes, where they stand in the drawing.
    if (AcDbObjectIterator* attributes = reference->attributeIterator()) {
        for (attributes->start(); !attributes->done(); attributes->step()) {
            AcDbAttribute* attribute = nullptr;
            if (acdbOpenObject(attribute, attributes->objectId(), AcDb::kForRead) != Acad::eOk)
                continue;
            bool stop = false;
            if (!attribute->isInvisible() && !IsBlank(attribute->textStringConst())) {
                AcDbExtents box;
                s = attribute->getGeomExtents(box);
                if (s == Acad::eOk)
                    extents.addExt(box);
                else if (s != Acad::eNullExtents)
                    stop = true;
            }
            attribute->close();
            if (stop)
                break;
        }
        delete attributes;
    }
    return s;
}
