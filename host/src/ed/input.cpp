// Scripted user input at the command line.
#include "host/ed/input.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <string>
#include <vector>

#include "host/db/dbentity.h"
#include "host/ed/entname.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "input_internal.h"
#include "selset_internal.h"

namespace host::ui {
bool runUserEvent(int event, host::ed::InputAnswer* out);
void queueViewRightClick();
}  // namespace host::ui

namespace host::ed {

// What one acedInitGet call asked for: RSG_ bits and keywords. The keywords stay in list order,
// which decides between two that share a beginning.
struct Conditions {
    int flags = 0;
    std::vector<std::wstring> keywords;
};

// The state shared by the prompts, acedInitGet, acedGetInput and the scripting calls. Answers are
// taken from the front of the queue and added at the back.
struct InputSession {
    std::deque<InputAnswer> queue;
    Conditions next;           // set by acedInitGet for the next call
    std::wstring lastKeyword;  // of the last call that answered RTKWORD
    bool hasKeyword = false;
};

InputSession& inputState()
{
    static InputSession s;
    return s;
}

// Gives the next scripted answer for a prompt; false means that the script ran out. Esc comes back
// as an ordinary answer, which the caller must check for.
bool nextAnswer(const ACHAR* prompt, InputAnswer& out)
{
    host::sim::record(host::sim::Shown::Prompt, prompt ? prompt : L"");
    auto& q = inputState().queue;
    // User events first go through the message loop; one may answer the prompt. Cursor
    // samples only move a jig's preview; a plain prompt lets them pass.
    while (!q.empty() && (q.front().kind == InputKind::Event || q.front().kind == InputKind::Sample)) {
        // Copied and popped before the event runs, so the item stays valid and whatever the event
        // does to the queue happens without it.
        const InputAnswer item = q.front();
        q.pop_front();
        // A sample fails the first test and is simply dropped. An event that returns true has put
        // its answer in out; otherwise the loop looks at the next item.
        if (item.kind == InputKind::Event && host::ui::runUserEvent(item.event, &out))
            return true;
    }
    if (q.empty()) {
        // The note tells a script that ran dry from a scripted Esc, since ask turns both into
        // RTCAN.
        host::sim::record(host::sim::Shown::Note,
                          std::wstring(L"no scripted input left for the prompt: ") + (prompt ? prompt : L""));
        return false;
    }
    out = q.front();
    q.pop_front();
    return true;
}

void queueAnswer(InputAnswer answer)
{
    inputState().queue.push_back(std::move(answer));
}

// Takes the front item only if it is an event, and leaves running it to the caller. With anything
// else in front the queue is unchanged.
bool takeUserEvent(InputAnswer& event)
{
    auto& q = inputState().queue;
    if (q.empty() || q.front().kind != InputKind::Event)
        return false;
    event = q.front();
    q.pop_front();
    return true;
}

// Like nextAnswer, but records neither a prompt nor a note, and hands cursor samples to the caller
// instead of dropping them.
bool takeAnswer(InputAnswer& out)
{
    auto& q = inputState().queue;
    // User events go through the message loop first, as at a prompt.
    while (!q.empty() && q.front().kind == InputKind::Event) {
        // The number is copied out first because pop_front destroys the item.
        const int event = q.front().event;
        q.pop_front();
        if (host::ui::runUserEvent(event, &out))
            return true;
    }
    if (q.empty())
        return false;
    out = q.front();
    q.pop_front();
    return true;
}

namespace {

// Asks again: not a result code.
constexpr int kAgain = 1;

// Hands over the pending conditions and clears them, so that one acedInitGet governs one prompt.
// The explicit reset is needed because moving the struct leaves its flags as they were.
Conditions takeConditions()
{
    Conditions c = std::move(inputState().next);
    inputState().next = Conditions{};
    return c;
}

void refuse(const wchar_t* message)
{
    host::sim::record(host::sim::Shown::CommandLine, message);
}

std::wstring trimmed(const std::wstring& s)
{
    const auto b = s.find_first_not_of(L" \t");
    if (b == std::wstring::npos)
        return std::wstring();
    const auto e = s.find_last_not_of(L" \t");
    return s.substr(b, e - b + 1);
}

// Matches typed text as a beginning of a keyword, ignoring case; the first match in list order
// wins and is returned in the list's spelling. With the keywords Line and Layer, "l" gives Line
// and "la" gives Layer.
bool matchKeyword(const Conditions& c, const std::wstring& typed, std::wstring& keyword)
{
    std::wstring answer = trimmed(typed);
    if (!answer.empty() && answer[0] == L'_')
        answer.erase(0, 1);
    // Empty text, or a lone underscore, would otherwise count as the beginning of the first
    // keyword.
    if (answer.empty())
        return false;
    for (const std::wstring& kw : c.keywords) {
        if (answer.size() > kw.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < answer.size() && same; ++i)
            same = std::towupper(static_cast<wint_t>(answer[i])) == std::towupper(static_cast<wint_t>(kw[i]));
        if (same) {
            keyword = kw;
            return true;
        }
    }
    return false;
}

// Keeps the text for acedGetInput before answering RTKWORD. With RSG_OTHER callers also pass text
// here that is not in the keyword list.
int keywordAnswer(const std::wstring& keyword)
{
    inputState().lastKeyword = keyword;
    inputState().hasKeyword = true;
    return RTKWORD;
}

// Enter at a prompt that answers RTNONE for it, unless RSG_NONULL forbids it.
int enterAnswer(const Conditions& c)
{
    if (c.flags & RSG_NONULL) {
        refuse(L"\n需要输入值。");
        return kAgain;
    }
    return RTNONE;
}

// Accepts text only if all of it, apart from blanks around it, is one finite number. value is not
// touched on failure.
bool parseReal(const std::wstring& text, double& value)
{
    const std::wstring t = trimmed(text);
    if (t.empty())
        return false;
    wchar_t* end = nullptr;
    const double v = std::wcstod(t.c_str(), &end);
    // *end is not zero when something follows the number, as in "12abc". The finite test refuses
    // "inf", "nan" and overflow such as "1e999".
    if (!end || *end || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Reads "x,y" or "x,y,z"; z is 0 when left out. "3" is refused for too few numbers and "1,2,3,4"
// because a comma still follows the third. p is written only on success.
bool parsePoint(const std::wstring& text, double p[3])
{
    double v[3] = {0, 0, 0};
    std::size_t start = 0;
    int n = 0;
    bool more = true;  // a comma ended the last part
    while (n < 3 && more) {
        const auto comma = text.find(L',', start);
        const std::wstring part = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!parseReal(part, v[n]))
            return false;
        ++n;
        more = comma != std::wstring::npos;
        // After the last part comma is npos and this wraps to 0, which does no harm because more
        // is then false and the loop ends.
        start = comma + 1;
    }
    // Two or three numbers, and nothing after the third.
    if (n < 2 || more)
        return false;
    p[0] = v[0];
    p[1] = v[1];
    p[2] = v[2];
    return true;
}

// A point typed relative to the last point, in the current UCS: "@dx,dy", "@dx,dy,dz"
// or "@dist<angle" (the angle in degrees, in the UCS's XY plane at the last point's
// height). False for any other text.
bool parseRelativePoint(const std::wstring& typed, double p[3])
{
    const std::wstring text = trimmed(typed);
    // A lone "@" is refused: at least one character has to follow it.
    if (text.size() < 2 || text[0] != L'@')
        return false;
    const std::wstring rest = text.substr(1);
    double last[3];
    lastPoint(last);
    double delta[3] = {0, 0, 0};
    const auto less = rest.find(L'<');
    if (less != std::wstring::npos) {
        double dist = 0, degrees = 0;
        if (!parseReal(rest.substr(0, less), dist) || !parseReal(rest.substr(less + 1), degrees))
            return false;
        const double a = typedAngle(degrees);
        delta[0] = dist * std::cos(a);
        delta[1] = dist * std::sin(a);
    } else if (!parsePoint(rest, delta)) {
        return false;
    }
    // With the last point at (1,2,5), "@3,4" gives (4,6,5): a z left out is a zero step, so the
    // height is kept.
    for (int i = 0; i < 3; ++i)
        p[i] = last[i] + delta[i];
    return true;
}

// Checks a number against RSG_NOZERO and RSG_NONEG; false (after a message) when refused.
bool numberAllowed(const Conditions& c, double v)
{
    if ((c.flags & RSG_NOZERO) && v == 0) {
        refuse(L"\n值必须非零。");
        return false;
    }
    // Zero passes this test; refusing it takes RSG_NOZERO as well.
    if ((c.flags & RSG_NONEG) && v < 0) {
        refuse(L"\n值必须为正。");
        return false;
    }
    return true;
}

// Copies text into a buffer of size characters; RTINPUTTRUNCATED when it was cut.
int copyOut(const std::wstring& text, ACHAR* out, std::size_t size, int rc)
{
    if (!out || size == 0)
        return RTERROR;
    // One place is kept for the terminator: "LINE" in a buffer of 4 becomes "LIN" and gives
    // RTINPUTTRUNCATED, while a buffer of 5 holds it whole.
    const std::size_t n = text.size() < size ? text.size() : size - 1;
    text.copy(out, n);
    out[n] = L'\0';
    return n < text.size() ? RTINPUTTRUNCATED : rc;
}

// The loop every prompt runs: Esc and a script without answers give RTCAN; take decides
// the rest and answers a result code or kAgain.
template <class Take>
int ask(const ACHAR* prompt, Take&& take)
{
    while (true) {
        InputAnswer a;
        // Each refused answer is used up, and the prompt is recorded again for the next one, so a
        // script needs one further answer per refusal.
        if (!nextAnswer(prompt, a) || a.kind == InputKind::Esc)
            return RTCAN;
        const int rc = take(a);
        if (rc != kAgain)
            return rc;
    }
}

// A point prompt (getpoint and getcorner).
int askPoint(const ACHAR* prompt, ads_point result)
{
    const Conditions c = takeConditions();
    double p[3] = {0, 0, 0};
    std::wstring keyword;
    const int rc = ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        case InputKind::Point:
        case InputKind::Pick:
        // A miss serves as well as a pick here, since only the coordinates matter.
        case InputKind::Miss:
            p[0] = a.p[0], p[1] = a.p[1], p[2] = a.p[2];
            return RTNORM;
        case InputKind::Enter: return enterAnswer(c);
        case InputKind::Text:
            // The order counts: keywords come before coordinates, and RSG_OTHER gets only the text
            // that is neither.
            if (matchKeyword(c, a.text, keyword))
                return keywordAnswer(keyword);
            if (parsePoint(a.text, p) || parseRelativePoint(a.text, p))
                return RTNORM;
            if (c.flags & RSG_OTHER)
                return keywordAnswer(a.text);
            refuse(L"\n需要点或选项关键字。");
            return kAgain;
        default: return kAgain;
        }
    });
    // Only a real point moves the last point; a keyword, Enter or Esc leaves it. It moves even
    // when the caller passed no result.
    if (rc == RTNORM)
        setLastPoint(p);  // the point the next "@" input is relative to
    if (rc == RTNORM && result) {
        result[X] = p[0];
        result[Y] = p[1];
        result[Z] = p[2];
    }
    return rc;
}

