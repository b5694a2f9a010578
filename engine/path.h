// Paths through control points: a centripetal Catmull-Rom spline sampled into
// an arc-length table, answering the point and the rotation at a travelled
// distance under an end-of-path instruction. Knows nothing of scene objects;
// PathCreator (path_creator.h) puts one on a scene object.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What a distance beyond either end of the path means.
enum class EndOfPathInstruction {
  Loop,     // wraps to the start
  Reverse,  // flown back and forth
  Stop,     // held at the end
};

class Path {
 public:
  Path() = default;
  // A closed path also runs from the last control point back to the first.
  explicit Path(std::vector<glm::vec3> controlPoints, bool closed = false);

  const std::vector<glm::vec3>& controlPoints() const { return controlPoints_; }
  bool closed() const { return closed_; }
  float length() const { return length_; }

  // The travelled distance folded onto 0 … length() by the instruction; the
  // second value is true when the travel runs backwards along the path
  // (the return leg of Reverse).
  struct Placement {
    float distance = 0.0f;
    bool backwards = false;
    bool atEnd = false;  // Stop, and the distance was at or beyond the end
  };
  Placement place(float distance, EndOfPathInstruction instruction) const;

  glm::vec3 pointAt(float distanceAlong) const;
  // Unit tangent in the direction of increasing distance.
  glm::vec3 tangentAt(float distanceAlong) const;

 private:
  struct Sample {
    float distance;  // arc length from the start
    int segment;
    float t;  // spline parameter within the segment
  };
  glm::vec3 evaluate(int segment, float t) const;
  glm::vec3 derivative(int segment, float t) const;
  // The segment and parameter at an arc length (already folded onto the path).
  void locate(float distanceAlong, int& segment, float& t) const;
  glm::vec3 controlPoint(int index) const;
  int segmentCount() const;

  std::vector<glm::vec3> controlPoints_;
  bool closed_ = false;
  std::vector<Sample> samples_;
  float length_ = 0.0f;
};

}  // namespace engine
