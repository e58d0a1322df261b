// Out-of-line Matrix4x4 operations: builders, products, point transforms and the general inverse.

#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace platform {

// Builds 4x4 transforms, combines them, applies them to points and directions, and inverts them.
// Each builder starts from a default matrix, which is the identity, and writes only the entries
// that differ. Vectors are columns, so in a product the right-hand matrix acts first, and
// translation sits in column 3. The code addresses entries as (row, column) except in the inverse,
// which walks the column-major storage as a flat array. Perspective output needs the divide by w
// done by MultiplyPoint; for affine matrices the 3x4 version gives the same result without it.
Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion and does not normalise: any other length skews the result. For 90
// degrees about Y, y = w = 0.7071, so (0, 0) becomes 1 - 2 * 0.5 = 0 and (0, 2) becomes 1, which
// sends forward (0,0,1) to (1,0,0).
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r(0, 1) = 2.0f * (x * y - w * z);
    r(0, 2) = 2.0f * (x * z + w * y);
    r(1, 0) = 2.0f * (x * y + w * z);
    r(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r(1, 2) = 2.0f * (y * z - w * x);
    r(2, 0) = 2.0f * (x * z - w * y);
    r(2, 1) = 2.0f * (y * z + w * x);
    r(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // Same as Translate(t) * Rotate(r) * Scale(s), without the two full products.
    Matrix4x4 m = Rotate(r);
    // Scaling on the right multiplies whole columns, one factor per column, so the scale acts
    // along the object's own axes before the rotation. Row 3 is skipped because it holds zeros in
    // these columns.
    for (int row = 0; row < 3; ++row) {
        m(row, 0) *= s.x;
        m(row, 1) *= s.y;
        m(row, 2) *= s.z;
    }
    // Column 3 is written after the scaling loop and not touched by it, so the translation is
    // neither rotated nor scaled.
    m(0, 3) = t.x;
    m(1, 3) = t.y;
    m(2, 3) = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The tests are written as negated comparisons so that a NaN argument, for which every
    // comparison is false, is rejected too.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect > 0.0f) || !(zNear > 0.0f) || !(zFar > zNear)) {
        Log::Error("Matrix4x4::Perspective: fov " + std::to_string(fovYDegrees) + ", aspect " +
                   std::to_string(aspect) + ", near " + std::to_string(zNear) + ", far " + std::to_string(zFar) +
                   " is invalid; expected 0 < fov < 180, aspect > 0, 0 < near < far; using identity");
        return Identity();
    }
    // Cotangent of half the vertical field of view. At 90 degrees f is 1, so a point with y equal
    // to z lands on the top edge, y = 1 after the divide.
    float f = 1.0f / std::tan(fovYDegrees * 0.017453292519943295f * 0.5f);
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // Depth: z = near maps to -1 and z = far to +1 after the divide by w = +z (the view looks down +Z).
    m(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1 and z = 3
    // gives 3 / 3 = 1. Depth is not linear: 0 falls at z = 1.5, not at 2.
    m(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    m(3, 2) = 1.0f;
    // The identity start left a 1 here; without clearing it w would be z + 1 and the depth range
    // would be off.
    m(3, 3) = 0.0f;
    return m;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Only equal bounds are refused, since they would divide by zero. Swapped bounds pass and
    // mirror that axis.
    if (left == right || bottom == top || zNear == zFar) {
        Log::Error("Matrix4x4::Orthographic: empty view volume (left " + std::to_string(left) + ", right " +
                   std::to_string(right) + ", bottom " + std::to_string(bottom) + ", top " + std::to_string(top) +
                   ", near " + std::to_string(zNear) + ", far " + std::to_string(zFar) +
                   "); expected distinct bounds on each axis; using identity");
        return Identity();
    }
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (zFar - zNear);
    // Moves the centre of the box to 0. For left 0 and right 10 the scale is 0.2 and the offset
    // -1, so x = 0 gives -1 and x = 10 gives 1.
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// The sum goes into a separate matrix, so multiplying a matrix by itself or assigning the result
// back to an operand works.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
              a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
              a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    // Stays 1 for an affine matrix. Under Perspective it equals the view-space z, so a point
    // behind the eye has a negative w and comes out with x and y mirrored; callers must reject
    // such points beforehand.
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A point on the eye plane has w = 0; leave it undivided rather than produce infinities.
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so directions ignore translation but still pick up scale; the result is not
// normalised.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion on the flat column-major array; the same formula serves either storage order
    // because inverting the transpose gives the transpose of the inverse.
    const float* a = &m[0][0];
    // Receives the adjugate, the transposed matrix of cofactors, in the same flat layout as the
    // source: index = column * 4 + row, so a[4] is row 0, column 1.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along the first column, reusing cofactors already computed. For Scale(2, 4, 5),
    // inv[0] is 4 * 5 * 1 = 20 and det is 2 * 20 = 40, so the first entry ends as 20 / 40 = 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exactly singular (or non-finite) matrix is refused: a tiny but valid scale has a tiny determinant.
    if (det == 0.0f || !std::isfinite(det)) return Identity();
    float invDet = 1.0f / det;
    Matrix4x4 r;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] * invDet;
    return r;
}

// For a pure rotation this equals the inverse at far less cost; with scale or translation present
// it does not.
Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

}  // namespace platform
