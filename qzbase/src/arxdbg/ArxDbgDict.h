// Dictionary entries of a known class, as the storage functions open and make them.
//
// An entry found under a key is opened only when it is of the class asked for; an
// entry of another class is closed again and answered with eNotThatKindOfClass, so no
// storage function ever reads from or writes into an object of another class.
#pragma once

#include <host/arx.h>

namespace QzData::detail {

// Opens the entry key of dict (open for read at least) as a T in mode. eKeyNotFound
// when there is none; eNotThatKindOfClass when it is no T (nothing stays open). On
// every failure obj is null. The caller closes what it gets.
template <class T>
Acad::ErrorStatus openEntry(const AcDbDictionary* dict, const wchar_t* key, T*& obj, AcDb::OpenMode mode)
{
    obj = nullptr;
    AcDbObject* entry = nullptr;
    Acad::ErrorStatus es = dict->getAt(key, entry, mode);
    if (es != Acad::eOk)
        return es;
    obj = T::cast(entry);
    if (!obj) {
        entry->close();
        return Acad::eNotThatKindOfClass;
    }
    return Acad::eOk;
}

// Puts a new xrecord holding a copy of chain under key of dict (open for write; an
// entry already under key is replaced). The xrecord is filled before it is added, so a
// chain the host refuses leaves the dictionary unchanged. eOk, or the status of the
// failed step; nothing is left behind that is neither in the database nor released.
Acad::ErrorStatus addXrecord(AcDbDictionary* dict, const wchar_t* key, const resbuf* chain);

// Replaces the content of the xrecord under key of dict (open for write) by a copy of
// chain, or adds a new xrecord there when the key is missing. An entry of another
// class is left alone (eNotThatKindOfClass). eOk, or the host's status.
Acad::ErrorStatus storeXrecord(AcDbDictionary* dict, const wchar_t* key, const resbuf* chain);

// The sub-dictionary under key of parent opened for write, made (and set under key)
// when the key is missing; parent is upgraded to write for that when it is open for
// read. Any other failure of the look-up is answered as it is; a failed addition
// writes "无法取得实体字典!" to the command log. The caller closes sub.
Acad::ErrorStatus openOrAddSubDict(AcDbDictionary* parent, const wchar_t* key, AcDbDictionary*& sub);

// Removes the entry key from dict (open for write) and erases the removed object, which
// nothing owns any longer. eOk, or the status of the removal; eOk when key is absent.
Acad::ErrorStatus removeEntry(AcDbDictionary* dict, const wchar_t* key);

}  // namespace QzData::detail
