/*
 * Converts between Euler degrees and quaternions, and composes and applies rotations. Products act
 * right to left, the order on which Euler and EulerAngles both depend.
 */
#include "engine/core/Math.hpp"

namespace engine {

namespace {
constexpr float kDeg2Rad = Mathf::PI / 180.0f;
constexpr float kRad2Deg = 180.0f / Mathf::PI;
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    auto axis = [](float deg, Vector3 a) {
        float h = deg * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return Quaternion{a.x * s, a.y * s, a.z * s, std::cos(h)};
    };
    return axis(yDeg, Vector3::Up()) * axis(xDeg, Vector3::Right()) * axis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin gives NaN, so the pitch is pinned to
    // 90 or -90 degrees.
    float ex = std::fabs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * kRad2Deg;
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg;
    // Moves atan2 and asin results from the negative half into 0 to 360: -90 becomes 270.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    // Rotates a vector by a unit quaternion without building its matrix: 90 degrees about z takes
    // (1, 0, 0) to (0, 1, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
