// AcDbExtents, AcDbEntity (properties, defaults, highlighting, copies) and the AcDbCurve
// members that follow from the others.
#include <algorithm>
#include <cmath>

#include "host/ap/dbapserv.h"
#include "dbimpl.h"
#include "host/db/dbents.h"
#include "host/db/dbmtext.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::detail;

HOST_RX_NO_CONS(AcDbEntity, AcDbObject)
HOST_RX_NO_CONS(AcDbCurve, AcDbEntity)

const AcDbFullSubentPath kNullSubent;

// ---- AcDbExtents -----------------------------------------------------------------------

AcDbExtents::AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint)
{
    if (set(minPoint, maxPoint) != Acad::eOk) {
        addPoint(minPoint);
        addPoint(maxPoint);
    }
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& mn, const AcGePoint3d& mx)
{
    if (mn.x > mx.x || mn.y > mx.y || mn.z > mx.z)
        return Acad::eInvalidExtents;
    m_min = mn;
    m_max = mx;
    m_empty = false;
    return Acad::eOk;
}

void AcDbExtents::addExt(const AcDbExtents& other)
{
    if (other.m_empty)
        return;
    addPoint(other.m_min);
    addPoint(other.m_max);
}

Acad::ErrorStatus AcDbExtents::expandBy(const AcGeVector3d& v)
{
    if (m_empty)
        return Acad::eOk;
    const AcGeVector3d a(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
    m_min -= a;
    m_max += a;
    return Acad::eOk;
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m)
{
    if (m_empty)
        return;
    const AcGePoint3d a = m_min, b = m_max;
    m_empty = true;
    for (int i = 0; i < 8; ++i)
        addPoint(m * AcGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
}

// ---- AcDbEntity ------------------------------------------------------------------------

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

namespace {
AcDbDatabase* databaseFor(const AcDbEntity* e)
{
    return e->database() ? e->database() : hostWorkingDatabase();
}

ACHAR* recordName(AcDbObjectId id)
{
    auto* rec = peekAs<AcDbSymbolTableRecord>(id);
    return rec ? acutNewString(rec->nameRef().GetString()) : nullptr;
}

AcDbObjectId recordByName(AcDbObjectId tableId, const ACHAR* name)
{
    auto* table = peekAs<AcDbSymbolTable>(tableId);
    return table ? table->lookup(name) : AcDbObjectId();
}

// A live record of the class usable by the entity (same database when resident).
template <class Record>
Acad::ErrorStatus checkRecord(const AcDbEntity* e, AcDbObjectId id)
{
    auto* rec = peekAs<Record>(id);
    if (rec == nullptr || rec->isErased())
        return Acad::eInvalidInput;
    if (e->database() != nullptr && rec->database() != e->database())
        return Acad::eWrongDatabase;
    return Acad::eOk;
}
}  // namespace

ACHAR* AcDbEntity::layer() const { assertReadEnabled(); return recordName(m_layer); }
AcDbObjectId AcDbEntity::layerId() const { assertReadEnabled(); return m_layer; }

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name, bool doSubents, bool allowHidden)
{
    assertWriteEnabled();
    AcDbDatabase* db = databaseFor(this);
    if (db == nullptr)
        return Acad::eNoDatabase;
    const AcDbObjectId id = recordByName(db->layerTableId(), name);
    if (id.isNull())
        return Acad::eKeyNotFound;
    return setLayer(id, doSubents, allowHidden);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId id, bool, bool allowHidden)
{
    assertWriteEnabled();
    if (Acad::ErrorStatus es = checkRecord<AcDbLayerTableRecord>(this, id); es != Acad::eOk)
        return es;
    const auto* rec = peekAs<AcDbLayerTableRecord>(id);
    const InternalRead reading(rec);
    if (!allowHidden && rec->isHidden())
        return Acad::eInvalidLayer;
    m_layer = id;
    return Acad::eOk;
}

AcCmColor AcDbEntity::color() const { assertReadEnabled(); return m_color; }
Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& c, bool)
{
    assertWriteEnabled();
    m_color = c;
    m_colorSet = true;
    return Acad::eOk;
}
Adesk::UInt16 AcDbEntity::colorIndex() const { assertReadEnabled(); return m_color.colorIndex(); }
Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index, bool)
{
    assertWriteEnabled();
    AcCmColor c;
    if (c.setColorIndex(index) != Acad::eOk)
        return Acad::eInvalidInput;
    m_color = c;
    m_colorSet = true;
    return Acad::eOk;
}

