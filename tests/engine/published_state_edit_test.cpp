// Live edits through the published state: which published fields can be
// changed (settings kept as members of the component) and which never can
// (read-only state, computed values, copies and values kept elsewhere), and
// that a change lands in the component itself and in what it publishes next.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/engine/recording_state_writer.h"

namespace {

using engine::FieldAccess;
using engine::FieldValue;

// Drives edits of a component by field name and checks which ones land. Gauge publishes one field
// of each sort: plain members, a read-only member, an enum, a computed value, a local copy and a
// value owned by the fixture. The tests pass names and values to editSetting, then compare its
// answer with the members themselves and with a fresh publication caught by a
// RecordingStateWriter.
struct Shared {
  float volume = 0.5f;
};

class Gauge final : public engine::Component {
 public:
  float m_speed = 2.5f;
  int m_lives = 3;
  bool m_armed = false;
  double m_ratio = 0.25;
  std::string m_label = "gauge";
  glm::vec3 m_offset{1.0f, 2.0f, 3.0f};
  int m_hits = 0;
  enum class Mode { Idle, Busy } m_mode = Mode::Idle;
  Shared* shared = nullptr;

  std::shared_ptr<Component> clone() const override { return copyOf(*this); }
  // The base call supplies "enabled", which Gauge does not publish itself and which the refusal
  // test looks up.
  void publishState(engine::StateWriter& writer) const override {
    Component::publishState(writer);
    writer.field("m_speed", m_speed);
    writer.field("m_lives", m_lives);
    writer.field("m_armed", m_armed);
    writer.field("m_ratio", m_ratio);
    writer.field("m_label", m_label);
    writer.field("m_offset", m_offset);
    writer.field("m_hits", m_hits, FieldAccess::ReadOnly);
    writer.field("m_mode", m_mode);
    // The product is a temporary with no member behind it, so there is nothing an edit could
    // change.
    writer.field("speedTwice", m_speed * 2.0f);
    // A named local has an address, unlike the product above, but it dies when this method
    // returns; an edit must not be written there.
    const int copy = m_lives;
    writer.field("livesCopy", copy);
    if (shared != nullptr) writer.field("sharedVolume", shared->volume);
  }
};

class PublishedStateEdit : public ::testing::Test {
 protected:
  PublishedStateEdit() : gauge(engine.createObject("Gauge").addComponent<Gauge>()) { gauge.shared = &shared; }

  // Publishes afresh on each call, so the text reflects edits made just before; a name that was
  // not published makes at() throw and fails the test.
  std::string published(const std::string& name) {
    engine_test::RecordingStateWriter writer;
    gauge.publishState(writer);
    return writer.fields.at(name).value;
  }

  // Must stay declared before gauge: members initialise in declaration order, and gauge is bound
  // to a component this engine creates.
  engine::Engine engine;
  Shared shared;
  Gauge& gauge;
};

TEST_F(PublishedStateEdit, MemberSettingsOfEveryKindTakeANewValue) {
  EXPECT_TRUE(engine::editSetting(gauge, "m_speed", 4.75));
  EXPECT_TRUE(engine::editSetting(gauge, "m_lives", 7));
  EXPECT_TRUE(engine::editSetting(gauge, "m_armed", true));
  EXPECT_TRUE(engine::editSetting(gauge, "m_ratio", 3));  // a whole number for a real one
  EXPECT_TRUE(engine::editSetting(gauge, "m_label", FieldValue(std::string_view("dial"))));
  EXPECT_TRUE(engine::editSetting(gauge, "m_offset", glm::vec3(-1.0f, 0.0f, 9.0f)));

  EXPECT_EQ(gauge.m_speed, 4.75f);
  EXPECT_EQ(gauge.m_lives, 7);
  EXPECT_TRUE(gauge.m_armed);
  EXPECT_EQ(gauge.m_ratio, 3.0);
  EXPECT_EQ(gauge.m_label, "dial");
  EXPECT_EQ(gauge.m_offset, glm::vec3(-1.0f, 0.0f, 9.0f));
  // What the dump and the inspector read shows the change.
  EXPECT_EQ(published("m_speed"), "4.750000");
  // Computed while publishing, so it follows the edited speed: 4.75 * 2 = 9.5, which
  // std::to_string prints with six decimals.
  EXPECT_EQ(published("speedTwice"), "9.500000");
  EXPECT_EQ(published("m_label"), "dial");
}

TEST_F(PublishedStateEdit, ReadOnlyComputedCopiedAndForeignFieldsAreNeverWritten) {
  gauge.m_hits = 4;
  struct Refused {
    const char* name;
    FieldValue value;
  };
  // Each value differs from the current one, so a wrongly accepted edit would show. m_lives and
  // m_armed can be edited, but not with these types: a bool is refused for an int and an int for a
  // bool, although m_ratio takes an int.
  for (const Refused& refused : {Refused{"m_hits", 9}, Refused{"speedTwice", 1.0}, Refused{"livesCopy", 1},
                                 Refused{"sharedVolume", 1.0}, Refused{"m_mode", 1}, Refused{"enabled", false},
                                 Refused{"m_lives", true}, Refused{"m_armed", 1}, Refused{"noSuchField", 1}}) {
    EXPECT_FALSE(engine::editSetting(gauge, refused.name, refused.value)) << refused.name;
  }
  EXPECT_EQ(gauge.m_hits, 4);
  EXPECT_EQ(gauge.m_speed, 2.5f);
  EXPECT_EQ(gauge.m_lives, 3);
  EXPECT_FALSE(gauge.m_armed);
  EXPECT_EQ(gauge.m_mode, Gauge::Mode::Idle);
  EXPECT_EQ(shared.volume, 0.5f);
  EXPECT_TRUE(gauge.enabled());

  engine_test::RecordingStateWriter writer;
  gauge.publishState(writer);
  // Checks what the writer was offered, apart from what editSetting accepts.
  for (const char* name : {"m_speed", "m_lives", "m_armed", "m_ratio", "m_label", "m_offset"}) {
    EXPECT_TRUE(writer.editable.at(name)) << name;
  }
  for (const char* name : {"m_hits", "speedTwice", "m_mode", "enabled"}) EXPECT_FALSE(writer.editable.at(name)) << name;
}

TEST_F(PublishedStateEdit, ACopyMadeByInstantiateIsEditedAlone) {
  engine::SceneObject& copy = engine.instantiate(gauge.sceneObject(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  Gauge* twin = copy.getComponent<Gauge>();
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(engine::editSetting(*twin, "m_lives", 11));
  EXPECT_EQ(twin->m_lives, 11);
  // The original keeps its initial 3, so the edit reached the twin's own member.
  EXPECT_EQ(gauge.m_lives, 3);
}

}  // namespace
