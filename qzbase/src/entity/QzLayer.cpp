// The layer services of QzLayer.
#include "qzbase/entity/QzLayer.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include <companion/QZBaseOpr.h>

#include "qzbase/editor/QzEdGuardDocLock.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/entity/QzDwgFile.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"
#include "qzbase/frame/QzTrack.h"

namespace QzLayer {
namespace {

constexpr wchar_t kNoDatabase[] = L"No database!";

// Closes a database object when the scope ends; the object stays its database's.
struct CloseObject {
    void operator()(AcDbObject* object) const
    {
        if (object)
            object->close();
    }
};
template <class T>
using Opened = std::unique_ptr<T, CloseObject>;

// An iterator registered with the allocation tracker for its life; deleted at the end.
template <class T>
struct TrackedDelete {
    void operator()(T* it) const
    {
        QZ_UNTRACK(it);
        delete it;
    }
};
template <class T>
using Tracked = std::unique_ptr<T, TrackedDelete<T>>;

AcDbDatabase* WorkingDb()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The working database; alerts "No database!" when there is none.
AcDbDatabase* WorkingDbOrAlert()
{
    AcDbDatabase* db = WorkingDb();
    if (!db)
        acedAlert(kNoDatabase);
    return db;
}

Opened<AcDbLayerTable> OpenLayerTable(AcDbDatabase* db)
{
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        table = nullptr;
    return Opened<AcDbLayerTable>(table);
}

// The named record of the database opened in mode; empty when the table or the record
// does not open (status, when given, receives the record's open status).
Opened<AcDbLayerTableRecord> OpenLayer(AcDbDatabase* db, const CString& name, AcDb::OpenMode mode,
                                       Acad::ErrorStatus* status = nullptr)
{
    Opened<AcDbLayerTable> table = OpenLayerTable(db);
    if (!table || !table->has(name))
        return nullptr;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, record, mode);
    if (status)
        *status = es;
    return Opened<AcDbLayerTableRecord>(es == Acad::eOk ? record : nullptr);
}

// The new state of a three-way switch, or the old one for an unknown mode.
bool Switched(bool state, int mode)
{
    switch (mode) {
    case -1: return !state;
    case 0: return false;
    case 1: return true;
    default: return state;
    }
}

// Walks the layer table's records (read) in table order; false when the table or its
// iterator cannot be had.
template <class Fn>
bool ForEachLayer(AcDbDatabase* db, AcDb::OpenMode mode, Fn fn)
{
    Opened<AcDbLayerTable> table = OpenLayerTable(db);
    if (!table)
        return false;
    AcDbLayerTableIterator* raw = nullptr;
    if (table->newIterator(raw) != Acad::eOk || !raw)
        return false;
    Tracked<AcDbLayerTableIterator> it(QZ_TRACK(raw));
    for (; !it->done(); it->step()) {
        AcDbLayerTableRecord* record = nullptr;
        const Acad::ErrorStatus es = it->getRecord(record, mode);
        fn(es == Acad::eOk ? record : nullptr, es);
        if (es == Acad::eOk)
            record->close();
    }
    return true;
}

// Appends the names of the layers that pass the test.
template <class Test>
int ListLayers(AcDbDatabase* db, CStringArray& names, Test test)
{
    return ForEachLayer(db, AcDb::kForRead,
                        [&](AcDbLayerTableRecord* record, Acad::ErrorStatus) {
                            if (record && test(*record))
                                names.Add(record->name());
                        })
               ? 1
               : 0;
}

// Switches a flag of each named, existing layer; 1 once the table opened.
template <class Flip>
int SwitchLayers(AcDbDatabase* db, const CStringArray& names, Flip flip)
{
    if (!db) {
        acedAlert(kNoDatabase);
        return 0;
    }
    Opened<AcDbLayerTable> table = OpenLayerTable(db);
    if (!table)
        return 0;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (!table->has(names[i]))
            continue;
        AcDbLayerTableRecord* record = nullptr;
        if (table->getAt(names[i], record, AcDb::kForWrite) != Acad::eOk)
            continue;
        flip(*record);
        record->close();
    }
    return 1;
}

