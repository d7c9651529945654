// The maker's utility library: number and text helpers (qzcommon), the finite-number
// check (QzMfc::Fun), the ini store and path conversion (QzFile), the module version
// reader, a string accumulator, the edit control with copy-all and a critical-section
// guard.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/win/cstring.h"
#include "host/win/sync.h"
#include "host/win/types.h"
#include "host/ui/wnd.h"

// ---- numbers and texts -----------------------------------------------------------------

namespace qzcommon {

// The tolerance of the two-argument CompareDbl: 1e-6 (the drawing tolerance).
constexpr double kCompareTol = 1e-6;

// Three-way comparison within a tolerance: 0 when |a - b| < tolerance (or a == b), -1
// when a is smaller, 1 when a is larger. A negative tolerance counts by its size; a NaN
// operand is never equal and answers 1.
int CompareDbl(double a, double b);
int CompareDbl(double a, double b, double tolerance);
double GetAbs(double value);

// The index of the first entry equal to the text (exact, case-sensitive), -1 when absent.
int LookUpStringArray(const CStringArray& list, const CString& text);
// Replaces `words` by the words of the text split at blanks (spaces and tabs), in order;
// runs of blanks give no empty words. Result: the number of words.
int SplitByBlank(const CString& text, CStringArray& words);

// Non-zero when the text is to be read as hexadecimal: the prefix "0x" (or "0X")
// followed by one or more hexadecimal digits and nothing else. A plain decimal text, a
// text without the prefix or a bare "0x" answer 0. The text is not changed.
int IsHex(CString& text);
// The value of a hexadecimal text, with or without the "0x" prefix, up to 16 digits
// (read as the bits of a 64-bit number, so "0xFFFFFFFFFFFFFFFF" is -1). 0 for a text
// that holds no digit, holds anything else or needs more than 64 bits.
__int64 Hex2Ten(CString& text);
// Non-zero when the text is a decimal number: an optional "+" or "-", one or more
// digits, and optionally a "." followed by one or more digits; no blanks.
int IsNumeric(const CString& text);
// The hexadecimal digits (upper case, no prefix, no leading zeros, "0" for 0) of a 32-bit
// value; a negative value gives its 32-bit pattern ("FFFFFFFF" for -1). A value outside
// the 32-bit range, which this platform's long can hold, gives its 64-bit digits.
CString Ten2Hex(long& value);
// The same for all 64 bits of the value ("FFFFFFFFFFFFFFFF" for -1).
CString Ten64ToHex(__int64& value);

}  // namespace qzcommon

namespace QzMfc::Fun {
// Non-zero for every finite number, 0.0 included; 0 for infinities and NaN.
int CheckDoubleIsNormal(double value);
}  // namespace QzMfc::Fun

// ---- ini store -------------------------------------------------------------------------

namespace QzFile {

// The narrow (ANSI code page) form of a wide text in `out` (replaced). 1 on success; 0
// with `out` emptied when the text cannot be converted.
int CString2StdString(const CString& text, std::string& out);

// An ini store: sections of key=value lines, kept in memory and loaded from / saved to
// the path set last.
//
// File format: "[section]" lines open a section; "key=value" lines belong to the section
// above them (the key and value are trimmed of blanks; the first "=" separates them);
// blank lines and lines starting with ";" or "#" are skipped on reading and not kept.
// A value that holds a line break, starts or ends with a blank or starts with a quote is
// written in double quotes with the escapes \\, \", \n, \r and \t, so that every value
// reads back as it was set; other values (Windows paths included) are written as they
// stand.
// Lines before the first section belong to the section "" (written first, without a
// header). The file is written in the ANSI code page with "\r\n" line ends, sections and
// keys in the order they were first created; a file that starts with the UTF-8
// byte-order mark is read as UTF-8. Section and key names match without regard to case
// and keep the case they were first written with.
//
// Truth values are written as "1" and "0"; reading accepts "1"/"0", "true"/"false",
// "yes"/"no" and "on"/"off" without regard to case, and any other integer text by its
// value (non-zero is true).
class CIniFile {
public:
    explicit CIniFile(std::string path = std::string());
    CIniFile(const CIniFile&) = default;
    CIniFile& operator=(const CIniFile&) = default;
    virtual ~CIniFile();

    // Replaces the store by the content of the file at the path. A missing or unreadable
    // file leaves the store empty and answers false.
    virtual bool ReadFile();
    // Replaces the file at the path by the store; false when it cannot be written.
    virtual bool WriteFile();

    // The path (ANSI code page) used by later reads and writes.
    void SetPath(std::string path);
    const std::string& GetPath() const { return m_path; }

