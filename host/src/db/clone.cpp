// Copying objects between databases: wblock and insert.
//
// A copy is the object's clone with its references carried over to the target: records
// are matched by name in the target's tables (a missing one is copied in), the
// registered applications of its extended data are made to exist, and its extension
// dictionary is copied with it.
#include <map>
#include <memory>
#include <vector>

#include "dbimpl.h"
#include "host/db/dbblkref.h"
#include "host/db/dbents.h"
#include "host/db/dbmtext.h"
#include "host/sim/sim.h"

using namespace host::db::detail;

namespace {

// Copies entities and the records they depend on from one database to another. wblock and insert
// each make one Copier, and copyInto drives it in two passes: entity() clones the entities and
// redirects their layer, linetype, text style and block to the target through record(), then
// appendToModelSpace() adds the clones. record() answers from m_map, then by name in the target's
// table, and copies the source record when neither helps; for a block that leads back into
// entity() for its contents. Records therefore enter the target during the first pass, model-space
// entities only in the second.
class Copier {
public:
    Copier(AcDbDatabase* src, AcDbDatabase* dst) : m_src(src), m_dst(dst) {}

    // The target's record for a source record (by name), copying it in when missing.
    AcDbObjectId record(AcDbObjectId srcId)
    {
        // An id that already belongs to the target passes through unchanged, so remapping a
        // reference twice does no harm. A null id or one of a third database gives null.
        if (srcId.isNull() || srcId.database() != m_src)
            return srcId.database() == m_dst ? srcId : AcDbObjectId();
        if (auto it = m_map.find(srcId.asOldId()); it != m_map.end())
            return it->second;
        auto* rec = peekAs<AcDbSymbolTableRecord>(srcId);
        auto* srcTable = rec ? peekAs<AcDbSymbolTable>(rec->ownerId()) : nullptr;
        if (srcTable == nullptr)
            return AcDbObjectId();
        AcDbSymbolTable* dstTable = tableLike(srcTable);
        if (dstTable == nullptr)
            return AcDbObjectId();
        // A name match wins without comparing the two definitions: if both drawings have a layer
        // "WALL", the copies take on the target's "WALL" and its properties stay as they are.
        AcDbObjectId found = dstTable->lookup(rec->nameRef());
        if (found.isNull()) {
            const InternalRead reading(rec);
            auto* copy = AcDbSymbolTableRecord::cast(rec->clone());
            if (copy == nullptr)
                return AcDbObjectId();
            found = addObject(m_dst, copy, dstTable->objectId());
            AcDbObjectAccess::records(dstTable).append(found);
            // The new record is in the table and the map before its contents are followed. Block
            // entities copied below can lead back to this same record, and then get this id
            // instead of starting a second copy.
            m_map[srcId.asOldId()] = found;
            fixRecord(copy);
            copyExtensionDictionary(rec, copy);
            if (auto* block = AcDbBlockTableRecord::cast(rec))
                copyBlockEntities(block, AcDbBlockTableRecord::cast(copy));
        }
        // Name matches are remembered too, so later references to the same record skip the table
        // search. The early returns above store nothing, so a record that could not be copied is
        // tried again at the next reference.
        m_map[srcId.asOldId()] = found;
        return found;
    }

    // A copy of the entity for the target (not yet in it), or null.
    AcDbEntity* entity(const AcDbEntity* e, const AcGeMatrix3d* xform, Acad::ErrorStatus& es)
    {
        const InternalRead reading(e);
        auto* copy = AcDbEntity::cast(e->clone());
        if (copy == nullptr) {
            es = Acad::eNotApplicable;
            return nullptr;
        }
        // The clone still carries ids of the source database. Layer and linetype are replaced in
        // place through the access references, while text styles and blocks below go through the
        // entity's own setters.
        AcDbObjectAccess::layer(copy) = record(AcDbObjectAccess::layer(copy));
        AcDbObjectAccess::linetype(copy) = record(AcDbObjectAccess::linetype(copy));
        if (auto* text = AcDbText::cast(copy))
            text->setTextStyle(record(text->textStyle()));
        if (auto* mtext = AcDbMText::cast(copy))
            mtext->setTextStyle(record(mtext->textStyle()));
        if (auto* ref = AcDbBlockReference::cast(copy)) {
            // For a definition the target lacks, this call copies the whole block, nested blocks
            // included, before the reference is finished. Without a usable definition the
            // reference is refused; the copy is in no database yet, so it is deleted directly.
            const AcDbObjectId block = record(ref->blockTableRecord());
            if (block.isNull() || ref->setBlockTableRecord(block) != Acad::eOk) {
                delete copy;
                es = Acad::eInvalidInput;
                return nullptr;
            }
        }
        registerApps(copy);
        copy->setDatabaseDefaults(m_dst);
        if (xform != nullptr && (es = copy->transformBy(*xform)) != Acad::eOk) {
            delete copy;
            return nullptr;
        }
        es = Acad::eOk;
        return copy;
    }

