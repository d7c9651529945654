// What the four inspection dialogs share: starting and ending their singletons, the
// handle text of an id and picking one entity.
#pragma once

#include <new>

#include <host/arx.h>

#include "qzbase/editor/ArxDbgSelSet.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzViewHandle.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzModule.h"
#include "qzbase/frame/QzTrack.h"

namespace QzInspect {

// Pushes the module's resources on the host's resource stack for the guard's life, so
// a pop always follows the push whatever the way out.
class CModuleResources {
public:
    CModuleResources() { m_pushed = acDocManager != nullptr && acDocManager->pushResourceHandle(QzFun::oth::GetModuleInstance()); }
    ~CModuleResources()
    {
        if (m_pushed)
            acDocManager->popResourceHandle();
    }
    CModuleResources(const CModuleResources&) = delete;
    CModuleResources& operator=(const CModuleResources&) = delete;

private:
    bool m_pushed = false;
};

// The handle text of an id; false when it has none.
inline bool HandleTextOf(const AcDbObjectId& id, CString& text)
{
    AcDbHandle handle;
    return QzFun::cad::Id2Handle(id, handle) == 1 && QzFun::cad::Handle2Str(handle, text) == 1;
}

// One entity the user picks (a selection set with single-only set); false when nothing
// was selected.
inline bool PickOne(AcDbObjectId& id)
{
    QzFun::cad::ArxDbgSelSet set;
    set.setAllowSingleOnly(true, false);
    if (set.userSelect() != QzFun::cad::ArxDbgSelSet::kSelSetSelected)
        return false;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    if (ids.isEmpty())
        return false;
    id = ids[0];
    return true;
}

// Shows (show 1) or hides an existing dialog; 1.
inline int ShowOrHide(CWnd* dlg, int show)
{
    dlg->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
    return 1;
}

// The singleton start: an existing dialog is shown or hidden; otherwise it is made
// (tracked) and its window created on the host frame under the module's resources. A
// dialog whose window cannot be created is not kept. 1 when the window exists.
template <class Dlg, class Make>
int Start(Dlg*& slot, int show, Make make, const wchar_t* allocationText, const wchar_t* marker)
{
    try {
        if (slot != nullptr)
            return ShowOrHide(slot, show);
        CModuleResources resources;
        Dlg* dlg = QZ_TRACK(make());
        if (dlg == nullptr) {
            QzAcutPrintfErrMsg(L"\n%s\n", allocationText);
            return 0;
        }
        if (!dlg->Create(acedGetAcadFrame())) {
            QzAcutPrintfErrMsg(L"\n%s\n", L"不能创建对话框.");
            QZ_UNTRACK(dlg);
            delete dlg;
            return 0;
        }
        slot = dlg;
        ShowOrHide(dlg, show);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(marker);
        return 0;
    }
}

// The singleton end: the window is destroyed, the dialog untracked and deleted; 1.
template <class Dlg>
int End(Dlg*& slot)
{
    Dlg* dlg = slot;
    if (dlg == nullptr)
        return 1;
    slot = nullptr;
    if (dlg->GetSafeHwnd() != nullptr)
        dlg->DestroyWindow();
    QZ_UNTRACK(dlg);
    delete dlg;
    return 1;
}

}  // namespace QzInspect
