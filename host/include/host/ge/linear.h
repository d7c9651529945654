// Straight curves of the host's geometry library: the unbounded line, the segment and the
// ray, in 2D and 3D, on a common AcGeLinearEnt base.
//
// A linear entity is a base point and a unit direction; the parameter is the signed
// distance from the base point along the direction. A segment runs over [0, length]
// from its start point, a ray over [0, +inf). A zero-length segment has a zero direction.
#pragma once

#include "host/ge/curve.h"

class AcGeLine2d;
class AcGeLine3d;

class AcGeLinearEnt2d : public AcGeCurve2d {
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(id);
    }
    AcGePoint2d pointOnLine() const { return m_point; }
    AcGeVector2d direction() const { return m_dir; }
    // The unbounded line carrying this entity.
    void getLine(AcGeLine2d& line) const;

    // The single crossing point of two linear entities, inside both of them (end points
    // within tol.equalPoint() count). Parallel or collinear entities give false; p is only
    // written on success.
    bool intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& p,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt2d& other, const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval = m_interval; }
    AcGePoint2d evalPoint(double param) const override { return m_point + m_dir * param; }
    double paramOf(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    using AcGeCurve2d::length;
    double length(double fromParam, double toParam,
                  const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    AcGeLinearEnt2d() = default;
    void setData(const AcGePoint2d& p, const AcGeVector2d& v, const AcGeInterval& interval);

    AcGePoint2d m_point;
    AcGeVector2d m_dir{1.0, 0.0};
    AcGeInterval m_interval;
};

class AcGeLine2d : public AcGeLinearEnt2d {
public:
    AcGeLine2d();  // the x axis
    AcGeLine2d(const AcGePoint2d& p, const AcGeVector2d& v) { set(p, v); }
    AcGeLine2d(const AcGePoint2d& p1, const AcGePoint2d& p2) { set(p1, p2); }
    static const AcGeLine2d kXAxis;
    static const AcGeLine2d kYAxis;

    AcGe::EntityId type() const override { return AcGe::kLine2d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLine2d || AcGeLinearEnt2d::isKindOf(id);
    }
    AcGeEntity2d* copy() const override { return new AcGeLine2d(*this); }
    AcGeLine2d& set(const AcGePoint2d& p, const AcGeVector2d& v);
    AcGeLine2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2);
};

class AcGeLineSeg2d : public AcGeLinearEnt2d {
public:
    AcGeLineSeg2d();  // from the origin to (1, 0)
    AcGeLineSeg2d(const AcGePoint2d& p1, const AcGePoint2d& p2) { set(p1, p2); }
    // From p to p + v.
    AcGeLineSeg2d(const AcGePoint2d& p, const AcGeVector2d& v) { set(p, p + v); }

    AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLineSeg2d || AcGeLinearEnt2d::isKindOf(id);
    }
    AcGeEntity2d* copy() const override { return new AcGeLineSeg2d(*this); }
    AcGeLineSeg2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2);
    // The end parameter gives the end point exactly.
    AcGePoint2d evalPoint(double param) const override
    {
        return param == m_interval.upperBound() ? m_end : AcGeLinearEnt2d::evalPoint(param);
    }
    AcGePoint2d startPoint() const { return m_point; }
    AcGePoint2d endPoint() const { return m_end; }
    AcGePoint2d midPoint() const { return m_point + (m_end - m_point) * 0.5; }
    using AcGeLinearEnt2d::length;
    double length() const { return m_interval.upperBound(); }

private:
    AcGePoint2d m_end{1.0, 0.0};
};

class AcGeRay2d : public AcGeLinearEnt2d {
public:
    AcGeRay2d();  // from the origin along +x
    AcGeRay2d(const AcGePoint2d& p, const AcGeVector2d& v) { set(p, v); }
    // From p1 through p2 and beyond.
    AcGeRay2d(const AcGePoint2d& p1, const AcGePoint2d& p2) { set(p1, p2); }

    AcGe::EntityId type() const override { return AcGe::kRay2d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kRay2d || AcGeLinearEnt2d::isKindOf(id);
    }
    AcGeEntity2d* copy() const override { return new AcGeRay2d(*this); }
    AcGeRay2d& set(const AcGePoint2d& p, const AcGeVector2d& v);
    AcGeRay2d& set(const AcGePoint2d& p1, const AcGePoint2d& p2) { return set(p1, p2 - p1); }
};

class AcGeLinearEnt3d : public AcGeCurve3d {
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLinearEnt3d || AcGeCurve3d::isKindOf(id);
    }
    AcGePoint3d pointOnLine() const { return m_point; }
    AcGeVector3d direction() const { return m_dir; }
    void getLine(AcGeLine3d& line) const;

    // The crossing point of two linear entities that meet within tol.equalPoint(), inside
    // both. Parallel, collinear or skew entities give false; p is only written on success.
    bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& p,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval = m_interval; }
    AcGePoint3d evalPoint(double param) const override { return m_point + m_dir * param; }
    double paramOf(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const override;
    using AcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    AcGeLinearEnt3d() = default;
    void setData(const AcGePoint3d& p, const AcGeVector3d& v, const AcGeInterval& interval);

    AcGePoint3d m_point;
    AcGeVector3d m_dir{1.0, 0.0, 0.0};
    AcGeInterval m_interval;
};

class AcGeLine3d : public AcGeLinearEnt3d {
public:
    AcGeLine3d();  // the x axis
    AcGeLine3d(const AcGePoint3d& p, const AcGeVector3d& v) { set(p, v); }
    AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) { set(p1, p2); }
    static const AcGeLine3d kXAxis;
    static const AcGeLine3d kYAxis;
    static const AcGeLine3d kZAxis;

    AcGe::EntityId type() const override { return AcGe::kLine3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLine3d || AcGeLinearEnt3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeLine3d(*this); }
    AcGeLine3d& set(const AcGePoint3d& p, const AcGeVector3d& v);
    AcGeLine3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2);
};

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    AcGeLineSeg3d();  // from the origin to (1, 0, 0)
    AcGeLineSeg3d(const AcGePoint3d& p1, const AcGePoint3d& p2) { set(p1, p2); }
    AcGeLineSeg3d(const AcGePoint3d& p, const AcGeVector3d& v) { set(p, p + v); }

    AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLineSeg3d || AcGeLinearEnt3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeLineSeg3d(*this); }
    AcGeLineSeg3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2);
    AcGePoint3d evalPoint(double param) const override
    {
        return param == m_interval.upperBound() ? m_end : AcGeLinearEnt3d::evalPoint(param);
    }
    AcGePoint3d startPoint() const { return m_point; }
    AcGePoint3d endPoint() const { return m_end; }
    AcGePoint3d midPoint() const { return m_point + (m_end - m_point) * 0.5; }
    using AcGeLinearEnt3d::length;
    double length() const { return m_interval.upperBound(); }

private:
    AcGePoint3d m_end{1.0, 0.0, 0.0};
};

class AcGeRay3d : public AcGeLinearEnt3d {
public:
    AcGeRay3d();  // from the origin along +x
    AcGeRay3d(const AcGePoint3d& p, const AcGeVector3d& v) { set(p, v); }
    AcGeRay3d(const AcGePoint3d& p1, const AcGePoint3d& p2) { set(p1, p2); }

    AcGe::EntityId type() const override { return AcGe::kRay3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kRay3d || AcGeLinearEnt3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeRay3d(*this); }
    AcGeRay3d& set(const AcGePoint3d& p, const AcGeVector3d& v);
    AcGeRay3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }
};
