// The engine's Euler convention, look rotations and clamped interpolation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/maths.h"

namespace {

using engine::eulerFromQuaternion;
using engine::quaternionFromEuler;

// Two rotations are the same when they move every axis alike (quaternion
// signs and Euler triples may differ).
void expectSameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f) {
  // Three axes pin a rotation down completely. A quaternion and its negative turn each axis to the
  // same place, so they pass as equal, which comparing components would not allow.
  for (glm::vec3 axis : {engine::Vector3Right, engine::Vector3Up, engine::Vector3Forward}) {
    const glm::vec3 difference = a * axis - b * axis;
    EXPECT_LT(glm::length(difference), tolerance) << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
  }
}

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerConvention, AnglesRoundTripAndReadBackInZeroTo360) {
  struct Case {
    // Each pitch here lies strictly between -90 and 90 degrees, where a rotation has a single
    // triple in the 0 to 360 range. Thus -30 reads back as 330 and a yaw of 370 as 10.
    glm::vec3 in;
    glm::vec3 readBack;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -10}, {330, 315, 350}},
      {{10, 370, 0}, {10, 10, 0}},
      {{80, 200, 170}, {80, 200, 170}},
      {{89.5f, 120, 30}, {89.5f, 120, 30}},
      {{-89.5f, 60, 300}, {270.5f, 60, 300}},
      {{45, 0, 180}, {45, 0, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angles (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
    const glm::quat rotation = quaternionFromEuler(c.in);
    const glm::vec3 angles = eulerFromQuaternion(rotation);
    expectNear(angles, c.readBack, 0.05f);
    // Checked besides the angles, as this shows that the triple read back builds the very rotation
    // it was taken from.
    expectSameRotation(quaternionFromEuler(angles), rotation);
  }
}

// A turn about one axis takes a shorter road than the composed three turns;
// it must land on the same quaternion, signs of zero included, or replays and
// state dumps would drift.
TEST(EulerConvention, OneAxisTurnsAreTheComposedTurnsToTheBit) {
  // The reference for the comparison: the rightmost factor acts first, so this rolls about
  // forward, then pitches about right, then yaws about up.
  const auto composed = [](glm::vec3 d) {
    return glm::normalize(engine::angleAxis(d.y, engine::Vector3Up) * engine::angleAxis(d.x, engine::Vector3Right) *
                          engine::angleAxis(d.z, engine::Vector3Forward));
  };
  // Includes negative angles, half turns, more than a full turn and a tiny angle, since signs and
  // rounding of the sines and cosines differ between them.
  for (float angle : {1.0f, -1.0f, 0.5f, 45.0f, -90.0f, 179.99f, 180.0f, -270.0f, 359.0f, 720.5f, 1e-6f}) {
    for (int axis = 0; axis < 3; ++axis) {
      glm::vec3 degrees{0.0f};
      degrees[axis] = angle;
      SCOPED_TRACE(testing::Message() << "angle " << angle << " about axis " << axis);
      const glm::quat fast = quaternionFromEuler(degrees), slow = composed(degrees);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fast[i], slow[i]) << "component " << i;
        // Needed as well as the equality, because 0.0 == -0.0 holds and would hide a zero of the
        // wrong sign.
        EXPECT_EQ(std::signbit(fast[i]), std::signbit(slow[i])) << "component " << i;
      }
    }
  }
}

// At a pitch of 90 degrees yaw and roll turn about the same line, so many triples describe one
// rotation. The test therefore compares rotations and the range of the angles, never the angles
// with the input.
TEST(EulerConvention, StraightUpOrDownKeepsTheRotationAndFoldsRollIntoYaw) {
  for (float pitch : {90.0f, -90.0f, 89.99f, -89.99f}) {
    for (glm::vec3 yawRoll : {glm::vec3(0, 0, 0), glm::vec3(0, 40, 0), glm::vec3(0, 40, 25), glm::vec3(0, 300, 100)}) {
      const glm::vec3 in{pitch, yawRoll.y, yawRoll.z};
      SCOPED_TRACE(testing::Message() << "angles (" << in.x << ", " << in.y << ", " << in.z << ")");
      const glm::quat rotation = quaternionFromEuler(in);
      const glm::vec3 angles = eulerFromQuaternion(rotation);
      for (float angle : {angles.x, angles.y, angles.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
      }
      // The tolerance is wider than the default 1e-4 because 0.01 degrees is about 1.7e-4 radians:
      // a pitch of 89.99 read back as exactly 90 still passes.
      expectSameRotation(quaternionFromEuler(angles), rotation, 2e-3f);
    }
  }
}

TEST(EulerConvention, AxesOfKnownRotations) {
  struct Case {
    glm::vec3 angles;
    glm::vec3 axis;
    glm::vec3 turnedInto;
  };
  const Case cases[] = {
      {{0, 90, 0}, engine::Vector3Forward, {1, 0, 0}},   // yaw turns forward to the right
      {{90, 0, 0}, engine::Vector3Forward, {0, -1, 0}},  // pitch turns forward down
      {{0, 0, 90}, engine::Vector3Right, {0, 1, 0}},     // roll turns right up
      {{0, 0, 90}, engine::Vector3Forward, {0, 0, 1}},   // roll keeps forward
      // Roll first, then pitch, then yaw: the pitched nose is yawed, not rolled.
      {{90, 90, 0}, engine::Vector3Forward, {0, -1, 0}},
      {{0, 90, 90}, engine::Vector3Right, {0, 1, 0}},
      {{45, 90, 0}, engine::Vector3Forward, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}},
  };
  // Traced for (45, 90, 0): pitch takes forward to (0, -0.707, 0.707), then yaw turns the z part
  // into x, giving (0.707, -0.707, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angles (" << c.angles.x << ", " << c.angles.y << ", " << c.angles.z << ")");
    expectNear(quaternionFromEuler(c.angles) * c.axis, c.turnedInto, 1e-5f);
  }
}

