// An example sibling module: one command that draws through the library.
//
// Loaded by the host, its entry point registers the command QZEXAMPLE (group
// QZEXAMPLE_COMMANDS) on the load message and removes it on the unload message.
// QZEXAMPLE makes a line, a chain of three lines, a ray and three texts in the current
// space, appends one more line to model space through CGUtilDb, notes the command in
// the command log and reports on the command line. Then it asks the user where to put a
// note (a point prompt) and writes it there, collects what the host prints while the
// first line lists itself, and lets the user draw a polyline with the library's
// interactive polyline command (picks, the arc key, Enter or a right click), keeping the
// figure as one polyline. It posts a few levelled debug messages to the message board and
// shows it, hands the first line to the go-to facade and opens the inspection dialogs,
// which the host then drives.
#include <host/arx.h>
#include <qzbase/drawing/QzDrawPLine.h>
#include <qzbase/drawing/QzGoTo.h>
#include <qzbase/editor/QzPtInput.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/MsgBoard.h>
#include <qzbase/frame/MyHostAppServices.h>
#include <qzbase/frame/QzArxVersion.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzErrLog.h>
#include <qzbase/frame/QzTrack.h>

namespace {

const wchar_t* const kGroup = L"QZEXAMPLE_COMMANDS";

void QzExampleCommand()
{
    int made = 0;
    AcDbObjectId id;
    made += QzFun::ent::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), id);
    const AcDbObjectId firstLine = id;

    AcGePoint3dArray chain;
    chain.append(AcGePoint3d(0, 10, 0));
    chain.append(AcGePoint3d(50, 10, 0));
    chain.append(AcGePoint3d(50, 60, 0));
    chain.append(AcGePoint3d(0, 60, 0));
    AcDbObjectIdArray chainIds;
    if (QzFun::ent::CreateLineArr(chain, chainIds))
        made += chainIds.length();

    made += QzFun::ent::CreateRay(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0), id);

    made += QzFun::ent::CreateText(L"QzBase", AcGePoint3d(10, 20, 0), 2.5, 0.0, QZE::eAlignMidMid, id);
    made += QzFun::ent::CreateText(L"左下对齐", AcGePoint3d(10, 30, 0), -3.5, 0.5, QZE::eAlignBottomLeft, id);
    made += QzFun::ent::CreateText(L"base", AcGePoint3d(10, 40, 0), 1.0, 0.0, static_cast<QZE::EAlign_T>(0), id);

    AcDbLine* extra = QZ_TRACK(new AcDbLine(AcGePoint3d(0, -10, 0), AcGePoint3d(100, -10, 0)));
    if (CGUtilDb::append(extra, id) == 1)
        ++made;
    else {
        QZ_UNTRACK(extra);
        delete extra;
    }

    QzCls::oth::CErrLog::Instance()->PrintCmdMsg(L"QZEXAMPLE");
    QzAcutPrintfPromp(L"\nQZEXAMPLE: %d entities made.", made);

    // The interactive part: a point from the user for a note.
    AcGePoint3d where;
    if (QzFun::cad::QzAcedGetPoint(L"\n指定注释位置:", where) == RTNORM &&
        QzFun::ent::CreateText(L"note", where, 2.0, 0.0, QZE::eAlignBottomLeft, id))
        ++made;

    // What the first line prints when it lists itself, captured instead of shown.
    CString listing;
    {
        MyHostAppServices services;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, firstLine, AcDb::kForRead) == Acad::eOk) {
            entity->list();
            entity->close();
        }
        listing = services.getOutput();
    }
    QzCls::oth::CErrLog::Instance()->PrintCmdMsg(listing);

    // A polyline drawn by the user: the segments shown while drawing go with the command
    // object (erase flag 1); the figure stays as one polyline.
    {
        CDrawPLine pline(1);
        if (pline.DoLxDraw() == 1 && pline.GetZxId(id, 0) == 1)
            QzFun::oth::QzAcutPrintf_T(QZE::eMedium, L"QZEXAMPLE: polyline of %d vertices drawn.",
                                       pline.numVerts());
        else
            QzFun::oth::QzAcutPrintf_T(QZE::eHigh, L"QZEXAMPLE: no polyline drawn.");
    }

    // The message board with what the command did.
    QzFun::oth::QzAcutPrintf_T(QZE::eLow, L"QZEXAMPLE: %d entities made before the polyline.", made);
    QzFun::oth::QzAcutPrintf_T(QZE::eUrgent, L"QZEXAMPLE: done.");
    QzFun::oth::ShowMsgBoard();

    // The inspection dialogs: the go-to dialog holds the first line.
    QzCls::oth::CGoTo::Instance()->ShowMe(firstLine);
    QzFun::oth::ShowGoDlg();
}

}  // namespace

// The host passes the module's instance handle as appId.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                   void* appId)
{
    switch (message) {
    case AcRx::kInitAppMsg:
        QzFun::oth::QzArxVersion(static_cast<HINSTANCE>(appId), __DATE__, __TIME__);
        if (acedRegCmds->addCommand(kGroup, L"QZEXAMPLE", L"QZEXAMPLE", ACRX_CMD_MODAL, QzExampleCommand) !=
            Acad::eOk)
            return AcRx::kRetError;
        break;
    case AcRx::kUnloadAppMsg:
        QzFun::oth::QzArxUnloadInfo(static_cast<HINSTANCE>(appId), __DATE__, __TIME__);
        acedRegCmds->removeGroup(kGroup);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
