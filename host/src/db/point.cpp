// AcDbPoint: a point entity.
#include "host/ap/dbapserv.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

HOST_RX_CONS(AcDbPoint, AcDbEntity, L"POINT")
HOST_COPY_FROM_(AcDbPoint)

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const { assertReadEnabled(); return m_position; }
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }
double AcDbPoint::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbPoint::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
AcGeVector3d AcDbPoint::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
double AcDbPoint::ecsRotation() const { assertReadEnabled(); return m_ecsRotation; }
Acad::ErrorStatus AcDbPoint::setEcsRotation(double a) { assertWriteEnabled(); m_ecsRotation = a; return Acad::eOk; }

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    m_position = m * m_position;
    const AcGeVector3d n = m * m_normal;
    if (!n.isZeroLength())
        m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    ext.addPoint(m_position);
    return Acad::eOk;
}

void AcDbPoint::listFields() const
{
    CString s;
    s.Format(L"  at point, X=%.4f  Y=%.4f  Z=%.4f\n", m_position.x, m_position.y, m_position.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}
