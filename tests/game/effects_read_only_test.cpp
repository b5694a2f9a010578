// Published state of the effects components in a running scene: run-time
// state carries ReadOnlyAttribute and shows read-only, settings do not.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/basic_health.h"
#include "game/camera_follow_target.h"
#include "game/cluster_emitter.h"
#include "game/color_pulser.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/environment_manager.h"
#include "game/explosion.h"
#include "game/explosion_manager.h"
#include "game/read_only_attribute.h"
#include "game/test_rotate.h"
#include "tests/engine/recording_state_writer.h"

namespace {

// The conversion is checked at compile time, so an attribute that no longer means ReadOnly breaks
// the build before a row of the table runs.
static_assert(engine::FieldAccess(ReadOnlyAttribute{}) == engine::FieldAccess::ReadOnly);

// One row of the table. The component must be spelt exactly as typeName() returns it and the field
// as publishState() names it, or the row fails at its ASSERT before anything is compared.
struct FieldCase {
  const char* component;
  const char* field;
  bool readOnly;
  const char* value;  // empty: any
};

// Each row runs with a fixture of its own, so no row sees state changed by another. The map only
// borrows its pointers: the components belong to the scene in the engine, which is declared first
// and so outlives the map.
class PublishedStateTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override {
    engine.addScene("Published", [this](engine::Engine& e) {
      engine::SceneObject& object = e.createObject("Everything");
      add(object.addComponent<BasicHealth>());
      add(object.addComponent<Enemy>());
      add(object.addComponent<Explosion>());
      add(object.addComponent<ExplosionManager>());
      add(object.addComponent<CrosshairManager>());
      add(object.addComponent<CameraFollowTarget>());
      add(object.addComponent<EnvironmentManager>());
      add(object.addComponent<ClusterEmitter>());
      // Not put in the map, as no row checks it. It goes on before ColorPulser, whose thisRenderer
      // row expects to read true.
      object.addComponent<engine::UiImage>();
      add(object.addComponent<ColorPulser>());
      add(object.addComponent<TestRotate>());
    });
    engine.loadSceneNow(0);
    // The table holds the values after exactly one frame, so a further step here could change what
    // the rows must expect.
    engine.step(1.0 / 64.0);
  }
  // A second component with the same type name would replace the first in the map, so the scene
  // gives each type once.
  void add(engine::Component& component) { components[component.typeName()] = &component; }

  engine::Engine engine;
  std::map<std::string, engine::Component*> components;
};

TEST_P(PublishedStateTest, RunTimeStateIsReadOnly) {
  const FieldCase& c = GetParam();
  // This has to stop the test before the lookup below: operator[] on an unknown name would insert
  // a null pointer, which would then be dereferenced.
  ASSERT_TRUE(components.count(c.component)) << c.component;
  engine_test::RecordingStateWriter writer;
  components[c.component]->publishState(writer);
  ASSERT_TRUE(writer.fields.count(c.field)) << c.component << "." << c.field;
  // These names refer into the writer's map, so they hold only while the writer lives. The check
  // above ensures that operator[] finds an entry and does not add an empty one.
  const auto& [text, access] = writer.fields[c.field];
  // A row with readOnly false accepts whatever access is not ReadOnly, while the check of enabled
  // below demands exactly Setting.
  EXPECT_EQ(access == engine::FieldAccess::ReadOnly, c.readOnly) << c.component << "." << c.field;
  // Values are compared as text, so the format counts: 3 would not match 3.000000. The value may
  // be empty but not null, as its first character is read.
  if (*c.value != '\0') {
    EXPECT_EQ(text, c.value) << c.component << "." << c.field;
  }
  // Looked up with find(), as operator[] would create the entry and hide that a component
  // publishes none.
  const auto enabled = writer.fields.find("enabled");
  ASSERT_NE(enabled, writer.fields.end()) << c.component << " publishes no enabled";
  EXPECT_EQ(enabled->second.access, engine::FieldAccess::Setting);
}

INSTANTIATE_TEST_SUITE_P(Table, PublishedStateTest,
                         ::testing::Values(FieldCase{"BasicHealth", "m_currentHealth", true, "100.000000"},
                                           FieldCase{"BasicHealth", "m_isAlive", true, "true"},
                                           FieldCase{"BasicHealth", "m_maxHealth", false, "100.000000"},
                                           FieldCase{"Enemy", "m_isActive", true, "true"},
                                           FieldCase{"Enemy", "m_isCrosshaired", true, "false"},
                                           FieldCase{"Enemy", "m_engineFlyby", false, "0"},
                                           FieldCase{"Explosion", "m_velocity", true, ""},
                                           FieldCase{"Explosion", "m_inactiveTime", false, "3.000000"},
                                           FieldCase{"ExplosionManager", "m_count", true, "0"},
                                           FieldCase{"CrosshairManager", "m_currentIndex", true, "0"},
                                           FieldCase{"CrosshairManager", "m_crossTrace", false, ""},
                                           FieldCase{"CameraFollowTarget", "smoothTime", false, "0.000000"},
                                           FieldCase{"CameraFollowTarget", "m_lookAtHeightOffset", false,
                                                     "10.000000"},
                                           FieldCase{"EnvironmentManager", "m_halfSize", true, "512"},
                                           FieldCase{"EnvironmentManager", "m_currentCenterID", true, "1"},
                                           FieldCase{"EnvironmentManager", "m_groundPatchSize", false,
                                                     "1024.000000"},
                                           FieldCase{"ClusterEmitter", "_clusters", true, "0"},
                                           FieldCase{"ClusterEmitter", "SpawnRate", false, ""},
                                           FieldCase{"ColorPulser", "thisRenderer", true, "true"},
                                           FieldCase{"TestRotate", "m_doRotate", false, "true"},
                                           FieldCase{"TestRotate", "m_inputManager", true, "true"}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           // The test framework needs unique names made of letters, digits and
                           // underscores, for example BasicHealth_m_isAlive. A second row for the
                           // same component and field would give the same name twice.
                           return std::string(info.param.component) + "_" + info.param.field;
                         });

}  // namespace
