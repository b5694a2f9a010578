// A path on a scene object: control points in the object's own space, a
// spline through them (path.h), and the queries a follower makes in world
// space, with the stopped mark that the last query left.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/path.h"

namespace engine {

class PathCreator : public Component {
 public:
  // Rebuilds the spline; points are in this object's local space.
  void setControlPoints(std::vector<glm::vec3> points, bool closed = false);
  const Path& path() const { return path_; }
  // Distances are measured along the path in this object's own units.
  float length() const { return path_.length(); }

  // The world position and orientation at a travelled distance. The rotation
  // faces the direction of travel with its up axis kept near world +y.
  glm::vec3 getPointAtDistance(float distance, EndOfPathInstruction instruction) const;
  glm::quat getRotationAtDistance(float distance, EndOfPathInstruction instruction) const;
  // Both at once, from one placement on the path: what a follower asks each frame.
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };
  Pose getPoseAtDistance(float distance, EndOfPathInstruction instruction) const;
  // Under Stop: true when the last query was at or beyond the end. Other
  // instructions never stop, so their queries leave it false.
  bool isStopped() const { return stopped_; }

  void publishState(StateWriter& writer) const override;

 private:
  // The world rotation facing along a tangent of the path at a placement.
  glm::quat headingRotation(glm::vec3 tangent, const Path::Placement& placement) const;

  Path path_;
  mutable bool stopped_ = false;
};

}  // namespace engine
