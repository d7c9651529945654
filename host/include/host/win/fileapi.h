// Win32 file-system functions on Windows paths: attributes and existence, folders,
// deleting, moving, replacing, linking and copying files, the current directory and full path names.
// Each answers FALSE (or its failure value) with the last error set on failure.
#pragma once

#include "host/win/error.h"
#include "host/win/types.h"

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080

typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_ARCHIVE for a file;
// INVALID_FILE_ATTRIBUTES when it does not exist (ERROR_FILE_NOT_FOUND or
// ERROR_PATH_NOT_FOUND).
DWORD GetFileAttributesW(LPCWSTR lpFileName);
// TRUE when the file or folder exists.
BOOL PathFileExistsW(LPCWSTR pszPath);
// Fails with ERROR_ALREADY_EXISTS when it exists, ERROR_PATH_NOT_FOUND when its parent
// does not.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// Fails with ERROR_DIR_NOT_EMPTY for a folder that holds anything.
BOOL RemoveDirectoryW(LPCWSTR lpPathName);
// Fails with ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED (a folder) or
// ERROR_SHARING_VIOLATION (the file is open).
BOOL DeleteFileW(LPCWSTR lpFileName);
// Renames or moves a file or folder; fails with ERROR_ALREADY_EXISTS when the new name
// exists, ERROR_SHARING_VIOLATION when the file is open.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
// Copies a file; bFailIfExists refuses an existing target with ERROR_FILE_EXISTS.
BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008
// Renames a file as MoveFileW does; with MOVEFILE_REPLACE_EXISTING an existing file of
// the new name is replaced in one step (a folder, or a file open elsewhere, is refused
// with ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION and left as it was). With
// MOVEFILE_WRITE_THROUGH it returns once the new name is on the disk.
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
// Gives an existing file a second name; fails with ERROR_ALREADY_EXISTS when the new
// name exists, ERROR_ACCESS_DENIED for a folder.
BOOL CreateHardLinkW(LPCWSTR lpFileName, LPCWSTR lpExistingFileName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
// The current directory with the Win32 count rules: the length written without the
// terminator, or, when the buffer is too small, the size needed with it.
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
// Fails with ERROR_PATH_NOT_FOUND (or ERROR_DIRECTORY for a file).
BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);
// The full path with the same count rules; *lpFilePart, when given, points at the last
// component in the buffer (null when the path ends in a separator).
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart);

// The generic (Unicode build) names.
inline DWORD GetFileAttributes(LPCWSTR p) { return GetFileAttributesW(p); }
inline BOOL PathFileExists(LPCWSTR p) { return PathFileExistsW(p); }
inline BOOL CreateDirectory(LPCWSTR p, LPSECURITY_ATTRIBUTES s) { return CreateDirectoryW(p, s); }
inline BOOL RemoveDirectory(LPCWSTR p) { return RemoveDirectoryW(p); }
inline BOOL DeleteFile(LPCWSTR p) { return DeleteFileW(p); }
inline BOOL MoveFile(LPCWSTR from, LPCWSTR to) { return MoveFileW(from, to); }
inline BOOL CopyFile(LPCWSTR from, LPCWSTR to, BOOL failIfExists) { return CopyFileW(from, to, failIfExists); }
inline BOOL MoveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags) { return MoveFileExW(from, to, flags); }
inline BOOL CreateHardLink(LPCWSTR name, LPCWSTR existing, LPSECURITY_ATTRIBUTES s)
{
    return CreateHardLinkW(name, existing, s);
}
inline DWORD GetCurrentDirectory(DWORD n, LPWSTR b) { return GetCurrentDirectoryW(n, b); }
inline BOOL SetCurrentDirectory(LPCWSTR p) { return SetCurrentDirectoryW(p); }
inline DWORD GetFullPathName(LPCWSTR p, DWORD n, LPWSTR b, LPWSTR* part) { return GetFullPathNameW(p, n, b, part); }
