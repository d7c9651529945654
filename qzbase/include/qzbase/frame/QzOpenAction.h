// Open-object tracking: scoped guards that open a database object and close it when
// their scope ends, and the registry of every object opened through them and not yet
// closed, with the caller's source file and line.
//
//   TQzAcDbOpenAcTion<AcDbBlockReference> guard;
//   AcDbBlockReference* ref = nullptr;
//   if (guard.Open(ref, id, AcDb::kForRead, false, CString(__FILE__), __LINE__) == Acad::eOk)
//       ... use ref; the guard's destructor closes it ...
//
// Ownership: a guard owns its open (not the object, which stays its database's); the
// pointer it hands out is valid until the guard closes it (CloseAction, the next open,
// or the guard's destructor). At module unload the registry reports every object still
// open: on the debugger output, in the error log and, for the count, in a message box.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class CQzAcDbOpenActionManage;
struct OpenActionRecord;

class QZBASE_API CQzAcDbOpenAction {
public:
    CQzAcDbOpenAction();
    // Closes the held object (CloseAction).
    virtual ~CQzAcDbOpenAction();

    // Opens the object of id in mode. An invalid id answers eInvalidInput (3) and changes
    // nothing, the held object included. Otherwise the held object is closed first, then
    // the object is opened; on success (eOk) it is held, handed out through object and
    // recorded with file and line. Any other status is the host's, returned unchanged:
    // object is then left as it was, except that it is cleared when this call closed a
    // held object, so that it never points at an object this guard closed.
    Acad::ErrorStatus OpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                 const CString& file, int line);
    // OpenObject, and the object is handed out only when it is an AcDbEntity (or derived
    // from one); otherwise it is closed again and the result is eNotThatKindOfClass (46).
    // On failure entity is treated as object is by OpenObject.
    Acad::ErrorStatus OpenEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                 const CString& file, int line);
    // Closes the held object, forgets it and removes this guard's record; nothing when
    // the guard holds nothing.
    void CloseAction();
    // The object held now; null when none. Valid while it is held.
    AcDbObject* HeldObject() const { return m_pObject; }

private:
    CQzAcDbOpenAction(const CQzAcDbOpenAction&) = delete;
    CQzAcDbOpenAction& operator=(const CQzAcDbOpenAction&) = delete;

    // OpenObject's work; closedHeld tells whether a held object was closed on the way.
    Acad::ErrorStatus Open(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                           const CString& file, int line, bool& closedHeld);

    AcDbObject* m_pObject;  // opened by this guard and not yet closed; null when none
};

// The typed guard: hands out the object only when it is a T (the runtime class test).
template <class T>
class TQzAcDbOpenAcTion {
public:
    TQzAcDbOpenAcTion() {}
    // Closes what the guard holds.
    virtual ~TQzAcDbOpenAcTion() { Close(); }

    // Closes what the guard holds, then opens as OpenObject does. An object that is not a
    // T is closed again and the result is eNotThatKindOfClass (46). On any failure object
    // is left as it was, except that it is cleared when a held object was closed.
    Acad::ErrorStatus Open(T*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased, const CString& file,
                           int line)
    {
        const bool closedHeld = m_action.HeldObject() != nullptr;
        Close();
        AcDbObject* opened = nullptr;
        Acad::ErrorStatus es = m_action.OpenObject(opened, id, mode, openErased, file, line);
        if (es == Acad::eOk && !opened->isKindOf(T::desc())) {
            m_action.CloseAction();
            es = Acad::eNotThatKindOfClass;
        }
        if (es != Acad::eOk) {
            if (closedHeld)
                object = nullptr;
            return es;
        }
        object = static_cast<T*>(opened);
        return Acad::eOk;
    }
    // Closes what the guard holds (the open action's CloseAction).
    void Close() { m_action.CloseAction(); }

private:
    TQzAcDbOpenAcTion(const TQzAcDbOpenAcTion&) = delete;
    TQzAcDbOpenAcTion& operator=(const TQzAcDbOpenAcTion&) = delete;

    CQzAcDbOpenAction m_action;
};

// The registry of objects opened through the guards and not yet closed, in the order
// opened. Opens and closes are recorded under its critical section.
class QZBASE_API CQzAcDbOpenActionManage {
public:
    // The registry, created on first use (not registered with the allocation tracker).
    static CQzAcDbOpenActionManage* Instance();
    // Deletes the registry, whose destructor reports the objects still open, and clears
    // the pointer; a later Instance() creates it anew. Nothing when absent.
    static void Release();

    // The number of objects open now through the guards.
    int GetNoClosedLength() const;
    // Reports the objects still open: the count ("当前共有 %d 个实体没有关闭!\n") to the
    // debugger output, the error log (level 1) and a message box; then one line per
    // object ("第%d个未关闭实体: 文件名-%s, 行-%d \n", counted from 0) to the debugger
    // output and the error log. Nothing when none is open.
    void OutputNoClosedToDebug() const;

private:
    friend class CQzAcDbOpenAction;

    CQzAcDbOpenActionManage();
    // Reports, then deletes the records and the critical section.
    virtual ~CQzAcDbOpenActionManage();
    CQzAcDbOpenActionManage(const CQzAcDbOpenActionManage&) = delete;
    CQzAcDbOpenActionManage& operator=(const CQzAcDbOpenActionManage&) = delete;

    // Appends a record of the open.
    void OpenAction(const CQzAcDbOpenAction* action, const AcDbObject* object, const CString& file, int line);
    // Removes the last record of the guard; nothing when it has none.
    void CloseAction(const CQzAcDbOpenAction* action);

    AcArray<OpenActionRecord*> m_records;  // owned, in the order opened
    mutable CRITICAL_SECTION m_lock;

    static CQzAcDbOpenActionManage* s_pInstance;
};
