// Whole drawing files in and out of memory, by Windows path (through the framework's
// CFile, so the host's file sandbox, sharing and file faults apply), with the backup rule
// of saving and the sharing modes of databases that read a file.
#pragma once

#include <functional>
#include <string>

#include "host/db/errorstatus.h"

class CFile;

namespace host::dxf {

// Sharing modes of readDwgFile.
constexpr int kShDenyReadWrite = 0x10;
constexpr int kShDenyWrite = 0x20;
constexpr int kShDenyRead = 0x30;
constexpr int kShDenyNone = 0x40;

// Opens a drawing file for reading with the framework's sharing rules (readers may
// share it, writers are held off) and the host's file faults. eFileNotFound for a null,
// empty or missing path, eFileAccessErr for a folder or a refused open,
// eFileSharingViolation when another holder refuses readers; the file stays closed then.
Acad::ErrorStatus openForRead(const wchar_t* path, CFile& file);

// Replaces `bytes` with the whole file. eFileNotFound when there is no such file;
// eFileSharingViolation when another open of it denies reading; eFileAccessErr when it
// exists but cannot be read (a folder, a refused open). `bytes` is left empty on failure.
Acad::ErrorStatus readWholeFile(const wchar_t* path, std::string& bytes);

// Writes `bytes` as the file, replacing it only once every byte is written and flushed
// to the disk (a failed save leaves the old file as it was). With `keepBackup` an
// existing file is kept as the backup: the same name with the extension ".bak"
// (replacing an older backup). eFileAccessErr when the text cannot be written or
// flushed; otherwise as replaceWithTemp.
Acad::ErrorStatus writeWholeFile(const wchar_t* path, const std::string& bytes, bool keepBackup);

// The same with the bytes written by `fill` into the temporary file as they are made (a
// status of fill's other than eOk, or an exception of the file's, ends the save with the
// old file as it was; fill's status is answered, eFileAccessErr for an exception).
Acad::ErrorStatus writeFileThrough(const wchar_t* path, const std::function<Acad::ErrorStatus(CFile&)>& fill,
                                   bool keepBackup);

// The temporary file a save of the full path `full` writes first: beside it, in the same
// folder, so that putting it in place is one rename.
std::wstring tempPathFor(const std::wstring& full);
// Puts the temporary file `temp`, written whole and flushed, in place of the file `full`
// in one rename, so that at every moment the path holds either the old file or the new
// one, whole. With `keepBackup` an existing old file is first kept as its backup (a
// second name of it, or a copy where a link cannot be made), replacing an older backup
// only once the new one is complete. The temporary file is gone afterwards, whatever the
// outcome. eFileSharingViolation when the old file or its backup is open elsewhere and
// cannot be replaced; eFileSystemErr when the backup or the rename fails otherwise. On
// every failure the old file is left as it was at the path; a failure while the backup
// is made leaves an older backup as it was too.
Acad::ErrorStatus replaceWithTemp(const std::wstring& temp, const std::wstring& full, bool keepBackup);

// The backup name of a path: its extension replaced by ".bak" (added when it has none).
std::wstring backupPath(const std::wstring& path);

// The full Windows form of a path (drive, backslashes, "." and ".." resolved), used as
// the key of the sharing rules and kept as a database's file name.
std::wstring fullWindowsPath(const wchar_t* path);

// ---- sharing ------------------------------------------------------------------------
// A database that read a file holds it with the sharing mode it was read in until it is
// destroyed or reads another file. `holder` is any pointer that names the database.

// eOk when `holder` may read `path` in `mode`; eFileSharingViolation when another holder's
// mode denies reading, or `mode` denies what another holder already does (read). eInvalidInput
// for a mode that is none of the four.
Acad::ErrorStatus checkShareForRead(const void* holder, const std::wstring& path, int mode);
// eOk when `holder` may write `path`: no other holder denies writing.
Acad::ErrorStatus checkShareForWrite(const void* holder, const std::wstring& path);
void holdFile(const void* holder, const std::wstring& path, int mode);
// Forgets every hold for which stillHeld(holder, path) answers false (holders that are
// gone, or that have read or saved another file since).
void pruneHolds(bool (*stillHeld)(const void* holder, const std::wstring& path));
void releaseFiles(const void* holder);

}  // namespace host::dxf
