// Wild-card matching of texts.
#include "host/ed/wcmatch.h"

#include <cwctype>
#include <string>
#include <vector>

#include "wcmatch_internal.h"

namespace host::ed {
namespace {

wchar_t fold(wchar_t c, bool ignoreCase)
{
    return ignoreCase ? static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))) : c;
}

bool isLetter(wchar_t c)
{
    return std::iswalpha(static_cast<wint_t>(c)) != 0;
}

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Matches one character against the class starting after '[' at p; moves p past ']'.
// False (p unchanged) when the class is not closed: '[' is then an ordinary character.
bool matchClass(const wchar_t*& p, wchar_t c, bool ignoreCase, bool& matched)
{
    const wchar_t* q = p;
    bool negate = false;
    if (*q == L'~') {
        negate = true;
        ++q;
    }
    bool any = false;
    bool first = true;
    // A ']' in first place, also after '~', is a member and does not close the class: "[]a]"
    // matches ']' or 'a'.
    while (*q && (*q != L']' || first)) {
        first = false;
        wchar_t lo = *q;
        // A backquote makes the next character an ordinary member, so a ']' can stand anywhere in
        // the class.
        if (lo == L'`' && q[1])
            lo = *++q;
        wchar_t hi = lo;
        // A '-' just before the closing ']' is no range: "[a-]" matches 'a' or '-'.
        if (q[1] == L'-' && q[2] && q[2] != L']') {
            hi = q[2];
            q += 2;
        }
        ++q;
        const wchar_t fc = fold(c, ignoreCase), flo = fold(lo, ignoreCase), fhi = fold(hi, ignoreCase);
        // The unfolded comparison is needed for ranges that folding turns round. Ignoring case,
        // "[Z-a]" folds to Z through A, which is empty, yet '_' lies between the two as written
        // and still matches.
        if ((fc >= flo && fc <= fhi) || (c >= lo && c <= hi))
            any = true;
    }
    if (*q != L']')
        return false;
    p = q + 1;
    matched = negate ? !any : any;
    return true;
}

// One alternative (no ',' in it) against the whole text.
bool matchOne(const wchar_t* t, const wchar_t* p, const wchar_t* end, bool ignoreCase)
{
    // Backtracking over the last '*' only: linear in practice, never exponential.
    const wchar_t* starP = nullptr;
    // starP is the pattern just after the latest '*', and starT is the text position where that
    // remainder was last tried.
    const wchar_t* starT = nullptr;
    while (true) {
        if (p < end && *p == L'*') {
            starP = ++p;
            starT = t;
            continue;
        }
        // At the end of the text only further '*' may remain, as each of them can match nothing.
        if (!*t) {
            while (p < end && *p == L'*')
                ++p;
            return p == end;
        }
        bool ok = false;
        const wchar_t* next = p + 1;
        if (p < end) {
            switch (*p) {
            case L'?': ok = true; break;
            case L'#': ok = isDigit(*t); break;
            case L'@': ok = isLetter(*t); break;
            case L'.': ok = !isDigit(*t) && !isLetter(*t); break;
            case L'[': {
                const wchar_t* q = p + 1;
                bool matched = false;
                if (matchClass(q, *t, ignoreCase, matched)) {
                    ok = matched;
                    next = q;
                } else {
                    ok = fold(*t, ignoreCase) == fold(L'[', ignoreCase);
                }
                break;
            }
            // A backquote takes the next character literally; as the last character of the
            // alternative it stands for itself.
            case L'`':
                if (p + 1 < end) {
                    ok = fold(*t, ignoreCase) == fold(p[1], ignoreCase);
                    next = p + 2;
                } else {
                    ok = *t == L'`';
                }
                break;
            default: ok = fold(*t, ignoreCase) == fold(*p, ignoreCase); break;
            }
        }
        if (ok) {
            p = next;
            ++t;
            continue;
        }
        if (!starP)
            return false;
        // On a mismatch the last '*' swallows one more character and the remainder is tried again.
        // For "aab" against "*ab" the try at the first 'a' fails on 'b', and the retry from the
        // second 'a' succeeds.
        p = starP;
        t = ++starT;
    }
}

}  // namespace

// Tries the alternatives from left to right and stops at the first that holds. An empty
// alternative matches only an empty text, so a lone "~" matches any text that is not empty.
bool wcMatch(const wchar_t* text, const wchar_t* pattern, bool ignoreCase)
{
    if (!text || !pattern)
        return false;
    // Split on ',' not escaped by '`' and not inside a class.
    const wchar_t* start = pattern;
    const wchar_t* p = pattern;
    while (true) {
        // Skipping both characters keeps an escaped ',' or '[' from being taken as a separator or
        // the start of a class.
        if (*p == L'`' && p[1]) {
            p += 2;
            continue;
        }
        if (*p == L'[') {
            const wchar_t* q = p + 1;
            bool dummy = false;
            // Only whether the class closes matters here, so the character tested is a dummy.
            // "A[,;]B,C" therefore splits into "A[,;]B" and "C".
            if (matchClass(q, L'\0', false, dummy)) {
                p = q;
                continue;
            }
        }
        if (*p == L',' || !*p) {
            const wchar_t* a = start;
            bool negate = false;
            if (a < p && *a == L'~') {
                negate = true;
                ++a;
            }
            // A leading '~' reverses the result of its own alternative only: "~A*,B" accepts "C"
            // through the first part.
            if (matchOne(text, a, p, ignoreCase) != negate)
                return true;
            if (!*p)
                return false;
            start = ++p;
            continue;
        }
        ++p;
    }
}

}  // namespace host::ed

int acutWcMatch(const ACHAR* string, const ACHAR* pattern)
{
    return host::ed::wcMatch(string, pattern, false) ? RTNORM : RTERROR;
}
