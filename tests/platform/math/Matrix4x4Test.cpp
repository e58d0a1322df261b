/*
 * Pins down how 4x4 transforms are composed, inverted, stored and used as projections. The
 * transform tests run one shared table of translation, rotation and scale against shared points,
 * and work out the expected results with quaternion and vector arithmetic so the matrix code is
 * not its own judge. The projection tests use points whose clip positions are known, then
 * degenerate volumes, which must log an error and return identity.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "tests/platform/math/MathAsserts.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;
using tesmora::test::VecNear;

namespace {

struct TrsCase {
    Vector3 t;
    Quaternion r;
    Vector3 s;
};

// Each scale is non-zero on all three axes, which the inverse test needs: a zero would leave no
// inverse, and a zero in s.x would also divide by zero in its tolerance.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Identity(), {1, 1, 1}},
    {{0, 0, 0}, Quaternion::AngleAxis(90, Vector3::Up()), {1, 1, 1}},
    {{-4, 0.5f, 7}, Quaternion::Euler(30, 60, -20), {2, 0.5f, 3}},
    {{10, -10, 0}, Quaternion::Euler(-80, 200, 10), {-1, 1, 1}},  // mirrored
    {{0, 1, 0}, Quaternion::Euler(0, 45, 0), {0.001f, 0.001f, 0.001f}},
};

const Vector3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2, 3.5f, 0.25f}};

bool MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tol) return false;
    return true;
}

}  // namespace

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.t, c.r, c.s);
        for (Vector3 p : kPoints) {
            Vector3 expected = c.t + c.r * Vector3::Scale(c.s, p);
            EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), expected, 1e-4f)) << "point " << p << " t " << c.t;
            // No c.t in the expected value: a direction is scaled and turned but must not be
            // moved.
            EXPECT_TRUE(VecNear(m.MultiplyVector(p), c.r * Vector3::Scale(c.s, p), 1e-4f));
        }
        // TRS is the product of the three builders, in that order.
        Matrix4x4 product = Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(c.r) * Matrix4x4::Scale(c.s);
        EXPECT_TRUE(MatrixNear(m, product, 1e-5f));
    }
}

TEST(Matrix4x4, InverseUndoesTrs) {
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.t, c.r, c.s);
        Matrix4x4 inv = m.Inverse();
        // The 0.001 scale makes the inverse entries ~1000, so the tolerance scales with them.
        float tol = 1e-4f / std::fmin(1.0f, std::fabs(c.s.x));
        EXPECT_TRUE(MatrixNear(m * inv, Matrix4x4::Identity(), 1e-4f));
        EXPECT_TRUE(MatrixNear(inv * m, Matrix4x4::Identity(), 1e-4f));
        // For the 0.001 scale tol is 1e-4 / 0.001 = 0.1, while a scale of 2 is capped at 1 by fmin
        // and keeps 1e-4; fabs stops the mirrored -1 from giving a negative tolerance.
        for (Vector3 p : kPoints) EXPECT_TRUE(VecNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, tol));
    }
}

TEST(Matrix4x4, InverseOfSingularIsIdentity) {
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Identity());
}

TEST(Matrix4x4, StorageIsColumnMajorWithColumnVectors) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The translation lives in the last column, which is the last four floats in memory.
    EXPECT_EQ(t.m[3][0], 1.0f);
    EXPECT_EQ(t.m[3][1], 2.0f);
    EXPECT_EQ(t.m[3][2], 3.0f);
    // m is indexed [column][row] but the call operator takes (row, column), so t(0, 3) and
    // t.m[3][0] are the same element.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.Transposed()(3, 0), 1.0f);
    // A * B applies B first.
    Matrix4x4 ab = Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2});
    // (1, 1, 1) is doubled to (2, 2, 2) and then moved to (3, 2, 2); the other order would give
    // (4, 2, 2).
    EXPECT_TRUE(VecNear(ab.MultiplyPoint3x4({1, 1, 1}), {3, 2, 2}));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipCube) {
    const float fov = 60.0f, aspect = 2.0f, n = 0.5f, f = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // The view looks down +Z: a centred point at near depth lands at -1, at far depth at +1.
    EXPECT_TRUE(VecNear(p.MultiplyPoint({0, 0, n}), {0, 0, -1}));
    EXPECT_TRUE(VecNear(p.MultiplyPoint({0, 0, f}), {0, 0, 1}, 1e-4f));
    // The top edge of the frustum at depth z is z * tan(fov / 2) and the right edge aspect times that.
    float z = 10.0f;
    float top = z * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    // At z = 10 top is about 5.77 and the right edge about 11.55; both come out as 1 only if
    // MultiplyPoint divides by the depth.
    Vector3 corner = p.MultiplyPoint({top * aspect, top, z});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_GT(corner.z, -1.0f);
    EXPECT_LT(corner.z, 1.0f);
}

TEST(Matrix4x4, OrthographicMapsTheBoxOntoClipCube) {
    Matrix4x4 o = Matrix4x4::Orthographic(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(VecNear(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1}));
    EXPECT_TRUE(VecNear(o.MultiplyPoint({4, 3, 11}), {1, 1, 1}));
    EXPECT_TRUE(VecNear(o.MultiplyPoint({0, 0, 6}), {0, 0, 0}));
}

TEST(Matrix4x4, InvalidProjectionLogsAndGivesIdentity) {
    // The errors below are expected, so printing is off while LogCapture still counts them; the
    // switch outlives this scope and has to be turned back on at the end.
    platform::Log::SetPrintEnabled(false);
    LogCapture log;
    // Near equals far, then a zero field of view, then left equals right: none of these spans a
    // volume, and each must log one error to reach the count of 3.
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 5, 5), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Orthographic(1, 1, 0, 1, 0, 1), Matrix4x4::Identity());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Matrix4x4::Perspective"));
    platform::Log::SetPrintEnabled(true);
}
