// The open guard and the registry of objects opened through guards and not yet closed.
#include "qzbase/frame/QzOpenAction.h"

#include <companion/QzBaseClass.h>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

// One object opened through a guard and not yet closed.
struct OpenActionRecord {
    const CQzAcDbOpenAction* action;  // the guard that opened it; the key for removal
    const AcDbObject* object;
    CString file;  // the caller's source file
    int line;      // the caller's source line
};

// ---- CQzAcDbOpenAction ---------------------------------------------------------------------

CQzAcDbOpenAction::CQzAcDbOpenAction() : m_pObject(nullptr) {}

CQzAcDbOpenAction::~CQzAcDbOpenAction()
{
    CloseAction();
}

Acad::ErrorStatus CQzAcDbOpenAction::Open(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                          bool openErased, const CString& file, int line, bool& closedHeld)
{
    closedHeld = false;
    if (!id.isValid())
        return Acad::eInvalidInput;
    if (m_pObject != nullptr) {
        CloseAction();
        closedHeld = true;
    }
    AcDbObject* opened = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(opened, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    m_pObject = opened;
    object = opened;
    CQzAcDbOpenActionManage::Instance()->OpenAction(this, opened, file, line);
    return Acad::eOk;
}

Acad::ErrorStatus CQzAcDbOpenAction::OpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                                bool openErased, const CString& file, int line)
{
    bool closedHeld = false;
    const Acad::ErrorStatus es = Open(object, id, mode, openErased, file, line, closedHeld);
    if (es != Acad::eOk && closedHeld)
        object = nullptr;  // it pointed at what this guard had just closed
    return es;
}

Acad::ErrorStatus CQzAcDbOpenAction::OpenEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                                bool openErased, const CString& file, int line)
{
    bool closedHeld = false;
    AcDbObject* opened = nullptr;
    Acad::ErrorStatus es = Open(opened, id, mode, openErased, file, line, closedHeld);
    if (es == Acad::eOk) {
        if (AcDbEntity* typed = AcDbEntity::cast(opened)) {
            entity = typed;
            return Acad::eOk;
        }
        CloseAction();
        es = Acad::eNotThatKindOfClass;
    }
    if (closedHeld)
        entity = nullptr;
    return es;
}

void CQzAcDbOpenAction::CloseAction()
{
    if (m_pObject == nullptr)
        return;
    m_pObject->close();
    m_pObject = nullptr;
    CQzAcDbOpenActionManage::Instance()->CloseAction(this);
}

// ---- CQzAcDbOpenActionManage ---------------------------------------------------------------

CQzAcDbOpenActionManage* CQzAcDbOpenActionManage::s_pInstance = nullptr;

CQzAcDbOpenActionManage::CQzAcDbOpenActionManage() : m_records(0, 128)
{
    InitializeCriticalSection(&m_lock);
}

CQzAcDbOpenActionManage::~CQzAcDbOpenActionManage()
{
    OutputNoClosedToDebug();
    for (OpenActionRecord* record : m_records) {
        QZ_UNTRACK(record);
        delete record;
    }
    m_records.removeAll();
    DeleteCriticalSection(&m_lock);
}

CQzAcDbOpenActionManage* CQzAcDbOpenActionManage::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new CQzAcDbOpenActionManage();
    return s_pInstance;
}

void CQzAcDbOpenActionManage::Release()
{
    CQzAcDbOpenActionManage* registry = s_pInstance;
    s_pInstance = nullptr;
    delete registry;
}

void CQzAcDbOpenActionManage::OpenAction(const CQzAcDbOpenAction* action, const AcDbObject* object,
                                         const CString& file, int line)
{
    CQZ_RITICAL_SECTION guard(&m_lock);
    OpenActionRecord* record = QZ_TRACK(new OpenActionRecord());
    record->action = action;
    record->object = object;
    record->file = file;
    record->line = line;
    m_records.append(record);
}

void CQzAcDbOpenActionManage::CloseAction(const CQzAcDbOpenAction* action)
{
    CQZ_RITICAL_SECTION guard(&m_lock);
    for (int i = m_records.length() - 1; i >= 0; --i) {
        if (m_records[i]->action != action)
            continue;
        OpenActionRecord* record = m_records[i];
        m_records.removeAt(i);
        QZ_UNTRACK(record);
        delete record;
        return;
    }
}

int CQzAcDbOpenActionManage::GetNoClosedLength() const
{
    return m_records.length();
}

void CQzAcDbOpenActionManage::OutputNoClosedToDebug() const
{
    if (m_records.isEmpty())
        return;
    CString text;
    text.Format(L"当前共有 %d 个实体没有关闭!\n", m_records.length());
    OutputDebugStringW(text);
    QzCls::oth::CErrLog::Instance()->PrintErrorMsg(text, 1);
    AfxMessageBox(text);
    for (int i = 0; i < m_records.length(); ++i) {
        const OpenActionRecord* record = m_records[i];
        text.Format(L"第%d个未关闭实体: 文件名-%s, 行-%d \n", i, record->file.GetString(), record->line);
        OutputDebugStringW(text);
        QzCls::oth::CErrLog::Instance()->PrintErrorMsg(text, 1);
    }
}

// The typed guards the library itself uses, exported with it.
template class QZBASE_API TQzAcDbOpenAcTion<AcDbBlockReference>;
template class QZBASE_API TQzAcDbOpenAcTion<AcDbAttribute>;
