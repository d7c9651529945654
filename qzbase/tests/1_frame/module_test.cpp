// The module's unload message releases the singletons in their fixed order: the version
// registry's reports reach the configuration file before that file is written back.
#include <host/sim/win.h>
#include <qzbase/frame/QzArxVersion.h>
#include <qzbase/frame/QzBaseConfig.h>
#include <qzbase/frame/QzErrLog.h>
#include <qzbase/frame/QzModule.h>

#include "QzTestFixture.h"

namespace {

class ModuleUnload : public QzLibTest {};

// The configuration file lies in the module's folder too. The ModuleEntry tests further down read
// it through this constant as well.
const wchar_t* const kConfigFile = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";

}  // namespace

TEST_F(ModuleUnload, RightAfterLoadLeavesNoFiles)
{
    // Nothing has been reported or logged since the load, so the unload has nothing to write and
    // must not leave a configuration file or log with content behind.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(FileBytes(kConfigFile), "");
    EXPECT_EQ(FileBytes(L"C:\\QzSoft\\bin\\CMD.log"), "");
}

TEST_F(ModuleUnload, WritesTheVersionReportsIntoTheConfigurationFile)
{
    // A second module with its own path. Its file name differs from that of the module under test,
    // so finding it in the file proves that the entry came from these reports.
    const HINSTANCE sibling = host::sim::registerModule(L"D:\\Qz\\bin\\QzSibling18_x64.arx");
    QzFun::oth::QzArxVersion(sibling, L"Dec 31 2026", L"01:02:03");
    QzFun::oth::QzArxUnloadInfo(sibling, L"Dec 31 2026", L"01:02:04");
    // Brings the command log into being, so that the unload has this singleton to release as well
    // as the version registry and the configuration.
    QzAcutPrintfErrMsg(L"logged before the unload");
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);

    // Read after the unload, because that is when the collected reports are written to the file.
    const std::string text = FileBytes(kConfigFile);
    EXPECT_NE(text.find("[DLL_LoadAndUnload]"), std::string::npos);
    EXPECT_NE(text.find("QzSibling18_x64.arx"), std::string::npos) << text;
    // The two searches are independent: "strUnLoad=" does not contain "strLoad=", so one entry
    // cannot satisfy both checks.
    EXPECT_NE(text.find("strLoad="), std::string::npos);
    EXPECT_NE(text.find("strUnLoad="), std::string::npos);
}

// ---- entry, load and unload --------------------------------------------------------------

#include <host/sim/ap.h>
#include <host/sim/dialog.h>
#include <host/sim/ui.h>
#include <qzbase/drawing/QzGoTo.h>
#include <qzbase/editor/QzWinMsgFilter.h>
#include <qzbase/frame/AsdkDataManager.h>
#include <qzbase/frame/MyHostAppServices.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/frame/QzOpenAction.h>
#include <companion/QZBaseOpr.h>

namespace {
class ModuleEntry : public QzLibTest {};
int s_appId = 0;  // the address stands for the module's appId
}  // namespace

TEST_F(ModuleEntry, AttachPutsTheModuleInTheResourceChainAndDetachTakesItOut)
{
    // The fixture attached the module: one chain entry, the dialog library initialised.
    EXPECT_EQ(host::sim::resourceChainLength(), 1);
    EXPECT_TRUE(host::sim::acUiInitialised());
    // A repeated attach for the same module still answers 1 but must not add a second chain entry,
    // since the single detach below has to bring the length back to 0.
    EXPECT_EQ(DllMain(m_module, 1, nullptr), 1) << "attached already: left alone";
    EXPECT_EQ(host::sim::resourceChainLength(), 1);

    // Reason 0 is the process detach and 1 the attach. Reason 3, used below, is a thread detach,
    // which has to pass without touching the chain.
    DllMain(m_module, 0, nullptr);
    EXPECT_EQ(host::sim::resourceChainLength(), 0);
    EXPECT_EQ(DllMain(m_module, 3, nullptr), 1) << "other reasons do nothing";
    // Attached again, so that the test ends with the module in the state in which the fixture
    // handed it over.
    DllMain(m_module, 1, nullptr);
    EXPECT_EQ(host::sim::resourceChainLength(), 1);
}

