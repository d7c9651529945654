// AcDbDwgFiler and AcDbDeepCloneFiler: objects filed out into a filer and back in.
//
// A filer holds a sequence of values written in order and read back in the same order
// after seek(0, AcDb::kSeekFromStart). The host's own classes file their whole state as
// one item (so filing an object out and into a new object of its class copies it);
// classes of a module file their fields with the typed calls. A read of the wrong kind,
// or past the end, sets the filer status to eEndOfFile (reads then give zero values).
#pragma once

#include <memory>
#include <vector>

#include "host/db/dbobject.h"
#include "host/ge/point.h"

namespace AcDb {
enum FilerType {
    kFileFiler = 0, kCopyFiler, kUndoFiler, kBagFiler, kIdXlateFiler, kPageFiler,
    kDeepCloneFiler, kIdFiler, kPurgeFiler, kWblockCloneFiler,
};
enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
}  // namespace AcDb

class AcDbDwgFiler : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDwgFiler);
    AcDbDwgFiler();
    ~AcDbDwgFiler() override;
    AcDbDwgFiler(const AcDbDwgFiler&) = delete;
    AcDbDwgFiler& operator=(const AcDbDwgFiler&) = delete;

    virtual AcDb::FilerType filerType() const { return AcDb::kCopyFiler; }
    Acad::ErrorStatus filerStatus() const { return m_status; }
    void setFilerStatus(Acad::ErrorStatus es) { m_status = es; }
    void resetFilerStatus() { m_status = Acad::eOk; }
    // Positions count items; eInvalidInput (position unchanged) outside [0, items].
    Acad::ErrorStatus seek(Adesk::Int64 offset, int method);
    Adesk::Int64 tell() const { return m_pos; }

    Acad::ErrorStatus writeBool(bool v);
    Acad::ErrorStatus writeInt16(Adesk::Int16 v);
    Acad::ErrorStatus writeInt32(Adesk::Int32 v);
    Acad::ErrorStatus writeUInt16(Adesk::UInt16 v);
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 v);
    Acad::ErrorStatus writeDouble(double v);
    Acad::ErrorStatus writeString(const ACHAR* text);
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& p);
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& v);
    Acad::ErrorStatus writeHardOwnershipId(const AcDbObjectId& id) { return writeId(id); }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbObjectId& id) { return writeId(id); }
    Acad::ErrorStatus writeHardPointerId(const AcDbObjectId& id) { return writeId(id); }
    Acad::ErrorStatus writeSoftPointerId(const AcDbObjectId& id) { return writeId(id); }

    Acad::ErrorStatus readBool(bool* v);
    Acad::ErrorStatus readInt16(Adesk::Int16* v);
    Acad::ErrorStatus readInt32(Adesk::Int32* v);
    Acad::ErrorStatus readUInt16(Adesk::UInt16* v);
    Acad::ErrorStatus readUInt32(Adesk::UInt32* v);
    Acad::ErrorStatus readDouble(double* v);
    // A new copy the caller frees with acutDelString.
    Acad::ErrorStatus readString(ACHAR** text);
    Acad::ErrorStatus readPoint3d(AcGePoint3d* p);
    Acad::ErrorStatus readVector3d(AcGeVector3d* v);
    Acad::ErrorStatus readHardOwnershipId(AcDbObjectId* id) { return readId(id); }
    Acad::ErrorStatus readSoftOwnershipId(AcDbObjectId* id) { return readId(id); }
    Acad::ErrorStatus readHardPointerId(AcDbObjectId* id) { return readId(id); }
    Acad::ErrorStatus readSoftPointerId(AcDbObjectId* id) { return readId(id); }

    // Host side: the whole state of a host object as one item (the filer owns it).
    Acad::ErrorStatus writeSnapshot(AcDbObject* copy);
    // The item at the position when it is a snapshot (still owned by the filer).
    const AcDbObject* readSnapshot();

private:
    struct Item;
    Acad::ErrorStatus writeId(const AcDbObjectId& id);
    Acad::ErrorStatus readId(AcDbObjectId* id);
    Acad::ErrorStatus put(Item item);
    const Item* take(int kind);
    std::vector<Item>* m_items;
    Adesk::Int64 m_pos = 0;
    Acad::ErrorStatus m_status = Acad::eOk;
};

class AcDbDeepCloneFiler : public AcDbDwgFiler {
public:
    ACRX_DECLARE_MEMBERS(AcDbDeepCloneFiler);
    AcDbDeepCloneFiler();
    ~AcDbDeepCloneFiler() override;
    AcDb::FilerType filerType() const override { return AcDb::kDeepCloneFiler; }
};
