// CGData: xrecords in extension dictionaries and extended data by application name,
// as static operations.
//
// Chains: the caller keeps the chains it passes; a chain handed out is the caller's, to
// be released with acutRelRb. Results: 0 for success, 1 for failure, unless said.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CGData {
public:
    CGData(const CGData&) {}
    CGData& operator=(const CGData&) { return *this; }
    virtual ~CGData();

    // Stores a copy of chain as the xrecord key of the object's extension dictionary (made
    // when missing); an entry under key is replaced. 1 for an invalid id, a null chain,
    // an object that does not open for write, or a host refusal (the dictionary is then
    // as it was).
    static int AddObjExtDict(AcDbObjectId id, const wchar_t* key, resbuf*& chain);
    // chain = a copy of the data of the xrecord key of the object's extension dictionary.
    // -1 when the object has no extension dictionary; otherwise the host's status of the
    // look-up of key (0 when found; chain unchanged when not), or of an open that failed.
    static int ReadObjExtDict(AcDbObjectId id, const wchar_t* key, resbuf*& chain);
    // Removes the entry key from the object's extension dictionary. 0 also when there is
    // no dictionary or no such key; 1 when the object or its dictionary does not open.
    static int DeleteObjExtDict(AcDbObjectId id, const wchar_t* key);
    // Registers appName and sets chain as the object's extended data. chain must begin
    // with the 1001 node of appName; nothing is put in front of it. 1 when the name
    // cannot be registered, the object does not open for write or the host refuses it.
    static int AddObjXdata(AcDbObjectId id, const wchar_t* appName, resbuf*& chain);
    // chain = the object's extended data of appName (null when none or when the object
    // does not open). Always 0.
    static int ReadObjXdata(AcDbObjectId id, const wchar_t* appName, resbuf*& chain);

protected:
    CGData() {}
};
