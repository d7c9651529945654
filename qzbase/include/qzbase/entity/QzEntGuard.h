// Scoped entity guards: a calling command makes one on the stack to change entities for
// the length of a scope; the guard undoes or finishes the change when the scope ends.
//
//   CUnLockLayer      unlocks the locked layers of a database, locks them again at the end
//   CHideEnt          hides entities, shows them again at the end
//   CHightEnt         highlights entities, unhighlights them at the end
//   CEraseWhenQuit    erases the entity its id variable holds at the end
//   CEraseArrWhenQuit erases the entities its id array holds at the end
//
// The guards that can be copied copy their lists; a copy acts again when it ends
// (relocking, showing, unhighlighting the same ids), which does no harm.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::ent {

class QZBASE_API CUnLockLayer {
public:
    // Unlocks every locked layer of the database and remembers them. The database stays
    // the caller's and must outlive the guard; null, or a layer table that does not
    // open, leaves the guard without effect.
    explicit CUnLockLayer(AcDbDatabase* db);
    // Locks the remembered layers again; layers unlocked before the guard began, and
    // layers made meanwhile, are left as they are.
    ~CUnLockLayer();
    CUnLockLayer(const CUnLockLayer& other) = default;
    CUnLockLayer& operator=(const CUnLockLayer& other) = default;

private:
    AcDbObjectIdArray m_layers;  // the layers this guard unlocked
    AcDbDatabase* m_db;          // not owned
};

class QZBASE_API CHideEnt {
public:
    // Makes the entities invisible. Only those that were visible are hidden and
    // remembered, so the end of the scope shows exactly what the guard hid.
    explicit CHideEnt(const AcDbObjectIdArray& ids);
    explicit CHideEnt(const AcDbObjectId& id);
    // Shows the remembered entities again.
    ~CHideEnt();
    CHideEnt(const CHideEnt& other) = default;
    CHideEnt& operator=(const CHideEnt& other) = default;

private:
    void Hide(const AcDbObjectIdArray& ids);
    // SetEntVisible of the remembered ids with value (1 visible, other values hidden).
    void SetVisible(int value);

    AcDbObjectIdArray m_ids;  // the entities this guard hid
};

class QZBASE_API CHightEnt {
public:
    CHightEnt();
    // Unhighlights every listed id, in order.
    ~CHightEnt();
    CHightEnt(const CHightEnt& other) = default;
    CHightEnt& operator=(const CHightEnt& other) = default;

    // An invalid id: 0, not listed. Otherwise highlights it, lists it whatever the
    // highlight gave, and answers the highlight's result (RTNORM, or RTERROR when it
    // failed). 0 after a caught exception.
    int AddEnt(const AcDbObjectId& id);
    // AddEnt for each id in order (results ignored): 1; an empty array gives 0.
    int AddEnt(const AcDbObjectIdArray& ids);

private:
    AcDbObjectIdArray m_ids;
};

class QZBASE_API CEraseWhenQuit {
public:
    // Keeps a reference to the caller's variable, which must outlive the guard.
    explicit CEraseWhenQuit(AcDbObjectId& id);
    // Erases the entity the variable holds now; a null or invalid id erases nothing.
    ~CEraseWhenQuit();
    CEraseWhenQuit(const CEraseWhenQuit&) = delete;
    CEraseWhenQuit& operator=(const CEraseWhenQuit&) = delete;

private:
    AcDbObjectId& m_id;
};

class QZBASE_API CEraseArrWhenQuit {
public:
    // Keeps a reference to the caller's array, which must outlive the guard.
    explicit CEraseArrWhenQuit(AcDbObjectIdArray& ids);
    // Erases the entities the array holds now; an empty array erases nothing.
    ~CEraseArrWhenQuit();
    CEraseArrWhenQuit(const CEraseArrWhenQuit&) = delete;
    CEraseArrWhenQuit& operator=(const CEraseArrWhenQuit&) = delete;

private:
    AcDbObjectIdArray& m_ids;
};

class QZBASE_API ClassTest {
public:
    ClassTest() = default;
    ClassTest& operator=(const ClassTest&) = default;
    // A test entry: n = 11; 0.
    static int TestFun(int& n);
};

}  // namespace QzCls::ent
