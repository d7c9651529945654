// QzFun::dat: raw resbuf chains on drawing objects, as extended data of a registered
// application, and as objects under keys of sub-dictionaries of the named-objects
// dictionary.
//
// Chains: the caller owns the chains it passes and the chains it receives (released
// with acutRelRb). Every function answers 1 for success and 0 for failure.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::dat {

// ---- extended data ---------------------------------------------------------------------

// Adds appName to db's registered-application table when it is missing. 1 when the
// name is there afterwards; 0 when db is null or a host call failed.
QZBASE_API int RegAppName(AcDbDatabase* db, const CString& appName);
// Writes chain as the object's extended data of appName: a 1001 node holding appName is
// put in front of chain for the host and taken off again, so the caller keeps chain as
// it was. 0 for a null chain or any host failure.
QZBASE_API int SetXdata(const AcDbObjectId& id, const CString& appName, resbuf* chain);
// chain = the object's extended data of appName, its 1001 node first, or null (chain is
// set either way). 1 when chain is not null; the caller releases it.
QZBASE_API int GetXdata(const AcDbObjectId& id, const CString& appName, resbuf*& chain);
// Removes the extended data of every application from the object; 1 when it opened
// for write.
QZBASE_API int RemoveXdata(AcDbObjectId id);
// Removes the extended data of appName; 0 for an invalid id or when the object does not
// open for write.
QZBASE_API int RemoveXdata(const AcDbObjectId& id, const CString& appName);
// The same on the caller's object, open for write: 0 for a null object, 1 when it has no
// data of appName, else 1 when the host took the lone 1001 node.
QZBASE_API int RemoveXdata(AcDbObject* obj, const CString& appName);

// ---- extension dictionaries ------------------------------------------------------------

// 1 when the object's extension dictionary exists, opens for read and holds key with a
// valid id; 0 otherwise (the object not opening included).
QZBASE_API int IsExDataExist(const AcDbObjectId& id, CString key);
QZBASE_API int IsExDataExist(const AcDbObject* obj, CString key);

// ---- the named-objects dictionary ------------------------------------------------------

// Erases the object under name of db's named-objects dictionary, when there is one.
// "无法取得实体字典容器!" goes to the command log when that dictionary does not open.
QZBASE_API void RemoveNamedDirctionary(AcDbDatabase* db, const CString& name);
// Puts obj under key of the sub-dictionary dictName (made when missing) of db's
// named-objects dictionary / of parent (open for read or write; it may be upgraded to
// write and is left open for its opener to close). obj is a new object in no database,
// registered with the allocation tracker: when key is taken, obj is left untouched
// (still the caller's) and id is the existing entry's; otherwise obj is added (it
// belongs to the database from then on) or, on any failure, untracked and deleted. 1
// when id is then valid.
QZBASE_API int AppendToNamedDirctionary(AcDbDatabase* db, const CString& dictName, const CString& key,
                                        AcDbObject* obj, AcDbObjectId& id);
QZBASE_API int AppendToNamedDirctionary(AcDbDictionary* parent, const CString& dictName, const CString& key,
                                        AcDbObject* obj, AcDbObjectId& id);
// id = the entry key of the sub-dictionary dictName of db's named-objects dictionary /
// of parent. The sub-dictionary is made when missing, as by AppendToNamedDirctionary.
// 1 when found; id is unchanged otherwise.
QZBASE_API int GetFromNamedDirctionary(AcDbDatabase* db, const CString& dictName, const CString& key,
                                       AcDbObjectId& id);
QZBASE_API int GetFromNamedDirctionary(AcDbDictionary* parent, const CString& dictName, const CString& key,
                                       AcDbObjectId& id);

}  // namespace QzFun::dat
