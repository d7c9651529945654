// AcDbHostApplicationServices: the host's services to the database layer, above all the
// working database (the one new objects and name look-ups refer to by default).
//
// The host owns the services object it starts with; acdbSetHostApplicationServices
// installs another (owned by its caller, which must keep it alive while installed). A
// module may derive its own services and forward to the previous ones.
#pragma once

#include "host/db/dbdatabase.h"
#include "host/rx/rxobject.h"

class AcadInternalServices;

class AcDbHostApplicationServices : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);

    enum FindFileHint {
        kDefault = 0, kFontFile, kCompiledShapeFile, kTrueTypeFontFile, kEmbeddedImageFile,
        kXRefDrawing, kPatternFile, kARXApplication, kFontMapFile, kUnderlayFile,
    };
    enum ProdIdCode { kProd_ACAD = 1, kProd_LT, kProd_OEM, kProd_AcDbCore };

    AcDbHostApplicationServices();
    ~AcDbHostApplicationServices() override;
    AcDbHostApplicationServices(const AcDbHostApplicationServices&) = default;
    AcDbHostApplicationServices& operator=(const AcDbHostApplicationServices&) = default;

    // The working database; null when there is none.
    AcDbDatabase* workingDatabase() const;
    void setWorkingDatabase(AcDbDatabase* db);

    // Looks a file up: the name as given, then in the folder of db's drawing file (the
    // working database's when db is null). On success the full Windows path is written
    // to fileOut (bufferLength characters, terminator included); eFileNotFound (fileOut
    // empty) when there is no such file, eBufferTooSmall when the path does not fit.
    virtual Acad::ErrorStatus findFile(ACHAR* fileOut, int bufferLength, const ACHAR* fileName,
                                       AcDbDatabase* db = nullptr, FindFileHint hint = kDefault);
    // Text the database layer shows a person; the host writes it to the command line.
    virtual void displayChar(ACHAR c) const;
    virtual void displayString(const ACHAR* text, int count) const;
    virtual ProdIdCode prodcode() const { return kProd_ACAD; }
    // The host's internal services; this host has none (null).
    virtual AcadInternalServices* acadInternalServices() { return nullptr; }
    // The host application's name (host::kHostName).
    virtual const ACHAR* product() const;
};

// The installed services; never null.
AcDbHostApplicationServices* acdbHostApplicationServices();
// Installs services (eNullObjectPointer, nothing changed, for null).
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services);
