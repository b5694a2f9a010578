// kivo-player end to end on the input diagnostics examples: scripted
// controller input, the state dump and a few pixels of the screenshots (a lit
// model part, a lit chart column, the virtual controller's lit button and
// moved stick, the four players' table).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/texture.h"
#include "tests/app/player_run.h"

namespace {

using app_test::componentFields;
using app_test::readJson;
using app_test::readPicture;
using app_test::runPlayer;
using app_test::screenshotAt;
using app_test::workFolder;
using app_test::writeText;

// Pixels of a region of a screenshot, in rows from the top, that pass a test.
template <class Test>
int countIn(const engine::Texture2D& picture, int left, int top, int right, int bottom, Test test) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += test(picture.pixel(x, picture.height() - 1 - y)) ? 1 : 0;
  }
  return count;
}

bool green(engine::Color32 pixel) { return pixel.g > 200 && pixel.r < 60 && pixel.b < 60; }
bool red(engine::Color32 pixel) { return pixel.r > 200 && pixel.g < 80 && pixel.b < 60; }
bool blue(engine::Color32 pixel) { return pixel.b > 200 && pixel.r < 120; }

const nlohmann::json& fieldsOf(const nlohmann::json& dump, const std::string& object, const std::string& type) {
  static const nlohmann::json none;
  const nlohmann::json* found = app_test::object(dump, object);
  if (found == nullptr) return none;
  for (const auto& component : (*found)["components"]) {
    if (component["type"] == type) return component["fields"];
  }
  return none;
}

TEST(InputDiagnosticsExample, HeldButtonsLightTheModelAndPushedSticksLightTheChart) {
  const auto folder = workFolder();
  writeText(folder / "input.txt", "0s attach 0 \"Pad One\"\n" + screenshotAt("0.5s", folder / "idle.png") +
                                  "0.6s down 0 P\n0.6s axis 0 LSX 1\n0.6s axis 0 RT 1\n" +
                                  screenshotAt("2.5s", folder / "held.png"));
  const auto run = runPlayer("--headless --scene InputDiagnostics --frames 160 --script " +
                             (folder / "input.txt").string() + " --dump-state " + (folder / "end.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = readJson(folder / "end.json");
  const auto show = componentFields(dump, "KivoShowEngineInput");
  EXPECT_EQ(show["m_label"], "Hello from Engine: P M H W L1 L3 R1 R3 D-pad down D-pad left D-pad right D-pad up Menu ");
  EXPECT_EQ(show["m_controllerButtons"], 13);
  EXPECT_EQ(show["m_controller1"], "*Pad One");
  EXPECT_EQ(fieldsOf(dump, "ButtonP", "MeshRenderer")["color"], nlohmann::json::parse("[0.0, 10.0, 0.0, 1.0]"));
  EXPECT_EQ(fieldsOf(dump, "RT", "MeshRenderer")["color"], nlohmann::json::parse("[0.0, 10.0, 0.0, 1.0]"));
  EXPECT_EQ(fieldsOf(dump, "ButtonM", "MeshRenderer")["color"], nlohmann::json::parse("[1.0, 1.0, 1.0, 1.0]"));
  // The chart has scrolled: its material shows the rows from the next one on.
  EXPECT_GT(fieldsOf(dump, "AxisButtonPlot", "MeshRenderer")["mainTextureOffset"][1].get<double>(), 0.0);

  // The model's left half (face buttons, right trigger) and the chart's square below it.
  const engine::Texture2D idle = readPicture(folder / "idle.png");
  const engine::Texture2D held = readPicture(folder / "held.png");
  EXPECT_EQ(countIn(idle, 60, 120, 530, 400, green), 0);
  EXPECT_GT(countIn(held, 380, 120, 530, 340, green), 400) << "the held P and the pulled trigger";
  EXPECT_EQ(countIn(idle, 80, 495, 205, 625, red), 0);
  EXPECT_GT(countIn(held, 80, 495, 205, 625, red), 20) << "the left stick's column of the chart";
}

TEST(InputTestExample, EachPlayersButtonsShowForHalfASecondAfterTheyMove) {
  const auto folder = workFolder();
  writeText(folder / "input.txt", "0s attach 0\n0s attach 3\n1s press 3 M\n1.1s axis 0 RT 1\n" +
                                  screenshotAt("1.2s", folder / "table.png"));
  const auto run = runPlayer("--headless --scene InputTest --frames 75 --script " + (folder / "input.txt").string() +
                             " --dump-state " + (folder / "end.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto table = componentFields(readJson(folder / "end.json"), "KivoInputTest");
  EXPECT_EQ(table["player3Down"], "BUTTON_M");
  EXPECT_EQ(table["player3Up"], "BUTTON_M");
  EXPECT_EQ(table["player0Down"], "");

  // Text in each of the four columns.
  const engine::Texture2D picture = readPicture(folder / "table.png");
  auto bright = [](engine::Color32 pixel) { return pixel.r + pixel.g + pixel.b > 450; };
  for (int column = 0; column < 4; ++column) {
    EXPECT_GT(countIn(picture, 90 + column * 275, 0, 90 + (column + 1) * 275, 720, bright), 500) << column;
  }
}

TEST(VirtualControllerExample, TheStickMovesTheButtonLightsAndPQuitsThroughTheQuitButton) {
  const auto folder = workFolder();
  // The pushed stick wakes the UI module, which selects the Quit button; P presses it.
  writeText(folder / "input.txt", "0s attach 0\n0.5s axis 0 LSX 1\n0.5s down 0 M\n" +
                                  screenshotAt("1s", folder / "held.png") + "1.2s press 0 P\n");
  const auto run = runPlayer("--headless --scene VirtualController --frames 300 --script " +
                             (folder / "input.txt").string() + " --dump-state " + (folder / "end.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = readJson(folder / "end.json");
  EXPECT_LT(dump["frame"].get<int>(), 300) << "P on the selected Quit button ended the run";
  // Pushed fully right, the stick sits 0.05 right of its well on screen.
  const nlohmann::json* stick = app_test::object(dump, "axis_l_stick");
  ASSERT_NE(stick, nullptr);
  EXPECT_NEAR((*stick)["position"][0].get<double>(), -0.45, 1e-4);
  EXPECT_NEAR((*stick)["position"][1].get<double>(), 0.12, 1e-4);
  EXPECT_TRUE((*app_test::object(dump, "button_u"))["activeSelf"].get<bool>()) << "M is still held";

  // M lights the blue U button, left of the face buttons' middle.
  const engine::Texture2D held = readPicture(folder / "held.png");
  EXPECT_GT(countIn(held, 730, 310, 765, 342, blue), 200);
  EXPECT_EQ(countIn(held, 760, 275, 800, 310, blue), 0) << "the Y button above stays grey";
}

}  // namespace
