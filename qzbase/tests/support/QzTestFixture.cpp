// QzLibTest: a fresh host session per test and the leak checks after it.
#include "QzTestFixture.h"

#include <companion/QZBaseOpr.h>
#include <host/sim/db.h>
#include <host/sim/ed.h>
#include <host/sim/win.h>
#include <qzbase/editor/QzWinMsgFilter.h>
#include <qzbase/frame/QzModule.h>


void QzLibTest::SetUp()
{
    host::sim::resetSession();
    CQZMemoryManager::Instance()->Clear();
    m_rbBefore = host::sim::rbLive();
    m_module = host::sim::registerModule(kModuleFile);
    DllMain(m_module, 1, nullptr);
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
}

void QzLibTest::TearDown()
{
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    DllMain(m_module, 0, nullptr);

    for (const host::sim::OpenObjectInfo& open : host::sim::openObjects())
        ADD_FAILURE() << "left open: " << std::string(open.className.begin(), open.className.end())
                      << " (opens: " << open.count << ")";
    EXPECT_EQ(host::sim::openSelectionSets(), 0) << "selection sets left open";
    EXPECT_EQ(host::sim::openFileCount(), 0) << "files left open";
    const host::sim::RbCounts rb = host::sim::rbLive();
    EXPECT_EQ(rb.nodes, m_rbBefore.nodes) << "resbuf nodes leaked";
    EXPECT_EQ(rb.strings, m_rbBefore.strings) << "resbuf strings leaked";
    EXPECT_EQ(rb.chunks, m_rbBefore.chunks) << "resbuf chunks leaked";

    CQZMemoryManager* tracker = CQZMemoryManager::Instance();
    if (tracker->LiveCount() != m_expectedTracked) {
        std::string list;
        for (const auto& entry : tracker->Entries())
            list += "\n  " + entry.file + ":" + std::to_string(entry.line);
        ADD_FAILURE() << "allocation tracker holds " << tracker->LiveCount() << " objects, expected "
                      << m_expectedTracked << ":" << list;
    }
    tracker->Clear();
}

void QzLibTest::ReleaseLoadTimeServices()
{
    QzCls::cad::CCtrlAltMouse::Release();
}

AcDbDatabase* QzLibTest::Db()
{
    return acdbHostApplicationServices()->workingDatabase();
}

AcDbObjectIdArray QzLibTest::ModelSpaceIds(AcDbDatabase* db)
{
    AcDbObjectIdArray ids;
    if (!db)
        db = Db();
    AcDbBlockTable* table = nullptr;
    if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return ids;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(ACDB_MODEL_SPACE, record, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableRecordIterator* it = nullptr;
        if (record->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbObjectId id;
                if (it->getEntityId(id) == Acad::eOk)
                    ids.append(id);
            }
            delete it;
        }
        record->close();
    }
    table->close();
    return ids;
}

std::vector<std::wstring> QzLibTest::Alerts()
{
    return host::sim::shown(host::sim::Shown::Alert);
}

std::string QzLibTest::FileBytes(const wchar_t* windowsPath)
{
    std::string bytes;
    host::sim::readFile(windowsPath, bytes);
    return bytes;
}

std::string QzLibTest::Gbk(const wchar_t* text)
{
    const int size = WideCharToMultiByte(936, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(936, 0, text, -1, out.data(), size, nullptr, nullptr);
    if (!out.empty())
        out.pop_back();
    return out;
}
