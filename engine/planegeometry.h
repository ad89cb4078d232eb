#pragma once

// A point of a triangle's own 2D frame (u along its first edge, v towards its third corner).
struct PlanePoint {
    double u = 0;
    double v = 0;
};

// Circumcentre and containment bound (squared radius with a small allowance) of a triangle.
struct Circumcircle {
    double cx = 0;
    double cy = 0;
    double bound = 0;
};

Circumcircle circumcircle(const PlanePoint& p0, const PlanePoint& p1, const PlanePoint& p2);

// The one containment test of the triangulation; every search for a cavity must use it.
inline bool circleContains(const Circumcircle& circle, const PlanePoint& p)
{
    const double du = p.u - circle.cx;
    const double dv = p.v - circle.cy;
    return du * du + dv * dv <= circle.bound;
}
