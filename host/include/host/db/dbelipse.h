// AcDbEllipse: an ellipse or elliptical arc.
//
// The ellipse lies in the plane of its normal through its centre; the major axis is a
// vector (its length is the major radius), the minor radius is the major one times the
// radius ratio (0 to 1], along normal x major. Start and end angles are measured from
// the major axis counter-clockwise about the normal; 0 and 2*pi make a whole ellipse.
// The curve parameter p gives the point centre + major*cos(p) + minor*sin(p).
#pragma once

#include "host/db/dbentity.h"

class AcDbEllipse : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbEllipse);
    AcDbEllipse();
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    ~AcDbEllipse() override;

    // eInvalidInput (unchanged) for a zero major axis, a normal not perpendicular to it,
    // or a ratio outside (0, 1].
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                          double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& p);
    AcGeVector3d normal() const;
    AcGeVector3d majorAxis() const;
    AcGeVector3d minorAxis() const;
    double radiusRatio() const;
    Acad::ErrorStatus setRadiusRatio(double ratio);
    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);
    // The parameter of an angle and back.
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;
    bool isNull() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    bool isClosed() const override;
    bool isPeriodic() const override { return isClosed(); }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    using AcDbCurve::getClosestPointTo;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    // The area closed by the chord from end to start (the whole area for a closed one).
    Acad::ErrorStatus getArea(double& area) const override;

private:
    double startParam() const;
    double endParam() const;  // above the start by the sweep, in (start, start + 2*pi]
    AcGePoint3d at(double p) const;
    double arcLength(double p0, double p1) const;
    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_major = AcGeVector3d::kXAxis;
    double m_ratio = 1.0;
    double m_start = 0.0, m_end = 6.28318530717958647692;
};
