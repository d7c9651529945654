// CEntityAction: block-reference explosion by two roads (the host's explode, and placed
// copies of the block definition checked against the reference's extents), attribute
// values turned into single-line texts, and the explosion of a whole model space.
#include <cmath>

#include <companion/QzBaseClass.h>
#include <companion/QzCADBase.h>

#include "qzbase/entity/CEntityAction.h"
#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzOpenAction.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// Two roads whose extents distances lie within this are compared by their counts.
constexpr double kRoadDistTol = 2.0;
// Plan distance allowed between corresponding corners of the placed copies' box and the
// reference's box on the copy road (drawing units).
double g_dVerifyTol = 5.0;
// The uniform-scale option evens the y scale only when |sx| and |sy| differ by less.
constexpr double kEvenScaleGap = 1.0;
// Attribute texts kept only within this many heights of the definition texts' box.
constexpr double kAttribWindow = 3.0;

// Statuses of getTransformedCopy that make the copy road explode a definition entity
// first: the pieces are copied (kCopyPieces) or moved in place (kMovePieces).
const Acad::ErrorStatus kCopyPieces = Acad::eCannotScaleNonUniformly;
const Acad::ErrorStatus kMovePieces = Acad::eExplodeAgain;
// The copy road's status for placed copies that do not match the reference's extents.
const Acad::ErrorStatus kVerifyFailed = Acad::eNotApplicable;

void DeleteTracked(AcDbEntity* entity)
{
    QZ_UNTRACK(entity);
    delete entity;
}

// Thickness 0 for the first of the kinds that carry one.
void ClearThickness(AcDbEntity* e)
{
    if (auto* c = AcDbCircle::cast(e))
        c->setThickness(0.0);
    else if (auto* l = AcDbLine::cast(e))
        l->setThickness(0.0);
    else if (auto* p = AcDbPolyline::cast(e))
        p->setThickness(0.0);
    else if (auto* a = AcDbArc::cast(e))
        a->setThickness(0.0);
    else if (auto* t = AcDbText::cast(e))
        t->setThickness(0.0);
    else if (auto* s = AcDbSolid::cast(e))
        s->setThickness(0.0);
    else if (auto* p2 = AcDb2dPolyline::cast(e))
        p2->setThickness(0.0);
}

// Places the placed copies of the temporary reference's block definition into pieces;
// falls back to the host's explode of the reference when the copies cannot be trusted.
Acad::ErrorStatus ExplodeBlockRefSafe(AcDbBlockReference* reference, AcArray<void*>& pieces)
{
    Acad::ErrorStatus es = Acad::eOk;
    AcDbBlockTableRecord* record = nullptr;
    es = acdbOpenObject(record, reference->blockTableRecord(), AcDb::kForRead);
    if (es == Acad::eOk) {
        AcDbBlockTableRecordIterator* it = nullptr;
        if (record->newIterator(it, true, true) != Acad::eOk || it == nullptr) {
            record->close();
            return Acad::eOk;  // no pieces: the road yields nothing
        }
        AcGeMatrix3d m = reference->blockTransform();
        const AcGePoint3d origin = record->origin();
        if (origin != AcGePoint3d::kOrigin) {
            // Block coordinates are taken relative to the block's base point: the
            // translation loses the base point carried through the linear part.
            for (int r = 0; r < 3; ++r)
                m(r, 3) -= m(r, 0) * origin.x + m(r, 1) * origin.y + m(r, 2) * origin.z;
        }
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk)
                continue;
            AcDbEntity* copy = nullptr;
            const Acad::ErrorStatus s = e->getTransformedCopy(m, copy);
            if (s == Acad::eOk) {
                copy->setPropertiesFrom(e, true);
                pieces.append(QZ_TRACK(copy));
            } else if (s == kCopyPieces || s == kMovePieces) {
                AcArray<void*> sub;
                if (e->explode(sub) == Acad::eOk) {
                    for (void* p : sub) {
                        auto* piece = static_cast<AcDbEntity*>(p);
                        if (s == kCopyPieces) {
                            AcDbEntity* placed = nullptr;
                            if (piece->getTransformedCopy(m, placed) == Acad::eOk) {
                                placed->setPropertiesFrom(piece, true);
                                pieces.append(QZ_TRACK(placed));
                            }
                            delete piece;
                        } else if (piece->transformBy(m) == Acad::eOk) {
                            pieces.append(QZ_TRACK(piece));
                        } else {
                            delete piece;
                        }
                    }
                }
            }
            es = s;  // the last entity's status is carried forward
            e->close();
        }
        delete it;
        record->close();
    }
    AcDbExtents hostBox;
    reference->getGeomExtents(hostBox);
    if (es == Acad::eOk && !pieces.isEmpty()) {
        AcDbExtents placedBox;
        for (void* p : pieces) {
            AcDbExtents box;
            if (static_cast<AcDbEntity*>(p)->getGeomExtents(box) == Acad::eOk)
                placedBox.addExt(box);
        }
        if (!CGeoBaseCalculate::IsEqualPoint2d(hostBox.minPoint(), placedBox.minPoint(), g_dVerifyTol) ||
            !CGeoBaseCalculate::IsEqualPoint2d(hostBox.maxPoint(), placedBox.maxPoint(), g_dVerifyTol))
            es = kVerifyFailed;
    }
    if (es != Acad::eOk) {
        CEntityAction::ReleasePtrArray(pieces);
        es = reference->explode(pieces);
        for (void* p : pieces)
            QZ_TRACK(static_cast<AcDbEntity*>(p));
    }
    return es;
}

}  // namespace