// Creates or refreshes the layer. made: a record was added or refreshed (its id in
// *layerId when given); existed: the table had the name before. False when the name is
// empty or the table does not open.
bool MakeLayer(AcDbDatabase* db, CString name, const AcCmColor& color, AcDbObjectId lineType,
               int setCurrent, AcDbObjectId* layerId, bool& made, bool& existed)
{
    made = existed = false;
    name.TrimLeft();
    if (name.IsEmpty() || !db)
        return false;
    AcDbLayerTable* rawTable = nullptr;
    if (db->getLayerTable(rawTable, AcDb::kForRead) != Acad::eOk || !rawTable)
        return false;
    Opened<AcDbLayerTable> table(rawTable);
    AcDbLayerTableRecord* record = nullptr;
    existed = table->has(name);
    if (!existed) {
        if (table->upgradeOpen() == Acad::eOk) {
            record = QZ_TRACK(new AcDbLayerTableRecord);
            if (record) {
                record->setName(name);
                record->setColor(color);
                if (lineType.isValid())
                    record->setLinetypeObjectId(lineType);
                QZ_UNTRACK(record);
                if (table->add(record) != Acad::eOk) {
                    delete record;
                    record = nullptr;
                }
            }
        }
    } else if (table->getAt(name, record, AcDb::kForWrite) == Acad::eOk) {
        record->setIsFrozen(false);
        record->setColor(color);
        if (lineType.isValid())
            record->setLinetypeObjectId(lineType);
    } else {
        record = nullptr;
    }
    if (record) {
        made = true;
        const AcDbObjectId id = record->objectId();
        if (layerId)
            *layerId = id;
        record->close();
        if (setCurrent)
            db->setClayer(id);
    }
    return true;
}

// The line type of the parameters in the database the layer goes into (a layer may
// only refer to a record of its own database), loaded from the host's default line-type
// file when missing; null for an empty name or a failure.
AcDbObjectId LineTypeOf(const QzCls::cad::LayerParam_T& param, AcDbDatabase* db)
{
    AcDbObjectId id;
    if (!QzFun::cad::CreateLineTypeBySysPath(db, param.GetLineType(), id))
        id.setNull();
    return id;
}

// The text as a wild-card pattern that matches only itself.
CString EscapeWildcards(const CString& text)
{
    static constexpr wchar_t kSpecial[] = L"#@.*?~[]-,`";
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (std::wcschr(kSpecial, ch))
            escaped += L'`';
        escaped += ch;
    }
    return escaped;
}

}  // namespace

// ---- names and look-ups ----------------------------------------------------------------

int IsQzLayer(CString name)
{
    name.MakeLower();
    if (name.GetLength() < 4)
        return 0;
    if (name == L"tamsell")
        return 1;
    return name.Left(3) == L"qz_" ? 1 : 0;
}

int HasLayer(AcDbDatabase* database, CString name)
{
    Opened<AcDbLayerTable> table = OpenLayerTable(database);
    return table && table->has(name) ? 1 : 0;
}

int HasLayer(const CString& name)
{
    return HasLayer(WorkingDb(), name);
}

AcDbObjectId GetLayerId(AcDbDatabase* database, CString name)
{
    CTiming timing(L"QzLayer::GetLayerId", true, L"QzLayer", false);
    AcDbObjectId id;
    Opened<AcDbLayerTable> table = OpenLayerTable(database);
    if (!table || table->getAt(name, id) != Acad::eOk)
        id.setNull();
    return id;
}

AcDbObjectId GetLayerId(CString name)
{
    return GetLayerId(WorkingDb(), name);
}

// ---- creating layers and putting entities on them --------------------------------------

int CreateNewLayer(CString name, const AcCmColor& color, AcDbObjectId lineType, AcDbDatabase* database,
                   int setCurrent)
{
    bool made = false, existed = false;
    MakeLayer(database, name, color, lineType, setCurrent, nullptr, made, existed);
    return made ? 1 : 0;
}

int CreateNewLayer(AcDbDatabase* database, CString name, const AcCmColor& color, AcDbObjectId lineType,
                   AcDbObjectId& layerId, int setCurrent)
{
    bool made = false, existed = false;
    if (!MakeLayer(database, name, color, lineType, setCurrent, &layerId, made, existed))
        return 0;
    // An existing record that did not open still is the layer asked for; a name the
    // table refused leaves no layer at all.
    return made || existed ? 1 : 0;
}

int CreateNewLayer(CString name, const AcCmColor& color, AcDbObjectId lineType, AcDbObjectId& layerId,
                   int setCurrent)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? CreateNewLayer(db, name, color, lineType, layerId, setCurrent) : 0;
}

