// A stack of saved system variables: each entry saves a variable when pushed and puts
// it back when popped or when the stack is destroyed, newest first.
#pragma once

#include <list>

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

class SdSysVarStack;

// One saved variable; made and deleted by SdSysVarStack only. Its destructor sets the
// variable back to the saved value. The node owns its saved resbuf.
class QZBASE_API SdSysVarNode {
public:
    virtual ~SdSysVarNode();

    // Nodes own a host value: they are neither copied nor assigned.
    SdSysVarNode(const SdSysVarNode&) = delete;
    SdSysVarNode& operator=(const SdSysVarNode&) = delete;

    const CString& name() const { return m_name; }
    // True when the variable's value was read and will be restored.
    bool hasSavedValue() const { return m_pSaved != nullptr; }

private:
    friend class SdSysVarStack;
    // Reads the variable's current value; when that succeeded and newValue is not null,
    // sets the variable to newValue.
    SdSysVarNode(const wchar_t* name, const resbuf* newValue);

    CString m_name;
    resbuf* m_pSaved;  // null when the host did not give the value
};

class QZBASE_API SdSysVarStack {
public:
    SdSysVarStack();
    // Restores every variable, newest first.
    virtual ~SdSysVarStack();

    // The stack owns its nodes: it is neither copied nor assigned.
    SdSysVarStack(const SdSysVarStack&) = delete;
    SdSysVarStack& operator=(const SdSysVarStack&) = delete;

    // Saves the variable's current value, then sets the new one (RTSHORT, RTREAL,
    // RTSTR, RT3DPOINT, RTPOINT). When the value cannot be read, nothing is set and
    // nothing will be restored.
    void push(const wchar_t* name, int value);
    void push(const wchar_t* name, double value);
    void push(const wchar_t* name, const wchar_t* text);
    void push(const wchar_t* name, const AcGePoint3d& value);
    void push(const wchar_t* name, const AcGePoint2d& value);
    // Only saves the current value.
    void push(const wchar_t* name);
    // Takes out the newest entry whose name equals name exactly (case-sensitive) and
    // restores its value; nothing when there is none.
    void pop(const wchar_t* name);
    // Number of entries.
    int count() const { return static_cast<int>(m_nodes.size()); }

    // acedSetVar: Acad::eOk when the host answers RTNORM, else Acad::eInvalidInput.
    static Acad::ErrorStatus setVar(const wchar_t* name, const resbuf* value);

private:
    void addNewNode(const wchar_t* name, const resbuf* value);

    std::list<SdSysVarNode*> m_nodes;  // newest first; each node tracked
};

}  // namespace QzFun::cad
