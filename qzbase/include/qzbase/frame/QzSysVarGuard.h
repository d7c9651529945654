// CQZSystemVar: a guard for the object-snap, snap and undo variables that puts back, in
// its destructor, every variable one of its setters changed; and a few view queries.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CQZSystemVar {
public:
    CQZSystemVar();
    // Restores SNAPMODE, OSMODE, UNDOCTL and UNDOMARKS, in this order, each only when
    // one of the setters read its value before changing it.
    virtual ~CQZSystemVar();
    CQZSystemVar(const CQZSystemVar& other) = default;
    CQZSystemVar& operator=(const CQZSystemVar& other) = default;

    // Saves the variable's current value, then sets it; the destructor puts the value
    // back. After two calls of one setter the value current before the second call is
    // restored; when the host cannot give the value, the value saved earlier (if any)
    // is kept.
    void SetOsMode(int value);
    void SetSnapMode(int value);
    void SetUndoCtl(int value);
    void SetUndoMarks(int value);

    // Saves the value when name is one of the four (exact case), then sets the variable
    // to value as a 16-bit integer; the result is not looked at.
    void SetVar(CString name, int value);
    // 1 with the value of a 16-bit integer variable, else 0 and value untouched.
    int GetVar(CString name, int& value) const;
    // Sets "MODEMACRO" (the status-bar text); it is not restored.
    void SetModeMacro(CString text);
    // 1 when the current view direction is not straight along z (either way); 0 for a
    // plan view or when the direction cannot be read.
    int Is3DMode() const;

protected:
    // Reads the variable's current 16-bit value into the saved slot of that name (exact
    // case). 1 when a value was read and stored; 0 for another name or a failed read,
    // the slot left as it was.
    int SaveVar(CString name);

private:
    static void SetShort(const wchar_t* name, int value);
    int* SlotOf(const CString& name, int*& flag);

    int m_nOsMode;
    int m_nSnapMode;
    int m_nUndoCtl;
    int m_nUndoMarks;
    int m_bOsModeSet;
    int m_bSnapModeSet;
    int m_bUndoCtlSet;
    int m_bUndoMarksSet;
};