// Shared by acedGetInt and acedGetReal. value is set only with RTNORM, so the callers leave their
// result alone otherwise.
int askNumber(const ACHAR* prompt, bool integer, double& value)
{
    const Conditions c = takeConditions();
    std::wstring keyword;
    return ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        case InputKind::Enter: return enterAnswer(c);
        case InputKind::Text: {
            if (matchKeyword(c, a.text, keyword))
                return keywordAnswer(keyword);
            double v = 0;
            // The test is on the value, not the spelling: "3.0" and "1e3" pass as integers, "3.5"
            // and "40000" do not. The range also makes the cast in acedGetInt exact.
            const bool ok = parseReal(a.text, v) && (!integer || (v == std::floor(v) && v >= -32768 && v <= 32767));
            if (!ok) {
                // Applies only to text that failed as a number. A proper number that RSG_NOZERO or
                // RSG_NONEG forbids is asked for again, not passed on as text.
                if (c.flags & RSG_OTHER)
                    return keywordAnswer(a.text);
                refuse(integer ? L"\n需要 -32768 和 32767 之间的整数。" : L"\n需要数值。");
                return kAgain;
            }
            if (!numberAllowed(c, v))
                return kAgain;
            value = v;
            return RTNORM;
        }
        default:
            refuse(integer ? L"\n需要整数值。" : L"\n需要数值。");
            return kAgain;
        }
    });
}

}  // namespace

