// The ini store: parsing, lookup and the text written back.
#include <cerrno>
#include <climits>
#include <cwchar>

#include "companion/QzBaseClass.h"
#include "host/win/codepage.h"
#include "textfile.h"

namespace QzFile {

namespace {

bool sameName(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// Decimal integer text with an optional sign, blanks around it allowed.
bool parseInt(const CString& text, int& out)
{
    CString t(text);
    t.Trim();
    if (t.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = std::wcstoll(t.GetString(), &end, 10);
    if (errno != 0 || end == t.GetString() || *end != L'\0' || v < INT_MIN || v > INT_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

// A value is written as it stands unless it would not read back so: a value holding a
// line break, starting or ending with a blank, or starting with a quote is written in
// quotes, with "\\", "\"", "\n", "\r" and "\t" escapes.
bool needsQuotes(const CString& value)
{
    if (value.IsEmpty())
        return false;
    const wchar_t first = value[0];
    const wchar_t last = value[value.GetLength() - 1];
    return value.FindOneOf(L"\r\n") >= 0 || first == L'"' || first == L' ' || first == L'\t' ||
           last == L' ' || last == L'\t';
}

std::wstring quote(const CString& value)
{
    std::wstring out = L"\"";
    for (wchar_t ch : value.str()) {
        switch (ch) {
        case L'\\': out += L"\\\\"; break;
        case L'"': out += L"\\\""; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        default: out += ch;
        }
    }
    return out + L"\"";
}

// The reverse of quote for a trimmed value in quotes; other values stay as they are.
CString unquote(const CString& value)
{
    const int n = value.GetLength();
    if (n < 2 || value[0] != L'"' || value[n - 1] != L'"')
        return value;
    std::wstring out;
    for (int i = 1; i < n - 1; ++i) {
        wchar_t ch = value[i];
        if (ch == L'\\' && i + 1 < n - 1) {
            const wchar_t next = value[++i];
            ch = next == L'n' ? L'\n' : next == L'r' ? L'\r' : next == L't' ? L'\t' : next;
        }
        out += ch;
    }
    return CString(out);
}

// Names that would not read back as one line of their kind are refused.
bool validName(const CString& name, bool isSection)
{
    if (name.FindOneOf(isSection ? L"]\r\n" : L"=\r\n") >= 0)
        return false;
    CString trimmed(name);
    trimmed.Trim();
    if (trimmed.GetLength() != name.GetLength())
        return false;
    if (!isSection && !name.IsEmpty() && (name[0] == L';' || name[0] == L'#' || name[0] == L'['))
        return false;
    return isSection || !name.IsEmpty();
}

}  // namespace

int CString2StdString(const CString& text, std::string& out)
{
    out.clear();
    if (text.IsEmpty())
        return 1;
    const int count = text.GetLength();
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.GetString(), count, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return 0;
    out.assign(static_cast<size_t>(needed), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.GetString(), count, &out[0], needed, nullptr, nullptr) != needed) {
        out.clear();
        return 0;
    }
    return 1;
}

CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {}

CIniFile::~CIniFile() = default;

void CIniFile::SetPath(std::string path) { m_path = std::move(path); }

const CIniFile::Section* CIniFile::findSection(const CString& name) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

CIniFile::Section* CIniFile::findSection(const CString& name)
{
    return const_cast<Section*>(static_cast<const CIniFile*>(this)->findSection(name));
}

CString CIniFile::GetValue(const CString& section, const CString& key, const CString& defValue) const
{
    if (const Section* s = findSection(section))
        for (const auto& kv : s->keys)
            if (sameName(kv.first, key))
                return kv.second;
    return defValue;
}

int CIniFile::GetValueI(const CString& section, const CString& key, int defValue) const
{
    int value = 0;
    return parseInt(GetValue(section, key, CString()), value) ? value : defValue;
}

bool CIniFile::GetValueB(const CString& section, const CString& key, bool defValue) const
{
    CString text = GetValue(section, key, CString());
    text.Trim();
    static const wchar_t* const kTrue[] = {L"true", L"yes", L"on"};
    static const wchar_t* const kFalse[] = {L"false", L"no", L"off"};
    for (const wchar_t* word : kTrue)
        if (text.CompareNoCase(word) == 0)
            return true;
    for (const wchar_t* word : kFalse)
        if (text.CompareNoCase(word) == 0)
            return false;
    int value = 0;
    return parseInt(text, value) ? value != 0 : defValue;
}

bool CIniFile::SetValue(const CString& section, const CString& key, const CString& value, bool create)
{
    Section* s = findSection(section);
    if (s != nullptr) {
        for (auto& kv : s->keys)
            if (sameName(kv.first, key)) {
                kv.second = value;
                return true;
            }
    }
    if (!create || !validName(key, false) || (s == nullptr && !validName(section, true)))
        return false;
    if (s == nullptr) {
        m_sections.push_back(Section{section, {}});
        s = &m_sections.back();
    }
    s->keys.emplace_back(key, value);
    return true;
}

bool CIniFile::SetValueI(const CString& section, const CString& key, int value, bool create)
{
    CString text;
    text.Format(L"%d", value);
    return SetValue(section, key, text, create);
}

bool CIniFile::SetValueB(const CString& section, const CString& key, bool value, bool create)
{
    return SetValue(section, key, CString(value ? L"1" : L"0"), create);
}

bool CIniFile::DeleteValue(const CString& section, const CString& key)
{
    Section* s = findSection(section);
    if (s == nullptr)
        return false;
    for (auto it = s->keys.begin(); it != s->keys.end(); ++it)
        if (sameName(it->first, key)) {
            s->keys.erase(it);
            return true;
        }
    return false;
}

void CIniFile::Reset() { m_sections.clear(); }

std::vector<CString> CIniFile::GetSectionNames() const
{
    std::vector<CString> names;
    for (const Section& s : m_sections)
        names.push_back(s.name);
    return names;
}

void CIniFile::LoadText(const std::wstring& text)
{
    m_sections.clear();
    CString section;  // lines before the first header belong to ""
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(L'\n', pos);
        if (end == std::wstring::npos)
            end = text.size();
        CString line(text.substr(pos, end - pos));
        pos = end + 1;
        line.Trim();  // also drops the '\r' of "\r\n"
        if (line.IsEmpty() || line[0] == L';' || line[0] == L'#')
            continue;
        if (line[0] == L'[') {
            const int close = line.Find(L']');
            if (close > 0) {
                section = line.Mid(1, close - 1);
                section.Trim();
                if (findSection(section) == nullptr)
                    m_sections.push_back(Section{section, {}});
                continue;
            }
        }
        const int eq = line.Find(L'=');
        if (eq < 0)
            continue;  // not a key line
        CString key = line.Left(eq);
        CString value = line.Mid(eq + 1);
        key.Trim();
        value.Trim();
        if (!key.IsEmpty())
            SetValue(section, key, unquote(value), true);
    }
}

std::wstring CIniFile::SaveText() const
{
    std::wstring out;
    // The unnamed section has no header, so it must come first to be read back into it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Section& s : m_sections) {
            if ((pass == 0) != s.name.IsEmpty())
                continue;
            if (pass == 1) {
                if (!out.empty())
                    out += L"\r\n";
                out += L"[" + s.name.str() + L"]\r\n";
            }
            for (const auto& kv : s.keys)
                out += kv.first.str() + L"=" + (needsQuotes(kv.second) ? quote(kv.second) : kv.second.str()) + L"\r\n";
        }
    }
    return out;
}

bool CIniFile::ReadFile()
{
    std::wstring text;
    const bool read = !m_path.empty() && companion::detail::readTextFile(CString(m_path.c_str()), text);
    LoadText(text);
    return read;
}

bool CIniFile::WriteFile()
{
    if (m_path.empty())
        return false;
    return companion::detail::writeTextFile(CString(m_path.c_str()), SaveText());
}

}  // namespace QzFile
