// Host side: raw access to the extended data an object stores, for the parts of the
// host that move objects without opening them (drawing-file reader and writer, deep
// clone). Library code never uses this; it goes through AcDbObject::xData/setXData.
#pragma once

#include "host/rb/adsdef.h"

class AcDbObject;

namespace host::db {

struct XDataAccess {
    // The stored chain (every group, each starting with its 1001 node); the object
    // keeps it. Null when there is none.
    static const resbuf* stored(const AcDbObject& obj);
    // Replaces the stored chain by chain, which the object then owns (the old chain is
    // released). Nothing is checked: the caller gives a chain of whole groups.
    static void adopt(AcDbObject& obj, resbuf* chain);
};

}  // namespace host::db
