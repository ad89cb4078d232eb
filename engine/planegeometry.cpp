#include "engine/planegeometry.h"

#include <cmath>

namespace
{

// Two v values closer than one single-precision epsilon count as equal.
constexpr double sameV = 1.1920929e-7;
// Points on the circle must count as inside despite rounding.
constexpr double boundAllowance = 1.000001;

// Centre for three points on one horizontal line: the middle of the two points that span them
// (or of the first two, when the order says nothing better).
double flatCentreU(const PlanePoint& p0, const PlanePoint& p1, const PlanePoint& p2)
{
    double uA = p0.u;
    double uB = p1.u;
    if (p0.u < p1.u && p1.u < p2.u) uB = p2.u;
    if (p0.u >= p1.u && p0.u > p2.u) uA = p2.u;
    return (uA + uB) / 2;
}

} // namespace

Circumcircle circumcircle(const PlanePoint& p0, const PlanePoint& p1, const PlanePoint& p2)
{
    const bool flat01 = std::fabs(p0.v - p1.v) < sameV;
    const bool flat12 = std::fabs(p1.v - p2.v) < sameV;
    const double mu01 = (p0.u + p1.u) / 2;
    const double mv01 = (p0.v + p1.v) / 2;
    const double mu12 = (p1.u + p2.u) / 2;
    const double mv12 = (p1.v + p2.v) / 2;

    Circumcircle circle;
    if (flat01 && flat12) {
        circle.cx = flatCentreU(p0, p1, p2);
        circle.cy = p0.v;
    } else if (flat12) {
        // The bisector of P1P2 is vertical; the centre lies on it and on P0P1's bisector.
        const double slope01 = -(p1.u - p0.u) / (p1.v - p0.v);
        circle.cx = mu12;
        circle.cy = slope01 * (circle.cx - mu01) + mv01;
    } else if (flat01) {
        const double slope12 = -(p2.u - p1.u) / (p2.v - p1.v);
        circle.cx = mu01;
        circle.cy = slope12 * (circle.cx - mu12) + mv12;
    } else {
        const double slope01 = -(p1.u - p0.u) / (p1.v - p0.v);
        const double slope12 = -(p2.u - p1.u) / (p2.v - p1.v);
        circle.cx = (slope01 * mu01 - slope12 * mu12 + mv12 - mv01) / (slope01 - slope12);
        // Take v from the less steep bisector: it loses less to rounding.
        circle.cy = std::fabs(p0.v - p1.v) > std::fabs(p1.v - p2.v)
                        ? slope01 * (circle.cx - mu01) + mv01
                        : slope12 * (circle.cx - mu12) + mv12;
    }
    const double du = p0.u - circle.cx;
    const double dv = p0.v - circle.cy;
    const double radius = std::sqrt(du * du + dv * dv);
    circle.bound = radius * radius * boundAllowance;
    return circle;
}
