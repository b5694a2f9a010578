// World-space queries of a path laid out in its scene object's own space.
#include "engine/path_creator.h"

#include "engine/maths.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "engine/transform.h"

namespace engine {

// Each query folds the travelled distance onto the path, records in stopped_ whether it reached
// the end, looks up the local point or tangent by arc length, and only then applies the object's
// transform. Because stopped_ is shared and rewritten by each query, isStopped() answers for the
// latest caller. Distances are folded in local units before the transform, so scaling the object
// changes the world speed of a follower, not its place on the path.
void PathCreator::setControlPoints(std::vector<glm::vec3> points, bool closed) {
  path_ = Path(std::move(points), closed);
}

glm::vec3 PathCreator::getPointAtDistance(float distance, EndOfPathInstruction instruction) const {
  const Path::Placement placement = path_.place(distance, instruction);
  stopped_ = placement.atEnd;
  return transform().transformPoint(path_.pointAt(placement.distance));
}

glm::quat PathCreator::getRotationAtDistance(float distance, EndOfPathInstruction instruction) const {
  const Path::Placement placement = path_.place(distance, instruction);
  stopped_ = placement.atEnd;
  return headingRotation(path_.tangentAt(placement.distance), placement);
}

PathCreator::Pose PathCreator::getPoseAtDistance(float distance, EndOfPathInstruction instruction) const {
  const Path::Placement placement = path_.place(distance, instruction);
  stopped_ = placement.atEnd;
  const Path::Frame frame = path_.frameAt(placement.distance);
  return {transform().transformPoint(frame.point), headingRotation(frame.tangent, placement)};
}

glm::quat PathCreator::headingRotation(glm::vec3 tangent, const Path::Placement& placement) const {
  glm::vec3 heading = transform().transformDirection(tangent);
  // The tangent points toward increasing distance even on the return leg. On a path of length 10,
  // a travelled 13 under Reverse folds to distance 7 with backwards set, so the heading is
  // flipped.
  if (placement.backwards) heading = -heading;
  return lookRotation(heading, Vector3Up);
}

void PathCreator::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("controlPoints", static_cast<int>(path_.controlPoints().size()));
  writer.field("closed", path_.closed());
  writer.field("length", path_.length(), FieldAccess::ReadOnly);
  writer.field("isStopped", stopped_, FieldAccess::ReadOnly);
}

}  // namespace engine
