// MyHostAppServices: host services that capture what the host prints through them (for
// example while entities list themselves). An object lives on the caller's stack:
// while it exists it is the installed host services and every character shown goes to
// the captured output; at its end the services before it are back.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class QZBASE_API MyHostAppServices : public AcDbHostApplicationServices {
public:
    // Installs the object. The outermost object empties the captured output; a nested one
    // keeps what the outer ones captured and adds to it.
    MyHostAppServices();
    // Installs the previous services again.
    ~MyHostAppServices() override;
    MyHostAppServices(const MyHostAppServices& other);
    MyHostAppServices& operator=(const MyHostAppServices& other);

    Acad::ErrorStatus findFile(ACHAR* fileOut, int bufferLength, const ACHAR* fileName, AcDbDatabase* db = nullptr,
                               FindFileHint hint = kDefault) override;
    void displayChar(ACHAR c) const override;
    void displayString(const ACHAR* text, int count) const override;
    ProdIdCode prodcode() const override;
    AcadInternalServices* acadInternalServices() override;

    // A copy of the captured output: everything shown since the outermost object began.
    CString getOutput();

private:
    AcDbHostApplicationServices* m_pPrevious = nullptr;
};
