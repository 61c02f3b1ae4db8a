// Small value types of the runtime: 2- and 3-component vectors and an RGBA colour.
#pragma once
#include <cmath>

// Does plain float arithmetic on small values that are passed and returned by copy, so no
// operation changes its operands. Default vectors are zero, while a default colour is opaque
// white. Equality compares each component exactly, so results reached by different calculations
// may differ in the last bit. Distances come from the squared length, whose root is taken when the
// real length is needed.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  // Moves current toward target by at most maxDelta (straight-line distance), landing exactly on it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // The zero test keeps the division below from being 0/0 when maxDelta is negative.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From (0,0,0) to (3,4,0) with maxDelta 1, dist is 5, the factor 0.2 and the result
    // (0.6,0.8,0).
    return current + d * (maxDelta / dist);
  }
  // t is not clamped: 0.5 gives the midpoint, 1.5 runs past b.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA given as a string-free literal helper.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // 0xFF8000 gives r 1, g 128/255 (about 0.502) and b 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};
