// Conversions between object ids, handles and handle texts; point arrays as resbuf
// chains.
#include "qzbase/editor/QzViewHandle.h"

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"

namespace QzFun::cad {

int Id2Handle(const AcDbObjectId& id, AcDbHandle& handle)
{
    if (id.isNull() || !id.isValid())
        return 0;
    handle = id.handle();
    return 1;
}

CString Id2Handle(const AcDbObjectId& id)
{
    CString text;
    Handle2Str(id, text);
    return text;
}

int Handle2Str(const AcDbHandle& handle, CString& text)
{
    try {
        text = L"";
        if (handle.isNull())
            return 0;
        ACHAR buffer[17] = {0};
        if (!handle.getIntoAsciiBuffer(buffer, sizeof buffer / sizeof buffer[0]))
            return 0;
        text = buffer;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzViewHandle Handle2Str 21/5/2008 11:02");
        return 0;
    }
}

int Handle2Str(const AcDbObjectId& id, CString& text)
{
    try {
        text = L"";
        AcDbHandle handle;
        if (!Id2Handle(id, handle))
            return 0;
        return Handle2Str(handle, text);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzViewHandle Handle2Str 21/5/2008 11:05");
        return 0;
    }
}

int Str2Handle(const CString& text, AcDbHandle& handle)
{
    handle.setNull();
    if (text.IsEmpty())
        return 0;
    // The host reads only hexadecimal digits; any other text gives the null handle,
    // which names no object.
    const AcDbHandle parsed(static_cast<const ACHAR*>(text));
    if (parsed.isNull())
        return 0;
    handle = parsed;
    return 1;
}

int Str2Id(AcDbDatabase* database, const CString& text, AcDbObjectId& id)
{
    AcDbHandle handle;
    if (!Str2Handle(text, handle))
        return 0;
    return Handle2Id(database, handle, id);
}

resbuf* ptArrayToResbuf(const AcGePoint3dArray& points)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* node = acutNewRb(RT3DPOINT);
        if (!node) {
            acutRelRb(head);
            return nullptr;
        }
        node->resval.rpoint[X] = points[i].x;
        node->resval.rpoint[Y] = points[i].y;
        node->resval.rpoint[Z] = points[i].z;
        if (tail)
            tail->rbnext = node;
        else
            head = node;
        tail = node;
    }
    return head;
}

}  // namespace QzFun::cad