bool parseRealText(const std::wstring& text, double& value)
{
    return parseReal(text, value);
}

bool parsePointText(const std::wstring& text, double p[3])
{
    return parsePoint(text, p);
}

// Gives the zero-based place of the keyword that typed text selects, by the rules of the prompts,
// or -1. It leaves the pending conditions and the last keyword alone.
int keywordIndex(const std::vector<std::wstring>& keywords, const std::wstring& typed)
{
    Conditions c;
    c.keywords = keywords;
    std::wstring keyword;
    if (!matchKeyword(c, typed, keyword))
        return -1;
    // matchKeyword returns the spelling only, so its place is looked up here; a repeated keyword
    // gives the first one.
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (keywords[i] == keyword)
            return static_cast<int>(i);
    return -1;
}

// Clears the pending conditions and the last keyword too, unlike clearInput, which empties only
// the queue.
void resetInput()
{
    inputState() = InputSession{};
}

}  // namespace host::ed

using namespace host::ed;

// Replaces whatever an earlier call left pending, keywords included; nothing is merged. A null
// list means no keywords.
int acedInitGet(int val, const ACHAR* kwl)
{
    Conditions c;
    c.flags = val;
    if (kwl) {
        std::wstring list(kwl);
        std::size_t i = 0;
        while (i < list.size()) {
            while (i < list.size() && list[i] == L' ')
                ++i;
            // After trailing blanks i equals the list's size; substr then gives an empty word,
            // which the next test drops.
            const std::size_t j = list.find(L' ', i);
            const std::wstring word = list.substr(i, j == std::wstring::npos ? std::wstring::npos : j - i);
            if (!word.empty())
                c.keywords.push_back(word);
            // Stays on the blank that ended the word; the next round skips it with any others, so
            // "Line  Arc" gives two keywords.
            i = j == std::wstring::npos ? list.size() : j;
        }
    }
    inputState().next = std::move(c);
    return RTNORM;
}

