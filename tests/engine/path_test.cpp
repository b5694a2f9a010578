// The path service: arc length, point and rotation at a travelled distance,
// the end-of-path instructions and the stopped mark, on a path creator in a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/path_creator.h"

namespace {

using engine::EndOfPathInstruction;
using engine::PathCreator;

constexpr float Tolerance = 1e-3f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = Tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathTest : public ::testing::Test {
 protected:
  PathCreator& creator(std::vector<glm::vec3> points, bool closed = false) {
    PathCreator& path = engine.createObject("Path").addComponent<PathCreator>();
    path.setControlPoints(std::move(points), closed);
    return path;
  }
  engine::Engine engine;
};

TEST_F(PathTest, StraightPathIsEvenlyParameterisedAndFacesAlongItself) {
  PathCreator& path = creator({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  EXPECT_NEAR(path.length(), 20.0f, Tolerance);
  expectNear(path.getPointAtDistance(5.0f, EndOfPathInstruction::Stop), {0, 0, 5});
  expectNear(path.getPointAtDistance(12.5f, EndOfPathInstruction::Stop), {0, 0, 12.5f});
  const glm::quat rotation = path.getRotationAtDistance(5.0f, EndOfPathInstruction::Stop);
  expectNear(rotation * engine::Vector3Forward, {0, 0, 1});
  expectNear(rotation * engine::Vector3Up, {0, 1, 0});
}

TEST_F(PathTest, UnevenlySpacedPointsStillGiveArcLengthDistances) {
  // Points bunched at one end: a parameter-based lookup would crowd there.
  PathCreator& path = creator({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {12, 0, 0}, {30, 0, 0}});
  EXPECT_NEAR(path.length(), 30.0f, 0.05f);
  for (float distance : {1.5f, 7.0f, 20.0f, 29.0f}) {
    EXPECT_NEAR(path.getPointAtDistance(distance, EndOfPathInstruction::Stop).x, distance, 0.05f) << distance;
  }
}

TEST_F(PathTest, CurvedPathHasItsArcLengthAndEqualStepsBetweenEqualDistances) {
  // Eight points on a circle of radius 10 in the x–z plane, closed.
  std::vector<glm::vec3> circle;
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
    circle.push_back({10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)});
  }
  PathCreator& path = creator(circle, true);
  const float circumference = 2.0f * std::numbers::pi_v<float> * 10.0f;
  EXPECT_NEAR(path.length(), circumference, circumference * 0.01f);

  // The sum of short chords matches the table's length, and every chord is as
  // long as the next: the distance, not the spline parameter, drives the point.
  const int steps = 400;
  const float step = path.length() / steps;
  float chords = 0.0f, shortest = 1e9f, longest = 0.0f;
  glm::vec3 previous = path.getPointAtDistance(0.0f, EndOfPathInstruction::Loop);
  for (int i = 1; i <= steps; ++i) {
    const glm::vec3 point = path.getPointAtDistance(step * static_cast<float>(i), EndOfPathInstruction::Loop);
    const float chord = glm::length(point - previous);
    chords += chord;
    shortest = std::min(shortest, chord);
    longest = std::max(longest, chord);
    EXPECT_NEAR(glm::length(glm::vec3(point.x, 0.0f, point.z)), 10.0f, 0.1f);
    previous = point;
  }
  EXPECT_NEAR(chords, path.length(), path.length() * 1e-3f);
  EXPECT_NEAR(longest, shortest, step * 0.01f);
  expectNear(previous, path.getPointAtDistance(0.0f, EndOfPathInstruction::Loop), 0.01f);

  // At the start (10, 0, 0) of a counter-clockwise circle seen from above the
  // path heads toward +z, level.
  const glm::quat rotation = path.getRotationAtDistance(0.0f, EndOfPathInstruction::Loop);
  expectNear(rotation * engine::Vector3Forward, {0, 0, 1}, 0.02f);
  expectNear(rotation * engine::Vector3Up, {0, 1, 0}, 0.02f);
}

struct EndCase {
  EndOfPathInstruction instruction;
  float travelled;
  float expectedZ;
  float expectedHeadingZ;  // +1 flying along the path, -1 flying back
  bool stopped;
};

TEST_F(PathTest, EndOfPathInstructions) {
  PathCreator& path = creator({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  const EndCase cases[] = {
      {EndOfPathInstruction::Loop, 5.0f, 5.0f, 1.0f, false},
      {EndOfPathInstruction::Loop, 25.0f, 5.0f, 1.0f, false},
      {EndOfPathInstruction::Loop, 47.0f, 7.0f, 1.0f, false},
      {EndOfPathInstruction::Loop, -5.0f, 15.0f, 1.0f, false},
      {EndOfPathInstruction::Reverse, 5.0f, 5.0f, 1.0f, false},
      {EndOfPathInstruction::Reverse, 25.0f, 15.0f, -1.0f, false},
      {EndOfPathInstruction::Reverse, 45.0f, 5.0f, 1.0f, false},
      {EndOfPathInstruction::Stop, 19.0f, 19.0f, 1.0f, false},
      {EndOfPathInstruction::Stop, 20.0f, 20.0f, 1.0f, true},
      {EndOfPathInstruction::Stop, 35.0f, 20.0f, 1.0f, true},
  };
  for (const EndCase& each : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(each.instruction) << " at " << each.travelled);
    EXPECT_NEAR(path.getPointAtDistance(each.travelled, each.instruction).z, each.expectedZ, Tolerance);
    EXPECT_EQ(path.isStopped(), each.stopped);
    const glm::quat rotation = path.getRotationAtDistance(each.travelled, each.instruction);
    EXPECT_EQ(path.isStopped(), each.stopped);
    EXPECT_NEAR((rotation * engine::Vector3Forward).z, each.expectedHeadingZ, Tolerance);
  }
}

TEST_F(PathTest, StoppedMarkFollowsTheLastQuery) {
  PathCreator& path = creator({{0, 0, 0}, {0, 0, 20}});
  path.getPointAtDistance(25.0f, EndOfPathInstruction::Stop);
  EXPECT_TRUE(path.isStopped());
  path.getRotationAtDistance(3.0f, EndOfPathInstruction::Stop);
  EXPECT_FALSE(path.isStopped());
  path.getRotationAtDistance(25.0f, EndOfPathInstruction::Stop);
  path.getPointAtDistance(25.0f, EndOfPathInstruction::Loop);
  EXPECT_FALSE(path.isStopped());  // loop never stops
}

TEST_F(PathTest, PointsAndRotationsFollowTheCreatorsTransform) {
  PathCreator& path = creator({{0, 0, 0}, {0, 0, 10}});
  path.transform().setPosition({100, 5, 0});
  path.transform().setEulerAngles({0, 90, 0});  // own +z is world +x
  expectNear(path.getPointAtDistance(4.0f, EndOfPathInstruction::Stop), {104, 5, 0});
  const glm::quat rotation = path.getRotationAtDistance(4.0f, EndOfPathInstruction::Stop);
  expectNear(rotation * engine::Vector3Forward, {1, 0, 0});
  expectNear(rotation * engine::Vector3Up, {0, 1, 0});
}

TEST_F(PathTest, RollingPathKeepsItsUpNearWorldUp) {
  // A climbing turn: the heading changes in yaw and pitch, never in roll.
  PathCreator& path = creator({{0, 0, 0}, {10, 5, 10}, {20, 10, 0}, {30, 15, -10}});
  for (float distance = 0.0f; distance < path.length(); distance += 2.0f) {
    const glm::quat rotation = path.getRotationAtDistance(distance, EndOfPathInstruction::Stop);
    const glm::vec3 right = rotation * engine::Vector3Right;
    EXPECT_NEAR(right.y, 0.0f, Tolerance) << distance;
    EXPECT_GT((rotation * engine::Vector3Up).y, 0.0f) << distance;
  }
}

// A follower's one query per frame gives exactly what the two separate ones
// give, and leaves the same stopped mark: on a curve under a moved and turned
// creator, on both legs of Reverse, past the end, and on paths without length.
TEST_F(PathTest, PoseIsThePointAndTheRotationOfTheSamePlacement) {
  PathCreator& curve = creator({{0, 0, 0}, {10, 5, 10}, {20, 10, 0}, {30, 15, -10}});
  curve.transform().setPosition({-40, 2, 7});
  curve.transform().setEulerAngles({0, 30, 10});
  PathCreator& flat = creator({{3, 4, 5}, {3, 4, 5}});
  PathCreator& single = creator({{3, 4, 5}});
  const float length = curve.length();
  const float distances[] = {0.0f, 0.3f * length, length, 1.4f * length, -0.2f * length};
  for (PathCreator* path : {&curve, &flat, &single}) {
    for (EndOfPathInstruction instruction :
         {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop}) {
      for (float distance : distances) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(instruction) << " at " << distance);
        const glm::vec3 point = path->getPointAtDistance(distance, instruction);
        const glm::quat rotation = path->getRotationAtDistance(distance, instruction);
        const bool stopped = path->isStopped();
        path->getPointAtDistance(distance + 1.0f, EndOfPathInstruction::Loop);  // clears the mark
        const PathCreator::Pose pose = path->getPoseAtDistance(distance, instruction);
        EXPECT_EQ(pose.position, point);
        EXPECT_EQ(pose.rotation, rotation);
        EXPECT_EQ(path->isStopped(), stopped);
      }
    }
  }
}

TEST_F(PathTest, PathWithoutLengthStaysAtItsPointAndStops) {
  PathCreator& single = creator({{3, 4, 5}});
  EXPECT_EQ(single.length(), 0.0f);
  expectNear(single.getPointAtDistance(7.0f, EndOfPathInstruction::Stop), {3, 4, 5});
  EXPECT_TRUE(single.isStopped());
  expectNear(single.getPointAtDistance(7.0f, EndOfPathInstruction::Loop), {3, 4, 5});
  EXPECT_FALSE(single.isStopped());
}

}  // namespace