TEST(LookRotation, ForwardAlongTheDirectionAndUpKeptUpright) {
  for (glm::vec3 direction : {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(-3, 2, -1), glm::vec3(0.2f, -5, 1)}) {
    SCOPED_TRACE(testing::Message() << "direction (" << direction.x << ", " << direction.y << ", " << direction.z << ")");
    const glm::quat rotation = engine::lookRotation(direction);
    // The directions have different lengths, so only the normalized one can be compared with the
    // turned unit axis.
    expectNear(rotation * engine::Vector3Forward, glm::normalize(direction), 1e-5f);
    // No roll: the right axis stays level and up points upward.
    EXPECT_NEAR((rotation * engine::Vector3Right).y, 0.0f, 1e-5f);
    EXPECT_GT((rotation * engine::Vector3Up).y, 0.0f);
  }
  // Looking straight along the up axis still gives a proper rotation.
  const glm::quat up = engine::lookRotation({0, 7, 0});
  // Direction and up are parallel here, so no right axis follows from them. The length check would
  // catch a zero or NaN quaternion coming out of that.
  EXPECT_NEAR(glm::length(up), 1.0f, 1e-5f);
  expectNear(up * engine::Vector3Forward, {0, 1, 0}, 1e-5f);
  // A zero vector has no direction, and the answer is then no rotation at all.
  expectSameRotation(engine::lookRotation({0, 0, 0}), engine::QuaternionIdentity);
}

TEST(Interpolation, FactorsAreClamped) {
  // 2 + 0.25 * (12 - 2) = 4.5. Factors of 1.5 and -0.5 stop at the ends, 12 and 2, instead of
  // running on to 17 and -3.
  EXPECT_FLOAT_EQ(engine::lerp(2.0f, 12.0f, 0.25f), 4.5f);
  EXPECT_FLOAT_EQ(engine::lerp(2.0f, 12.0f, 1.5f), 12.0f);
  EXPECT_FLOAT_EQ(engine::lerp(2.0f, 12.0f, -0.5f), 2.0f);
  expectNear(engine::lerp(glm::vec3(0, 2, -10), glm::vec3(4, 3, -10), 0.5f), {2, 2.5f, -10}, 1e-6f);
  expectNear(engine::lerp(glm::vec3(0), glm::vec3(4, 3, 1), 7.0f), {4, 3, 1}, 1e-6f);
  // Only the factor is limited, not the values: a colour component may reach 10.
  const glm::vec4 color = engine::lerp(glm::vec4(1), glm::vec4(0, 10, 0, 1), 1000.0f);
  EXPECT_FLOAT_EQ(color.y, 10.0f);
  EXPECT_FLOAT_EQ(color.x, 0.0f);

  const glm::quat from = quaternionFromEuler({0, 0, 0}), to = quaternionFromEuler({0, 90, 0});
  expectSameRotation(engine::lerp(from, to, 3.0f), to);
  expectSameRotation(engine::lerp(from, to, 0.5f), quaternionFromEuler({0, 45, 0}));
  // Spherical interpolation clamps too, so a factor of -1 stays at the start and does not turn
  // backwards.
  expectSameRotation(engine::slerp(from, to, -1.0f), from);
  // The blend goes the short way round even when the signs of the ends differ.
  expectSameRotation(engine::lerp(from, -to, 0.5f), quaternionFromEuler({0, 45, 0}));
}

TEST(Interpolation, InverseInterpolationIsClampedAndZeroForAnEmptyRange) {
  struct Case {
    float a, b, value, expected;
  };
  // The range may run downwards: for 10 to 0 the value 2.5 gives (2.5 - 10) / (0 - 10) = 0.75.
  // With equal ends the quotient would divide by zero, so 0 is expected whatever the value.
  const Case cases[] = {
      {0, 10, 2.5f, 0.25f}, {0, 10, 15, 1}, {0, 10, -3, 0}, {10, 0, 2.5f, 0.75f}, {1500, 0, 750, 0.5f}, {4, 4, 4, 0},
      {4, 4, 9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(engine::inverseLerp(c.a, c.b, c.value), c.expected) << c.a << " " << c.b << " " << c.value;
  }
}

TEST(Interpolation, AnglesTakeTheShortWayRound) {
  // The plain difference 10 - 350 = -340 is more than half a turn, so it is brought to -340 + 360
  // = 20.
  EXPECT_FLOAT_EQ(engine::deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(engine::deltaAngle(10.0f, 350.0f), -20.0f);
  // Half of the 20 degree way from 350 is 360, the same direction as 0, hence the remainder.
  EXPECT_NEAR(std::fmod(engine::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
  // The factor is clamped to 1, but the result is not wrapped: 350 + 20 stays 370 and does not
  // become 10.
  EXPECT_FLOAT_EQ(engine::lerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

}  // namespace