    // The stored text, or the default when the section or key is missing.
    CString GetValue(const CString& section, const CString& key, const CString& defValue = CString()) const;
    // The stored integer (decimal, optional sign); the default when missing or when the
    // stored text is no integer.
    int GetValueI(const CString& section, const CString& key, int defValue = 0) const;
    // The stored truth value (see the class comment); the default when missing or
    // unreadable.
    bool GetValueB(const CString& section, const CString& key, bool defValue = false) const;

    // Sets the value. A missing key (and section) is created when `create` is true;
    // otherwise false and nothing changes. A new key or section whose name would not read
    // back (empty key; a line break, a "=" in a key or a "]" in a section; blanks around
    // it; a key starting with ";", "#" or "[") is refused: false, nothing changes.
    bool SetValue(const CString& section, const CString& key, const CString& value, bool create = true);
    bool SetValueI(const CString& section, const CString& key, int value, bool create = true);
    bool SetValueB(const CString& section, const CString& key, bool value, bool create = true);
    // Removes a key; false when it is missing.
    bool DeleteValue(const CString& section, const CString& key);
    // Empties the store (the path stays).
    void Reset();

    // The section names, in order.
    std::vector<CString> GetSectionNames() const;
    // Parses ini text into the store, replacing it (used by ReadFile).
    void LoadText(const std::wstring& text);
    // The store as ini text, as WriteFile writes it.
    std::wstring SaveText() const;

private:
    struct Section {
        CString name;
        std::vector<std::pair<CString, CString>> keys;
    };
    const Section* findSection(const CString& name) const;
    Section* findSection(const CString& name);

    std::string m_path;
    std::vector<Section> m_sections;
};

}  // namespace QzFile

// ---- module version --------------------------------------------------------------------

// Reads the version block of a module file.
//
// There are no executable images on this host: a module's version block is the side
// file "<module file name>.version" next to it, an ini text (format of QzFile::CIniFile)
// whose section "StringFileInfo" holds the version strings, for example
//     [StringFileInfo]
//     ProductVersion=1.0.0.1
//     FileVersion=1.0.0.1
class CModuleVersion {
public:
    CModuleVersion();
    CModuleVersion(const CModuleVersion&) = default;
    CModuleVersion& operator=(const CModuleVersion&) = default;
    virtual ~CModuleVersion();

    // Reads the version block of the module file (a full or relative Windows path; a bare
    // name that is not found in the current directory names the loaded module of that
    // name). 1 when it was read; 0 for a null or empty name or a module without a version block, and
    // then every value is empty.
    int GetFileVersionInfoW(const wchar_t* file);
    // A version string of the block read last ("ProductVersion", ...); empty when absent.
    CString GetValue(const wchar_t* key);

    // The key of the product version: "ProductVersion".
    static const CString strProductVersion;
    // The key of the file version: "FileVersion".
    static const CString strFileVersion;
    // The side file's suffix and section: ".version", "StringFileInfo".
    static const wchar_t* const kSideFileSuffix;
    static const wchar_t* const kSection;

private:
    bool readBlock(const CString& moduleFile);

    QzFile::CIniFile m_block;
};

// ---- string accumulator ----------------------------------------------------------------

// Collects texts and joins them in the order appended.
class CStringBuilder {
public:
    CStringBuilder();
    CStringBuilder(const CStringBuilder&) = default;
    CStringBuilder& operator=(const CStringBuilder&) = default;
    virtual ~CStringBuilder();

    // Appends the whole text (null appends nothing). growBy is a hint in characters for
    // how much room to reserve when the buffer grows; it never shortens the text.
    void Append(const wchar_t* text, int growBy);
    // The joined texts in `out` (replaced).
    void GetString(CString& out) const;
    int GetLength() const { return static_cast<int>(m_text.size()); }
    void Clear() { m_text.clear(); }

private:
    std::wstring m_text;
};

// ---- edit control ----------------------------------------------------------------------

// The multi-line edit control of the message board: the host's edit control with a
// copy of its whole text.
class CQzEditCtrl : public CEdit {
public:
    CQzEditCtrl();
    ~CQzEditCtrl() override;

    // Puts the whole text on the clipboard, the selection kept as it was. 1 when the
    // control has a window (an empty text copies nothing), else 0.
    int CopyAll();
};

// ---- critical-section guard ------------------------------------------------------------

// Enters the caller's critical section on construction and leaves it on destruction, so
// the scope is exclusive. The section is the caller's, initialised, and must outlive the
// guard; a null section makes the guard do nothing.
class CQZ_RITICAL_SECTION {
public:
    explicit CQZ_RITICAL_SECTION(CRITICAL_SECTION* section);
    CQZ_RITICAL_SECTION(const CQZ_RITICAL_SECTION&) = delete;
    CQZ_RITICAL_SECTION& operator=(const CQZ_RITICAL_SECTION&) = delete;
    virtual ~CQZ_RITICAL_SECTION();

private:
    CRITICAL_SECTION* m_section;  // not owned
};