    // Appends a copy made by entity() to the target's model space, with the source's
    // extension dictionary (and attributes, placed by the same xform).
    void appendToModelSpace(const AcDbEntity* source, AcDbEntity* copy, const AcGeMatrix3d* xform)
    {
        // The block is used without a null test: wblock targets are built with a model space, and
        // insert checks for one before it copies anything.
        appendTo(peekAs<AcDbBlockTableRecord>(m_dst->modelSpaceId()), source, copy, xform);
    }

    // Appends a copy to a block of the target, with its extension dictionary and, for a
    // block reference, copies of its attributes (placed by xform when given).
    void appendTo(AcDbBlockTableRecord* block, const AcDbEntity* source, AcDbEntity* copy, const AcGeMatrix3d* xform)
    {
        // The copy must have its id first: the extension dictionary and the attributes added below
        // name it as their owner.
        const AcDbObjectId id = addObject(m_dst, copy, block->objectId());
        AcDbObjectAccess::entities(block).append(id);
        copyExtensionDictionary(source, copy);
        auto* srcRef = AcDbBlockReference::cast(source);
        auto* dstRef = AcDbBlockReference::cast(copy);
        if (srcRef == nullptr || dstRef == nullptr)
            return;
        // The reference's own list is edited in place. It is emptied first so that it ends up with
        // the ids of the attributes copied here and no others.
        auto& attributes = const_cast<AcDbObjectIdArray&>(dstRef->attributeIds());
        attributes.removeAll();
        for (const AcDbObjectId& aid : srcRef->attributeIds()) {
            auto* a = peekAs<AcDbAttribute>(aid);
            if (a == nullptr || a->isErased())
                continue;
            // The status of a refused attribute is dropped and the loop goes on, because the block
            // reference is already in the target by now.
            Acad::ErrorStatus es = Acad::eOk;
            AcDbEntity* ac = entity(a, xform, es);
            if (ac == nullptr)
                continue;
            // The attribute is owned by the block reference, not by the block, so it is not added
            // to the block's entity list.
            const AcDbObjectId acId = addObject(m_dst, ac, id);
            attributes.append(acId);
            copyExtensionDictionary(a, ac);
        }
    }

    // Every record of every table of the source.
    void allRecords()
    {
        // The block and viewport tables are not in this list. A block definition comes over when a
        // copied entity refers to it, so unreferenced blocks stay behind. Table order does not
        // matter, since fixRecord fetches a layer's linetype on demand.
        for (AcDbObjectId t : {m_src->layerTableId(), m_src->linetypeTableId(), m_src->textStyleTableId(),
                               m_src->regAppTableId(), m_src->dimStyleTableId(), m_src->UCSTableId(),
                               m_src->viewTableId()})
            if (auto* table = peekAs<AcDbSymbolTable>(t))
                for (const AcDbObjectId& r : table->recordIds())
                    if (!r.isErased())
                        record(r);
    }

private:
    // The entities of a block definition copied into the target's copy of it.
    void copyBlockEntities(const AcDbBlockTableRecord* from, AcDbBlockTableRecord* to)
    {
        // No transform is passed: the contents keep their block coordinates, and the transform
        // applied to the block reference places them. An entity that refuses to be copied is left
        // out and the rest of the block still comes over.
        for (const AcDbObjectId& id : from->entityIds()) {
            auto* e = peekAs<AcDbEntity>(id);
            if (e == nullptr || e->isErased())
                continue;
            Acad::ErrorStatus es = Acad::eOk;
            if (AcDbEntity* copy = entity(e, nullptr, es))
                appendTo(to, e, copy, nullptr);
        }
    }

