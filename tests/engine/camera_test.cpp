// Camera projection: world, viewport and screen conversions, the GL matrices
// and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/maths.h"

namespace {

using engine::Camera;
using engine::Engine;

// Compares component by component with one absolute tolerance. Failures are reported at these
// lines, so loops that call it add a SCOPED_TRACE to tell which case failed.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera placed off the origin and turned in all three angles, on a 1280 × 720 screen.
class CameraTest : public ::testing::Test {
 protected:
  // The builder sets pose and lens before the first step, and the tests then project without
  // further stepping. With no angle at zero, a swapped axis or sign gives a wrong number instead
  // of passing by chance.
  void SetUp() override {
    engine.addScene("S", [this](Engine& e) {
      engine::SceneObject& object = e.createObject("Main Camera");
      object.setTag("MainCamera");
      object.transform().setPosition({3, 12, -40});
      object.transform().setEulerAngles({10, 30, 5});
      camera = &object.addComponent<Camera>();
      camera->fieldOfView = 60.0f;
      camera->nearClipPlane = 0.3f;
      camera->farClipPlane = 1000.0f;
    });
    engine.loadSceneNow(0);
    engine.step(1.0 / 60);
  }

  // These read the transform at each call, so expected values are built from the camera's own axes
  // and not from a second calculation of the rotation.
  glm::vec3 position() const { return camera->transform().position(); }
  glm::vec3 forward() const { return camera->transform().forward(); }
  glm::vec3 up() const { return camera->transform().up(); }
  glm::vec3 right() const { return camera->transform().right(); }

  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, CentreOfTheViewAndEdgesOfTheFieldOfView) {
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
  // Viewport coordinates run from 0 to 1 across the picture, and z keeps the distance in front of
  // the camera in world units.
  expectNear(camera->worldToViewportPoint(position() + forward() * 25.0f), {0.5f, 0.5f, 25.0f}, 1e-4f);
  expectNear(camera->worldToScreenPoint(position() + forward() * 25.0f), {640, 360, 25}, 2e-2f);

  // Half the vertical field of view above the axis is the top edge.
  const float halfFov = glm::radians(30.0f);
  // Cosine along forward and sine along up give a unit direction 30 degrees above the axis. The
  // point is 50 away along that ray, but its depth is 50 * cos 30, about 43.3, because depth is
  // measured along forward.
  const glm::vec3 top = position() + (forward() * std::cos(halfFov) + up() * std::sin(halfFov)) * 50.0f;
  expectNear(camera->worldToViewportPoint(top), {0.5f, 1.0f, 50.0f * std::cos(halfFov)}, 1e-4f);
  const glm::vec3 bottom = position() + (forward() * std::cos(halfFov) - up() * std::sin(halfFov)) * 50.0f;
  // Screen y counts upwards from the bottom edge, so the lowest visible point lands on 0.
  expectNear(camera->worldToScreenPoint(bottom), {640, 0, 50.0f * std::cos(halfFov)}, 2e-2f);

  // Horizontally the view is wider by the aspect.
  const float halfWidth = std::atan(std::tan(halfFov) * camera->aspect());
  // The aspect scales the tangent of the half angle, not the angle itself: tan 30 * 16/9 is about
  // 1.026, which gives roughly 45.7 degrees to the side.
  const glm::vec3 left = position() + (forward() * std::cos(halfWidth) - right() * std::sin(halfWidth)) * 8.0f;
  expectNear(camera->worldToViewportPoint(left), {0.0f, 0.5f, 8.0f * std::cos(halfWidth)}, 1e-4f);
}

TEST_F(CameraTest, TheEdgesFollowAFieldOfViewChangedBetweenProjections) {
  // The sequence widens, narrows, repeats a value and returns to the first, so a projection kept
  // from an earlier field of view would show in one of the rounds.
  for (const float fieldOfView : {60.0f, 90.0f, 20.0f, 20.0f, 60.0f}) {
    SCOPED_TRACE(testing::Message() << "field of view " << fieldOfView);
    camera->fieldOfView = fieldOfView;
    const float half = glm::radians(fieldOfView * 0.5f);
    const glm::vec3 top = position() + (forward() * std::cos(half) + up() * std::sin(half)) * 50.0f;
    expectNear(camera->worldToViewportPoint(top), {0.5f, 1.0f, 50.0f * std::cos(half)}, 1e-4f);
    // The middle of the top screen edge at the same depth must lead back to the same world point,
    // which checks the inverse direction after each change too.
    const glm::vec3 marker = camera->screenToWorldPoint({640.0f, 720.0f, 50.0f * std::cos(half)});
    expectNear(marker, top, 1e-3f);
  }
}

TEST_F(CameraTest, WorldViewportAndScreenRoundTrips) {
  // The points range from close in front of the camera to several hundred units away, on both
  // sides of the axis.
  const glm::vec3 points[] = {{3, 12, -30}, {10, 0, 50}, {-20, 30, 200}, {60, 5, 900}, {3.5f, 12.5f, -39}};
  for (glm::vec3 world : points) {
    SCOPED_TRACE(testing::Message() << "point (" << world.x << ", " << world.y << ", " << world.z << ")");
    const glm::vec3 viewport = camera->worldToViewportPoint(world);
    // Depth is the projection onto forward, not the straight distance to the camera, so it comes
    // out smaller for points off the axis.
    EXPECT_NEAR(viewport.z, glm::dot(world - position(), forward()), 1e-3f);
    // Going back to the world multiplies a small viewport error by the depth, so the tolerance
    // grows with it: 0.2 at depth 200, but no less than 0.001 close up.
    expectNear(camera->viewportToWorldPoint(viewport), world, 1e-3f * std::max(1.0f, viewport.z));

    const glm::vec3 screen = camera->worldToScreenPoint(world);
    // The factor 1 leaves the depth alone; only x and y are turned into pixels.
    expectNear(screen, viewport * glm::vec3(1280, 720, 1), 1e-2f);
    expectNear(camera->screenToWorldPoint(screen), world, 1e-3f * std::max(1.0f, viewport.z));
  }
}

TEST_F(CameraTest, ScreenPointAtADepthLiesOnTheSameSightLine) {
  // As an on-screen marker is placed: the enemy's screen point, halfway between the clip planes.
  const glm::vec3 enemy{20, 5, 150};
  const glm::vec3 screen = camera->worldToScreenPoint(enemy);
  // With planes at 0.3 and 1000 this is 500.15, well beyond the enemy, so the marker has to move
  // along the ray.
  const float depth = (camera->nearClipPlane + camera->farClipPlane) * 0.5f;
  const glm::vec3 marker = camera->screenToWorldPoint({screen.x, screen.y, depth});
  EXPECT_NEAR(glm::dot(marker - position(), forward()), depth, 1e-2f);
  // Equal unit directions from the camera mean the two points lie on one line of sight, whatever
  // their distances.
  expectNear(glm::normalize(marker - position()), glm::normalize(enemy - position()), 1e-5f);
  expectNear(camera->worldToScreenPoint(marker), {screen.x, screen.y, depth}, 1e-2f);
}

TEST_F(CameraTest, GlMatricesShowTheSamePicture) {
  // The matrices apply from right to left: the view matrix brings a world point into eye space,
  // then the projection takes it to clip space.
  const glm::mat4 clip = camera->projectionMatrix() * camera->viewMatrix();
  const glm::vec3 points[] = {{3, 12, -30}, {10, 0, 50}, {-20, 30, 200}, {40, 5, 600}};
  for (glm::vec3 world : points) {
    SCOPED_TRACE(testing::Message() << "point (" << world.x << ", " << world.y << ", " << world.z << ")");
    const glm::vec4 projected = clip * glm::vec4(world, 1.0f);
    // Dividing by w gives GL's normalised range of -1 to 1, which the halving and shift below turn
    // into the viewport's 0 to 1.
    const glm::vec3 ndc = glm::vec3(projected) / projected.w;
    const glm::vec3 viewport = camera->worldToViewportPoint(world);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    EXPECT_NEAR(projected.w, viewport.z, 1e-3f);  // GL's w is the distance in front
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
  // The clip planes bound the depth range.
  const auto depthAt = [&](float distance) {
    // Follows a point on the camera's axis through the same divide and returns its normalised
    // depth.
    const glm::vec4 p = clip * glm::vec4(position() + forward() * distance, 1.0f);
    return p.z / p.w;
  };
  EXPECT_NEAR(depthAt(camera->nearClipPlane), -1.0f, 1e-4f);
  EXPECT_NEAR(depthAt(camera->farClipPlane), 1.0f, 1e-3f);
  // GL's eye looks down -z, with our right and up kept.
  expectNear(glm::vec3(camera->viewMatrix() * glm::vec4(forward(), 0.0f)), {0, 0, -1}, 1e-5f);
  // A w of 0 marks a direction, so the camera's position drops out and the rotation alone is
  // compared.
  expectNear(glm::vec3(camera->viewMatrix() * glm::vec4(right(), 0.0f)), {1, 0, 0}, 1e-5f);
  expectNear(glm::vec3(camera->viewMatrix() * glm::vec4(up(), 0.0f)), {0, 1, 0}, 1e-5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  // Worked out once before the screen changes, so the same world point is projected under each
  // aspect.
  const glm::vec3 world = position() + forward() * 10.0f + right() * 3.0f;
  engine.screen().setResolution(1000, 1000, engine::FullScreenMode::Windowed, 60);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  const float squareX = camera->worldToViewportPoint(world).x;
  // The pixel scale must follow the new width of 1000 as well, not just the shape of the view.
  EXPECT_NEAR(camera->worldToScreenPoint(world).x, squareX * 1000.0f, 1e-2f);
  camera->setAspect(2.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  // Twice as wide a view puts the point half as far from the centre.
  EXPECT_NEAR(camera->worldToViewportPoint(world).x - 0.5f, (squareX - 0.5f) / 2.0f, 1e-5f);
  // Dropping the fixed value returns the aspect to that of the square screen.
  camera->resetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST(MainCamera, FirstEnabledTaggedCameraOnAnActiveObject) {
  Engine engine;
  Camera* disabled = nullptr;
  Camera* inactive = nullptr;
  Camera* tagged = nullptr;
  Camera* second = nullptr;
  engine.addScene("S", [&](Engine& e) {
    // Creates the cameras in the order of the calls, which the expectations below rely on when
    // several qualify.
    const auto add = [&](const char* name, const char* tag) -> Camera& {
      engine::SceneObject& object = e.createObject(name);
      object.setTag(tag);
      return object.addComponent<Camera>();
    };
    // Created first but without the tag, so a lookup by creation order alone would wrongly pick
    // it.
    add("Plot Camera", "Untagged");
    disabled = &add("Disabled", "MainCamera");
    disabled->setEnabled(false);
    inactive = &add("Inactive", "MainCamera");
    inactive->sceneObject().setActive(false);
    tagged = &add("Main Camera", "MainCamera");
    second = &add("Second", "MainCamera");
  });
  EXPECT_EQ(Camera::main(), nullptr);  // no scene yet
  engine.loadSceneNow(0);
  engine.step(1.0 / 60);
  EXPECT_EQ(Camera::main(), tagged);
  tagged->sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), second);
  inactive->sceneObject().setActive(true);
  // It was created before the second camera, so it wins over it as soon as its object is active,
  // though the second was the main camera until now.
  EXPECT_EQ(Camera::main(), inactive);
  // The object goes at once, without waiting for a step, and the pointer must not be used after
  // this line.
  engine.destroyImmediate(inactive->sceneObject());
  // Again the earlier creation decides: this camera comes before the second one, which still
  // qualifies.
  disabled->setEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);
}

}  // namespace
