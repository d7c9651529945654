// AcDbText: a single line of text.
#include <cmath>
#include <cwchar>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::geom;

HOST_RX_CONS(AcDbText, AcDbEntity, L"TEXT")
HOST_COPY_FROM_(AcDbText)

AcDbText::AcDbText() = default;
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_alignment(position), m_text(text ? text : L""), m_style(style), m_height(height),
      m_rotation(rotation)
{
}
AcDbText::~AcDbText() = default;

AcGePoint3d AcDbText::position() const { assertReadEnabled(); return m_position; }
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }
AcGePoint3d AcDbText::alignmentPoint() const { assertReadEnabled(); return m_alignment; }
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) { assertWriteEnabled(); m_alignment = p; return Acad::eOk; }
bool AcDbText::isDefaultAlignment() const
{
    assertReadEnabled();
    return m_hmode == AcDb::kTextLeft && m_vmode == AcDb::kTextBase;
}
ACHAR* AcDbText::textString() const { assertReadEnabled(); return acutNewString(m_text.GetString()); }
const ACHAR* AcDbText::textStringConst() const { assertReadEnabled(); return m_text.GetString(); }
Acad::ErrorStatus AcDbText::setTextString(const ACHAR* t)
{
    assertWriteEnabled();
    if (t == nullptr)
        return Acad::eInvalidInput;
    m_text = t;
    return Acad::eOk;
}
double AcDbText::height() const { assertReadEnabled(); return m_height; }
Acad::ErrorStatus AcDbText::setHeight(double h)
{
    assertWriteEnabled();
    if (!(h >= 0.0) || !std::isfinite(h))
        return Acad::eInvalidInput;
    m_height = h;
    return Acad::eOk;
}
double AcDbText::rotation() const { assertReadEnabled(); return m_rotation; }
Acad::ErrorStatus AcDbText::setRotation(double a) { assertWriteEnabled(); m_rotation = a; return Acad::eOk; }
double AcDbText::widthFactor() const { assertReadEnabled(); return m_widthFactor; }
Acad::ErrorStatus AcDbText::setWidthFactor(double f)
{
    assertWriteEnabled();
    if (!(f > 0.0))
        return Acad::eInvalidInput;
    m_widthFactor = f;
    return Acad::eOk;
}
double AcDbText::oblique() const { assertReadEnabled(); return m_oblique; }
Acad::ErrorStatus AcDbText::setOblique(double a) { assertWriteEnabled(); m_oblique = a; return Acad::eOk; }
double AcDbText::thickness() const { assertReadEnabled(); return m_thickness; }
Acad::ErrorStatus AcDbText::setThickness(double t) { assertWriteEnabled(); m_thickness = t; return Acad::eOk; }
AcGeVector3d AcDbText::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
AcDbObjectId AcDbText::textStyle() const { assertReadEnabled(); return m_style; }
Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId id) { assertWriteEnabled(); m_style = id; return Acad::eOk; }
AcDb::TextHorzMode AcDbText::horizontalMode() const { assertReadEnabled(); return m_hmode; }
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode m)
{
    assertWriteEnabled();
    if (m < AcDb::kTextLeft || m > AcDb::kTextFit)
        return Acad::eInvalidInput;
    m_hmode = m;
    return Acad::eOk;
}
AcDb::TextVertMode AcDbText::verticalMode() const { assertReadEnabled(); return m_vmode; }
Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode m)
{
    assertWriteEnabled();
    if (m < AcDb::kTextBase || m > AcDb::kTextTop)
        return Acad::eInvalidInput;
    m_vmode = m;
    return Acad::eOk;
}
bool AcDbText::isMirroredInX() const { assertReadEnabled(); return m_mirrorX; }
Acad::ErrorStatus AcDbText::mirrorInX(bool m) { assertWriteEnabled(); m_mirrorX = m; return Acad::eOk; }
bool AcDbText::isMirroredInY() const { assertReadEnabled(); return m_mirrorY; }
Acad::ErrorStatus AcDbText::mirrorInY(bool m) { assertWriteEnabled(); m_mirrorY = m; return Acad::eOk; }

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    const Frame f(m_normal);
    const AcGeVector3d dirX = m * f.dir(m_rotation);
    const AcGeVector3d dirY = m * f.dir(m_rotation + kPi / 2.0);
    const double sx = dirX.length(), sy = dirY.length();
    if (sx <= 0.0 || sy <= 0.0)
        return Acad::eCannotScaleNonUniformly;
    AcGeVector3d n = dirX.crossProduct(dirY).normal();
    if (n.isZeroLength())
        return Acad::eCannotScaleNonUniformly;
    m_position = m * m_position;
    m_alignment = m * m_alignment;
    m_normal = n;
    m_rotation = Frame(n).angleOf(dirX);
    m_height *= sy;
    m_widthFactor *= sx / sy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    const double w = static_cast<double>(m_text.GetLength()) * m_height * m_widthFactor, h = m_height;
    double x0 = 0.0, y0 = 0.0;
    AcGePoint3d anchor = m_position;
    if (!isDefaultAlignment()) {
        anchor = m_alignment;
        switch (m_hmode) {
        case AcDb::kTextCenter: case AcDb::kTextMid: case AcDb::kTextAlign: case AcDb::kTextFit: x0 = -w / 2.0; break;
        case AcDb::kTextRight: x0 = -w; break;
        default: break;
        }
        switch (m_vmode) {
        case AcDb::kTextVertMid: y0 = -h / 2.0; break;
        case AcDb::kTextTop: y0 = -h; break;
        default: break;
        }
        if (m_hmode == AcDb::kTextMid && m_vmode == AcDb::kTextBase)
            y0 = -h / 2.0;
    }
    const Frame f(m_normal);
    const AcGeVector3d ux = f.dir(m_rotation), uy = f.dir(m_rotation + kPi / 2.0);
    for (double cx : {x0, x0 + w})
        for (double cy : {y0, y0 + h})
            ext.addPoint(anchor + ux * cx + uy * cy);
    return Acad::eOk;
}

void AcDbText::listFields() const
{
    CString s;
    s.Format(L"  text %s\n  height %.4f  rotation %.4f\n", m_text.GetString(), m_height, m_rotation);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}
