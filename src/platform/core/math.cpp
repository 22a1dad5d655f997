/*
 * Carries out the longer vector, quaternion, matrix and colour operations, plus one smoothing step
 * for values that chase a target. Near-zero vectors normalise to zero, and the rotation builders
 * test for that to fall back to identity. LookRotation goes through FromBasis, and RotateTowards
 * combines Angle with Slerp. Matrices multiply column vectors, so in a product the right-hand
 * factor applies first.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/mathf.h"

namespace velorand {

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > kEpsilon ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * mathf::Clamp01(t);
}

// A vector no longer than 1e-5 becomes exactly zero, which AngleAxis and LookRotation rely on to
// detect a missing direction.
Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * mathf::Clamp01(t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // Landing on the target prevents overshoot, and the zero test avoids 0 / 0 when maxDelta is
  // negative. From x = 0 to x = 10 with maxDelta 3 the result is x = 3.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  float c = mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

// The sign tells which side of the axis the cross product falls on. When it is perpendicular to
// the axis or zero, as for opposite vectors, the angle stays positive.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

// Dividing by the squared length means onNormal need not be unit length. A near-zero normal gives
// zero, so ProjectOnPlane then returns its input unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < 1e-15f) return {};
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float m = v.Magnitude();
  return m > maxLength ? v / m * maxLength : v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // q = qy * qx * qz: roll first, then pitch, then yaw.
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

// Expands q * v * q^-1 into two cross products, which holds only for a unit quaternion; any other
// length distorts the result.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Expects orthonormal axes. Each branch divides by four times the component it takes from the
// square root, and the tests pick one that is not near zero. Identity has trace 3, so s = 4 and w
// = 1; a half turn about x has trace -1, takes the m00 branch with s = 4 and gives (1, 0, 0, 0).
static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Rotation matrix with columns right, up, forward.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Forward is parallel to up: pick any perpendicular right.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f);
  }
  // Up and forward need not be perpendicular, so right is rescaled here and up is rebuilt from
  // forward and right.
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product vanishes and 1 + d is 0, so a half turn about some
  // perpendicular axis is used. Crossing with right fails when a lies along x, hence the second
  // try with up.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion up to scale. For 90 degrees about z this is (0, 0, 1, 1), normalised to about (0,
  // 0, 0.707, 0.707).
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

// The absolute value treats q and -q as the same rotation. Differences under roughly 0.16 degrees
// return exactly 0, which makes RotateTowards snap to its target.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps the same rotation but takes the shorter arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches 0 and the weights below would become
  // unstable, so the straight blend takes over.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Returning early also avoids dividing by a zero angle.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of q = qy * qx * qz.
  Quaternion q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Near plus or minus 90 degrees of pitch, yaw and roll turn about the same axis, so only their
  // combination can be recovered.
  if (std::fabs(sinX) >= 0.99999f) {
    // Gimbal lock: put all of the remaining rotation into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  // Repeat can round a tiny negative angle up to 360 itself; that becomes 0.
  auto wrap = [](float a) { return mathf::Repeat(a, 360.0f) >= 360.0f ? 0.0f : mathf::Repeat(a, 360.0f); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Each of the first three columns is a scaled, rotated axis and the fourth is the translation, so
// a point is scaled, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  Vector3 cx = r * Vector3{s.x, 0, 0};
  Vector3 cy = r * Vector3{0, s.y, 0};
  Vector3 cz = r * Vector3{0, 0, s.z};
  float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
  std::copy(v, v + 16, out.m);
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  // Left-handed view space (camera looks along +z) into OpenGL clip space.
  Matrix4x4 p;
  float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // A new matrix starts as identity, so it is cleared first; the 1 left at (3, 3) would otherwise
  // be added to w.
  std::fill(p.m, p.m + 16, 0.0f);
  p.At(0, 0) = f / aspect;
  p.At(1, 1) = f;
  p.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  p.At(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
  // Copies view z into w for the perspective divide. With the two terms above, z = nearZ ends at
  // -1 and z = farZ at 1.
  p.At(3, 2) = 1.0f;
  return p;
}

// Maps each range linearly to -1..1: with left 0 and right 800, x = 200 becomes 200 * 0.0025 - 1 =
// -0.5. The bottom row stays that of identity, so w remains 1.
Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
  Matrix4x4 o;
  o.At(0, 0) = 2.0f / (right - left);
  o.At(1, 1) = 2.0f / (top - bottom);
  o.At(2, 2) = 2.0f / (farZ - nearZ);
  o.At(0, 3) = -(right + left) / (right - left);
  o.At(1, 3) = -(top + bottom) / (top - bottom);
  o.At(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return o;
}

Matrix4x4 Matrix4x4::View(Vector3 eye, Quaternion rot) {
  // Inverse only negates x, y and z, which is a true inverse for unit quaternions alone, so rot is
  // normalised first.
  Quaternion inv = Quaternion::Inverse(rot.Normalized());
  return TRS(inv * -eye, inv, Vector3::One());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Divides by w after a projection. A w of 0 has no finite point, so the undivided values are
  // returned.
  return w != 0.0f && w != 1.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4];
  for (int row = 0; row < 4; ++row)
    out[row] = At(row, 0) * in[0] + At(row, 1) * in[1] + At(row, 2) * in[2] + At(row, 3) * in[3];
  return {out[0], out[1], out[2], out[3]};
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      t.At(r, c) = At(c, r);
  return t;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting; returns identity for a singular matrix.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = At(r, c);
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int col = 0; col < 4; ++col) {
    // Taking the largest remaining entry in the column avoids dividing by a zero or tiny pivot and
    // limits rounding error.
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (std::fabs(a[pivot][col]) < 1e-12) return Identity();
    if (pivot != col)
      for (int c = 0; c < 8; ++c)
        std::swap(a[pivot][c], a[col][c]);
    double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c)
      a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c)
        a[r][c] -= f * a[col][c];
    }
  }
  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out.At(r, c) = static_cast<float>(a[r][c + 4]);
  return out;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps around and is split into six sectors, with f the position within one. Hue 0.5 with s
  // = v = 1 gives sector 3 and f = 0, so p = 0, q = 1 and the colour is cyan (0, 1, 1).
  h = mathf::Repeat(h, 1.0f) * 6.0f;
  int i = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue, so 0 is reported and the divisions by d below are skipped.
  if (d <= 0) {
    h = 0;
    return;
  }
  // The largest channel picks the sector; the added 6 keeps hues between magenta and red from
  // going negative. Magenta (1, 0, 1) gives -1 + 6 = 5, so h is about 0.833.
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2.0f;
  else
    h = (c.r - c.g) / d + 4.0f;
  h /= 6.0f;
}

static int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Only these lengths pass, both even, so text[i + 1] below stays in range.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 1 for the six-digit form. "#FF8000" yields 1, about 0.502, 0 and 1.
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHtml() const {
  // Clamping keeps each channel to two digits, so the text and its terminator fit the 10
  // characters of buf. A value of 0.5 gives 127.5, which rounds to 128, or 80 in hex.
  auto byte = [](float v) { return static_cast<int>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

// Advances a critically damped spring by one step. The caller keeps velocity between calls, as it
// carries the motion on. From 0 towards 10 at rest, with smoothTime 1, deltaTime 0.1 and a large
// maxSpeed, output is about 0.17 and velocity about 3.28.
float mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x with a polynomial, which stays between 0 and 1 for positive x, so long steps
  // do not blow up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance to the target limits the speed; adjustedTarget is then the nearer point
  // that the spring pulls towards.
  change = Clamp(change, -maxChange, maxChange);
  float adjustedTarget = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = adjustedTarget + (change + temp) * exp;
  if ((target - current > 0.0f) == (output > target)) {
    // Overshot (or already there): stop on the target. Dividing the remaining 0 by the delta would
    // give NaN for a zero delta.
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace velorand