// ---- public entries ----------------------------------------------------------------------

int CEntityAction::ExplodeBlock(const AcDbObjectId& id, bool bRecursive, QzArray<AcDbEntity*>& out, bool bFlatZ,
                                bool bUniformScale)
{
    TQzAcDbOpenAcTion<AcDbBlockReference> guard;
    AcDbBlockReference* reference = nullptr;
    if (guard.Open(reference, id, AcDb::kForRead, false, CString(L""), 0) != Acad::eOk)
        return 0;
    return ExplodeBlock(reference, bRecursive, out, bFlatZ, bUniformScale);
}

int CEntityAction::ExplodeBlock(const AcDbBlockReference* reference, bool bRecursive, QzArray<AcDbEntity*>& out,
                                bool bFlatZ, bool bUniformScale)
{
    QzArray<AcDbEntity*> texts;
    ExplodeBlockAttrib(reference, bRecursive, out, texts, bFlatZ, bUniformScale);
    out.append(texts);
    return out.length();
}

int CEntityAction::ExplodeBlockAttrib(const AcDbBlockReference* reference, bool bRecursive,
                                      QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                      bool bUniformScale)
{
    if (reference == nullptr)
        return entities.length() + texts.length();
    AcDbExtents hostBox;
    reference->getGeomExtents(hostBox);

    QzArray<AcDbEntity*> orgEnts, orgTexts, safeEnts, safeTexts;
    const int countOrg = ExplodeBlockAttribOrg(reference, bRecursive, orgEnts, orgTexts, bFlatZ, bUniformScale);
    AcDbExtents boxOrg;
    if (countOrg > 0) {
        GetExtents(orgEnts, boxOrg);
        GetExtents(orgTexts, boxOrg);
    }
    const double distOrg = GetDist(hostBox, boxOrg);

    const int countSafe = ExplodeBlockAttribSafe(reference, bRecursive, safeEnts, safeTexts, bFlatZ, bUniformScale);
    AcDbExtents boxSafe;
    if (countSafe > 0) {
        GetExtents(safeEnts, boxSafe);
        GetExtents(safeTexts, boxSafe);
    }
    const double distSafe = GetDist(hostBox, boxSafe);

    bool safeWins;
    if (qzcommon::CompareDbl(distOrg, distSafe, kRoadDistTol) == 0)
        safeWins = countOrg < countSafe;
    else
        safeWins = distSafe <= distOrg;

    QzArray<AcDbEntity*>& winEnts = safeWins ? safeEnts : orgEnts;
    QzArray<AcDbEntity*>& winTexts = safeWins ? safeTexts : orgTexts;
    entities.append(winEnts);
    texts.append(winTexts);
    (safeWins ? orgEnts : safeEnts).deleteAll();
    (safeWins ? orgTexts : safeTexts).deleteAll();
    return entities.length() + texts.length();
}

// ---- the two roads -----------------------------------------------------------------------

