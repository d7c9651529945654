// Code-page conversions. Each code page's table is built once from iconv by probing
// every byte and byte pair, so conversions follow one fixed table (Windows' behaviour for
// unmapped characters is then applied on top); UTF-8 is converted directly.
#include "host/win/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ansi.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// One row per code page the host knows: number, iconv names (first that opens wins),
// whether undefined single bytes map to the same code point (as Windows does for 1252).
struct PageName {
    UINT cp;
    const char* iconvName;
    const char* altName;
    bool identityForUndefined;
};
const PageName kPages[] = {
    {936, "CP936", "GBK", false},   {950, "CP950", "BIG5", false},
    {932, "CP932", "SHIFT_JIS", false}, {949, "CP949", "EUC-KR", false},
    {1250, "CP1250", nullptr, false}, {1251, "CP1251", nullptr, false},
    {1252, "CP1252", nullptr, true},  {437, "CP437", nullptr, false},
};

constexpr UINT kDefaultPage = 936;
constexpr char32_t kNone = 0xFFFFFFFF;

struct Table {
    std::array<char32_t, 256> single;  // kNone: not a character by itself
    std::array<bool, 256> lead{};
    std::unordered_map<unsigned, char32_t> pairs;  // (lead << 8 | trail) -> code point
    std::unordered_map<char32_t, unsigned> back;   // code point -> 1 or 2 bytes
    char32_t defaultWide = U'?';
};

const PageName* findPage(UINT cp)
{
    for (const PageName& p : kPages)
        if (p.cp == cp)
            return &p;
    return nullptr;
}

// Converts `n` bytes with iconv; answers the code points, or false with errno's kind.
bool probe(iconv_t cd, const char* bytes, std::size_t n, std::u32string& out, bool& incomplete)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[4];
    std::memcpy(in, bytes, n);
    char32_t buf[8];
    char* ip = in;
    std::size_t il = n;
    char* op = reinterpret_cast<char*>(buf);
    std::size_t ol = sizeof buf;
    std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    incomplete = (r == static_cast<std::size_t>(-1) && errno == EINVAL);
    if (r == static_cast<std::size_t>(-1))
        return false;
    out.assign(buf, buf + (sizeof buf - ol) / sizeof(char32_t));
    return true;
}

std::unique_ptr<Table> buildTable(const PageName& page)
{
    iconv_t cd = iconv_open("UTF-32LE", page.iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1) && page.altName)
        cd = iconv_open("UTF-32LE", page.altName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto t = std::make_unique<Table>();
    t->single.fill(kNone);
    std::u32string got;
    bool incomplete = false;
    for (unsigned b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        if (probe(cd, &c, 1, got, incomplete) && got.size() == 1)
            t->single[b] = got[0];
        else if (incomplete)
            t->lead[b] = true;
        else if (page.identityForUndefined)
            t->single[b] = b;
    }
    for (unsigned b = 0; b < 256; ++b) {
        if (!t->lead[b])
            continue;
        t->defaultWide = U'\u30FB';  // double-byte pages answer KATAKANA MIDDLE DOT
        for (unsigned tr = 0x40; tr < 256; ++tr) {
            char two[2] = {static_cast<char>(b), static_cast<char>(tr)};
            if (probe(cd, two, 2, got, incomplete) && got.size() == 1)
                t->pairs[(b << 8) | tr] = got[0];
        }
    }
    iconv_close(cd);
    // Reverse direction: the first (lowest) byte form of each character wins.
    for (unsigned b = 0; b < 256; ++b)
        if (t->single[b] != kNone)
            t->back.emplace(t->single[b], b);
    for (const auto& [bytes, cp] : t->pairs)
        if (t->back.find(cp) == t->back.end() || t->back[cp] > bytes)
            t->back[cp] = bytes;
    return t;
}

const Table* table(UINT cp)
{
    static std::mutex lock;
    static std::map<UINT, std::unique_ptr<Table>> tables;
    std::lock_guard<std::mutex> guard(lock);
    auto it = tables.find(cp);
    if (it != tables.end())
        return it->second.get();
    const PageName* page = findPage(cp);
    if (!page)
        return nullptr;
    return (tables[cp] = buildTable(*page)).get();
}

struct Settings {
    UINT ansi = kDefaultPage;
    UINT oem = kDefaultPage;
};
Settings& settings()
{
    static Settings s;
    return s;
}

const bool registered = [] {
    host::sim::onReset(0, [] { settings() = Settings(); });
    return true;
}();

// Resolves the pseudo code pages; 0 when the page is unknown.
UINT resolve(UINT cp)
{
    switch (cp) {
    case CP_ACP:
    case CP_THREAD_ACP: return settings().ansi;
    case CP_OEMCP: return settings().oem;
    case CP_MACCP: return 10000;  // no table: refused below
    default: return cp;
    }
}

bool isScalar(char32_t c)
{
    return c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
}

// Decodes UTF-16 surrogate pairs kept in separate wchar_t into one character.
char32_t nextWide(const wchar_t* s, int n, int& i)
{
    char32_t c = static_cast<char32_t>(s[i++]);
    if (c >= 0xD800 && c <= 0xDBFF && i < n) {
        char32_t d = static_cast<char32_t>(s[i]);
        if (d >= 0xDC00 && d <= 0xDFFF) {
            ++i;
            return 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        }
    }
    return c;
}

