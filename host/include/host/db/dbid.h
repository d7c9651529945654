// AcDbHandle and AcDbObjectId: the permanent and the session names of database objects.
//
// A handle is a 64-bit number, unique within its database and kept in drawing files; it
// prints as upper-case hexadecimal without leading zeros. An object id names one object
// of one database for the life of that database; its numeric form (asOldId) can be
// turned back into the id while the object's database lives (setFromOldId), and a
// number that names nothing gives the null id. Ids compare and order by that number.
#pragma once

#include <cstddef>

#include "host/rx/acarray.h"
#include "host/rx/adesk.h"
#include "host/win/types.h"

class AcDbDatabase;
class AcRxClass;
struct AcDbStub;

class AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(int lo, int hi);
    AcDbHandle(int value) : m_value(static_cast<Adesk::UInt64>(static_cast<Adesk::UInt32>(value))) {}
    // The handle written as hexadecimal text (1 to 16 hex digits, either case). Text with
    // any other character, and empty text, give the null handle.
    AcDbHandle(const ACHAR* text);
    AcDbHandle(const Adesk::UInt64& value) : m_value(value) {}

    AcDbHandle& operator=(const ACHAR* text) { return *this = AcDbHandle(text); }
    AcDbHandle& operator=(Adesk::UInt64 value) { m_value = value; return *this; }
    operator Adesk::UInt64() const { return m_value; }

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }
    void setLow(Adesk::UInt32 lo);
    void setHigh(Adesk::UInt32 hi);
    Adesk::UInt64 value() const { return m_value; }

    // Writes the upper-case hex text, no leading zeros ("0" for the null handle), with a
    // terminator. The one-argument form needs room for 17 characters; the sized form
    // writes nothing but a terminator (when it has room for one) and answers false when
    // the text does not fit.
    bool getIntoAsciiBuffer(ACHAR* buffer) const;
    bool getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferLength) const;

    void increment() { ++m_value; }
    void decrement() { --m_value; }
    AcDbHandle& operator++() { ++m_value; return *this; }
    AcDbHandle operator++(int) { AcDbHandle old = *this; ++m_value; return old; }
    AcDbHandle operator+(const AcDbHandle& h) const { return AcDbHandle(m_value + h.m_value); }
    AcDbHandle& operator+=(const AcDbHandle& h) { m_value += h.m_value; return *this; }

    bool operator==(const AcDbHandle& h) const { return m_value == h.m_value; }
    bool operator!=(const AcDbHandle& h) const { return m_value != h.m_value; }
    bool operator<(const AcDbHandle& h) const { return m_value < h.m_value; }
    bool operator>(const AcDbHandle& h) const { return m_value > h.m_value; }
    bool operator<=(const AcDbHandle& h) const { return m_value <= h.m_value; }
    bool operator>=(const AcDbHandle& h) const { return m_value >= h.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};

class AcDbObjectId {
public:
    AcDbObjectId() = default;
    static const AcDbObjectId kNull;

    bool isNull() const { return m_id == 0; }
    void setNull() { m_id = 0; }
    // Not null, and its database still lives (the object may be erased).
    bool isValid() const;
    bool isErased() const;
    // Erased, or owned (at any depth) by an erased object.
    bool isEffectivelyErased() const;
    // True while the object is in memory (always, for a valid id).
    bool isResident() const { return isValid(); }
    // The object's database; null for a null or dead id.
    AcDbDatabase* database() const;
    AcDbDatabase* originalDatabase() const { return database(); }
    // The object's handle; the null handle for a null or dead id.
    AcDbHandle handle() const;
    // The class of the object; null for a null or dead id, or when nothing is there yet.
    AcRxClass* objectClass() const;

    // The 64-bit numeric form; 0 for the null id.
    Adesk::IntDbId asOldId() const { return m_id; }
    // The id with that numeric form, or the null id when the number names no live object.
    AcDbObjectId& setFromOldId(Adesk::IntDbId oldId);

    bool operator==(const AcDbObjectId& o) const { return m_id == o.m_id; }
    bool operator!=(const AcDbObjectId& o) const { return m_id != o.m_id; }
    bool operator<(const AcDbObjectId& o) const { return m_id < o.m_id; }
    bool operator>(const AcDbObjectId& o) const { return m_id > o.m_id; }
    bool operator<=(const AcDbObjectId& o) const { return m_id <= o.m_id; }
    bool operator>=(const AcDbObjectId& o) const { return m_id >= o.m_id; }

    // Host side: the id's slot, or null for a null or dead id.
    AcDbStub* stub() const;
    static AcDbObjectId fromStub(const AcDbStub* stub);

private:
    Adesk::IntDbId m_id = 0;
};

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
typedef AcArray<AcDbHandle> AcDbHandleArray;
