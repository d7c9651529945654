// CDrawPLine: the interactive polyline command. A calling command constructs it, may
// add style bits, runs DoLxDraw, and takes the figure as one polyline entity (GetZxId),
// as points and bulges (GetZxGeo) or as the line and arc entities drawn one per segment
// while the user worked (getZxIdArr).
//
// During a run the user picks a start point, then further points; each accepted segment
// is drawn at once as a line or arc in the current space. Keywords (matched on their
// first character, any case) switch to an arc, close the figure, take back the last
// segment, or (when offered) pick a reference point or line. A segment that crosses the
// figure drawn so far, or runs back over the last segment, is refused unless
// self-intersection is allowed (style 0x10000). A right-click in the drawing view acts
// as Enter for the whole run. Lengths are drawing units; points are world coordinates
// in plan (z is dropped).
//
// Subclasses change the key tables, vertex storage, segment drawing, the default action
// of a picked point, clearing and the input state through the virtual operations.
#pragma once

#include <memory>

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

class CDrawPLineSegIndex;

class QZBASE_API CDrawPLine {
public:
    // A key handler: a QZE::EDrawRet_T value.
    typedef int (CDrawPLine::*KeyFun)();

    // One keyword: its letter, handler, the name handed to acedInitGet (it begins with the
    // letter), the name shown in the prompt and the style bit that offers it.
    class QZBASE_API CKeyInfo {
    public:
        CKeyInfo();
        CKeyInfo(wchar_t letter, KeyFun handler, const CString& globalName, const CString& localName, DWORD bit);
        // Calls the handler on the owner; 0 for a null owner or handler.
        int Excute(CDrawPLine* owner) const;
        // "直线(L)": the local name (else the global name, else the letter), then the
        // letter in brackets. 1.
        int GetKeyPrompString(CString& out) const;

        wchar_t m_cKey = L'\0';
        KeyFun m_pFun = nullptr;
        CString m_strGlobalName;
        CString m_strLocalName;
        DWORD m_dwStyle = 0;
    };

    // The keys offered at one prompt, in order.
    class QZBASE_API CKeyInfoArray : public CArray<CKeyInfo> {
    public:
        // Appends a copy. 1.
        int AddKey(const CKeyInfo& key);
        // Runs the first key whose letter equals the typed text (one character, any
        // case) and answers its result; 0 when no key matches.
        int ExcuteKey(const CString& typed, CDrawPLine* owner) const;
        // The acedInitGet list: global names (letters where empty) joined by blanks. 1.
        int GetKeyInitString(CString& out) const;
        // "[圆弧(A)/闭合(C)/回退(U)]", or "" for no key. 1.
        int GetPrompString(CString& out) const;
        // Moves the first key into `out`: 1; 0 for an empty list.
        int PopHead(CKeyInfo& out);
        // Appends to `out` (not emptied first) the keys whose bit is set in the style and
        // whose handler is not null, in order. 1.
        int FilterByStyle(DWORD style, CKeyInfoArray& out) const;
    };

    // The input state of one run: the picked point, and how the running key handler was
    // reached (by a picked point or by a typed keyword).
    struct QZBASE_API CTmpInfo {
        virtual ~CTmpInfo();
        AcGePoint3d m_pt;
        int m_bByPoint = 0;
        int m_bByKeyWord = 1;
    };

    // eraseFlag 1: clearing the object erases the segment entities from the drawing.
    explicit CDrawPLine(int eraseFlag = 0, DWORD style = 0x1111);
    // Clears as Clear of this class does, then releases the polyline and input state.
    virtual ~CDrawPLine();
    // A copy owns its own polyline (a copy of the figure) and shares no input state; the
    // segment entities stay the drawing's and both objects list their ids.
    CDrawPLine(const CDrawPLine& other);
    CDrawPLine& operator=(const CDrawPLine& other);

    // Runs the command: 1 when the user finished the figure, 0 when the user cancelled or
    // a step failed (the figure is then cleared).
    int DoLxDraw();
    int numVerts() const;
    // The polyline's start / end point: 1, or 0 (point unchanged) without vertices.
    int GetStartPt(AcGePoint3d& pt) const;
    int GetEndPt(AcGePoint3d& pt) const;
    // Appends a copy of the figure to the current space as one polyline; with close 1 a
    // figure whose ends meet becomes closed without the repeated vertex. 0 for fewer than
    // 2 vertices or a failed append. Each call adds a new entity.
    int GetZxId(AcDbObjectId& id, int close) const;
    // The figure as points and bulges (replaced), closed as for GetZxId. 0 without a vertex.
    int GetZxGeo(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int close) const;
    // The ids of the segment entities (ids is emptied first); false for none.
    bool getZxIdArr(AcDbObjectIdArray& ids) const;
    // ORs the bits into the style. 1.
    int SetStyle(DWORD bits);
    // allow 1 sets the bit 0x10000, any other value clears it. 1.
    int SetCanInterSelf(int allow);

protected:
    int InitKeyInfo();
    int AddRefHelper(CKeyInfoArray& keys);
    virtual int PreInitStartkey(CKeyInfoArray& keys);
    virtual int PreInitNexkey(CKeyInfoArray& keys);
    int FixStyle(const CKeyInfoArray& all, CKeyInfoArray& out) const;
    int DoStart();
    int DoNext();
    int SetStartPt(const AcGePoint3d& pt);
    // Appends (x, y) with bulge 0 and default widths: 1, else 0.
    virtual int AddPt(const AcGePoint3d& pt);
    // Takes back the last segment: its entity erased, its end vertex removed. 1.
    virtual int RemoveLast();
    virtual int DrawLineSeg(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id);
    virtual int DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, AcDbObjectId& id);
    virtual int GetDefaltDeal(CKeyInfoArray& keys, CKeyInfo& out);
    virtual void Clear();
    virtual int ConstructTmpInfo(CTmpInfo*& out);
    int DestroyTmpInfo();
    int GetPrePt(AcGePoint3d& pt) const;
    int GetStartKeyInitString(CString& out);
    int GetNextKeyInitString(CString& out);
    int GetStartPropString(CString& out);
    int GetNextPropString(CString& out);
    int DrawLine(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id);
    int DrawArc(const AcGePoint3d& from, AcDbObjectId& id, AcGePoint3d& end);
    int KeyDrawLine();
    int KeyDrawArc();
    int KeyClose();
    int KeyUndo();
    int KeyRefPt();
    int KeyRefLine();
    // 1 when the segment from -> to with the bulge may be drawn, 0 when it is refused.
    int JudgeByInterSelf(const AcGePoint3d& from, const AcGePoint3d& to, double bulge) const;
    // 1 when a step ending at `end` finishes the figure (self-intersection allowed and the
    // end on the start point).
    int JudgeDrawOver(const AcGePoint3d& end);
    // A copy of source for the caller (tracked; the caller owns it), closed as for GetZxId.
    static int DealSmallVert(AcDbPolyline* source, AcDbPolyline*& copy, int close);

    AcDbPolyline* m_pPline = nullptr;  // owned, never in a database
    AcDbObjectIdArray m_arrSegIds;     // segment entities in the order drawn (the undo stack)
    CTmpInfo* m_pTmpInfo = nullptr;    // owned during a run, null outside one
    DWORD m_dwStyle = 0x1111;
    int m_bErase = 0;
    CKeyInfoArray m_arrNextKeys;
    CKeyInfoArray m_arrStartKeys;

private:
    // Keeps the spatial index of the drawn segments in step with the polyline.
    void SyncSegIndex() const;
    mutable std::unique_ptr<CDrawPLineSegIndex> m_pSegIndex;
};
