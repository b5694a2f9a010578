// Centripetal Catmull-Rom spans written as Hermite cubics, and the arc-length
// table that turns a travelled distance into a span and a parameter.
#include "engine/path.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr int SamplesPerSegment = 32;

// Five-point Gauss-Legendre nodes and weights on -1 … 1.
constexpr std::array<float, 5> GaussNodes{0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr std::array<float, 5> GaussWeights{0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f,
                                            0.2369268851f};

// Knot spacing of the centripetal variant; coincident points get a tiny
// interval so the tangent formulas stay finite.
float knotInterval(glm::vec3 from, glm::vec3 to) { return std::max(std::sqrt(glm::length(to - from)), 1e-4f); }

}  // namespace

Path::Path(std::vector<glm::vec3> controlPoints, bool closed)
    : controlPoints_(std::move(controlPoints)), closed_(closed) {
  build();
}

void Path::build() {
  const int count = static_cast<int>(controlPoints_.size());
  if (count < 2) return;
  // Open ends get a phantom neighbour mirrored through the end point, so a
  // straight, evenly spaced run of points stays straight and even to its ends.
  auto point = [&](int index) -> glm::vec3 {
    if (closed_) return controlPoints_[static_cast<size_t>(((index % count) + count) % count)];
    if (index < 0) return 2.0f * controlPoints_[0] - controlPoints_[1];
    if (index >= count) return 2.0f * controlPoints_[static_cast<size_t>(count - 1)] - controlPoints_[static_cast<size_t>(count - 2)];
    return controlPoints_[static_cast<size_t>(index)];
  };
  const int spans = closed_ ? count : count - 1;
  segments_.reserve(static_cast<size_t>(spans));
  for (int i = 0; i < spans; ++i) {
    const glm::vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    const float t01 = knotInterval(p0, p1), t12 = knotInterval(p1, p2), t23 = knotInterval(p2, p3);
    // Tangents of the non-uniform spline at p1 and p2, scaled to this span's knot interval.
    const glm::vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
    const glm::vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
    segments_.push_back({2.0f * (p1 - p2) + m1 + m2, 3.0f * (p2 - p1) - 2.0f * m1 - m2, m1, p1});
  }
  samples_.reserve(static_cast<size_t>(spans * SamplesPerSegment + 1));
  float travelled = 0.0f;
  samples_.push_back({0.0f, 0, 0.0f});
  for (int s = 0; s < spans; ++s) {
    const Segment& segment = segments_[static_cast<size_t>(s)];
    for (int k = 0; k < SamplesPerSegment; ++k) {
      const float u0 = static_cast<float>(k) / SamplesPerSegment;
      const float half = 0.5f / SamplesPerSegment;
      for (size_t g = 0; g < GaussNodes.size(); ++g) {
        travelled += GaussWeights[g] * half * glm::length(segment.velocity(u0 + half + half * GaussNodes[g]));
      }
      samples_.push_back({travelled, s, static_cast<float>(k + 1) / SamplesPerSegment});
    }
  }
  length_ = travelled;
}

Path::Placement Path::place(float travelled, EndOfPathInstruction instruction) const {
  Placement placement;
  if (length_ <= 0.0f) {
    placement.atEnd = instruction == EndOfPathInstruction::Stop;
    return placement;
  }
  switch (instruction) {
    case EndOfPathInstruction::Loop:
      placement.distance = travelled - std::floor(travelled / length_) * length_;
      break;
    case EndOfPathInstruction::Reverse: {
      const float folded = travelled - std::floor(travelled / (2.0f * length_)) * 2.0f * length_;
      placement.backwards = folded > length_;
      placement.distance = placement.backwards ? 2.0f * length_ - folded : folded;
      break;
    }
    case EndOfPathInstruction::Stop:
      placement.atEnd = travelled >= length_;
      placement.distance = std::clamp(travelled, 0.0f, length_);
      break;
  }
  placement.distance = std::clamp(placement.distance, 0.0f, length_);
  return placement;
}

void Path::locate(float distance, int& segment, float& u) const {
  distance = std::clamp(distance, 0.0f, length_);
  // The first sample at or beyond the distance closes the interval it lies in
  // (the last one if none is). The halving takes a side by a select, not a
  // branch: the followers' distances fall anywhere, which left every step of
  // the search a coin toss for the branch predictor.
  const Sample* after = samples_.data() + 1;
  for (size_t count = samples_.size() - 1; count > 1;) {
    const size_t half = count / 2;
    after = after[half - 1].distance < distance ? after + half : after;
    count -= half;
  }
  if (after->distance < distance && after + 1 != samples_.data() + samples_.size()) ++after;
  const Sample& end = *after;
  const Sample& start = *(after - 1);
  const float startU = start.segment == end.segment ? start.u : 0.0f;
  const float span = end.distance - start.distance;
  const float share = span > 0.0f ? (distance - start.distance) / span : 0.0f;
  segment = end.segment;
  u = startU + (end.u - startU) * share;
  // One Newton step on the arc length within the interval removes the error
  // of the linear guess (speed barely changes over one sample).
  const Segment& curve = segments_[static_cast<size_t>(segment)];
  const float half = 0.5f * (u - startU);
  float along = start.distance;
  for (size_t g = 0; g < GaussNodes.size(); ++g) {
    along += GaussWeights[g] * half * glm::length(curve.velocity(startU + half + half * GaussNodes[g]));
  }
  const float speed = glm::length(curve.velocity(u));
  if (speed > 1e-6f) u = std::clamp(u - (along - distance) / speed, startU, end.u);
}

glm::vec3 Path::pointAt(float distance) const {
  if (segments_.empty()) return controlPoints_.empty() ? glm::vec3(0.0f) : controlPoints_.front();
  int segment = 0;
  float u = 0.0f;
  locate(distance, segment, u);
  return segments_[static_cast<size_t>(segment)].point(u);
}

glm::vec3 Path::tangentAt(float distance) const {
  if (segments_.empty() || length_ <= 0.0f) return {0.0f, 0.0f, 1.0f};
  int segment = 0;
  float u = 0.0f;
  locate(distance, segment, u);
  return tangentFrom(segments_[static_cast<size_t>(segment)].velocity(u), distance);
}

Path::Frame Path::frameAt(float distance) const {
  if (segments_.empty()) return {pointAt(distance), {0.0f, 0.0f, 1.0f}};
  int segment = 0;
  float u = 0.0f;
  locate(distance, segment, u);
  const Segment& curve = segments_[static_cast<size_t>(segment)];
  return {curve.point(u), length_ > 0.0f ? tangentFrom(curve.velocity(u), distance) : glm::vec3(0.0f, 0.0f, 1.0f)};
}

glm::vec3 Path::tangentFrom(glm::vec3 velocity, float distance) const {
  const float speed = glm::length(velocity);
  if (speed > 1e-6f) return velocity / speed;
  // A momentary stop on the curve: take the chord around it instead.
  const glm::vec3 chord = pointAt(distance + 1e-3f * length_) - pointAt(distance - 1e-3f * length_);
  return glm::length(chord) > 0.0f ? glm::normalize(chord) : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace engine