int CreateNewLayer(const CString& name, const QzCls::cad::LayerParam_T& param)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? CreateNewLayer(name, param, db) : 0;
}

int CreateNewLayer(const CString& name, const QzCls::cad::LayerParam_T& param, AcDbDatabase* database)
{
    if (!database)
        return 0;
    const AcDbObjectId lineType = LineTypeOf(param, database);
    if (HasLayer(database, name))
        return 1;
    return CreateNewLayer(name, param.GetColor(), lineType, database, 0);
}

int SetLayer(AcDbEntity* entity, CString name, const AcCmColor& color)
{
    if (!entity)
        return 0;
    AcDbDatabase* db = entity->database();
    if (!db)
        db = WorkingDbOrAlert();
    return db ? SetLayer(db, entity, name, color) : 0;
}

int SetLayer(AcDbDatabase* database, AcDbEntity* entity, const CString& name, const AcCmColor& color)
{
    if (!entity || !database)
        return 0;
    AcDbObjectId layerId = GetLayerId(database, name);
    if (!layerId.isValid() && !CreateNewLayer(database, name, color, AcDbObjectId::kNull, layerId, 0))
        return 0;
    return entity->setLayer(layerId, true, false) == Acad::eOk ? 1 : 0;
}

int SetLayer(AcDbObjectId entity, CString name, const AcCmColor& color)
{
    AcDbEntity* raw = nullptr;
    if (acdbOpenAcDbEntity(raw, entity, AcDb::kForWrite) != Acad::eOk || !raw)
        return 0;
    Opened<AcDbEntity> ent(raw);
    return SetLayer(ent.get(), name, color);
}

int SetLayer(AcDbObjectId entity, CString name)
{
    AcCmColor color;
    color.setColorIndex(7);
    return SetLayer(entity, name, color);
}

int GetEntLayer(const AcDbObjectId& entity, CString& name)
{
    try {
        if (!QzFun::ent::IsObjectValid(entity))
            return 0;
        name = L"";
        AcDbEntity* raw = nullptr;
        if (acdbOpenAcDbEntity(raw, entity, AcDb::kForRead) != Acad::eOk || !raw)
            return 0;
        Opened<AcDbEntity> ent(raw);
        ACHAR* layer = ent->layer();
        name = layer ? layer : L"";
        acutDelString(layer);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzLayer GetEntLayer 12/6/2008 15:20");
        return 0;
    }
}

// ---- layer properties ------------------------------------------------------------------

int SetLayerColor(AcDbDatabase* database, CString name, const AcCmColor& color)
{
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForWrite);
    if (!record)
        return 0;
    record->setColor(color);
    return 1;
}

int SetLayerColor(CString name, const AcCmColor& color)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? SetLayerColor(db, name, color) : 0;
}

int GetLayerColor(AcDbDatabase* database, CString name, AcCmColor& color)
{
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForRead);
    if (!record)
        return 0;
    color = record->color();
    return 1;
}

int GetLayerColor(CString name, AcCmColor& color)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? GetLayerColor(db, name, color) : 0;
}

int SetLayerLineType(CString name, const AcDbObjectId& lineType, AcDbDatabase* database)
{
    if (!database || !lineType.isValid())
        return 0;
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForWrite);
    if (!record)
        return 0;
    record->setLinetypeObjectId(lineType);
    return 1;
}

int SetLayerLineWeight(CString name, AcDb::LineWeight weight, AcDbDatabase* database)
{
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForWrite);
    return record && record->setLineWeight(weight) == Acad::eOk ? 1 : 0;
}

void Transparency(AcDbDatabase* database, CString name, int percent)
{
    if (!database)
        database = WorkingDb();
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForRead);
    if (!record)
        return;
    // Outside 0..100 the integer formula would wrap around in 8 bits.
    percent = std::clamp(percent, 0, 100);
    const Adesk::UInt8 alpha = static_cast<Adesk::UInt8>((100 - percent) * 255 / 100);
    if (record->transparency().alpha() == alpha)
        return;
    if (record->upgradeOpen() != Acad::eOk)
        return;
    AcCmTransparency transparency;
    transparency.setAlpha(alpha);
    record->setTransparency(transparency);
}

