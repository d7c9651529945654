// AcDbHostApplicationServices: the installed services and the working database.
#include "host/ap/dbapserv.h"

#include "../db/dbimpl.h"
#include "host/rx/detail/define.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"

HOST_RX_NO_CONS(AcDbHostApplicationServices, AcRxObject)

AcDbHostApplicationServices::AcDbHostApplicationServices() = default;
AcDbHostApplicationServices::~AcDbHostApplicationServices() = default;

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const
{
    return host::db::detail::hostWorkingDatabase();
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db) { host::sim::setWorkingDatabase(db); }

Acad::ErrorStatus AcDbHostApplicationServices::findFile(ACHAR* fileOut, int bufferLength, const ACHAR*, AcDbDatabase*)
{
    if (fileOut != nullptr && bufferLength > 0)
        fileOut[0] = 0;
    host::sim::notImplemented("AcDbHostApplicationServices::findFile");
    return Acad::eNotImplementedYet;
}

const ACHAR* AcDbHostApplicationServices::product() { return L"AutoCAD"; }

namespace {
AcDbHostApplicationServices*& installed()
{
    static AcDbHostApplicationServices* services = new AcDbHostApplicationServices;  // the host's own, for the process
    return services;
}
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() { return installed(); }

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
    if (services == nullptr)
        return Acad::eNullObjectPointer;
    installed() = services;
    return Acad::eOk;
}
