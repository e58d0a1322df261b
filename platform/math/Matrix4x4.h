#pragma once
// 4x4 float matrix, column vectors (M * v), stored column-major: m[column][row].

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // View space looks down +Z (left-handed engine frame); the output is OpenGL-style clip space with depth in
    // [-1,1] (near -> -1, far -> +1 after the divide by w = z). Invalid arguments log an error and give identity.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Maps the box to [-1,1] on each axis, z = zNear -> -1 and z = zFar -> +1 (view looks down +Z).
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float operator()(int row, int col) const { return m[col][row]; }
    float& operator()(int row, int col) { return m[col][row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;          // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;       // affine: ignores the last row
    Vector3 MultiplyVector(Vector3 v) const;         // no translation
    Matrix4x4 Inverse() const;                       // general inverse; identity when singular
    Matrix4x4 Transposed() const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace platform
