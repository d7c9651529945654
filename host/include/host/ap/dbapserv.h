// AcDbHostApplicationServices: the host's services to the database layer, above all the
// working database (the one new objects and name look-ups refer to by default).
//
// The host owns the services object; acdbSetHostApplicationServices installs another
// (owned by its caller, which must keep it alive while installed).
#pragma once

#include "host/db/dbdatabase.h"
#include "host/rx/rxobject.h"

class AcDbHostApplicationServices : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);
    AcDbHostApplicationServices();
    ~AcDbHostApplicationServices() override;

    // The working database; null when there is none.
    AcDbDatabase* workingDatabase() const;
    void setWorkingDatabase(AcDbDatabase* db);

    // Looks a file up: the name itself when it exists, else in the host's folders.
    // Not built yet: eNotImplementedYet and a note.
    virtual Acad::ErrorStatus findFile(ACHAR* fileOut, int bufferLength, const ACHAR* fileName,
                                       AcDbDatabase* db = nullptr);
    // The product's name, "AutoCAD".
    virtual const ACHAR* product();
};

// The installed services; never null.
AcDbHostApplicationServices* acdbHostApplicationServices();
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services);