TEST_F(ModuleEntry, DialogsComeFromTheChainWhenOtherResourcesAreCurrent)
{
    // Makes the host's resources current, so the template cannot come from the current handle and
    // has to be found by walking the chain. The pop at the end keeps the resource stack balanced.
    acDocManager->pushAcadResourceHandle();
    CDialog probe(1000);
    EXPECT_TRUE(probe.Create(1000, nullptr)) << "found through the module's chain entry";
    probe.DestroyWindow();
    acDocManager->popResourceHandle();
}

TEST_F(ModuleEntry, LoadUnlocksTheModuleDeclaresItAwareOfDocumentsAndStartsTheCtrlAltFilter)
{
    // The module is already loaded when the test starts. It is unloaded first, so that the filter
    // count starts at 0 and the effects seen later belong to the load message below.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(host::sim::filterCount(), 0);
    // The application has to be locked beforehand, or the unlocked state checked after the load
    // message would prove nothing.
    EXPECT_TRUE(host::sim::appLocked(&s_appId));
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &s_appId), AcRx::kRetOK);
    EXPECT_FALSE(host::sim::appLocked(&s_appId));
    EXPECT_TRUE(host::sim::appMDIAware(&s_appId));
    EXPECT_NE(QzCls::cad::CCtrlAltMouse::m_pInstance, nullptr);
    EXPECT_EQ(host::sim::filterCount(), 1);
    EXPECT_EQ(acrxEntryPoint(AcRx::kLoadDwgMsg, &s_appId), AcRx::kRetOK) << "other messages do nothing";
    // This address was made known to the simulated host for this test alone, so the host is told
    // to forget it.
    host::sim::forgetApp(&s_appId);
}

TEST_F(ModuleEntry, UnloadRightAfterLoadOnlyEndsTheCtrlAltFilter)
{
    // The depth is compared with its value before the unload and not with a fixed number: the
    // unload may push resources, but it has to pop as many.
    const int depth = host::sim::resourceStackDepth();
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(QzCls::cad::CCtrlAltMouse::m_pInstance, nullptr);
    EXPECT_EQ(host::sim::filterCount(), 0);
    EXPECT_EQ(host::sim::moduleWindowCount(), 0);
    EXPECT_EQ(host::sim::resourceStackDepth(), depth);
    EXPECT_EQ(FileBytes(L"C:\\QzSoft\\bin\\CMD.log"), "");
}

TEST_F(ModuleEntry, UnloadEndsTheDialogsAndTheFacadeAndWritesTheReportsBeforeTheFileIsSaved)
{
    const HINSTANCE sibling = host::sim::registerModule(L"D:\\Qz\\bin\\QzSibling18_x64.arx");
    QzFun::oth::QzArxVersion(sibling, L"Dec 31 2026", L"01:02:03");
    // This call and the next bring up the go-to facade and the four dialogs. The array below reads
    // through all four static pointers, so it depends on both calls.
    QzCls::oth::CGoTo::Instance()->ShowMe(AcGePoint3d(1, 2, 3));
    QzFun::oth::ShowGoDlg();
    // The handles are copied out now because the unload sets the static pointers to null.
    const HWND windows[] = {CDlgGoTo::s_pDlgGoTo->GetSafeHwnd(), CDlgGoToArr::s_pDlgGoToArr->GetSafeHwnd(),
                            CDlgEntInfo::s_pDlgEntInfo->GetSafeHwnd(), CCDialog_Delete::s_pDlgDelete->GetSafeHwnd()};
    for (HWND h : windows)
        EXPECT_TRUE(IsWindow(h));

    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(CDlgGoTo::s_pDlgGoTo, nullptr);
    EXPECT_EQ(CDlgGoToArr::s_pDlgGoToArr, nullptr);
    EXPECT_EQ(CDlgEntInfo::s_pDlgEntInfo, nullptr);
    EXPECT_EQ(CCDialog_Delete::s_pDlgDelete, nullptr);
    EXPECT_EQ(QzCls::oth::CGoTo::s_pGoto, nullptr);
    // A null pointer shows that the object was let go, not that its window is gone, so the saved
    // handles are asked as well.
    for (HWND h : windows)
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(host::sim::moduleWindowCount(), 0);
    EXPECT_NE(FileBytes(kConfigFile).find("QzSibling18_x64.arx"), std::string::npos);
    // Checked last: by now the dialogs, the facade, the registry and the configuration must all
    // have been taken out of the tracker.
    EXPECT_EQ(CQZMemoryManager::Instance()->LiveCount(), 0) << "nothing left in the tracker";
}

