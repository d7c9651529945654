// CManagePtOffset: the point offset that point and corner input add to what the user
// enters, and the callback slots that the sibling modules fill and call.
//
// While the offset is switched on, every point entered through the library's point and
// corner prompts is moved in plan by (dx, dy), in drawing units. The three callback
// slots are process-wide plain function pointers; the library calls only the clear
// callback. Host main thread only; nothing is locked.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CManagePtOffset {
public:
    typedef void (*ClearCallBack_T)();
    typedef int (*IdArrayFun_T)(AcDbObjectIdArray&);

    // The singleton, created on first use (registered with the allocation tracker). The
    // module owns it; the pointer stays valid until Release.
    static CManagePtOffset* Instance();
    // Untracks and deletes the singleton and clears the pointer; nothing when it does
    // not exist. The callback slots keep their functions.
    static void Release();

    CManagePtOffset& operator=(const CManagePtOffset& other) = default;

    // Switches the offset on (non-zero) or off (0).
    void SetDlgVisible(int visible);
    // Stores the offset, drawing units.
    void SetPtOffset(double dx, double dy);
    // (dx, dy) while the offset is on, else (0.0, 0.0).
    void GetPtOffset(double& dx, double& dy);
    // The point moved by (dx, dy, 0) while the offset is on, else the point unchanged.
    AcGePoint3d GetPtOffset(AcGePoint3d pt);
    AcGePoint2d GetPtOffset(AcGePoint2d pt);
    // Adds dx and dy in place to the first two numbers of a three-number point while the
    // offset is on; a null point is left alone.
    void GetPtOfSet(double* pt);

    // Stores the one clear callback: 1; 0 with nothing changed for null or when one is
    // registered already.
    static int RegistClearCallBack(ClearCallBack_T fun);
    // Empties the clear slot. Always 1.
    static int UnRegistClearCallBack();
    // Calls the clear callback when there is one.
    static void ClearUseCallBack();

    // Stores the function (replacing any, null empties the slot). Always 1.
    static int RegistGetUbUserSelObj(IdArrayFun_T fun);
    static int UnRegistGetUbUserSelObj();
    // The function's result for the array; 0 when the slot is empty.
    static int CallGetUbUserSelObj(AcDbObjectIdArray& ids);
    static int RegistFilterMvrkObj(IdArrayFun_T fun);
    static int UnRegistFilterMvrkObj();
    static int CallFilterMvrkObj(AcDbObjectIdArray& ids);

protected:
    CManagePtOffset();
    ~CManagePtOffset();

    // The clear callback in `fun`: 1; 0 (fun unchanged) when none is registered.
    static int GetClearCallBack(ClearCallBack_T& fun);

    static CManagePtOffset* m_pInstance;
    // The three slots, null at load and kept across Release.
    static ClearCallBack_T s_pCalBackFun;
    static IdArrayFun_T g_funGetUbUserSelObj;
    static IdArrayFun_T g_funFilterMvrkObj;

private:
    int m_bOffsetOn = 0;
    double m_dx = 0.0;
    double m_dy = 0.0;
};
