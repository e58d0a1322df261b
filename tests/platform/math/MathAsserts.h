#pragma once
// Tolerance checks shared by the math tests, written as gtest predicates so a failure prints both values.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace platform

namespace tesmora::test {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

inline ::testing::AssertionResult VecNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    float d = (actual - expected).Magnitude();
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << d << " away from " << expected;
}

inline ::testing::AssertionResult VecNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    float d = (actual - expected).Magnitude();
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << d << " away from " << expected;
}

// q and -q are the same rotation, so compare |dot| rather than components.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f) {
    float d = std::fabs(Quaternion::Dot(actual, expected));
    if (d >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " (|dot| " << d << ")";
}

}  // namespace tesmora::test