    AcDbSymbolTable* tableLike(const AcDbSymbolTable* srcTable)
    {
        // Tables are paired by exact class, so a layer table finds the target's layer table
        // whatever their ids are.
        const AcRxClass* cls = srcTable->isA();
        for (AcDbObjectId t : {m_dst->layerTableId(), m_dst->linetypeTableId(), m_dst->textStyleTableId(),
                               m_dst->regAppTableId(), m_dst->dimStyleTableId(), m_dst->UCSTableId(),
                               m_dst->viewTableId(), m_dst->viewportTableId(), m_dst->blockTableId()})
            if (auto* table = peekAs<AcDbSymbolTable>(t); table != nullptr && table->isA() == cls)
                return table;
        return nullptr;
    }

    // References held by records themselves.
    void fixRecord(AcDbSymbolTableRecord* copy)
    {
        const InternalRead reading(copy);
        // The writer flag is raised only around the setters, since the record was never opened for
        // write, and is lowered again so that it does not count as open afterwards.
        AcDbObjectAccess::writer(copy) = true;
        if (auto* layer = AcDbLayerTableRecord::cast(copy))
            layer->setLinetypeObjectId(record(layer->linetypeObjectId()));
        if (auto* dim = AcDbDimStyleTableRecord::cast(copy))
            dim->setDimtxsty(record(dim->dimtxsty()));
        AcDbObjectAccess::writer(copy) = false;
    }

    void registerApps(AcDbObject* copy)
    {
        auto* regapps = peekAs<AcDbSymbolTable>(m_src->regAppTableId());
        if (regapps == nullptr)
            return;
        // Group 1001 introduces an application name in extended data. A name missing from the
        // source's table looks up as null, and record() then adds nothing.
        for (const resbuf* rb = AcDbObjectAccess::xdata(copy); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1001 && rb->resval.rstring != nullptr)
                record(regapps->lookup(rb->resval.rstring));
    }

    // Copies the xrecords and dictionaries under the source's extension dictionary.
    void copyExtensionDictionary(const AcDbObject* source, AcDbObject* target)
    {
        auto* dict = peekAs<AcDbDictionary>(source->extensionDictionary());
        if (dict == nullptr || dict->isErased())
            return;
        // The dictionary is built new rather than cloned, so it holds only entries whose objects
        // were themselves copied. The target needs its id by now, as it becomes the owner.
        auto* copy = new AcDbDictionary;
        const AcDbObjectId copyId = addObject(m_dst, copy, target->objectId());
        AcDbObjectAccess::setExtDict(target, copyId);
        copyEntries(dict, copy);
    }

    void copyEntries(const AcDbDictionary* from, AcDbDictionary* to)
    {
        for (const AcDbDictionary::Entry& e : from->entries()) {
            AcDbObject* item = peek(e.id);
            if (item == nullptr || item->isErased())
                continue;
            AcDbObject* copy = nullptr;
            if (auto* sub = AcDbDictionary::cast(item)) {
                // A nested dictionary is attached under its key first and then filled by the same
                // method, so each level already has an id to give its entries as owner.
                auto* d = new AcDbDictionary;
                const AcDbObjectId id = addObject(m_dst, d, to->objectId());
                dictionaryAttach(to, e.key.GetString(), id);
                copyEntries(sub, d);
                continue;
            }
            {
                const InternalRead reading(item);
                copy = AcDbObject::cast(item->clone());
            }
            if (copy == nullptr)
                continue;  // a kind that is not copied
            registerApps(copy);
            const AcDbObjectId id = addObject(m_dst, copy, to->objectId());
            dictionaryAttach(to, e.key.GetString(), id);
            copyExtensionDictionary(item, copy);
        }
    }