int CEntityAction::ExplodeBlockAttribOrg(const AcDbBlockReference* reference, bool bRecursive,
                                         QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                         bool bUniformScale)
{
    AcArray<void*> pieces;
    if (reference->explode(pieces) != Acad::eOk)
        return 0;
    // Every entity this explosion hands out is registered, whichever road made it.
    for (void* p : pieces)
        QZ_TRACK(static_cast<AcDbEntity*>(p));
    return ExplodeBlockAttribOrgSub(reference, pieces, bRecursive, entities, texts, bFlatZ, bUniformScale);
}

int CEntityAction::ExplodeBlockAttribSafe(const AcDbBlockReference* reference, bool bRecursive,
                                          QzArray<AcDbEntity*>& entities, QzArray<AcDbEntity*>& texts, bool bFlatZ,
                                          bool bUniformScale)
{
    AcGePoint3d position = reference->position();
    if (bFlatZ)
        position.z = 0.0;
    const AcGeScale3d scale = reference->scaleFactors();
    double sx = scale.sx, sy = scale.sy, sz = scale.sz;
    if (bUniformScale) {
        if (std::fabs(std::fabs(sx) - std::fabs(sy)) < kEvenScaleGap)
            sy = sy <= 0.0 ? -std::fabs(sx) : std::fabs(sx);
        sz = sx;
    }
    AcDbBlockReference* temp = QZ_TRACK(new AcDbBlockReference);
    temp->setRotation(reference->rotation());
    temp->setNormal(reference->normal());
    temp->setScaleFactors(AcGeScale3d(sx, sy, sz));
    temp->setBlockTableRecord(reference->blockTableRecord());
    temp->setPosition(position);
    temp->setPropertiesFrom(reference, true);

    AcArray<void*> pieces;
    const Acad::ErrorStatus es = ExplodeBlockRefSafe(temp, pieces);
    DeleteTracked(temp);
    if (es != Acad::eOk || pieces.isEmpty()) {
        ReleasePtrArray(pieces);
        return 0;
    }
    return ExplodeBlockAttribSafeSub(reference, pieces, bRecursive, entities, texts, bFlatZ, bUniformScale);
}

int CEntityAction::ExplodeBlockAttribOrgSub(const AcDbBlockReference* reference, AcArray<void*>& pieces,
                                            bool bRecursive, QzArray<AcDbEntity*>& entities,
                                            QzArray<AcDbEntity*>& texts, bool bFlatZ, bool bUniformScale)
{
    return ExplodeBlockAttribCommon(reference, pieces, bRecursive, entities, texts, bFlatZ, bUniformScale, true);
}

int CEntityAction::ExplodeBlockAttribSafeSub(const AcDbBlockReference* reference, AcArray<void*>& pieces,
                                             bool bRecursive, QzArray<AcDbEntity*>& entities,
                                             QzArray<AcDbEntity*>& texts, bool bFlatZ, bool bUniformScale)
{
    return ExplodeBlockAttribCommon(reference, pieces, bRecursive, entities, texts, bFlatZ, bUniformScale, false);
}

int CEntityAction::ExplodeBlockAttribCommon(const AcDbBlockReference* reference, AcArray<void*>& pieces,
                                            bool bRecursive, QzArray<AcDbEntity*>& entities,
                                            QzArray<AcDbEntity*>& texts, bool bFlatZ, bool bUniformScale, bool bOrg)
{
    const AcDbObjectId referenceId = reference->objectId();
    QzArray<AcDbEntity*> defTexts;
    for (void* p : pieces) {
        auto* piece = static_cast<AcDbEntity*>(p);
        if (auto* definition = AcDbAttributeDefinition::cast(piece)) {
            if (!definition->isInvisible()) {
                if (AcDbText* text = GetAttribText(reference, definition))
                    defTexts.append(text);
            }
            DeleteTracked(definition);
            continue;
        }
        ClearThickness(piece);
        if (bRecursive) {
            if (auto* nested = AcDbBlockReference::cast(piece)) {
                if (bOrg)
                    ExplodeBlockAttribOrg(nested, bRecursive, entities, texts, bFlatZ, bUniformScale);
                else
                    ExplodeBlockAttribSafe(nested, bRecursive, entities, texts, bFlatZ, bUniformScale);
                DeleteTracked(nested);
                continue;
            }
        }
        entities.append(piece);
    }
    pieces.setLogicalLength(0);

    if (!defTexts.isEmpty()) {
        if (!referenceId.isValid()) {
            texts.append(defTexts);
        } else {
            QzArray<AcDbEntity*> attribTexts;
            GetBlockAttributeText(reference, attribTexts);
            AcDbExtents defBox;
            GetExtents(defTexts, defBox);
            bool attribWins = true;
            if (!attribTexts.isEmpty()) {
                const double window = kAttribWindow * static_cast<AcDbText*>(attribTexts[0])->height();
                for (AcDbEntity* text : attribTexts) {
                    AcDbExtents box;
                    if (text->getGeomExtents(box) == Acad::eOk &&
                        CGeoBaseCalculate::IsOutExtents2d(defBox, box, window)) {
                        attribWins = false;
                        break;
                    }
                }
            }
            texts.append(attribWins ? attribTexts : defTexts);
            (attribWins ? defTexts : attribTexts).deleteAll();
        }
    }
    return entities.length() + texts.length();
}

