// Resbuf chain utilities: value types, copies, text forms and error texts.
#include "qzbase/arxdbg/ArxDbgUtils.h"

#include "ArxDbgNodes.h"

namespace QzData {

int DxfCodeToDataType(int code)
{
    if (code >= 0 && code <= 9) return RTSTR;
    if (code >= 10 && code <= 17) return RT3DPOINT;
    if (code >= 38 && code <= 59) return RTREAL;
    if (code >= 60 && code <= 79) return RTSHORT;
    if (code >= 90 && code <= 99) return RTLONG;
    if (code == 100 || code == 101 || code == 102 || code == 105) return RTSTR;
    // 110-112 (UCS origin and axes) hold points; reading them as text would take
    // coordinates for a pointer.
    if (code >= 110 && code <= 112) return RT3DPOINT;
    if (code >= 140 && code <= 149) return RTREAL;
    if (code >= 170 && code <= 179) return RTSHORT;
    if (code >= 210 && code <= 219) return RT3DPOINT;
    if (code >= 270 && code <= 299) return RTSHORT;
    if (code >= 300 && code <= 309) return RTSTR;
    // 310-319 hold binary chunks that own their bytes; copying them as entity names
    // would share one buffer between two nodes.
    if (code >= 310 && code <= 319) return 1004;
    if (code >= 320 && code <= 369) return RTENAME;
    if (code >= 370 && code <= 389) return RTSHORT;
    if (code >= 390 && code <= 399) return RTENAME;
    if (code >= 400 && code <= 409) return RTSHORT;
    if (code >= 410 && code <= 419) return RTSTR;
    if (code == 1004) return 1004;
    if (code >= 999 && code <= 1009) return RTSTR;
    if (code >= 1010 && code <= 1013) return RT3DPOINT;
    if (code >= 1038 && code <= 1059) return RTREAL;
    if (code >= 1060 && code <= 1070) return RTSHORT;
    if (code == 1071) return RTLONG;
    if (code < 0 || code >= 5000) return code;
    return RTNONE;
}

using detail::copyBinary;
using detail::copyText;

resbuf* DuplicateResbufNode(const resbuf* node)
{
    if (!node)
        return nullptr;
    int type = DxfCodeToDataType(node->restype);
    switch (type) {
    case RTSHORT: case RTREAL: case RTLONG: case RTSTR: case -4: case RT3DPOINT: case RTPOINT:
    case RTENAME: case RTPICKS: case -1: case -2: case -3: case 1004:
        break;
    default:
        return nullptr;
    }
    resbuf* copy = acutNewRb(node->restype);
    if (!copy)
        return nullptr;
    bool ok = true;
    switch (type) {
    case RTSHORT: copy->resval.rint = node->resval.rint; break;
    case RTREAL: copy->resval.rreal = node->resval.rreal; break;
    case RTLONG: copy->resval.rlong = node->resval.rlong; break;
    case RTSTR: case -4: ok = copyText(node->resval.rstring, copy->resval.rstring); break;
    case RT3DPOINT: case RTPOINT:
        for (int i = 0; i < 3; ++i)
            copy->resval.rpoint[i] = node->resval.rpoint[i];
        break;
    case RTENAME: case RTPICKS: case -1: case -2:
        copy->resval.rlname[0] = node->resval.rlname[0];
        copy->resval.rlname[1] = node->resval.rlname[1];
        break;
    case 1004: ok = copyBinary(node->resval.rbinary, copy->resval.rbinary); break;
    default: break;  // -3 carries no value
    }
    if (!ok) {
        acutRelRb(copy);
        return nullptr;
    }
    return copy;
}

namespace {

// Copies from first through last (to the end when last is null or not met).
resbuf* copyRun(const resbuf* first, const resbuf* last)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* rb = first; rb; rb = rb->rbnext) {
        if (resbuf* copy = DuplicateResbufNode(rb)) {
            if (tail)
                tail->rbnext = copy;
            else
                head = copy;
            tail = copy;
        }
        if (rb == last)
            break;
    }
    return head;
}

}  // namespace

resbuf* DuplicateResbufRange(const resbuf* first, const resbuf* last)
{
    return first && last ? copyRun(first, last) : nullptr;
}

resbuf* DuplicateResbufChain(const resbuf* chain)
{
    return copyRun(chain, nullptr);
}

resbuf* TailOfResbufChain(resbuf* chain)
{
    if (!chain)
        return nullptr;
    while (chain->rbnext)
        chain = chain->rbnext;
    return chain;
}

