// Vectors and rotation matrices of the 3D scene: the few operations the transforms, the
// camera and the collision tests need, in double precision.
#pragma once

#include <cmath>

namespace vel::s3d {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr bool operator==(const Vec3&) const = default;
};

constexpr double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// The unit vector along v; v itself when it has no usable length. Scaled first, so that
// huge components do not overflow the length.
inline Vec3 Normalized(const Vec3& v) {
  const double m = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
  if (!(m > 1e-300) || !std::isfinite(m)) return v;
  const Vec3 s = v * (1.0 / m);
  return s * (1.0 / Length(s));
}
constexpr Vec3 Mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline constexpr double Pi = 3.14159265358979323846;
inline double Radians(double degrees) { return degrees * Pi / 180.0; }
inline double Degrees(double radians) { return radians * 180.0 / Pi; }

// A 3 x 3 matrix, rows m[r][c]; it maps column vectors.
struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  Vec3 operator*(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  Mat3 Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  Vec3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  static Mat3 From_Columns(const Vec3& a, const Vec3& b, const Vec3& c) {
    Mat3 r;
    r.m[0][0] = a.x, r.m[1][0] = a.y, r.m[2][0] = a.z;
    r.m[0][1] = b.x, r.m[1][1] = b.y, r.m[2][1] = b.z;
    r.m[0][2] = c.x, r.m[1][2] = c.y, r.m[2][2] = c.z;
    return r;
  }
};

// Right-handed rotations by an angle in degrees around the x, y and z axes.
inline Mat3 Rotation_X(double deg) {
  const double c = std::cos(Radians(deg)), s = std::sin(Radians(deg));
  Mat3 r;
  r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
  return r;
}
inline Mat3 Rotation_Y(double deg) {
  const double c = std::cos(Radians(deg)), s = std::sin(Radians(deg));
  Mat3 r;
  r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
  return r;
}
inline Mat3 Rotation_Z(double deg) {
  const double c = std::cos(Radians(deg)), s = std::sin(Radians(deg));
  Mat3 r;
  r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
  return r;
}
// Rotation by an angle in degrees around a unit axis (Rodrigues).
inline Mat3 Rotation_Around(const Vec3& axis, double deg) {
  const Vec3 a = Normalized(axis);
  const double c = std::cos(Radians(deg)), s = std::sin(Radians(deg)), t = 1 - c;
  Mat3 r;
  r.m[0][0] = t * a.x * a.x + c, r.m[0][1] = t * a.x * a.y - s * a.z, r.m[0][2] = t * a.x * a.z + s * a.y;
  r.m[1][0] = t * a.x * a.y + s * a.z, r.m[1][1] = t * a.y * a.y + c, r.m[1][2] = t * a.y * a.z - s * a.x;
  r.m[2][0] = t * a.x * a.z - s * a.y, r.m[2][1] = t * a.y * a.z + s * a.x, r.m[2][2] = t * a.z * a.z + c;
  return r;
}

// The orientation of a node from its three angles: turn (around y), then pitch (around the
// turned x axis), then roll (around the node's own z axis): Ry(turn) Rx(pitch) Rz(roll).
inline Mat3 Orientation(double pitch, double turn, double roll) {
  return Rotation_Y(turn) * Rotation_X(pitch) * Rotation_Z(roll);
}

struct Angles {
  double Pitch = 0, Turn = 0, Roll = 0;
};

// The angles whose Orientation has this direction (third column) and up vector (second
// column), both unit and perpendicular. Looking straight up or down, the turn is 0 and the
// roll takes the whole rotation around y.
inline Angles Angles_Of(const Vec3& dir, const Vec3& up) {
  Angles a;
  const double sp = -dir.y;
  a.Pitch = Degrees(std::asin(sp < -1 ? -1 : sp > 1 ? 1 : sp));
  if (std::hypot(dir.x, dir.z) > 1e-9) {
    a.Turn = Degrees(std::atan2(dir.x, dir.z));
  }
  // Undo turn and pitch: what is left of the up vector is Rz(roll) applied to (0,1,0).
  const Vec3 u = (Rotation_Y(a.Turn) * Rotation_X(a.Pitch)).Transposed() * up;
  a.Roll = Degrees(std::atan2(-u.x, u.y));
  return a;
}

}  // namespace vel::s3d