// ---- extents comparison ------------------------------------------------------------------

double CEntityAction::GetDist(const AcDbExtents& a, const AcDbExtents& b)
{
    double wa = 0.0, ha = 0.0, wb = 0.0, hb = 0.0;
    AcGePoint3d ca, cb;
    GetExtentInfo(a, wa, ha, ca);
    GetExtentInfo(b, wb, hb, cb);
    double d = std::fabs(wa - wb);
    d = std::fmax(d, std::fabs(ha - hb));
    return std::fmax(d, ca.distanceTo(cb));
}

bool CEntityAction::GetExtentInfo(const AcDbExtents& extents, double& width, double& height, AcGePoint3d& centre)
{
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    width = hi.x - lo.x;
    height = hi.y - lo.y;
    centre.x = lo.x + width / 2.0;
    centre.y = lo.y + height / 2.0;
    return true;
}

void CEntityAction::GetExtents(const QzArray<AcDbEntity*>& entities, AcDbExtents& extents)
{
    for (const AcDbEntity* e : entities) {
        AcDbExtents box;
        if (e != nullptr && e->getGeomExtents(box) == Acad::eOk)
            extents.addExt(box);
    }
}

// ---- attribute texts ---------------------------------------------------------------------

namespace {

// Calls take(attribute) for each attribute of the reference that opens for read, in
// order, while it is open; take answers false to end the walk. False when the reference
// has no attribute iterator.
template <class Take>
bool ForEachAttribute(const AcDbBlockReference* reference, Take take)
{
    AcDbObjectIterator* it = reference->attributeIterator();
    if (it == nullptr)
        return false;
    for (it->start(); !it->done(); it->step()) {
        TQzAcDbOpenAcTion<AcDbAttribute> guard;
        AcDbAttribute* attribute = nullptr;
        if (guard.Open(attribute, it->objectId(), AcDb::kForRead, false, CString(L""), 0) != Acad::eOk)
            continue;
        if (!take(attribute))
            break;
    }
    delete it;
    return true;
}

}  // namespace

bool CEntityAction::GetBlockAttributeValue(const AcDbBlockReference* reference, const CString& tag, CString& value)
{
    if (reference == nullptr)
        return false;
    int count = 0;
    bool found = false;
    CString last;
    ForEachAttribute(reference, [&](AcDbAttribute* attribute) {
        ++count;
        last = attribute->textStringConst();
        if (tag.CompareNoCase(attribute->tagConst()) == 0) {
            found = true;
            return false;
        }
        return true;
    });
    if (found || count == 1) {
        value = last;
        return true;
    }
    return false;
}

AcDbText* CEntityAction::GetAttribText(const AcDbBlockReference* reference, const AcDbAttributeDefinition* definition)
{
    if (reference == nullptr || definition == nullptr)
        return nullptr;
    CString value;
    if (!GetBlockAttributeValue(reference, CString(definition->tagConst()), value) || value.IsEmpty())
        return nullptr;
    AcDbText* text = QZ_TRACK(new AcDbText);
    text->setPropertiesFrom(definition, true);
    text->setHorizontalMode(definition->horizontalMode());
    text->setVerticalMode(definition->verticalMode());
    text->mirrorInX(definition->isMirroredInX());
    text->mirrorInY(definition->isMirroredInY());
    text->setNormal(definition->normal());
    text->setThickness(definition->thickness());
    text->setHeight(definition->height());
    text->setWidthFactor(definition->widthFactor());
    text->setTextStyle(definition->textStyle());
    text->setOblique(definition->oblique());
    text->setRotation(definition->rotation());
    text->setAlignmentPoint(definition->alignmentPoint());
    text->setPosition(definition->position());
    text->setTextString(value);
    return text;
}