int GetNewLyrLtId(AcDbObjectId& lineTypeId, wchar_t* lineTypeName)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    AcDbLinetypeTable* raw = nullptr;
    if (!db || db->getLinetypeTable(raw, AcDb::kForRead) != Acad::eOk || !raw)
        return 0;
    Opened<AcDbLinetypeTable> table(raw);
    if (!lineTypeName) {
        table->getAt(L"CONTINUOUS", lineTypeId);
        return 1;
    }
    return table->getAt(lineTypeName, lineTypeId) == Acad::eOk ? 1 : 0;
}

// ---- states ----------------------------------------------------------------------------

int LockLayer(AcDbDatabase* database, const CStringArray& names, int mode)
{
    return SwitchLayers(database, names, [mode](AcDbLayerTableRecord& r) {
        r.setIsLocked(Switched(r.isLocked(), mode));
    });
}

int LockLayer(CString name, int mode)
{
    CStringArray names;
    names.Add(name);
    return LockLayer(WorkingDb(), names, mode);
}

int FreezeLayer(AcDbDatabase* database, const CStringArray& names, int mode)
{
    return SwitchLayers(database, names, [mode](AcDbLayerTableRecord& r) {
        r.setIsFrozen(Switched(r.isFrozen(), mode));
    });
}

int FreezeLayer(CString name, int mode)
{
    CStringArray names;
    names.Add(name);
    return FreezeLayer(WorkingDb(), names, mode);
}

int HideLayer(CString name, int mode, AcDbDatabase* database)
{
    Opened<AcDbLayerTable> table = OpenLayerTable(database);
    if (!table || !table->has(name))
        return 0;
    AcDbLayerTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, record, AcDb::kForWrite);
    if (es != Acad::eOk) {
        CString message;
        message.Format(L"HideLayer 崩溃(%s) , %d ", static_cast<const wchar_t*>(name), static_cast<int>(es));
        AfxMessageBox(message);
        return 0;
    }
    record->setIsOff(Switched(record->isOff(), mode));
    record->close();
    return 1;
}

void ShowLayers(CStringArray& names, int show)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    if (!db)
        return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        HideLayer(names[i], show ? 0 : 1, db);
}

int OnlyShowLayerOf(const CString& name)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    if (!db)
        return 0;
    return ForEachLayer(db, AcDb::kForWrite,
                        [&](AcDbLayerTableRecord* record, Acad::ErrorStatus) {
                            if (record)
                                record->setIsOff(record->nameRef().Compare(name) != 0);
                        })
               ? 1
               : 0;
}

int IsLayerHide(CString name)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    Opened<AcDbLayerTableRecord> record = OpenLayer(db, name, AcDb::kForRead);
    return record && record->isOff() ? 1 : 0;
}

int IsLayerLocked(AcDbDatabase* database, CString name)
{
    if (!database) {
        acedAlert(kNoDatabase);
        return 0;
    }
    Opened<AcDbLayerTableRecord> record = OpenLayer(database, name, AcDb::kForRead);
    return record && record->isLocked() ? 1 : 0;
}

int IsLayerLocked(CString name)
{
    return IsLayerLocked(WorkingDb(), name);
}

// ---- the current layer -----------------------------------------------------------------

CString GetCurLayer()
{
    CString layer = L"0";
    if (QzFun::cad::getSysVar(L"CLAYER", layer) != Acad::eOk)
        layer = L"0";
    return layer;
}

int SetCurLayer(CString name)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    AcDbObjectId id;
    {
        Opened<AcDbLayerTableRecord> record = OpenLayer(db, name, AcDb::kForRead);
        if (!record)
            return 0;
        id = record->objectId();
    }
    return db->setClayer(id) == Acad::eOk ? 1 : 0;
}

// ---- lists -----------------------------------------------------------------------------

int GetLayersShow(AcDbDatabase* database, CStringArray& names)
{
    return ListLayers(database, names, [](const AcDbLayerTableRecord& r) { return !r.isOff(); });
}

int GetLayersShow(CStringArray& names)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? GetLayersShow(db, names) : 0;
}

int GetLayersHide(AcDbDatabase* database, CStringArray& names)
{
    return ListLayers(database, names, [](const AcDbLayerTableRecord& r) { return r.isOff(); });
}

int GetLayersHide(CStringArray& names)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? GetLayersHide(db, names) : 0;
}

