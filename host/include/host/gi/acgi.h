// Graphics interface: drawables, glyphs, the viewport drawing context and text styles.
//
// The host draws nothing; a drawing context records what a drawable asks it to draw
// (host::sim reads the record back). Points given to the viewport geometry are world
// coordinates.
#pragma once

#include "host/db/dbid.h"
#include "host/db/errorstatus.h"
#include "host/ge/point.h"
#include "host/ge/vector.h"
#include "host/rx/adesk.h"
#include "host/rx/rxobject.h"

class AcDbDatabase;
class AcGiDrawableTraits;
class AcGiWorldDraw;

// Geometry calls of a viewport drawing context.
class AcGiViewportGeometry : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportGeometry);
    // A circle about center (world) with the radius (drawing units) in the plane of the
    // normal. False (nothing drawn) for a radius not above 0 or a zero normal.
    virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
};

// The context a drawable draws itself into for one viewport.
class AcGiViewportDraw : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportDraw);
    virtual AcGiViewportGeometry& geometry() const = 0;
};

// Something the host can draw.
class AcGiDrawable : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawable);
    ~AcGiDrawable() override;

    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return subSetAttributes(traits); }
    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) { return subWorldDraw(wd); }
    void viewportDraw(AcGiViewportDraw* vd) { subViewportDraw(vd); }
    virtual Adesk::Boolean isPersistent() const = 0;
    virtual AcDbObjectId id() const = 0;

protected:
    AcGiDrawable() = default;
    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) = 0;
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) = 0;
    virtual void subViewportDraw(AcGiViewportDraw* vd) = 0;
};

// The marker an object snap shows at its snap point. The host gives it its location in
// display coordinates before it draws it in the viewport.
class AcGiGlyph : public AcGiDrawable {
public:
    ACRX_DECLARE_MEMBERS(AcGiGlyph);
    virtual Acad::ErrorStatus setLocation(const AcGePoint3d& dcsPoint) = 0;

    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return 0; }
    // A glyph draws only per viewport.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return false; }
};

// A text style for measuring text. Without a database it is the host's default style:
// text size 1.0, width factor 1.0; every character is text size * width factor wide.
class AcGiTextStyle {
public:
    explicit AcGiTextStyle(AcDbDatabase* pDb = nullptr);

    double textSize() const { return m_size; }
    void setTextSize(double size) { m_size = size; }
    double xScale() const { return m_xScale; }
    void setXScale(double xScale) { m_xScale = xScale; }

    // Width (x) and height (y) of the first len characters of pStr (all of it for -1),
    // in the units of the text size; (0, 0) for null or empty text.
    AcGePoint2d extents(const ACHAR* pStr, Adesk::Boolean penups, int len, Adesk::Boolean raw,
                        AcGiWorldDraw* ctxt = nullptr) const;

private:
    double m_size = 1.0;
    double m_xScale = 1.0;
};