int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result)
{
    return askPoint(prompt, result);
}

int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result)
{
    if (!pt) {
        // The conditions are used up even by a refused call, or they would govern the next prompt
        // instead.
        takeConditions();
        return RTERROR;
    }
    return askPoint(prompt, result);
}

// The buffer must have room for kMaxInputLength characters, terminator included, since that is the
// only limit copyOut is given.
int acedGetKword(const ACHAR* prompt, ACHAR* result)
{
    return acedGetKword(prompt, result, kMaxInputLength);
}

// Answers a keyword with RTNORM and its text in result, where the other prompts give RTKWORD and
// leave the text to acedGetInput.
int acedGetKword(const ACHAR* prompt, ACHAR* result, std::size_t bufsize)
{
    const Conditions c = takeConditions();
    std::wstring keyword;
    const int rc = ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        case InputKind::Enter: return enterAnswer(c);
        case InputKind::Text:
            if (matchKeyword(c, a.text, keyword))
                return RTNORM;
            if (c.flags & RSG_OTHER) {
                // Kept exactly as typed: blanks around it and a leading underscore stay.
                keyword = a.text;
                return RTNORM;
            }
            refuse(L"\n无效的选项关键字。");
            return kAgain;
        default:
            refuse(L"\n无效的选项关键字。");
            return kAgain;
        }
    });
    if (rc != RTNORM)
        return rc;
    // Stored before the copy, so a keyword cut short by a small buffer can still be read in full
    // through acedGetInput.
    inputState().lastKeyword = keyword;
    inputState().hasKeyword = true;
    return copyOut(keyword, result, bufsize, RTNORM);
}

int acedGetInput(ACHAR* str)
{
    return acedGetInput(str, kMaxInputLength);
}