int GetLayersFreeze(AcDbDatabase* database, CStringArray& names)
{
    if (!database) {
        acedAlert(kNoDatabase);
        return 0;
    }
    return ListLayers(database, names, [](const AcDbLayerTableRecord& r) { return r.isFrozen(); });
}

int GetLayersFreeze(CStringArray& names)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? GetLayersFreeze(db, names) : 0;
}

int GetLayersLocked(AcDbDatabase* database, CStringArray& names)
{
    if (!database) {
        acedAlert(kNoDatabase);
        return 0;
    }
    return ListLayers(database, names, [](const AcDbLayerTableRecord& r) { return r.isLocked(); });
}

int GetLayersLocked(CStringArray& names)
{
    AcDbDatabase* db = WorkingDbOrAlert();
    return db ? GetLayersLocked(db, names) : 0;
}

int GetAllLayersName(AcDbDatabase* database, CStringArray& names)
{
    return ListLayers(database, names, [](const AcDbLayerTableRecord&) { return true; });
}

int GetLayersAll(AcDbDatabase* database, CStringArray& names)
{
    return GetAllLayersName(database, names);
}

// ---- objects on layers -----------------------------------------------------------------

int GetObjectsOnLayer(CString name, AcDbObjectIdArray& ids)
{
    const CString pattern = EscapeWildcards(name);
    resbuf filter{};
    filter.restype = 8;
    filter.resval.rstring = const_cast<ACHAR*>(static_cast<const ACHAR*>(pattern));
    ads_name set = {0, 0};
    if (acedSSGet(L"X", nullptr, nullptr, &filter, set) != RTNORM)
        return 0;
    QzFun::cad::ChangeSS2ID(set, ids);
    acedSSFree(set);
    return 1;
}

int GetObjectsOnLayer(CString name, AcDbDatabase* database, AcDbObjectIdArray& ids)
{
    if (!HasLayer(database, name))
        return 0;
    CStringArray names;
    names.Add(name);
    return GetObjectsOnLayer(names, database, ids);
}

int GetObjectsOnLayer(const CStringArray& names, AcDbDatabase* database, AcDbObjectIdArray& ids)
{
    if (!database) {
        acedAlert(kNoDatabase);
        return 0;
    }
    // Layers are compared by record, so names match as the layer table matches them
    // (without regard to case), and each entity costs one look-up in a sorted list.
    std::vector<Adesk::IntDbId> layers;
    {
        Opened<AcDbLayerTable> table = OpenLayerTable(database);
        for (INT_PTR i = 0; table && i < names.GetSize(); ++i) {
            AcDbObjectId id;
            if (table->getAt(names[i], id) == Acad::eOk)
                layers.push_back(id.asOldId());
        }
    }
    std::sort(layers.begin(), layers.end());

    AcDbBlockTable* rawBlocks = nullptr;
    if (database->getBlockTable(rawBlocks, AcDb::kForRead) != Acad::eOk || !rawBlocks) {
        acedAlert(L"Failed to get block table!");
        return 0;
    }
    Opened<AcDbBlockTable> blocks(rawBlocks);
    AcDbBlockTableRecord* rawSpace = nullptr;
    if (blocks->getAt(ACDB_MODEL_SPACE, rawSpace, AcDb::kForRead) != Acad::eOk || !rawSpace) {
        acedAlert(L"Failed to get block table record!");
        return 0;
    }
    Opened<AcDbBlockTableRecord> space(rawSpace);
    blocks.reset();
    AcDbBlockTableRecordIterator* rawIt = nullptr;
    if (space->newIterator(rawIt) != Acad::eOk || !rawIt)
        return 1;
    Tracked<AcDbBlockTableRecordIterator> it(QZ_TRACK(rawIt));
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        const AcDbObjectId layer = entity->layerId();
        const AcDbObjectId id = entity->objectId();
        entity->close();
        if (std::binary_search(layers.begin(), layers.end(), layer.asOldId()))
            ids.append(id);
    }
    return 1;
}

int IsAllLayerOk()
{
    AcDbDatabase* db = WorkingDb();
    if (!db)
        return 0;
    QzCls::cad::CDocLock lock;
    int result = 1;
    ForEachLayer(db, AcDb::kForWrite, [&](AcDbLayerTableRecord* record, Acad::ErrorStatus) {
        if (!record)
            result = 0;
    });
    return result;
}

}  // namespace QzLayer
