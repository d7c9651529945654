// The edit control (window class "EDIT"): text, selection, lines and scrolling, the
// clipboard commands; and the framework's CEdit over it.
#include <algorithm>

#include "ui_internal.h"

// Implements a text box whose text sits in the window record and whose selection, line count,
// scroll position and limits sit in its EditState. CEdit holds no text of its own: its methods
// send messages, which editProc carries out. Typing, pasting, cutting and clearing all meet in
// replaceSelection, which applies the length limit, moves the caret and sends EN_CHANGE when the
// text really changed. Code that alters the text must keep the line count and the selection in
// step with it.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace host::ui {

// One clipboard for the whole process, shared by all edit controls; it is not the system's.
Clipboard& clipboard()
{
    static Clipboard c;
    return c;
}

namespace {

constexpr int kLinePixels = 16;  // the height of one line of text

int length(const HWND__* w)
{
    return static_cast<int>(w->text.size());
}

// Line starts: lines end with CR LF (a lone CR or LF does not break a line).
std::vector<int> lineStarts(const std::wstring& text)
{
    // The first line starts at 0 even in an empty text, so the result is never empty. For ab CR LF
    // cd it is 0 and 4.
    std::vector<int> starts{0};
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == L'\r' && text[i + 1] == L'\n')
            starts.push_back(static_cast<int>(i + 2));
    return starts;
}

int lineOf(const std::wstring& text, int pos)
{
    const std::vector<int> starts = lineStarts(text);
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

void notifyChange(HWND h)
{
    HWND__* w = record(h);
    if (w == nullptr || !isChild(w) || record(w->parent) == nullptr)
        return;
    SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(w->id, EN_CHANGE), reinterpret_cast<LPARAM>(h));
}

// Counts the CR LF pairs that lie wholly inside [from, to).
int countLineEnds(const std::wstring& text, std::size_t from, std::size_t to)
{
    int n = 0;
    for (std::size_t i = from; i + 1 < to; ++i)
        if (text[i] == L'\r' && text[i + 1] == L'\n')
            ++n;
    return n;
}

// Replaces [a, b) of the text. The line count follows: at the end of the text it is
// counted over the new part only, so appending costs in proportion to what is added.
void replaceText(HWND__* w, int a, int b, const std::wstring& insert)
{
    EditState& e = *w->edit;
    const std::size_t n = w->text.size();
    if (static_cast<std::size_t>(a) == n && a == b) {
        // Starts one character early, since a CR that ends the old text and an LF that begins the
        // new one form a line end together. A pair already complete in the old text is not counted
        // twice, because the count then starts at its LF.
        const std::size_t from = n > 0 ? n - 1 : 0;
        w->text.append(insert);
        e.lineCount += countLineEnds(w->text, from, w->text.size());
    } else {
        w->text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), insert);
        e.lineCount = 1 + countLineEnds(w->text, 0, w->text.size());
    }
}

// Replaces the selection, or inserts at the caret when it is empty, and leaves the caret behind
// the new text. Read-only is not tested here; the callers in editProc do that.
void replaceSelection(HWND h, const std::wstring& with)
{
    HWND__* w = record(h);
    EditState& e = *w->edit;
    const int a = std::min(e.selStart, e.selEnd), b = std::max(e.selStart, e.selEnd);
    std::wstring insert = with;
    // The selected text makes room for the new: with a limit of 10, 8 characters and 3 of them
    // selected, 5 fit and the rest is cut off. Room is negative when the text already exceeds the
    // limit, which WM_SETTEXT permits, hence the max with 0.
    const int room = static_cast<int>(e.limit) - (length(w) - (b - a));
    if (room < static_cast<int>(insert.size()))
        insert.resize(static_cast<std::size_t>(std::max(0, room)));
    const std::wstring before = w->text;
    replaceText(w, a, b, insert);
    e.selStart = e.selEnd = a + static_cast<int>(insert.size());
    // Sent last, with text and selection already consistent, because the parent's handler may
    // query or change the control.
    if (w->text != before)
        notifyChange(h);
}

void scrollCaretIntoView(HWND__* w)
{
    EditState& e = *w->edit;
    RECT r = w->hostRect ? w->hostRect() : w->rect;
    const int visible = std::max(1, static_cast<int>((r.bottom - r.top) / kLinePixels));
    const int caretLine = lineOf(w->text, e.selEnd);
    if (caretLine < e.firstVisibleLine)
        e.firstVisibleLine = caretLine;
    else if (caretLine >= e.firstVisibleLine + visible)
        e.firstVisibleLine = caretLine - visible + 1;
}

}  // namespace