int acedGetInput(ACHAR* str, std::size_t bufsize)
{
    // Reading does not use the keyword up: repeated calls give the same text until another keyword
    // answer replaces it or resetInput clears it.
    if (!inputState().hasKeyword)
        return RTERROR;
    return copyOut(inputState().lastKeyword, str, bufsize, RTNORM);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result)
{
    return acedGetString(cronly, prompt, result, kMaxInputLength);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufsize)
{
    // Flags and keywords have no effect on a string prompt, but they are dropped here so that they
    // do not reach the next one.
    takeConditions();
    std::wstring text;
    const int rc = ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        // Enter is a valid answer here and gives an empty string with RTNORM, not RTNONE.
        case InputKind::Enter: text.clear(); return RTNORM;
        case InputKind::Text:
            text = a.text;
            // Without cronly a blank ends the input: "A B" gives "A", and text that starts with a
            // blank gives an empty string.
            if (!cronly) {
                const auto blank = text.find(L' ');
                if (blank != std::wstring::npos)
                    text.erase(blank);
            }
            return RTNORM;
        default: return kAgain;
        }
    });
    if (rc != RTNORM)
        return rc;
    return copyOut(text, result, bufsize, RTNORM);
}

int acedGetInt(const ACHAR* prompt, int* result)
{
    double v = 0;
    const int rc = askNumber(prompt, true, v);
    if (rc == RTNORM && result)
        *result = static_cast<int>(v);
    return rc;
}

int acedGetReal(const ACHAR* prompt, ads_real* result)
{
    double v = 0;
    const int rc = askNumber(prompt, false, v);
    if (rc == RTNORM && result)
        *result = v;
    return rc;
}

// Takes a typed number, one point measured from pt, or two points when pt is null. All three end
// in the same value and pass the same RSG_NOZERO and RSG_NONEG checks.
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result)
{
    const Conditions c = takeConditions();
    std::wstring keyword;
    double value = 0;
    // The distance from the base to p: in plan with RSG_2D, else in space.
    auto distance = [&](const double base[3], const double p[3]) {
        const double dx = p[0] - base[0], dy = p[1] - base[1];
        // From (0,0,0) to (3,4,12) the distance is 13, or 5 with RSG_2D.
        const double dz = (c.flags & RSG_2D) ? 0.0 : p[2] - base[2];
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Two equal points measure 0, so RSG_NOZERO refuses them just as it does a typed 0.
        if (!numberAllowed(c, d))
            return kAgain;
        value = d;
        return RTNORM;
    };
    const int rc = ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        case InputKind::Enter: return enterAnswer(c);
        case InputKind::Text: {
            if (matchKeyword(c, a.text, keyword))
                return keywordAnswer(keyword);
            double v = 0;
            if (!parseReal(a.text, v)) {
                refuse(L"\n需要数值距离或两点。");
                return kAgain;
            }
            if (!numberAllowed(c, v))
                return kAgain;
            value = v;
            return RTNORM;
        }
        case InputKind::Point:
        case InputKind::Pick:
        case InputKind::Miss: {
            if (pt) {
                const double base[3] = {pt[X], pt[Y], pt[Z]};
                return distance(base, a.p);
            }
            // Without a base point the answer is the first of two points.
            InputAnswer second;
            // Asked through nextAnswer, outside the loop in ask, so Esc and an empty script have
            // to be turned into RTCAN here.
            if (!nextAnswer(L"\n指定第二点: ", second) || second.kind == InputKind::Esc)
                return RTCAN;
            if (second.kind != InputKind::Point && second.kind != InputKind::Pick && second.kind != InputKind::Miss) {
                refuse(L"\n需要第二点。");
                // Starts over at the first prompt: the first point is dropped and both have to be
                // given again.
                return kAgain;
            }
            return distance(a.p, second.p);
        }
        default: return kAgain;
        }
    });
    if (rc == RTNORM && result)
        *result = value;
    return rc;
}

