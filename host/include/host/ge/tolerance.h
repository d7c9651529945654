// AcGeTol and the global tolerance of the host's geometry library.
//
// The global tolerance is 1e-10 for points and 1e-12 for vectors; functions that take
// an AcGeTol default to AcGeContext::gTol.
#pragma once

class AcGeTol {
public:
    AcGeTol() = default;
    AcGeTol(double equalPoint, double equalVector) : m_point(equalPoint), m_vector(equalVector) {}
    double equalPoint() const { return m_point; }
    double equalVector() const { return m_vector; }
    void setEqualPoint(double v) { m_point = v; }
    void setEqualVector(double v) { m_vector = v; }

private:
    double m_point = 1e-10;
    double m_vector = 1e-12;
};

struct AcGeContext {
    static AcGeTol gTol;
};

namespace AcGe {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;
}  // namespace AcGe
