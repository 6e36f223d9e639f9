// Collision tests between bounding shapes: exact for points, spheres and oriented boxes,
// through the nearest point for ellipsoids.
#include "scene3d/collision.h"

#include <algorithm>
#include <cmath>

namespace vel::s3d {

namespace {

// Decides whether two bounding shapes meet. Shape_Of turns a scene node into a center, unit axes
// and scaled half sizes; Touch then picks a test from the two modes. Contains and Nearest answer
// questions about a single point, while Extent measures a shape along a direction for Boxes_Touch
// and Nearest. Eps widens the comparisons a little, so shapes that just meet count as touching
// despite rounding.
constexpr double Eps = 1e-9;

bool Is_Box(Bounding m) { return m == Bounding::Cube || m == Bounding::Faces; }

// The transpose serves as the inverse because the axes are unit and perpendicular; the result is p
// measured along the shape's own axes.
Vec3 Local(const Shape& s, const Vec3& p) { return s.Axes.Transposed() * (p - s.Center); }

// Half size of the shape along a unit direction.
double Extent(const Shape& s, const Vec3& u) {
  const Vec3 l = s.Axes.Transposed() * u;
  switch (s.Mode) {
    case Bounding::Sphere: return s.Radius;
    case Bounding::Ellipsoid:
      return std::sqrt(std::pow(s.Half.x * l.x, 2) + std::pow(s.Half.y * l.y, 2) + std::pow(s.Half.z * l.z, 2));
    case Bounding::Cube:
    // For half sizes (1,2,3) and local direction (0.6,0.8,0) this gives 0.6 + 1.6 = 2.2.
    case Bounding::Faces: return s.Half.x * std::fabs(l.x) + s.Half.y * std::fabs(l.y) + s.Half.z * std::fabs(l.z);
    default: return 0;
  }
}

bool Contains(const Shape& s, const Vec3& p) {
  const Vec3 l = Local(s, p);
  switch (s.Mode) {
    case Bounding::Point: return Length(p - s.Center) <= Eps;
    case Bounding::Sphere: return Length(p - s.Center) <= s.Radius + Eps;
    case Bounding::Ellipsoid: {
      // An axis of zero half size cannot be divided by: a point on that flat plane adds 0, one off
      // it adds 2, enough alone to exceed the limit of 1.
      auto q = [](double v, double h) { return h > 0 ? (v / h) * (v / h) : (std::fabs(v) <= Eps ? 0 : 2); };
      return q(l.x, s.Half.x) + q(l.y, s.Half.y) + q(l.z, s.Half.z) <= 1 + Eps;
    }
    case Bounding::Cube:
    case Bounding::Faces:
      return std::fabs(l.x) <= s.Half.x + Eps && std::fabs(l.y) <= s.Half.y + Eps && std::fabs(l.z) <= s.Half.z + Eps;
    case Bounding::None: return false;
  }
  return false;
}

// The point of the shape nearest to p (for an ellipsoid: on the line from its center to p).
Vec3 Nearest(const Shape& s, const Vec3& p) {
  const Vec3 d = p - s.Center;
  const double len = Length(d);
  switch (s.Mode) {
    case Bounding::Cube:
    case Bounding::Faces: {
      const Vec3 l = Local(s, p);
      // Clamping each local coordinate leaves a point inside the box where it is and moves one
      // outside to the surface.
      const Vec3 c{std::clamp(l.x, -s.Half.x, s.Half.x), std::clamp(l.y, -s.Half.y, s.Half.y),
                   std::clamp(l.z, -s.Half.z, s.Half.z)};
      return s.Center + s.Axes * c;
    }
    case Bounding::Sphere:
    case Bounding::Ellipsoid: {
      // At the center there is no direction to normalize.
      if (len < Eps) return s.Center;
      const Vec3 u = d * (1.0 / len);
      // With a sphere of radius 2, a p 5 away gives the point 2 from the center; a p 1 away gives
      // p itself.
      return s.Center + u * std::min(len, Extent(s, u));
    }
    default: return s.Center;
  }
}

bool Boxes_Touch(const Shape& a, const Shape& b) {
  // Separating axis test: 3 face normals of each box and the 9 cross products of their edges, 15
  // in all.
  Vec3 axes[15];
  int k = 0;
  for (int i = 0; i < 3; ++i) axes[k++] = a.Axes.Column(i);
  for (int i = 0; i < 3; ++i) axes[k++] = b.Axes.Column(i);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[k++] = Cross(a.Axes.Column(i), b.Axes.Column(j));
  const Vec3 t = b.Center - a.Center;
  for (const Vec3& ax : axes) {
    // Parallel edges give a zero cross product, which is no direction to test.
    if (Length(ax) < 1e-9) continue;
    const Vec3 u = Normalized(ax);
    // One axis with a gap proves the boxes apart. Aligned cubes of half size 0.5 with centers 1.2
    // apart along x have 1.2 > 0.5 + 0.5.
    if (std::fabs(Dot(t, u)) > Extent(a, u) + Extent(b, u) + Eps) return false;
  }
  return true;
}

}  // namespace

Shape Shape_Of(const Scene& s, const Node& n) {
  const Placement w = s.World(n);
  Shape sh;
  sh.Mode = n.Collision;
  sh.Center = w.Origin;
  const Vec3 h = n.Half_Extents();
  Vec3 cols[3];
  double lens[3];
  for (int i = 0; i < 3; ++i) {
    const Vec3 c = w.Axes.Column(i);
    // The length of a world axis is its scale: a column (0,2,0) becomes the unit axis (0,1,0), and
    // a half extent of 1.5 along it becomes 3. A zero column is kept as it is, avoiding a division
    // by zero.
    lens[i] = Length(c);
    cols[i] = lens[i] > 0 ? c * (1.0 / lens[i]) : c;
  }
  sh.Axes = Mat3::From_Columns(cols[0], cols[1], cols[2]);
  sh.Half = {h.x * lens[0], h.y * lens[1], h.z * lens[2]};
  // A sphere stretched unevenly takes its largest half size; other kinds take the half diagonal,
  // which reaches the box's corners: (1,2,2) gives 3.
  sh.Radius = n.Kind == Kind3D::Sphere ? std::max({sh.Half.x, sh.Half.y, sh.Half.z}) : Length(sh.Half);
  return sh;
}

// Touch needs this check before any test: a NaN makes the > in Boxes_Touch false on every axis,
// and the boxes would count as touching.
bool Finite(const Shape& s) {
  const Vec3 v[] = {s.Center, s.Half, s.Axes.Column(0), s.Axes.Column(1), s.Axes.Column(2)};
  for (const Vec3& p : v)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return std::isfinite(s.Radius);
}

bool Touch(const Shape& a, const Shape& b) {
  if (a.Mode == Bounding::None || b.Mode == Bounding::None) return false;
  // A placement that is not a number touches nothing.
  if (!Finite(a) || !Finite(b)) return false;
  // Points are settled first, so only spheres, boxes and ellipsoids reach the tests below.
  if (a.Mode == Bounding::Point) return Contains(b, a.Center);
  if (b.Mode == Bounding::Point) return Contains(a, b.Center);
  if (a.Mode == Bounding::Sphere && b.Mode == Bounding::Sphere)
    return Length(a.Center - b.Center) <= a.Radius + b.Radius + Eps;
  if (Is_Box(a.Mode) && Is_Box(b.Mode)) return Boxes_Touch(a, b);
  // A sphere of radius 2 at (3,0,0) touches a box of half size 1 at the origin: the nearest point
  // is (1,0,0), at distance 2.
  if (a.Mode == Bounding::Sphere && Is_Box(b.Mode)) return Length(Nearest(b, a.Center) - a.Center) <= a.Radius + Eps;
  if (b.Mode == Bounding::Sphere && Is_Box(a.Mode)) return Length(Nearest(a, b.Center) - b.Center) <= b.Radius + Eps;
  // An ellipsoid with anything: the other's point nearest the ellipsoid's center lies in it,
  // or the other holds that center.
  const Shape& e = a.Mode == Bounding::Ellipsoid ? a : b;
  // At least one shape is an ellipsoid by now; if both are, a is e and b is o.
  const Shape& o = a.Mode == Bounding::Ellipsoid ? b : a;
  // The last test swaps the roles, looking for e's point toward o's center inside o; any one
  // success is enough.
  return Contains(e, Nearest(o, e.Center)) || Contains(o, e.Center) || Contains(o, Nearest(e, o.Center));
}

}  // namespace vel::s3d