TEST_F(ModuleEntry, TheCommandLogTheOpenObjectReportBringsBackIsReleased)
{
    AcDbObjectId id;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))), id);
    // This guard holds the line open across the unload, which gives the open-object report
    // something to say. That report logs and so can make the command log again at a late point of
    // the unload; the live count shows whether it was released after that.
    TQzAcDbOpenAcTion<AcDbLine> open;
    AcDbLine* line = nullptr;
    ASSERT_EQ(open.Open(line, id, AcDb::kForRead, false, L"left.cpp", 7), Acad::eOk);
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(CQZMemoryManager::Instance()->LiveCount(), 0) << "nothing the report made is left";
    // The unload reports the open line but does not close it, so the guard still has it and closes
    // it here.
    open.Close();
}

// ---- MyHostAppServices -----------------------------------------------------------------------

TEST_F(ModuleEntry, HostServicesCaptureWhatAnEntityListsAndGiveThePreviousServicesBack)
{
    AcDbObjectId id;
    CGUtilDb::append(Db(), QZ_TRACK(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0))), id);
    // Kept to show that the destructor restores exactly the services that were current before, not
    // some default.
    AcDbHostApplicationServices* before = acdbHostApplicationServices();
    const std::size_t lines = host::sim::shown(host::sim::Shown::CommandLine).size();
    // Declared outside the block because the text has to outlive the services object that
    // collected it.
    CString captured;
    {
        // The constructor installs the object as the host's services, so whatever list() prints
        // arrives in its buffer. The end of the block puts the previous services back.
        MyHostAppServices services;
        EXPECT_EQ(acdbHostApplicationServices(), &services);
        EXPECT_EQ(services.workingDatabase(), Db());
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        entity->list();
        entity->close();
        captured = services.getOutput();
    }
    EXPECT_EQ(acdbHostApplicationServices(), before);
    EXPECT_NE(captured.Find(L"AcDbLine"), -1) << captured.GetString();
    EXPECT_NE(captured.Find(L"Layer"), -1);
    // The number of command line outputs is unchanged, so the listing was diverted and not merely
    // copied.
    EXPECT_EQ(host::sim::shown(host::sim::Shown::CommandLine).size(), lines) << "nothing reached the command line";
}

TEST_F(ModuleEntry, NestedHostServicesKeepTheOuterTextAndUnwindInReverseOrder)
{
    AcDbHostApplicationServices* before = acdbHostApplicationServices();
    // Made with new so that it can be deleted at a chosen point, after the inner object and before
    // the next outermost one is built.
    MyHostAppServices* outer = new MyHostAppServices;
    outer->displayString(L"outer;", 6);
    {
        MyHostAppServices inner;
        EXPECT_EQ(acdbHostApplicationServices(), &inner);
        inner.displayChar(L'x');
        // Nested objects share one text: the inner one sees "outer;" and adds its "x" to it, and
        // the outer one still has both once the inner one is gone.
        EXPECT_EQ(inner.getOutput(), CString(L"outer;x"));
    }
    EXPECT_EQ(acdbHostApplicationServices(), outer);
    EXPECT_EQ(outer->getOutput(), CString(L"outer;x"));
    // The second argument limits what is taken: 3 of the 6 characters, so only "abc" is added.
    outer->displayString(L"abcdef", 3);
    EXPECT_EQ(outer->getOutput(), CString(L"outer;xabc"));
    // Deleting out of turn would restore the wrong services, so the outer object goes after the
    // inner one. With the last object gone the shared text is dropped as well.
    delete outer;
    EXPECT_EQ(acdbHostApplicationServices(), before);

    MyHostAppServices next;
    EXPECT_EQ(next.getOutput(), CString()) << "a new outermost object starts empty";
}

// ---- the document data manager ----------------------------------------------------------------

TEST_F(ModuleEntry, AClosedDocumentDropsItsEntry)
{
    AsdkDataManager<CDocData>& manager = QzFun::oth::DocDataManager();
    AcApDocument* other = host::sim::openNewDocument(false);
    CDocData* data = manager.docData(other);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_ptFirst, AcGePoint3d::kOrigin);
    // Counted after docData has supplied the entry for the new document. The close must therefore
    // take away exactly one, and data must not be used after it.
    const int count = manager.count();
    ASSERT_EQ(host::sim::closeDocument(other), Acad::eOk);
    EXPECT_EQ(manager.count(), count - 1);
}
