// Debug message routing: a message (CDebugInfo: level, text, time flag) goes from
// QzAcutPrintf_T to the output manager (CManagerMsgOutType), which hands it to the
// default output (the message board, MsgBoard.h) and to every output registered with it
// (the command-line echo among them); outputs that respect levels drop messages below the
// level kept in the configuration file ("OutMsg"/"eErrorLevel").
//
// The everyday debug calls QzFun::oth::QzAcutPrintf and the Print dumps of geometry
// below are switched off: they print nothing.
#pragma once

#include <vector>

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzCls::oth {

// One debug message: a value type.
class QZBASE_API CDebugInfo {
public:
    CDebugInfo();
    CDebugInfo(const CDebugInfo& other);
    CDebugInfo& operator=(const CDebugInfo& other);

    // 1: the text is shown with the time of reading it.
    void SetNeedCurTime(int need);
    int GetNeedCurTime() const;
    void SetErrorLevel(QZE::eErrorLevel_T level);
    QZE::eErrorLevel_T GetErrorMode();
    QZE::eErrorLevel_T GetErrorMode() const;
    // The text becomes the formatted text, cut after 10239 characters.
    void Format(const wchar_t* format, ...);
    // Sets the text; 1.
    int SetContext(const CString& text);
    // The text, with the time flag preceded by the time text and ":"; 1.
    int GetContext(CString& text) const;

private:
    // "\n 时间:<year.month.day,hour:minute:second>" of the local time now, unpadded.
    static CString strGetCurTime();

    int m_nNeedCurTime;
    QZE::eErrorLevel_T m_eLevel;
    CString m_strContext;
};

// An output for debug messages. The base writes to the message board.
class QZBASE_API CPrintMsg {
public:
    CPrintMsg();
    CPrintMsg(const CPrintMsg& other);
    CPrintMsg& operator=(const CPrintMsg& other);
    virtual ~CPrintMsg();

    // The board (made when missing) appends the message: its result; -5001 when there
    // is no board.
    virtual int Print(const CDebugInfo& info) const;
    // 1: the output drops messages below the stored level.
    virtual int UseErrorLevel() const;
};

// The output manager singleton.
class QZBASE_API CManagerMsgOutType {
public:
    // The singleton, made (tracked) on first use.
    static CManagerMsgOutType* Intance();
    // Untracks and destroys it and clears the pointer (unload step 2); registered outputs
    // are their registrants' and stay.
    static void Release();

    // Null: 0. Otherwise the output is appended (twice registered prints twice); 1. The
    // output stays its registrant's and must be unregistered before it goes.
    int Regist(CPrintMsg* output);
    // Null: 0. Otherwise every entry of the output is removed; 1 (also when it was not
    // registered).
    int UnRegist(CPrintMsg* output);
    // The message to the default output, then to every registered one in order. The
    // result: the default output's, else the first registered output's, else -5001.
    int Print(const CDebugInfo& info) const;

    static CManagerMsgOutType* s_pManagerMsgOutType;

private:
    CManagerMsgOutType();
    ~CManagerMsgOutType();
    CManagerMsgOutType(const CManagerMsgOutType&) = delete;
    CManagerMsgOutType& operator=(const CManagerMsgOutType&) = delete;

    // The default output while "OutMsg"/"bOutPutToBoard" (default true) reads true; null
    // otherwise.
    CPrintMsg* GetDefault() const;
    // Null output: 5000. A level-respecting output gets only messages at or above the
    // stored level (else 5000); the result is the output's.
    static int Print(const CPrintMsg* output, const CDebugInfo& info);

    std::vector<CPrintMsg*> m_outputs;  // not owned
    CPrintMsg* m_pDefault;              // owned
};

}  // namespace QzCls::oth

namespace QzFun::oth {

// Formats a message (cut after 10239 characters) with the time flag and the level and
// routes it through the output manager; the manager's result.
QZBASE_API int QzAcutPrintf_T(QZE::eErrorLevel_T level, const wchar_t* format, ...);

// Dumps of geometry through QzAcutPrintf, which is switched off: nothing is printed.
QZBASE_API void Print(const AcGePoint3d& pt, const CString& name);
QZBASE_API void Print(const AcGePoint2d& pt, const CString& name);
QZBASE_API void Print(const AcGeVector3d& v, const CString& name);
QZBASE_API void Print(const AcGeVector2d& v, const CString& name);
QZBASE_API void Print(double value, const CString& name);
QZBASE_API void Print(const AcGePoint3dArray& points, const CString& name);
QZBASE_API void Print(const AcGePoint2dArray& points, const CString& name);
QZBASE_API void Print(AcDbPolyline* polyline, const CString& name);
QZBASE_API void Print(AcDbObjectId polylineId, const CString& name);

}  // namespace QzFun::oth
