// MyHostAppServices: the host services that collect what the host prints.
#include "qzbase/frame/MyHostAppServices.h"

namespace {
// The text captured by the objects on the stack; one process-wide text.
CString s_strCapturedOutput;
// Objects alive now, so that only the outermost one empties the text.
int s_nDepth = 0;
}  // namespace

MyHostAppServices::MyHostAppServices() : m_pPrevious(acdbHostApplicationServices())
{
    if (s_nDepth++ == 0)
        s_strCapturedOutput.Empty();
    acdbSetHostApplicationServices(this);
    setWorkingDatabase(m_pPrevious != nullptr ? m_pPrevious->workingDatabase() : nullptr);
}

MyHostAppServices::~MyHostAppServices()
{
    --s_nDepth;
    if (m_pPrevious != nullptr) {
        acdbSetHostApplicationServices(m_pPrevious);
        setWorkingDatabase(m_pPrevious->workingDatabase());
    }
}

MyHostAppServices::MyHostAppServices(const MyHostAppServices& other)
    : AcDbHostApplicationServices(other), m_pPrevious(other.m_pPrevious)
{
    ++s_nDepth;
}

MyHostAppServices& MyHostAppServices::operator=(const MyHostAppServices& other)
{
    AcDbHostApplicationServices::operator=(other);
    m_pPrevious = other.m_pPrevious;
    return *this;
}

Acad::ErrorStatus MyHostAppServices::findFile(ACHAR* fileOut, int bufferLength, const ACHAR* fileName,
                                              AcDbDatabase* db, FindFileHint hint)
{
    return m_pPrevious->findFile(fileOut, bufferLength, fileName, db, hint);
}

void MyHostAppServices::displayChar(ACHAR c) const
{
    CString one;
    one.Format(L"%c", c);
    s_strCapturedOutput += one;
}

void MyHostAppServices::displayString(const ACHAR* text, int count) const
{
    if (text == nullptr || count <= 0)
        return;
    int n = 0;
    while (n < count && text[n] != 0)
        ++n;
    s_strCapturedOutput += CString(text, n);
}

AcDbHostApplicationServices::ProdIdCode MyHostAppServices::prodcode() const
{
    return m_pPrevious->prodcode();
}

AcadInternalServices* MyHostAppServices::acadInternalServices()
{
    return m_pPrevious->acadInternalServices();
}

CString MyHostAppServices::getOutput()
{
    return s_strCapturedOutput;
}