    AcDbDatabase* m_src;
    AcDbDatabase* m_dst;
    // Source record id, as its old-id number, to the matching target record. It lives as long as
    // the Copier, that is for one wblock or insert.
    std::map<Adesk::IntDbId, AcDbObjectId> m_map;
};

bool injected(Acad::ErrorStatus& es)
{
    int status = 0;
    // A waiting DeepClone fault becomes the result of the whole operation. Callers ask before they
    // build or change anything; es is untouched when there is none.
    if (!host::sim::takeFault(host::sim::Fault::DeepClone, status))
        return false;
    es = static_cast<Acad::ErrorStatus>(status);
    return true;
}

// The live model-space entities of db.
std::vector<AcDbEntity*> modelSpaceEntities(AcDbDatabase* db)
{
    std::vector<AcDbEntity*> out;
    if (auto* ms = peekAs<AcDbBlockTableRecord>(db->modelSpaceId()))
        for (const AcDbObjectId& id : ms->entityIds())
            if (auto* e = peekAs<AcDbEntity>(id); e != nullptr && !e->isErased())
                out.push_back(e);
    return out;
}

// Copies entities into dst's model space: all copies are made first, so a refusal
// leaves dst without any of them.
Acad::ErrorStatus copyInto(Copier& copier, const std::vector<AcDbEntity*>& entities, const AcGeMatrix3d* xform)
{
    // The copies are owned here until the second loop, so an early return deletes those already
    // made. Records that entity() brought over by then remain in the target.
    std::vector<std::unique_ptr<AcDbEntity>> copies;
    for (AcDbEntity* e : entities) {
        Acad::ErrorStatus es = Acad::eOk;
        AcDbEntity* copy = copier.entity(e, xform, es);
        if (copy == nullptr)
            return es;
        copies.emplace_back(copy);
    }
    // release() hands each copy to the target database, which deletes its objects when it is
    // destroyed. Both lists have the same order, so index i pairs a copy with its source.
    for (std::size_t i = 0; i < copies.size(); ++i)
        copier.appendToModelSpace(entities[i], copies[i].release(), xform);
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, const AcDbObjectIdArray& ids, const AcGePoint3d& basePoint)
{
    output = nullptr;
    Acad::ErrorStatus es = Acad::eOk;
    if (injected(es))
        return es;
    std::vector<AcDbEntity*> entities;
    // The whole list is checked before a target exists; one erased, foreign or non-model-space id
    // refuses the call. An id given twice is copied twice, and an empty list gives a default
    // drawing.
    for (const AcDbObjectId& id : ids) {
        auto* e = peekAs<AcDbEntity>(id);
        if (e == nullptr || e->isErased() || e->database() != this || e->ownerId() != modelSpaceId())
            return Acad::eInvalidInput;
        entities.push_back(e);
    }
    auto target = std::make_unique<AcDbDatabase>(true, true);
    Copier copier(this, target.get());
    if ((es = copyInto(copier, entities, nullptr)) != Acad::eOk)
        return es;
    // The base point is only recorded as the insertion base; the copied entities keep their
    // coordinates.
    target->setInsbase(basePoint);
    output = target.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output)
{
    output = nullptr;
    Acad::ErrorStatus es = Acad::eOk;
    if (injected(es))
        return es;
    auto target = std::make_unique<AcDbDatabase>(true, true);
    Copier copier(this, target.get());
    // Copying the records first brings over layers and styles that no entity uses. Those the
    // default drawing already has, such as layer "0", are matched by name and keep the target's
    // settings.
    copier.allRecords();
    if ((es = copyInto(copier, modelSpaceEntities(this), nullptr)) != Acad::eOk)
        return es;
    target->setInsbase(insbase());
    output = target.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d& xform, AcDbDatabase* source, bool)
{
    if (source == nullptr || source == this)
        return Acad::eInvalidInput;
    Acad::ErrorStatus es = Acad::eOk;
    if (injected(es))
        return es;
    // Tested up front because appendToModelSpace() uses the block without checking it.
    if (peekAs<AcDbBlockTableRecord>(modelSpaceId()) == nullptr)
        return Acad::eNotInDatabase;
    Copier copier(source, this);
    return copyInto(copier, modelSpaceEntities(source), &xform);
}
