// All four players side by side: the six polled axes as last read, and for
// each button whether it went up or down within the last half second. The
// object stays across scene loads.
#pragma once

#include <array>
#include <map>

#include "engine/clock.h"
#include "engine/component.h"

class KivoInputTest : public engine::Component {
 public:
  using AxisValues = std::map<int, std::map<int, float>>;
  using ButtonMoments = std::map<int, std::map<int, engine::WallClockTime>>;

  static constexpr std::array<int, 6> _axises{0, 1, 11, 14, 17, 18};
  static constexpr std::array<int, 13> _buttons{96, 99, 100, 97, 102, 106, 103, 107, 20, 21, 22, 19, 82};

  // The value stored for the player's axis; 0 when there is none.
  static float GetAxis(int controller, int axis, const AxisValues& map);
  // True while the moment stored for the player's button lies after `now`.
  static bool CheckButton(int controller, int button, const ButtonMoments& map, engine::WallClockTime now);

  float axis(int controller, int code) const { return GetAxis(controller, code, _axis); }
  bool wentDown(int controller, int button) const;
  bool wentUp(int controller, int button) const;

  // Per player, the names of the buttons shown as gone down or up.
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onGui() override;

 private:
  engine::WallClockTime now() const;

  AxisValues _axis;
  ButtonMoments _buttonDown;
  ButtonMoments _buttonUp;
};