// Returns the entity's name and the point it was picked at. A failed pick or Enter ends the call
// with RTERROR, and the errno value tells them apart: 7 for nothing picked, 52 for Enter.
int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres)
{
    const Conditions c = takeConditions();
    std::wstring keyword;
    AcDbObjectId picked;
    double at[3] = {0, 0, 0};
    short errNo = 0;
    const int rc = ask(prompt, [&](const InputAnswer& a) {
        switch (a.kind) {
        case InputKind::Pick: {
            AcRxClass* cls = a.entity.objectClass();
            // Tested when the answer is used, not when it was queued, because the entity may have
            // been erased in between. What is not an entity counts as a miss.
            if (a.entity.isValid() && !a.entity.isErased() && cls && cls->isDerivedFrom(AcDbEntity::desc())) {
                picked = a.entity;
                at[0] = a.p[0], at[1] = a.p[1], at[2] = a.p[2];
                return RTNORM;
            }
            errNo = 7;
            return RTERROR;
        }
        case InputKind::Point: {
            // A click picks what the pick box finds there.
            picked = entityAtPoint(a.p);
            if (picked.isNull()) {
                errNo = 7;
                return RTERROR;
            }
            at[0] = a.p[0], at[1] = a.p[1], at[2] = a.p[2];
            return RTNORM;
        }
        case InputKind::Miss: errNo = 7; return RTERROR;
        case InputKind::Enter: errNo = 52; return RTERROR;
        case InputKind::Text:
            if (matchKeyword(c, a.text, keyword))
                return keywordAnswer(keyword);
            if (c.flags & RSG_OTHER)
                return keywordAnswer(a.text);
            refuse(L"\n选择对象: 需要点或选项关键字。");
            return kAgain;
        default: return kAgain;
        }
    });
    // Set on each way out of the prompt, so a pick, a keyword or Esc puts back 0 over the value of
    // an earlier miss.
    setErrno(errNo);
    if (rc != RTNORM)
        return rc;
    // The outputs are checked after the prompt, so the scripted answer is used up even when this
    // fails; ptres is written only once the name is known.
    if (!entres || !ptres || acdbGetAdsName(entres, picked) != Acad::eOk)
        return RTERROR;
    ptres[X] = at[0];
    ptres[Y] = at[1];
    ptres[Z] = at[2];
    return RTNORM;
}

namespace host::sim {
namespace {

void queue(host::ed::InputAnswer a)
{
    host::ed::inputState().queue.push_back(std::move(a));
}

host::ed::InputAnswer at(host::ed::InputKind kind, double x, double y, double z)
{
    host::ed::InputAnswer a;
    a.kind = kind;
    a.p[0] = x;
    a.p[1] = y;
    a.p[2] = z;
    return a;
}

}  // namespace

void inputPoint(double x, double y, double z)
{
    queue(at(host::ed::InputKind::Point, x, y, z));
}

// A null text is queued as empty text, which is not the same as Enter: it matches no keyword and
// parses as no number.
void inputText(const wchar_t* text)
{
    host::ed::InputAnswer a;
    a.kind = host::ed::InputKind::Text;
    a.text = text ? text : L"";
    queue(std::move(a));
}

void inputEnter()
{
    // Relies on a default InputAnswer standing for Enter.
    queue(host::ed::InputAnswer{});
}

void inputEsc()
{
    host::ed::InputAnswer a;
    a.kind = host::ed::InputKind::Esc;
    queue(std::move(a));
}

void inputRightClick()
{
    host::ui::queueViewRightClick();
}

// The entity and the point are queued as given, with no check that one lies on the other;
// acedEntSel returns both.
void inputPick(AcDbObjectId entity, double x, double y, double z)
{
    host::ed::InputAnswer a = at(host::ed::InputKind::Pick, x, y, z);
    a.entity = entity;
    queue(std::move(a));
}

void inputMiss(double x, double y, double z)
{
    queue(at(host::ed::InputKind::Miss, x, y, z));
}

// Counts every queued item, user events and cursor samples included, so it can exceed the number
// of prompts the script can answer.
int pendingInput()
{
    return static_cast<int>(host::ed::inputState().queue.size());
}

// Conditions set by acedInitGet and the last keyword survive this.
void clearInput()
{
    host::ed::inputState().queue.clear();
}

}  // namespace host::sim
