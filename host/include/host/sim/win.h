// host::sim controls of the Win32 subset: code pages, the clock, the file sandbox and
// file faults, loaded modules, and scripted message-box answers.
//
// A fresh session (resetSession) brings all of it back: code pages 936, the clock fixed
// at defaultClock(), a new empty sandbox with the current directory "C:\", no file
// faults, only the host application's module, no scripted answers.
#pragma once

#include <string>
#include <vector>

#include "host/win/types.h"

namespace host::sim {

// ---- code pages ----------------------------------------------------------------------

// Sets the ANSI code page (CP_ACP and CP_THREAD_ACP); false, unchanged, when the host
// has no table for it. Known: 936, 950, 932, 949, 1250, 1251, 1252, 437, 65001.
bool setAnsiCodePage(UINT codePage);
bool setOemCodePage(UINT codePage);

// ---- clock ---------------------------------------------------------------------------

struct LocalDateTime {
    int year, month, day, hour, minute, second, millisecond;
};
// The local date and time of a fresh session: 2024-03-05 07:08:09.000.
LocalDateTime defaultClock();
// Fixes the clock at a local date and time; it stays there until changed or let run.
void setClock(const LocalDateTime& local);
// Lets the clock run in real time from its present reading.
void runClock();
// Moves the clock by a number of milliseconds (running or fixed).
void advanceClock(long long milliseconds);
// Local time in minutes east of UTC (a fresh session: +480, UTC+8).
void setUtcOffsetMinutes(int minutes);
// While set, converting a time to local time fails: CTime::GetLocalTm answers null and
// CTime's date fields 0, its time fields -1. GetLocalTime, which cannot fail, still reads.
void failLocalTime(bool fail);

// ---- files ---------------------------------------------------------------------------

// The folder under which each session's sandbox is made (default: the system temp
// folder). Takes effect at the next resetSession.
void setSandboxParent(const std::string& realFolder);
// The real folder of this session's sandbox; drive X: is its subfolder "X".
std::string sandboxDir();
// The real path a Windows path maps to (relative paths against the current directory).
// Empty for a name the host refuses (bad characters).
std::string realPath(const wchar_t* windowsPath);
// The full Windows form of a path: drive, backslashes, "." and ".." resolved.
std::wstring fullPath(const wchar_t* windowsPath);
// Whole-file helpers for tests: read the bytes of a file; write (replace) a file,
// making its folders. Both answer false when the file cannot be read or written.
bool readFile(const wchar_t* windowsPath, std::string& bytes);
bool writeFile(const wchar_t* windowsPath, const std::string& bytes);

enum class FileAccess { Read, Write };
// Opening the path for that access (modeRead / modeReadWrite count as Read, modeWrite /
// modeReadWrite as Write) fails with the error, `count` times (-1: until cleared).
void failFileOpen(const wchar_t* windowsPath, FileAccess access, DWORD error = 5 /*ERROR_ACCESS_DENIED*/,
                  int count = -1);
// Writing to a file of the path fails with the error (e.g. ERROR_DISK_FULL), `count` times.
void failFileWrite(const wchar_t* windowsPath, DWORD error = 112 /*ERROR_DISK_FULL*/, int count = -1);
// Steps of replacing a file that can be made to fail the same way: flushing a file to
// disk (CFile::Flush; keyed by the file flushed), moving or renaming (MoveFileW,
// MoveFileExW; keyed by the new name), making a hard link (keyed by the link's name) and
// copying (CopyFileW; keyed by the copy's name).
enum class FileStep { Flush, Move, Link, Copy };
void failFileStep(FileStep step, const wchar_t* windowsPath, DWORD error = 5 /*ERROR_ACCESS_DENIED*/,
                  int count = -1);
void clearFileFaults();
// Number of CFile objects open now (a test can check that nothing was left open).
int openFileCount();

// ---- modules -------------------------------------------------------------------------

// Registers a module the host has loaded under a full Windows file name of any length
// and returns its handle. The same name (without regard to case) gives the same handle
// again, also after a reset, so a handle kept by a module stays good once re-registered.
HINSTANCE registerModule(const wchar_t* fileName);
// Unloads it: its handle then names no module.
void unregisterModule(HINSTANCE module);
// The host application's own module (GetModuleHandleW(nullptr)).
HINSTANCE hostModule();

// ---- keyboard and mouse --------------------------------------------------------------

// A fresh session: a 1920 x 1080 screen, the cursor at (0, 0), no key held, no toggle
// on, no focus window.
// The screen size in pixels (at least 1 x 1); the cursor is clipped into it.
void setDisplaySize(int width, int height);
// Moves the cursor to a screen pixel, clipped to the screen as SetCursorPos clips.
void setCursor(int x, int y);
// Presses a key or mouse button (virtual-key code) and holds it until released. A
// generic key (VK_SHIFT, VK_CONTROL, VK_MENU) stands for its left key. Pressing a key
// held already changes nothing.
void pressKey(int vKey);
// Lets a key go; a generic key lets both its left and right keys go.
void releaseKey(int vKey);
void releaseAllKeys();

// ---- process heap --------------------------------------------------------------------

// Blocks of HeapAlloc not yet freed (over the whole process, not reset by a session).
int liveHeapBlocks();

// ---- message boxes -------------------------------------------------------------------

struct MessageBoxRecord {
    std::wstring text;
    std::wstring caption;
    UINT type;
    int answer;
};
// Queues the answers of the next message boxes, in order. Without a scripted answer a
// box answers with its default button (IDOK for MB_OK).
void answerMessageBox(int answer);
// Every message box of the session, in order, with its caption, type and answer.
const std::vector<MessageBoxRecord>& messageBoxes();

}  // namespace host::sim
