// The module version reader, the string accumulator, the edit control and the
// critical-section guard.
#include "companion/QzBaseClass.h"
#include "host/win/module.h"
#include "sim_hooks.h"

// ---- module version --------------------------------------------------------------------

const CString CModuleVersion::strProductVersion(L"ProductVersion");
const CString CModuleVersion::strFileVersion(L"FileVersion");
const wchar_t* const CModuleVersion::kSideFileSuffix = L".version";
const wchar_t* const CModuleVersion::kSection = L"StringFileInfo";

CModuleVersion::CModuleVersion() = default;

CModuleVersion::~CModuleVersion() = default;

namespace {
// The full name of a loaded module of that name (Windows finds version blocks of loaded
// modules by their bare name too); empty when none is loaded.
CString loadedModulePath(const wchar_t* name)
{
    HMODULE module = GetModuleHandleW(name);
    if (module == nullptr)
        return CString();
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(module, buffer, static_cast<DWORD>(sizeof buffer / sizeof buffer[0]));
    if (length == 0 || length >= sizeof buffer / sizeof buffer[0])
        return CString();
    return CString(buffer, static_cast<int>(length));
}
}  // namespace

bool CModuleVersion::readBlock(const CString& moduleFile)
{
    std::string sidePath;
    if (!QzFile::CString2StdString(moduleFile + kSideFileSuffix, sidePath))
        return false;
    m_block.SetPath(sidePath);
    if (!m_block.ReadFile())
        return false;
    // A side file without the version section is no version block.
    for (const CString& name : m_block.GetSectionNames())
        if (name.CompareNoCase(kSection) == 0)
            return true;
    m_block.Reset();
    return false;
}

int CModuleVersion::GetFileVersionInfoW(const wchar_t* file)
{
    m_block.Reset();
    if (file == nullptr || *file == L'\0')
        return 0;
    const CString name(file);
    if (readBlock(name))
        return 1;
    // A bare name: the module loaded under that name.
    if (name.FindOneOf(L"\\/:") < 0) {
        const CString loaded = loadedModulePath(file);
        if (!loaded.IsEmpty() && readBlock(loaded))
            return 1;
    }
    m_block.Reset();
    return 0;
}

CString CModuleVersion::GetValue(const wchar_t* key)
{
    if (key == nullptr)
        return CString();
    return m_block.GetValue(CString(kSection), CString(key));
}

// ---- string accumulator ----------------------------------------------------------------

CStringBuilder::CStringBuilder() = default;

CStringBuilder::~CStringBuilder() = default;

void CStringBuilder::Append(const wchar_t* text, int growBy)
{
    if (text == nullptr)
        return;
    const size_t length = std::char_traits<wchar_t>::length(text);
    if (m_text.size() + length > m_text.capacity() && growBy > 0)
        m_text.reserve(m_text.size() + length + static_cast<size_t>(growBy));
    m_text.append(text, length);
}

void CStringBuilder::GetString(CString& out) const { out = CString(m_text); }

// ---- edit control ----------------------------------------------------------------------

CQzEditCtrl::CQzEditCtrl() = default;

CQzEditCtrl::~CQzEditCtrl() = default;

int CQzEditCtrl::CopyAll()
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    int start = 0, end = 0;
    GetSel(start, end);
    SetSel(0, -1, TRUE);
    Copy();
    SetSel(start, end, TRUE);
    return 1;
}

// ---- critical-section guard ------------------------------------------------------------

CQZ_RITICAL_SECTION::CQZ_RITICAL_SECTION(CRITICAL_SECTION* section) : m_section(section)
{
    if (m_section != nullptr)
        EnterCriticalSection(m_section);
}

CQZ_RITICAL_SECTION::~CQZ_RITICAL_SECTION()
{
    if (m_section != nullptr)
        LeaveCriticalSection(m_section);
}
