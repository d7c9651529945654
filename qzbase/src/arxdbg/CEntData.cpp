// CEntData: the base of the callers' entity data classes.
#include "qzbase/arxdbg/CEntData.h"

CEntData::CEntData() : m_nFirst(0), ComID(0) {}

CEntData::~CEntData() = default;

IMPLEMENT_DYNCREATE(CEntData, CObject)

int CEntData::CheckExDictIsValid(resbuf* chain)
{
    return chain && chain->restype == 90 && chain->rbnext && chain->rbnext->restype == 90 ? 1 : 0;
}

void CEntData::InitData() {}

int CEntData::AddToExDict(AcDbObjectId) { return 1; }
int CEntData::ReadFromExDict(AcDbObjectId) { return 1; }
int CEntData::AddToXData(AcDbObjectId) { return 1; }
int CEntData::ReadFromXData(AcDbObjectId) { return 1; }
int CEntData::CheckIsValid(AcDbObjectId) { return 1; }
