// AcDbDictionary and AcDbXrecord: named containers of database objects, and the object
// that holds a caller's resbuf chain.
//
// A dictionary owns the objects it holds (they live in its database, owned by it). Keys
// match without regard to case and keep their case; iteration runs in key order
// (case-insensitive). The caller deletes an iterator with delete.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "host/db/dbobject.h"
#include "host/win/cstring.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);
    AcDbDictionary();
    ~AcDbDictionary() override;

    // The id under key: eKeyNotFound (22) with id unchanged when there is none (erased
    // entries count as absent).
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
    // The object under key opened in mode (null on failure).
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
    // The key of an entry (eKeyNotFound when id is not held).
    Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const;
    Acad::ErrorStatus nameAt(AcDbObjectId id, CString& key) const;
    bool has(const ACHAR* key) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 numEntries() const;

    // Puts obj under key; the dictionary must be in a database and open for write. An
    // object not yet in a database is added to the dictionary's database, owned by the
    // dictionary and left open for write (the caller closes it); an object already in the
    // same database is taken over. An entry already under key is erased and replaced.
    // eInvalidKey for an empty key; failures leave obj with the caller, unchanged.
    Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id);
    // Removes the entry (the object stays in the database, without owner); needs write.
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId id);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);

    // Hard or soft ownership of the elements; stored for deep cloning.
    bool isTreatElementsAsHard() const;
    void setTreatElementsAsHard(bool doIt);

    // An iterator over the entries in key order; the caller deletes it.
    AcDbDictionaryIterator* newIterator() const;

    // Host side: the entries in key order (erased ones included). The array is the
    // dictionary's and stays valid until the dictionary next changes.
    struct Entry {
        CString key;
        AcDbObjectId id;
    };
    const AcArray<Entry>& entries() const;
    // Host side: puts id under key (replacing the id held there; an entry that held id
    // under another key is dropped). eInvalidKey for a null or empty key.
    Acad::ErrorStatus attachEntry(const ACHAR* key, AcDbObjectId id);
    // Host side: drops the entry that holds id; false when there is none.
    bool detachEntry(AcDbObjectId id);

private:
    const Entry* find(const ACHAR* key) const;
    void dropKey(const std::wstring& upperKey);
    // Entries by upper-cased key (so in key order), and the upper-cased key each held
    // id is under: look-ups by key are logarithmic, by id constant.
    std::map<std::wstring, Entry> m_byKey;
    std::unordered_map<Adesk::IntDbId, std::wstring> m_keyOfId;
    mutable AcArray<Entry> m_view;  // entries() in key order, rebuilt after a change
    mutable bool m_viewStale = false;
    bool m_hard = false;
};

inline bool operator==(const AcDbDictionary::Entry& a, const AcDbDictionary::Entry& b)
{
    return a.id == b.id;
}

class AcDbDictionaryIterator {
public:
    virtual ~AcDbDictionaryIterator();
    const ACHAR* name() const;
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const;
    AcDbObjectId objectId() const;
    bool done() const;
    bool next();
    bool setPosition(AcDbObjectId id);

    // Host side: made by newIterator.
    explicit AcDbDictionaryIterator(const AcArray<AcDbDictionary::Entry>& entries);
    AcDbDictionaryIterator(const AcDbDictionaryIterator&) = delete;
    AcDbDictionaryIterator& operator=(const AcDbDictionaryIterator&) = delete;

private:
    void skipErased();
    AcArray<AcDbDictionary::Entry> m_entries;
    int m_pos = 0;
};

class AcDbXrecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord);
    AcDbXrecord();
    ~AcDbXrecord() override;

    // A copy of the stored chain (null when empty), which the caller frees with acutRelRb.
    Acad::ErrorStatus rbChain(resbuf*& chain, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the stored chain with a copy of chain; needs write. eInvalidInput for a
    // node whose type is no group code.
    Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    bool isXlateReferences() const { return m_xlate; }
    void setXlateReferences(bool translate) { m_xlate = translate; }

    // Host side: the stored chain (owned by the xrecord).
    const resbuf* chain() const { return m_chain; }

protected:
    AcDbXrecord(const AcDbXrecord& other);
    AcDbXrecord& operator=(const AcDbXrecord& other);

private:
    resbuf* m_chain = nullptr;
    bool m_xlate = true;
};
