// The input plots and the virtual controller through real frames, with the
// controller fed through the native input library.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/gui.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "examples/kivo_plot_axis_button.h"
#include "examples/kivo_plot_fps.h"
#include "examples/kivo_plot_mesh_thumbstick.h"
#include "examples/virtual_controller.h"
#include "tests/examples/example_fixture.h"

namespace {

using engine::Color32;
using namespace example_keys;

constexpr Color32 Clear{0, 0, 0, 0};

class InputPlotsTest : public ExampleFixture {};

TEST_F(InputPlotsTest, AxisAndButtonColumnsLightOnlyInTheFrameARowIsWritten) {
  dt = 0.05;  // rows every 200 ms then fall on frames 1, 6, 11, 16, …
  auto material = engine::Material::create();
  engine::SceneObject& object = engine.createObject("Chart");
  object.setActive(false);  // settings first, as a scene sets them up
  auto& chart = object.addComponent<KivoPlotAxisButton>();
  chart.PlotMaterial = material;
  chart.PlayerNum = 1;
  object.setActive(true);
  ASSERT_EQ(material->mainTexture(), chart.plot().texture());

  kivo_ndk_set_axis(1, AXIS_LS_X, -0.8f);  // column 0
  kivo_ndk_set_axis(0, AXIS_RS_X, 1.0f);   // another player: no mark
  step();                                  // row 0
  kivo_ndk_key_down(1, M);                 // goes down in frame 2, between rows
  step(4);
  kivo_ndk_key_down(1, P);                 // goes down in frame 6, a row frame
  step();                                  // row 1
  const auto& pixels = chart.plot().pixels();
  auto at = [&](int row, int column) { return pixels[static_cast<size_t>(128 * row + 4 * column)]; };
  EXPECT_EQ(at(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(0, 2), Clear);  // right stick x of player 1
  EXPECT_EQ(at(1, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(at(1, 6), (Color32{0, 47, 255, 255}));  // P: column 6, offset 24: green 24 / 128 × 255
  EXPECT_EQ(at(1, 7), Clear);                       // M went down between rows
  EXPECT_EQ(pixels[128 * 1 + 4 * 6 + 3], (Color32{0, 47, 255, 255}));

  // Uploads follow every 100 ms with the chart scrolled to the next row.
  step(2);
  EXPECT_EQ(chart.plot().texture()->pixels()[128 + 24], (Color32{0, 47, 255, 255}));
  EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 2.0f / 128.0f);

  chart.setEnabled(false);
  EXPECT_EQ(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTextureOffset(), glm::vec2(0.0f));
  EXPECT_FALSE(chart.plot().exists());
}

TEST_F(InputPlotsTest, TheFrameRateRowFillsFromTheEndWithMarksAt30And60) {
  dt = 0.0223;  // just under 45 frames per second: 45 frames in each measured second
  auto material = engine::Material::create();
  engine::SceneObject& viewer = engine.createObject("PlotCamera");
  viewer.setActive(false);
  viewer.addComponent<engine::Camera>();
  auto& fps = viewer.addComponent<KivoPlotFPS>();
  fps.PlotMaterial = material;
  fps.BackgroundColor = {0, 0, 80, 255};
  viewer.setActive(true);
  step(100);
  ASSERT_EQ(fps.lastCount(), 45);
  const int row = (fps.timeIndex() + 127) % 128;  // written last
  const auto& pixels = fps.plot().pixels();
  for (int i = 0; i < 128; ++i) {
    const Color32 pixel = pixels[static_cast<size_t>(128 * row + i)];
    if (i == 90) {
      EXPECT_EQ(pixel, (Color32{255, 0, 0, 255}));
    } else if (i == 52) {
      EXPECT_EQ(pixel, (Color32{0, 255, 0, 255}));
    } else if (i <= 70) {
      EXPECT_EQ(pixel, fps.BackgroundColor) << i;
    } else {
      EXPECT_EQ(pixel, (Color32{255, static_cast<uint8_t>(i * 255 / 128), 0, 255})) << i;
    }
  }
  // The upload of each physics step comes before that frame's row is written.
  EXPECT_FLOAT_EQ(material->mainTextureOffset().y, static_cast<float>(row) / 128.0f);

  // Without its camera the plot writes no rows.
  const int index = fps.timeIndex();
  viewer.getComponent<engine::Camera>()->setEnabled(false);
  step(5);
  EXPECT_EQ(fps.timeIndex(), index);
}

class ThumbstickPlotTest : public ExampleFixture {
 protected:
  KivoPlotMeshThumbstick& makePlot(const char* name, int axisX, int axisY) {
    engine::SceneObject& object = engine.createObject(name);
    object.setActive(false);  // settings first, as a scene sets them up
    auto& mesh = object.addComponent<engine::MeshRenderer>(engine::Mesh::quad(), shared);
    auto& plot = object.addComponent<KivoPlotMeshThumbstick>();
    plot.AxisX = axisX;
    plot.AxisY = axisY;
    plot.PlotMesh = &mesh;
    object.setActive(true);
    return plot;
  }
  std::shared_ptr<engine::Material> shared = engine::Material::create();
};

TEST_F(ThumbstickPlotTest, TheStickTraceMarksFirstVisitsAndRevisitsAndWClearsEveryPlot) {
  KivoPlotMeshThumbstick& left = makePlot("Left", AXIS_LS_X, AXIS_LS_Y);
  KivoPlotMeshThumbstick& right = makePlot("Right", AXIS_RS_X, AXIS_RS_Y);
  ASSERT_NE(left.plotMaterial(), shared);  // each plot draws on its own copy
  EXPECT_EQ(left.plotMaterial()->mainTexture(), left.plot().texture());
  EXPECT_EQ(shared->mainTexture(), nullptr);

  const size_t rest = 63 + 128 * 63;
  step(10);  // at rest: one visit, then unchanged
  EXPECT_EQ(left.visits()[rest], 0.0f);
  EXPECT_EQ(left.plot().pixels()[rest], (Color32{0, 255, 0, 255}));
  EXPECT_EQ(left.plot().pixels()[rest + 1], (Color32{0, 0, 0, 128}));

  kivo_ndk_set_axis(0, AXIS_LS_X, 1.0f);
  kivo_ndk_set_axis(0, AXIS_LS_Y, 1.0f);  // positive y is drawn toward row 0
  step();
  EXPECT_EQ(left.visits()[127], 0.0f);
  kivo_ndk_set_axis(0, AXIS_LS_X, 0.0f);
  kivo_ndk_set_axis(0, AXIS_LS_Y, 0.0f);
  step();
  EXPECT_FLOAT_EQ(left.visits()[rest], 0.03125f);
  EXPECT_EQ(left.plot().pixels()[rest], (Color32{7, 255, 7, 255}));

  left.m_labelPosition = {300.0f, 500.0f};  // the right plot's stays at (0, 0): hidden
  step(64);  // the statistics follow once a second
  EXPECT_EQ(left.m_label, "c=1 | u=1 | 100.00%");
  EXPECT_EQ(right.m_label, "c=1 | u=0 | 0.00%");
  const engine::GuiDrawList& drawn = engine.gui().drawList();
  ASSERT_NE(drawn.findText(left.m_label), nullptr);
  EXPECT_EQ(drawn.findText(left.m_label)->rect, (engine::GuiRect{300.0f, 500.0f, 200.0f, 200.0f}));
  EXPECT_EQ(drawn.findText(right.m_label), nullptr);

  tap(0, W);
  EXPECT_EQ(left.visits()[127], -1.0f);
  EXPECT_EQ(right.plot().pixels()[rest], (Color32{0, 0, 0, 128}));
}

class VirtualControllerTest : public ExampleFixture {
 protected:
  VirtualControllerTest() {
    controller = &engine.createObject("Controller").addComponent<VirtualController>();
    controller->axis_l_stick = part("LeftStick");
    controller->axis_thumbl = part("LeftThumb");
    controller->button_o = part("ButtonO");
    controller->button_menu = part("Menu");
    controller->axis_lt = part("LeftTrigger");
  }
  engine::SpriteRenderer* part(const char* name) {
    engine::SceneObject& object = engine.createObject(name);
    object.transform().setParent(&engine.find("Controller")->transform());
    object.setActive(false);
    return &object.addComponent<engine::SpriteRenderer>();
  }
  bool shown(const char* name) const {
    for (engine::SceneObject* object : engine.allObjects()) {
      if (object->name() == name) return object->activeSelf();
    }
    return false;
  }
  VirtualController* controller = nullptr;
};

TEST_F(VirtualControllerTest, PartsFollowTheSticksButtonsTriggersAndMenu) {
  kivo_ndk_set_axis(0, AXIS_LS_X, 1.0f);
  step();
  const glm::vec3 stick = controller->axis_l_stick->transform().localPosition();
  EXPECT_NEAR(stick.x, -0.0354f, 1e-4f);
  EXPECT_NEAR(stick.y, -0.0354f, 1e-4f);
  EXPECT_EQ(controller->axis_thumbl->transform().localPosition(), stick);

  kivo_ndk_key_down(0, P);
  step(3);
  EXPECT_TRUE(shown("ButtonO"));
  kivo_ndk_key_up(0, P);
  step();
  EXPECT_FALSE(shown("ButtonO"));

  kivo_ndk_set_axis(0, AXIS_L2, 0.2f);
  step();
  EXPECT_FALSE(shown("LeftTrigger"));
  kivo_ndk_set_axis(0, AXIS_L2, 0.3f);
  step();
  EXPECT_TRUE(shown("LeftTrigger"));

  kivo_ndk_key_down(0, MENU);
  step();
  EXPECT_TRUE(shown("Menu"));
  step(60);  // held: still within the second
  EXPECT_TRUE(shown("Menu"));
  step(5);
  EXPECT_FALSE(shown("Menu"));

  controller->_PlayerNumber = 2;  // another player's controller now
  step();
  EXPECT_EQ(controller->axis_l_stick->transform().localPosition(), glm::vec3(0.0f));
}

}  // namespace
