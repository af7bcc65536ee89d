/*
 * Builds rotations from angles, axes and directions, reads Euler angles back, and blends between
 * rotations. LookRotation makes three perpendicular axes for FromBasis, or falls back on
 * FromToRotation when up gives no usable right axis. Lerp, Slerp and RotateTowards all go through
 * the unclamped blends, which take the shorter arc and normalise the result. Zero-length input
 * gives identity, or zero angles, instead of a division by zero.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace eng {
namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Angle wrapped into [0, 360) after the conversion to float.
float WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // Tested after the cast because a tiny negative angle, say -1e-9, becomes just under 360 in
    // double and rounds to 360.0f, outside the promised range.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into 0
    return f;
}

// Rotation matrix (columns are the rotated axes) to quaternion.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& fwd) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = fwd.x, m12 = fwd.y, m22 = fwd.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch divides by four times a component known to be large, so s never nears zero. A
    // positive trace means |w| > 0.5; otherwise the largest diagonal term picks x, y or z. Half a
    // turn about Y has diagonal (-1, 1, -1): trace -1, third branch, s = 4, qy = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(Quaternion(static_cast<float>(qx), static_cast<float>(qy),
                                            static_cast<float>(qz), static_cast<float>(qw)));
}
}  // namespace

// Euler(0, 90, 0) has a half angle of 45 degrees about Y, so y and w both come out near 0.7071.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Half angles in double so whole-degree rotations come out as exact as float allows.
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, expanded.
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    const double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0) return Vector3::zero();
    qx /= n; qy /= n; qz /= n; qw /= n;
    // Matrix of R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    // m20 and m00 serve only the straight up or down case, where Z = 0 reduces them to -sin y and
    // cos y.
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Never negative, which is what confines X to -90..90.
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ex, ey, ez;
    ex = std::atan2(-m12, cosX);
    // Below this cos x the separate Y and Z would mostly be rounding noise.
    if (cosX > 5e-4) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                 static_cast<double>(axis.z) * axis.z);
    if (len < 1e-12) return identity();
    const double h = degrees * kDeg2Rad * 0.5;
    // Dividing by the length here normalises the axis, so callers may pass any length: 180 degrees
    // about (0, 2, 0) gives s = 0.5 and y = 1.
    const double s = std::sin(h) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);  // up along forward
    r.Normalize();
    // Already unit length, since f and r are perpendicular unit vectors. This replaces the
    // caller's up, which need not be square to forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    // Here the cross product and 1 + d both vanish, so the general formula below would lose the
    // axis.
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis square to `from`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // right is no use when a itself lies along X; up is then square to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), a ratio of tan(angle / 2),
    // so normalising yields the half-angle quaternion without trigonometry. +X to +Y gives (0, 0,
    // 1, 1), a quarter turn about Z.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as one rotation; the cap keeps rounding from pushing acos
    // out of its domain.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Differences under about 0.16 degrees read as exactly 0, which RotateTowards relies on to
    // finish.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f) return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Go the short way round.
    const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    // A straight blend cuts inside the unit sphere, so it must be scaled back to unit length.
    return Normalize(Quaternion(a.x * u + b.x * s * t, a.y * u + b.y * s * t, a.z * u + b.z * s * t,
                                a.w * u + b.w * s * t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion e = b;
    if (d < 0.0f) {
        d = -d;
        e = Quaternion(-b.x, -b.y, -b.z, -b.w);
    }
    // Also keeps sinTheta, the divisor below, away from zero.
    if (d > 0.9995f) return LerpUnclamped(a, e, t);  // nearly equal: the straight blend is as good
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    // With d = 0.5 (theta 60 degrees) and t = 0.5, both weights are 0.5 / 0.866 = 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quaternion(a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb));
}

// At t = 1 the result may be -b rather than b, which is the same rotation.
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Lands on the target exactly and avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the arc: 30 degrees of a 90 degree gap is t = 1/3. The
    // limits stop it overshooting or, for a negative step, turning away.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, Mathf::Max(0.0f, maxDegreesDelta) / angle));
}

}  // namespace eng