// Carries out the edit messages and returns false for those it does not know. The window must
// exist and have an EditState, as both are used unchecked. The selection is kept ordered, 0 <=
// selStart <= selEnd <= text length, and the caret counts as selEnd.
bool editProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    HWND__* w = record(h);
    EditState& e = *w->edit;
    const int n = length(w);
    result = 0;
    switch (msg) {
    case WM_SETTEXT: {
        const std::wstring before = w->text;
        // Replaces the whole text whatever the limit or the read-only state; those bind only the
        // editing messages.
        w->text = lp != 0 ? reinterpret_cast<LPCWSTR>(lp) : L"";
        e.lineCount = 1 + countLineEnds(w->text, 0, w->text.size());
        e.selStart = e.selEnd = 0;
        e.firstVisibleLine = 0;
        result = TRUE;
        if (w->text != before)  // the same text again is no change
            notifyChange(h);
        return true;
    }
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<LONG_PTR>(wp)), b = static_cast<int>(lp);
        if (a == -1) {  // no selection: the caret stays where it is
            e.selStart = e.selEnd;
            return true;
        }
        // A negative end means the end of the text, so 0 and -1 select everything. Reversed ends
        // are swapped: 5 and 2 select from 2 to 5.
        if (b < 0 || b > n)
            b = n;
        a = std::clamp(a, 0, n);
        e.selStart = std::min(a, b);
        e.selEnd = std::max(a, b);
        return true;
    }
    case EM_GETSEL:
        if (wp != 0)
            *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(e.selStart);
        if (lp != 0)
            *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(e.selEnd);
        // The packed result has only 16 bits for each end and stops at 0xFFFF; the pointers
        // receive the full positions.
        result = MAKELONG(std::min(e.selStart, 0xFFFF), std::min(e.selEnd, 0xFFFF));
        return true;
    case EM_REPLACESEL:
        if (!e.readOnly)
            replaceSelection(h, lp != 0 ? reinterpret_cast<LPCWSTR>(lp) : L"");
        return true;
    case WM_COPY:
    case WM_CUT:
        // With nothing selected the clipboard keeps its content. In a read-only control, cutting
        // only copies.
        if (e.selEnd > e.selStart) {
            clipboard().hasText = true;
            clipboard().text = w->text.substr(static_cast<std::size_t>(e.selStart),
                                              static_cast<std::size_t>(e.selEnd - e.selStart));
            if (msg == WM_CUT && !e.readOnly)
                replaceSelection(h, L"");
        }
        return true;
    case WM_PASTE:
        if (!e.readOnly && clipboard().hasText)
            replaceSelection(h, clipboard().text);
        return true;
    case WM_CLEAR:
        if (!e.readOnly && e.selEnd > e.selStart)
            replaceSelection(h, L"");
        return true;
    case WM_CHAR: {
        if (e.readOnly)
            return true;
        const wchar_t c = static_cast<wchar_t>(wp);
        if (c == 8) {
            // Backspace without a selection first selects the character before the caret, and the
            // shared replacement deletes it. At position 0 nothing is selected and the text stays
            // the same.
            if (e.selEnd == e.selStart && e.selStart > 0)
                --e.selStart;
            replaceSelection(h, L"");
        } else if (c == 13) {
            if (w->style & ES_MULTILINE)
                replaceSelection(h, L"\r\n");
        } else if (c >= 32) {
            replaceSelection(h, std::wstring(1, c));
        }
        return true;
    }
    case EM_GETLINECOUNT:
        result = e.lineCount;
        return true;
    case EM_GETFIRSTVISIBLELINE:
        result = e.firstVisibleLine;
        return true;
    case EM_LINESCROLL: {
        if ((w->style & ES_MULTILINE) == 0)
            return true;  // FALSE: a single line does not scroll by lines
        // The line count is at least 1, so the upper bound is never below 0, as clamp requires.
        e.firstVisibleLine = std::clamp(e.firstVisibleLine + static_cast<int>(lp), 0, e.lineCount - 1);
        result = TRUE;
        return true;
    }
    case EM_SCROLLCARET:
        scrollCaretIntoView(w);
        result = TRUE;
        return true;
    case EM_LINEINDEX: {
        const std::vector<int> starts = lineStarts(w->text);
        int line = static_cast<int>(static_cast<LONG_PTR>(wp));
        if (line == -1)
            line = lineOf(w->text, e.selEnd);
        result = line >= 0 && static_cast<std::size_t>(line) < starts.size() ? starts[static_cast<std::size_t>(line)]
                                                                            : -1;
        return true;
    }
    case EM_LINELENGTH: {
        const std::vector<int> starts = lineStarts(w->text);
        int pos = static_cast<int>(static_cast<LONG_PTR>(wp));
        if (pos == -1)
            pos = e.selEnd;
        const int line = lineOf(w->text, std::clamp(pos, 0, n));
        const int start = starts[static_cast<std::size_t>(line)];
        const int end = static_cast<std::size_t>(line + 1) < starts.size()
                            ? starts[static_cast<std::size_t>(line + 1)] - 2
                            : n;
        result = end - start;
        return true;
    }
    case EM_LIMITTEXT:
        // Zero stands for the largest limit, which still fits the signed arithmetic in
        // replaceSelection. Text already longer than a new limit is not cut.
        e.limit = wp == 0 ? 0x7FFFFFFE : static_cast<UINT>(wp);
        return true;
    case EM_SETREADONLY:
        // The flag steers editProc; the style bit is kept in step for code that reads the window
        // style.
        e.readOnly = wp != 0;
        if (e.readOnly)
            w->style |= ES_READONLY;
        else
            w->style &= ~static_cast<DWORD>(ES_READONLY);
        result = TRUE;
        return true;
    default:
        return false;
    }
}

}  // namespace host::ui

// ---- CEdit -----------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

// Uses the pointer form of EM_GETSEL, because the packed result cannot carry positions above
// 0xFFFF.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD a = 0, b = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    nStartChar = static_cast<int>(a);
    nEndChar = static_cast<int>(b);
}

// The undo flag is passed on, but editProc does not read it. A null text deletes the selection.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}

void CEdit::Copy()
{
    SendMessage(WM_COPY);
}

void CEdit::Cut()
{
    SendMessage(WM_CUT);
}

void CEdit::Paste()
{
    SendMessage(WM_PASTE);
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

// The message takes the lines in lParam and the characters in wParam, the reverse of the argument
// order here. Only the lines have an effect, and only in a multi-line control.
BOOL CEdit::LineScroll(int nLines, int nChars)
{
    return static_cast<BOOL>(SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines));
}

int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine), 0));
}

// Despite its name, nLine goes to EM_LINELENGTH as a character position; for the length of line i,
// pass LineIndex(i).
int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(::SendMessageW(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine), 0));
}

void CEdit::SetLimitText(UINT nMax)
{
    SendMessage(EM_LIMITTEXT, nMax);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
