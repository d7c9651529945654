// AcGeInterval and the curve bases AcGeCurve2d / AcGeCurve3d.
//
// A curve maps a parameter interval onto points. Lines are parameterised by length from
// their base point (a segment runs over [0, length]); circular arcs by angle in radians
// (an arc runs over [start angle, end angle]). Unbounded ends are reported by the
// interval and by hasStartPoint / hasEndPoint answering false.
#pragma once

#include <limits>

#include "host/ge/entity.h"

class AcGeInterval {
public:
    AcGeInterval() = default;  // unbounded on both sides
    AcGeInterval(double lower, double upper)
        : m_lower(lower), m_upper(upper), m_boundedBelow(true), m_boundedAbove(true) {}
    AcGeInterval(bool boundedBelow, double bound);  // bounded on one side only

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    bool isBoundedBelow() const { return m_boundedBelow; }
    bool isBoundedAbove() const { return m_boundedAbove; }
    bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
    double length() const { return isBounded() ? m_upper - m_lower : -1.0; }
    // True when the value lies inside, the bounds widened by tol.
    bool contains(double v, double tol = 0.0) const
    {
        return (!m_boundedBelow || v >= m_lower - tol) && (!m_boundedAbove || v <= m_upper + tol);
    }
    void set(double lower, double upper)
    {
        m_lower = lower;
        m_upper = upper;
        m_boundedBelow = m_boundedAbove = true;
    }

private:
    double m_lower = -std::numeric_limits<double>::infinity();
    double m_upper = std::numeric_limits<double>::infinity();
    bool m_boundedBelow = false;
    bool m_boundedAbove = false;
};

inline AcGeInterval::AcGeInterval(bool boundedBelow, double bound)
{
    if (boundedBelow) {
        m_lower = bound;
        m_boundedBelow = true;
    } else {
        m_upper = bound;
        m_boundedAbove = true;
    }
}

class AcGeCurve2d : public AcGeEntity2d {
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCurve2d || AcGeEntity2d::isKindOf(id);
    }
    virtual void getInterval(AcGeInterval& interval) const = 0;
    virtual AcGePoint2d evalPoint(double param) const = 0;
    // The parameter of the curve point nearest to p (clamped to the interval).
    virtual double paramOf(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual AcGePoint2d closestPointTo(const AcGePoint2d& p,
                                       const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    // As isOn, and on success param gets the point's parameter (untouched otherwise).
    bool isOn(const AcGePoint2d& p, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    // False and p untouched when the curve has no start (or end) point.
    bool hasStartPoint(AcGePoint2d& p) const;
    bool hasEndPoint(AcGePoint2d& p) const;
    // The length along the curve between two parameters (never negative).
    virtual double length(double fromParam, double toParam,
                          const AcGeTol& tol = AcGeContext::gTol) const = 0;
    // The parameter at the given length from the datum parameter, forward or backward.
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const { return false; }
};

class AcGeCurve3d : public AcGeEntity3d {
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCurve3d || AcGeEntity3d::isKindOf(id);
    }
    virtual void getInterval(AcGeInterval& interval) const = 0;
    virtual AcGePoint3d evalPoint(double param) const = 0;
    virtual double paramOf(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual AcGePoint3d closestPointTo(const AcGePoint3d& p,
                                       const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint3d& p, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
    bool hasStartPoint(AcGePoint3d& p) const;
    bool hasEndPoint(AcGePoint3d& p) const;
    virtual double length(double fromParam, double toParam,
                          const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 const AcGeTol& tol = AcGeContext::gTol) const = 0;
    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const { return false; }
};