int CEntityAction::GetBlockAttributeText(const AcDbBlockReference* reference, QzArray<AcDbEntity*>& texts)
{
    if (reference == nullptr)
        return 0;
    int count = 0;
    ForEachAttribute(reference, [&](AcDbAttribute* attribute) {
        if (attribute->isInvisible())
            return true;
        AcDbText* text = QZ_TRACK(new AcDbText);
        if (SetAttribText(attribute, text) == Acad::eOk) {
            texts.append(text);
            ++count;
        } else {
            DeleteTracked(text);
        }
        return true;
    });
    return count;
}

Acad::ErrorStatus CEntityAction::SetAttribText(const AcDbAttribute* attribute, AcDbText* text)
{
    if (attribute == nullptr || text == nullptr)
        return Acad::eInvalidInput;
    text->setPropertiesFrom(attribute, true);
    text->setHorizontalMode(attribute->horizontalMode());
    text->setVerticalMode(attribute->verticalMode());
    text->setAlignmentPoint(attribute->alignmentPoint());
    text->setNormal(attribute->normal());
    text->setThickness(attribute->thickness());
    text->setOblique(attribute->oblique());
    text->setRotation(attribute->rotation());
    text->setHeight(attribute->height());
    text->setWidthFactor(attribute->widthFactor());
    text->setTextStyle(attribute->textStyle());
    text->setPosition(attribute->position());
    text->setTextString(attribute->textStringConst());
    return Acad::eOk;
}

// ---- a whole model space -----------------------------------------------------------------

namespace {

// Removes from blocks every block that a reference left in the database still shows: one
// in any block (paper space and other definitions included) that is not erased.
void KeepReferencedBlocks(AcDbDatabase* database, AcDbObjectIdArray& blocks)
{
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbBlockTableIterator* records = nullptr;
    if (table->newIterator(records, true, true) == Acad::eOk && records != nullptr) {
        for (; !records->done() && !blocks.isEmpty(); records->step()) {
            AcDbBlockTableRecord* record = nullptr;
            if (records->getRecord(record, AcDb::kForRead) != Acad::eOk)
                continue;
            AcDbBlockTableRecordIterator* it = nullptr;
            if (record->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
                for (; !it->done(); it->step()) {
                    AcDbEntity* entity = nullptr;
                    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                        continue;
                    if (auto* reference = AcDbBlockReference::cast(entity))
                        blocks.remove(reference->blockTableRecord());
                    entity->close();
                }
                delete it;
            }
            record->close();
        }
        delete records;
    }
    table->close();
}

}  // namespace

void CEntityAction::ExplodeAllBlock(AcDbDatabase* database)
{
    if (database == nullptr)
        return;
    QzArray<AcDbEntity*> collected;
    AcDbObjectIdArray definitions;  // blocks of the exploded references
    AcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecord* model = nullptr;
        if (table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead) == Acad::eOk) {
            AcDbBlockTableRecordIterator* it = nullptr;
            if (model->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
                for (; !it->done(); it->step()) {
                    AcDbEntity* entity = nullptr;
                    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                        continue;
                    if (auto* reference = AcDbBlockReference::cast(entity)) {
                        if (!definitions.contains(reference->blockTableRecord()))
                            definitions.append(reference->blockTableRecord());
                        const int before = collected.length();
                        ExplodeBlock(reference, true, collected, true, true);
                        // A reference that gave nothing is kept rather than lost.
                        if (collected.length() > before && reference->upgradeOpen() == Acad::eOk)
                            reference->erase();
                    }
                    entity->close();
                }
                delete it;
            }
            model->close();
        }
        table->close();
    }
    // A block still shown by a reference elsewhere stays defined.
    KeepReferencedBlocks(database, definitions);
    if (!definitions.isEmpty())
        QzFun::ent::Erase(definitions);
    for (AcDbEntity* entity : collected) {
        AcDbObjectId id;
        // A piece that the model space refuses would be lost with the array: delete it.
        if (CGUtilDb::append(database, entity, id) != 1)
            DeleteTracked(entity);
    }
    collected.removeAll();
}