resbuf* PointArrayToResbufChain(const AcGePoint3dArray& points)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        if (!rb) {
            acutRelRb(head);
            return nullptr;
        }
        rb->resval.rpoint[X] = points[i].x;
        rb->resval.rpoint[Y] = points[i].y;
        rb->resval.rpoint[Z] = points[i].z;
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    }
    return head;
}

const wchar_t* BytesToHexString(const unsigned char* bytes, int length, CString& text)
{
    text.Empty();
    if (bytes)
        for (int i = 0; i < length; ++i)
            text.AppendFormat(L"%02hX", static_cast<unsigned short>(bytes[i]));
    return text;
}

namespace {

const wchar_t* textOrNull(const ACHAR* text)
{
    return text ? text : L"(NULL)";
}

// Entity names print their first word as the original platform's 32-bit %lx did.
ULONG nameWord(const resbuf* node)
{
    return static_cast<ULONG>(node->resval.rlname[0]);
}

}  // namespace

void ResbufToText(const resbuf* node, CString& codeText, CString& valueText)
{
    codeText.Empty();
    valueText.Empty();
    if (!node)
        return;
    int code = node->restype;
    codeText.Format(L"%d", code);
    const ads_u_val& v = node->resval;
    switch (DxfCodeToDataType(code)) {
    case RTREAL: valueText.Format(L"%g", v.rreal); break;
    case RTPOINT: valueText.Format(L"(%g, %g)", v.rpoint[X], v.rpoint[Y]); break;
    case RTSHORT: valueText.Format(L"%d", static_cast<int>(v.rint)); break;
    case RTSTR:
        if (v.rstring)
            valueText.Format(L"\"%s\"", v.rstring);
        else
            valueText = L"(NULL)";
        break;
    case RTENAME: case -1:
        if (code >= 330 && code <= 339)
            valueText.Format(L"<Soft Pointer: %8lx>", nameWord(node));
        else if (code >= 340 && code <= 349)
            valueText.Format(L"<Hard Pointer: %8lx>", nameWord(node));
        else if (code >= 350 && code <= 359)
            valueText.Format(L"<Soft Ownership: %8lx>", nameWord(node));
        else if (code >= 360 && code <= 369)
            valueText.Format(L"<Hard Ownership: %8lx>", nameWord(node));
        else if (code >= 390 && code <= 398)
            valueText.Format(L"<Hard Pointer: %8lx>", nameWord(node));
        else
            valueText.Format(L"<Entity Name: %8lx>", nameWord(node));
        break;
    case RTPICKS: valueText.Format(L"<Selection Set: %8lx>", nameWord(node)); break;
    case RT3DPOINT: valueText.Format(L"(%g, %g, %g)", v.rpoint[X], v.rpoint[Y], v.rpoint[Z]); break;
    case RTLONG: valueText.Format(L"%ld", static_cast<LONG>(v.rlong)); break;
    case RTLB: valueText = L"List Begin"; break;
    case RTLE: valueText = L"List End"; break;
    case RTNIL: valueText = L"NIL"; break;
    case RTT: valueText = L"T"; break;
    case 1004: {
        CString hex;
        BytesToHexString(reinterpret_cast<const unsigned char*>(v.rbinary.buf), v.rbinary.clen, hex);
        valueText.Format(L"Binary Chunk: \"%s\"", static_cast<const wchar_t*>(hex));
        break;
    }
    case -6: valueText = L"Extension Dictionary"; break;
    case -5: valueText = L"Persistent Reactors"; break;
    case -4: valueText.Format(L"Conditional Operator: \"%s\"", textOrNull(v.rstring)); break;
    case -3: valueText = L"Start of Xdata"; break;
    case -2: valueText.Format(L"<Entity Name Reference: %8lx>", nameWord(node)); break;
    default: valueText = L"*Unknown*"; break;
    }
}

void PrintResbufChain(const resbuf* chain)
{
    CString codeText, valueText;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        ResbufToText(rb, codeText, valueText);
        acutPrintf(L"\n(%s . %s)", static_cast<const wchar_t*>(codeText),
                   static_cast<const wchar_t*>(valueText));
    }
}

void PrintArxError(Acad::ErrorStatus status)
{
    if (status != Acad::eOk)
        acutPrintf(L"\nARX ERROR: %s", ArxErrorText(status));
}

const wchar_t* ArxErrorText(Acad::ErrorStatus status)
{
    return acadErrorStatusText(status);
}

}  // namespace QzData
