// The registry of the sibling modules that reported their load and unload, with the
// build date and time they passed and the product version of their file.
//
// At module unload the registry writes its two reports into the settings file
// (QzBaseConfig, section "DLL_LoadAndUnload", keys "strLoad" and "strUnLoad"); the file
// itself is written when the settings singleton is released after it.
#pragma once

#include <map>
#include <string>

#include <host/afx.h>

#include "qzbase/frame/QzExport.h"

// One module's record: file name (without folder), build date and time as the module
// passed them, a reserved text (always empty) and the product version of its file.
class QZBASE_API CArxVersionInfo {
public:
    CArxVersionInfo();
    CArxVersionInfo(const CString& fileName, const CString& date, const CString& time,
                    const CString& reserved = CString(), const CString& version = CString());
    CArxVersionInfo(const CArxVersionInfo& other);
    CArxVersionInfo& operator=(const CArxVersionInfo& other);
    virtual ~CArxVersionInfo();

    // "\n 文件名:%s,编译日期:%s,编译时间:%s,\n 版本号:%s\n" with the file name, date, time
    // and product version.
    CString Format() const;
    // Prints Format() on the command line.
    void Print() const;

    CString m_strFileName;
    CString m_strDate;
    CString m_strTime;
    CString m_strReserved;
    CString m_strVersion;
};

class QZBASE_API CManageArxVersion {
public:
    // The singleton, created on first use (registered with the allocation tracker). The
    // module owns it; the pointer stays valid until Release.
    static CManageArxVersion* Instance();
    // Writes the two reports into the settings file, untracks and deletes the singleton
    // and clears the pointer; nothing when it does not exist.
    static void Release();

    CManageArxVersion(const CManageArxVersion& other);
    CManageArxVersion& operator=(const CManageArxVersion& other);

    // Stores the record (name, date, time, "", "") under the name, replacing an earlier
    // one, and appends the name to the loaded list: 1. An empty name: 0, nothing changes.
    int AddLoaded(const CString& name, const CString& date, const CString& time);
    // Sets the product version of the name's record: 1; 0 when both texts are empty or
    // no record has the name.
    int SetVersion(const CString& name, const CString& version);
    // Appends the name to the unloaded list. Always 1.
    int AddUnloaded(const CString& name);
    // Prints the report of the loaded list on the command line. Always 1.
    int PrintLoaded();
    // The report of a list: for each position i (from 0) whose name has a record,
    // "\n 模块序列号:<<i + 1>>" and the record's Format(); names without a record add
    // nothing but take their number. Empty for an empty list.
    CString GetReport(const CStringArray& list) const;

    // The record of a name, null when there is none; owned by the registry and valid
    // until the next AddLoaded of that name or Release.
    const CArxVersionInfo* GetInfo(const CString& name) const;
    const CStringArray& GetLoaded() const { return m_loaded; }
    const CStringArray& GetUnloaded() const { return m_unloaded; }

protected:
    CManageArxVersion();
    // Stores the reports in the settings file (section "DLL_LoadAndUnload": "strLoad",
    // "strUnLoad"), then the lists and records go.
    virtual ~CManageArxVersion();

private:
    std::map<std::wstring, CArxVersionInfo> m_records;  // exact, case-sensitive names
    CStringArray m_loaded;
    CStringArray m_unloaded;

    static CManageArxVersion* s_pInstance;
};

namespace QzFun::oth {

// A sibling module reports its load: its file name (without folder) is registered with
// the date and time (texts as the module gives them, e.g. __DATE__ and __TIME__) and the
// product version of its version block. Nothing happens when the module's file name
// cannot be had; a missing version block leaves the version empty.
QZBASE_API void QzArxVersion(HINSTANCE module, const CString& date, const CString& time);
// A sibling module reports its unload: its file name is appended to the unloaded list
// (date and time are not kept). Nothing happens when the file name cannot be had.
QZBASE_API void QzArxUnloadInfo(HINSTANCE module, const CString& date, const CString& time);
// Prints the report of the loaded modules on the command line.
QZBASE_API void PrintArxVersionInfo();

}  // namespace QzFun::oth
