// The host application's windows as its SDK hands them out, and the window-message
// filters of its main thread.
//
// The host has a main frame (a CMDIFrameWnd) holding the drawing view (runtime class
// "CDwgView", the document window of adsw_acadDocWnd), a docked palette at the view's
// left, the text command line below the view and a status bar. All are real windows of
// the window model, owned by the host; the drawing view's rectangle follows the
// editor's drawing window (host::sim::setScreenSize, setDocWindowOrigin).
//
// Every input message of the main thread (mouse buttons and keys) passes first through
// the registered filters, in order of registration; a filter answering TRUE swallows the
// message and the host never sees it.
#pragma once

#include "host/ui/msg.h"
#include "host/ui/wnd.h"

typedef BOOL (*AcedFilterWinMsgFn)(MSG*);

// Adds a filter at the end of the list. false for a null function or one registered
// already (the list holds each function once).
bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn);
// Removes the filter; false when it is not registered.
bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn);

// The host's main frame; never null. Owned by the host.
CMDIFrameWnd* acedGetAcadFrame();
// The drawing view; null when the host shows no document. Owned by the host.
CView* acedGetAcadDwgView();
// The text window of the command line; WM_CHAR 13 sent to it ends the pending prompt as
// Enter. Owned by the host; null while the host has no command line.
CWnd* acedGetAcadTextCmdLine();
// The docked window around the command line; null while it has none.
CWnd* acedGetAcadDockCmdLine();
// The host's own resources.
HINSTANCE acedGetAcadResourceInstance();
