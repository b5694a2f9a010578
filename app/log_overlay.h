// The log on screen: F2 shows the last lines of the engine's log over the
// running scene, errors in red. Its sink keeps those lines from the start of
// the run, so opening it shows what came before.
#pragma once

#include <memory>
#include <vector>

#include "engine/gui.h"
#include "engine/gui_overlay.h"
#include "engine/log.h"

namespace engine {
class Engine;
}

namespace app {

class LogOverlay final : public engine::GuiOverlay {
 public:
  static constexpr size_t ShownLines = 14;

  // A sink that keeps the lines the overlay can show; add it to the log's sinks.
  static std::shared_ptr<engine::CapturingLogSink> makeSink() {
    return std::make_shared<engine::CapturingLogSink>(ShownLines);
  }
  LogOverlay(engine::Engine& engine, std::shared_ptr<engine::CapturingLogSink> lastLines);

  bool isOpen() const { return open_; }
  void onOverlayFrame() override;
  void onOverlayGui() override;

 private:
  engine::Engine& engine_;
  std::shared_ptr<engine::CapturingLogSink> lastLines_;
  std::vector<engine::CapturingLogSink::Line> shown_;  // this frame's, one per screen line
  bool open_ = false;
  engine::GuiStyle plain_, error_;
};

}  // namespace app
