// Message boxes and debugger output, recorded for the simulation; box answers come
// from a scripted queue or the box's default button.
#include "host/win/msgbox.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "ansi.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "host/win/hostname.h"

namespace {

// Answers message boxes from a script and keeps a record of each. The box functions that take text
// go through show, which uses up the oldest scripted answer or, with none left, picks the box's
// default button, then stores the record and reports the text to the simulation. Debug strings
// bypass this state and are only reported. A reset drops unused answers along with the records.
struct Boxes {
    std::deque<int> answers;
    std::vector<host::sim::MessageBoxRecord> shown;
};

std::mutex& lock()
{
    static std::mutex m;
    return m;
}

Boxes& boxes()
{
    static Boxes b;
    return b;
}

const bool registered = [] {
    host::sim::onReset(0, [] {
        std::lock_guard<std::mutex> g(lock());
        boxes() = Boxes();
    });
    return true;
}();

// The button a person gets by pressing Enter: the one MB_DEFBUTTONn picks.
int defaultAnswer(UINT type)
{
    // Rows follow the MB_ button-set numbers and columns the default button; sets with fewer than
    // three buttons repeat the last one. MB_YESNO with MB_DEFBUTTON2 gives row 4, column 1, which
    // is IDNO.
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},             {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},   {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},            {IDRETRY, IDCANCEL, IDCANCEL},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    UINT kind = type & MB_TYPEMASK;
    if (kind > 6)
        kind = 0;
    UINT which = (type & MB_DEFMASK) >> 8;
    // MB_DEFBUTTON4 yields 3, outside the table, and falls back to the first button.
    if (which > 2)
        which = 0;
    return buttons[kind][which];
}

int show(const std::wstring& text, const std::wstring& caption, UINT type)
{
    int answer;
    {
        // One lock spans taking the answer and storing the record, so boxes shown from several
        // threads are recorded in the order they took their answers. It is released before the
        // report below.
        std::lock_guard<std::mutex> g(lock());
        Boxes& b = boxes();
        if (!b.answers.empty()) {
            // A scripted answer is returned as given, without a check that the box has such a
            // button.
            answer = b.answers.front();
            b.answers.pop_front();
        } else {
            answer = defaultAnswer(type);
        }
        b.shown.push_back({text, caption, type, answer});
    }
    host::sim::record(host::sim::Shown::MessageBox, text);
    return answer;
}

}  // namespace

int MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType)
{
    return show(lpText ? lpText : L"", lpCaption ? lpCaption : L"Error", uType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return show(lpszText ? lpszText : L"", host::kHostName, nType);
}

int AfxMessageBox(UINT, UINT, UINT)
{
    // No string is loaded here, and the 0 returned is no button's ID.
    host::sim::notImplemented("AfxMessageBox with a string resource");
    return 0;
}

void OutputDebugStringW(LPCWSTR lpOutputString)
{
    if (lpOutputString)
        host::sim::record(host::sim::Shown::DebugOutput, lpOutputString);
}

void OutputDebugStringA(LPCSTR lpOutputString)
{
    if (lpOutputString)
        host::sim::record(host::sim::Shown::DebugOutput,
                          host::win::detail::ansiToWide(lpOutputString, std::strlen(lpOutputString)));
}

namespace host::sim {

// Answers are used in the order they were queued, one for each box.
void answerMessageBox(int answer)
{
    std::lock_guard<std::mutex> g(lock());
    boxes().answers.push_back(answer);
}

const std::vector<MessageBoxRecord>& messageBoxes()
{
    return boxes().shown;
}

}  // namespace host::sim
