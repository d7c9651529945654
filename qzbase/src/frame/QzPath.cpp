// Folders of the library's module and of the host program.
#include "qzbase/frame/QzPath.h"

#include <vector>

#include "qzbase/frame/QzErrLog.h"
#include "QzModuleName.h"

namespace QzFun::cad {

int GetModelPath(HINSTANCE module, CString& folder)
{
    try {
        const CString name = QzFun::oth::ModuleFileName(module);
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
