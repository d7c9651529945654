// CEntData: the base of the classes of data that calling modules keep on entities.
// Derived classes override the storage operations; the base ones do nothing.
//
// The class derives from the framework's CObject with the dynamically created runtime
// class "CEntData" (schema 0xFFFF, base class CObject): GetRuntimeClass, GetThisClass,
// Serialize, AssertValid and Dump are CObject's, and CreateObject makes a CEntData.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API CEntData : public CObject {
    // CreateObject (): a new CEntData as a CObject*, which the caller deletes (the
    // dynamic-creation entry); GetThisClass, GetRuntimeClass: the "CEntData" class.
    DECLARE_DYNCREATE(CEntData)

public:
    CEntData();
    ~CEntData() override;

    int GetComID() const { return ComID; }

    // 1 when the chain (read from an extension dictionary) begins with two nodes of
    // group code 90; else 0 (null included).
    virtual int CheckExDictIsValid(resbuf* chain);
    // Does nothing.
    virtual void InitData();
    // The base versions read and write nothing and answer 1.
    virtual int AddToExDict(AcDbObjectId id);
    virtual int ReadFromExDict(AcDbObjectId id);
    virtual int AddToXData(AcDbObjectId id);
    virtual int ReadFromXData(AcDbObjectId id);
    virtual int CheckIsValid(AcDbObjectId id);

protected:
    int m_nFirst;  // cleared by the constructor; its use is the derived class's
    int ComID;     // never assigned by the base class
};