// Decodes one UTF-8 character at s[i]; an invalid sequence consumes its maximal
// valid prefix (at least one byte) and answers kNone.
char32_t nextUtf8(const unsigned char* s, int n, int& i)
{
    unsigned char b = s[i++];
    if (b < 0x80)
        return b;
    int more;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        more = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return kNone;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= n || s[i] < lo || s[i] > hi)
            return kNone;
        c = (c << 6) | (s[i++] & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

int fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

}  // namespace

UINT GetACP()
{
    return settings().ansi;
}

UINT GetOEMCP()
{
    return settings().oem;
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar)
{
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr) ||
        static_cast<const void*>(lpWideCharStr) == static_cast<const void*>(lpMultiByteStr))
        return fail(ERROR_INVALID_PARAMETER);
    UINT cp = resolve(CodePage);
    bool utf8 = cp == CP_UTF8;
    const Table* t = utf8 ? nullptr : table(cp);
    if (!utf8 && !t)
        return fail(ERROR_INVALID_PARAMETER);
    if (utf8) {
        if (dwFlags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS))
            return fail(ERROR_INVALID_FLAGS);
        if (lpDefaultChar || lpUsedDefaultChar)
            return fail(ERROR_INVALID_PARAMETER);
    } else if (dwFlags & WC_ERR_INVALID_CHARS) {
        return fail(ERROR_INVALID_FLAGS);
    }
    int n = cchWideChar == -1 ? static_cast<int>(std::wcslen(lpWideCharStr)) + 1 : cchWideChar;
    std::string out;
    bool usedDefault = false;
    for (int i = 0; i < n;) {
        char32_t c = nextWide(lpWideCharStr, n, i);
        if (utf8) {
            if (!isScalar(c)) {
                if (dwFlags & WC_ERR_INVALID_CHARS)
                    return fail(ERROR_NO_UNICODE_TRANSLATION);
                c = 0xFFFD;
            }
            host::win::appendUtf8(out, c);
            continue;
        }
        auto it = t->back.find(c);
        if (it != t->back.end() && isScalar(c)) {
            if (it->second > 0xFF)
                out += static_cast<char>(it->second >> 8);
            out += static_cast<char>(it->second & 0xFF);
        } else {
            usedDefault = true;
            out += lpDefaultChar ? lpDefaultChar[0] : '?';
        }
    }
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    int size = static_cast<int>(out.size());
    if (cbMultiByte == 0)
        return size;
    if (size > cbMultiByte)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(lpMultiByteStr, out.data(), out.size());
    return size;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar)
{
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr) ||
        static_cast<const void*>(lpWideCharStr) == static_cast<const void*>(lpMultiByteStr))
        return fail(ERROR_INVALID_PARAMETER);
    UINT cp = resolve(CodePage);
    bool utf8 = cp == CP_UTF8;
    const Table* t = utf8 ? nullptr : table(cp);
    if (!utf8 && !t)
        return fail(ERROR_INVALID_PARAMETER);
    bool strict = dwFlags & MB_ERR_INVALID_CHARS;
    if (utf8 && (dwFlags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)))
        return fail(ERROR_INVALID_FLAGS);
    int n = cbMultiByte == -1 ? static_cast<int>(std::strlen(lpMultiByteStr)) + 1 : cbMultiByte;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    std::wstring out;
    for (int i = 0; i < n;) {
        char32_t c;
        if (utf8) {
            c = nextUtf8(s, n, i);
            if (c == kNone)
                c = strict ? kNone : 0xFFFD;
        } else {
            unsigned char b = s[i++];
            if (t->lead[b]) {
                // A trail byte below 0x40 is no trail: the lead byte stands alone and
                // the next byte is read again, so ASCII text is never swallowed.
                auto it = (i < n && s[i] >= 0x40) ? t->pairs.find((b << 8) | s[i]) : t->pairs.end();
                if (it != t->pairs.end()) {
                    c = it->second;
                    ++i;
                } else {
                    if (i < n && s[i] >= 0x40)
                        ++i;
                    c = strict ? kNone : t->defaultWide;
                }
            } else {
                c = t->single[b];
                if (c == kNone && !strict)
                    c = t->defaultWide;
            }
        }
        if (c == kNone)
            return fail(ERROR_NO_UNICODE_TRANSLATION);
        out += static_cast<wchar_t>(c);
    }
    int size = static_cast<int>(out.size());
    if (cchWideChar == 0)
        return size;
    if (size > cchWideChar)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::wmemcpy(lpWideCharStr, out.data(), out.size());
    return size;
}

namespace host::win {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace host::win

namespace host::win::detail {

std::wstring ansiToWide(const char* text, std::size_t length)
{
    if (!text || length == 0)
        return std::wstring();
    int n = static_cast<int>(length);
    int size = MultiByteToWideChar(CP_THREAD_ACP, 0, text, n, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, text, n, &out[0], size);
    return out;
}

}  // namespace host::win::detail

namespace host::sim {

bool setAnsiCodePage(UINT codePage)
{
    if (codePage != CP_UTF8 && !table(codePage))
        return false;
    settings().ansi = codePage;
    return true;
}

bool setOemCodePage(UINT codePage)
{
    if (codePage != CP_UTF8 && !table(codePage))
        return false;
    settings().oem = codePage;
    return true;
}

}  // namespace host::sim