ACHAR* AcDbEntity::linetype() const { assertReadEnabled(); return recordName(m_linetype); }
AcDbObjectId AcDbEntity::linetypeId() const { assertReadEnabled(); return m_linetype; }
Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* name, bool doSubents)
{
    assertWriteEnabled();
    AcDbDatabase* db = databaseFor(this);
    if (db == nullptr)
        return Acad::eNoDatabase;
    const AcDbObjectId id = recordByName(db->linetypeTableId(), name);
    if (id.isNull())
        return Acad::eKeyNotFound;
    return setLinetype(id, doSubents);
}
Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId id, bool)
{
    assertWriteEnabled();
    if (Acad::ErrorStatus es = checkRecord<AcDbLinetypeTableRecord>(this, id); es != Acad::eOk)
        return es;
    m_linetype = id;
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const { assertReadEnabled(); return m_ltscale; }
Acad::ErrorStatus AcDbEntity::setLinetypeScale(double s, bool)
{
    assertWriteEnabled();
    if (!(s > 0.0))
        return Acad::eInvalidInput;
    m_ltscale = s;
    return Acad::eOk;
}
AcDb::LineWeight AcDbEntity::lineWeight() const { assertReadEnabled(); return m_lineWeight; }
Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight w, bool)
{
    assertWriteEnabled();
    m_lineWeight = w;
    m_lineWeightSet = true;
    return Acad::eOk;
}
AcDb::Visibility AcDbEntity::visibility() const { assertReadEnabled(); return m_visibility; }
Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool)
{
    assertWriteEnabled();
    if (v != AcDb::kVisible && v != AcDb::kInvisible)
        return Acad::eInvalidInput;
    m_visibility = v;
    return Acad::eOk;
}
AcCmTransparency AcDbEntity::transparency() const { assertReadEnabled(); return m_transparency; }
Acad::ErrorStatus AcDbEntity::setTransparency(const AcCmTransparency& t, bool)
{
    assertWriteEnabled();
    if (t.isInvalid())
        return Acad::eInvalidInput;
    m_transparency = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool)
{
    assertWriteEnabled();
    if (other == nullptr)
        return Acad::eNullEntityPointer;
    other->assertReadEnabled();
    if (database() != nullptr)
        for (const AcDbObjectId& ref : {other->m_layer, other->m_linetype})
            if (!ref.isNull() && ref.database() != database())
                return Acad::eWrongDatabase;
    m_layer = other->m_layer;
    m_linetype = other->m_linetype;
    m_color = other->m_color;
    m_colorSet = other->m_colorSet;
    m_ltscale = other->m_ltscale;
    m_lineWeight = other->m_lineWeight;
    m_lineWeightSet = other->m_lineWeightSet;
    m_visibility = other->m_visibility;
    m_transparency = other->m_transparency;
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db)
{
    assertWriteEnabled();
    if (database() != nullptr)
        db = database();
    if (db == nullptr)
        db = hostWorkingDatabase();
    if (db == nullptr)
        return;
    if (m_layer.isNull())
        m_layer = db->clayer();
    if (m_linetype.isNull())
        m_linetype = db->celtype();
    if (!m_colorSet) {
        m_color = db->cecolor();
        m_colorSet = true;
    }
    if (!m_lineWeightSet) {
        m_lineWeight = db->celweight();
        m_lineWeightSet = true;
    }
    if (auto* text = AcDbText::cast(this))
        if (text->textStyle().isNull())
            text->setTextStyle(db->textstyle());
    if (auto* mtext = AcDbMText::cast(this))
        if (mtext->textStyle().isNull())
            mtext->setTextStyle(db->textstyle());
}

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, bool) const
{
    assertReadEnabled();
    m_highlighted = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, bool) const
{
    assertReadEnabled();
    m_highlighted = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&)
{
    assertWriteEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    assertReadEnabled();
    ent = nullptr;
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eNotApplicable;
    Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk) {
        delete copy;
        return es;
    }
    ent = copy;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const
{
    assertReadEnabled();
    return Acad::eNullExtents;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane&,
                                            AcGePoint3dArray& points, Adesk::GsMarker a, Adesk::GsMarker b) const
{
    return intersectWith(other, type, points, a, b);
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbEntity::list() const
{
    AcDbObject::list();
    ACHAR* name = layer();
    CString line;
    line.Format(L"  Layer: \"%s\"\n", name ? name : L"");
    acutDelString(name);
    acdbHostApplicationServices()->displayString(line.GetString(), line.GetLength());
    listFields();
}

// ---- AcDbCurve -------------------------------------------------------------------------

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

namespace {
Acad::ErrorStatus notBuilt(const char* what)
{
    host::sim::notImplemented(what);
    return Acad::eNotImplementedYet;
}
}  // namespace

bool AcDbCurve::isClosed() const { return false; }
bool AcDbCurve::isPeriodic() const { return false; }
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return notBuilt("AcDbCurve::getStartParam"); }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return notBuilt("AcDbCurve::getEndParam"); }
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return notBuilt("AcDbCurve::getStartPoint"); }
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return notBuilt("AcDbCurve::getEndPoint"); }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const { return notBuilt("AcDbCurve::getPointAtParam"); }
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const { return notBuilt("AcDbCurve::getParamAtPoint"); }
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const { return notBuilt("AcDbCurve::getDistAtParam"); }
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const { return notBuilt("AcDbCurve::getParamAtDist"); }
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const { return notBuilt("AcDbCurve::getFirstDeriv"); }
Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const { return notBuilt("AcDbCurve::getSecondDeriv"); }
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, bool) const { return notBuilt("AcDbCurve::getClosestPointTo"); }
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return notBuilt("AcDbCurve::getArea"); }
Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return notBuilt("AcDbCurve::getOffsetCurves"); }
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const { return notBuilt("AcDbCurve::getSplitCurves"); }
Acad::ErrorStatus AcDbCurve::extend(double) { return notBuilt("AcDbCurve::extend"); }
Acad::ErrorStatus AcDbCurve::extend(bool, const AcGePoint3d&) { return notBuilt("AcDbCurve::extend"); }

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getParamAtDist(dist, param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getFirstDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getSecondDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, bool extend) const
{
    // Seen along the world z axis (the plan view), the nearest point in plan is the one
    // nearest to the point moved onto the curve's level.
    const AcGeVector3d d = direction.normal();
    if (!d.isParallelTo(AcGeVector3d::kZAxis))
        return notBuilt("AcDbCurve::getClosestPointTo along a direction other than z");
    AcGePoint3d start;
    if (Acad::ErrorStatus es = getStartPoint(start); es != Acad::eOk)
        return es;
    return getClosestPointTo(AcGePoint3d(givenPoint.x, givenPoint.y, start.z), pointOnCurve, extend);
}

// Splitting at points is splitting at their parameters.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    AcGeDoubleArray params;
    for (const AcGePoint3d& p : points) {
        double param = 0.0;
        if (getParamAtPoint(p, param) != Acad::eOk)
            return Acad::eInvalidInput;
        params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}
