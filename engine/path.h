// Paths through control points: a centripetal Catmull-Rom spline (no cusps or
// loops within a segment) measured into an arc-length table, so positions
// are asked for by travelled distance. Knows nothing of scene objects;
// PathCreator (path_creator.h) puts a path on one.
#pragma once

#include <vector>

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

  // A travelled distance folded onto 0 … length() by the instruction.
  struct Placement {
    float distance = 0.0f;
    bool backwards = false;  // on the return leg of Reverse
    bool atEnd = false;      // Stop, and the distance was at or beyond the end
  };
  Placement place(float travelled, EndOfPathInstruction instruction) const;

  // At an arc length from the start, clamped to the path.
  glm::vec3 pointAt(float distance) const;
  // Unit tangent toward increasing distance; +z for a path without length.
  glm::vec3 tangentAt(float distance) const;
  // Both at once, from one look-up in the arc-length table.
  struct Frame {
    glm::vec3 point;
    glm::vec3 tangent;
  };
  Frame frameAt(float distance) const;

 private:
  // One span between two control points: p(u) = ((a u + b) u + c) u + d, u in 0 … 1.
  struct Segment {
    glm::vec3 a, b, c, d;
    glm::vec3 point(float u) const { return ((a * u + b) * u + c) * u + d; }
    glm::vec3 velocity(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
  };
  struct Sample {
    float distance;  // arc length from the start of the path
    int segment;
    float u;
  };
  void build();
  void locate(float distance, int& segment, float& u) const;
  // The unit tangent from a velocity on the curve at that distance.
  glm::vec3 tangentFrom(glm::vec3 velocity, float distance) const;

  std::vector<glm::vec3> controlPoints_;
  bool closed_ = false;
  std::vector<Segment> segments_;
  std::vector<Sample> samples_;
  float length_ = 0.0f;
};

}  // namespace engine
