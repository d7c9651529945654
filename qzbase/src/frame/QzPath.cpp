// Folders of the library's module and of the host program.
#include "qzbase/frame/QzPath.h"

#include <vector>

#include "qzbase/frame/QzErrLog.h"

namespace QzFun::cad {
namespace {

// The module's full file name. Starts with a buffer of 250 characters and grows it while
// the system answers that the name did not fit, so a long path is never cut. Empty when
// the system gives no name.
CString ModuleFileName(HINSTANCE module)
{
    const DWORD kLongestPath = 32768;
    for (DWORD size = 250; size <= kLongestPath; size *= 2) {
        std::vector<wchar_t> buffer(size, L'\0');
        const DWORD length = GetModuleFileNameW(module, buffer.data(), size);
        if (length == 0)
            return CString();
        if (length < size)
            return CString(buffer.data(), static_cast<int>(length));
    }
    return CString();
}

}  // namespace

int GetModelPath(HINSTANCE module, CString& folder)
{
    try {
        const CString name = ModuleFileName(module);
        const int cut = name.ReverseFind(L'\\');
        if (cut < 0) {
            folder.Empty();
            return 0;
        }
        folder = name.Left(cut + 1);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPath GetModelPath 3/3/2008 14:10");
        return 0;
    }
}

int GetCadPath(CString& folder)
{
    try {
        folder.Empty();
        return GetModelPath(nullptr, folder);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPath GetCadPath 3/3/2008 14:12");
        return 0;
    }
}

}  // namespace QzFun::cad
