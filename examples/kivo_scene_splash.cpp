// The splash fade and the hand-over to the next scene.
#include "examples/kivo_scene_splash.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"

namespace {

using Milliseconds = std::chrono::milliseconds;

// Where `value` lies from `from` to `to`, clamped to 0 … 1; 0 for an empty span.
float inverseLerp(float from, float to, float value) {
  // Stops a division by zero when a transition is set to 0 ms.
  if (from == to) return 0.0f;
  // The span may run downwards: from 1500 to 0, a value of 375 gives -1125 / -1500 = 0.75.
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

float wholeMillisecondsUntil(engine::WallClockTime now, engine::WallClockTime then) {
  return static_cast<float>(std::chrono::duration_cast<Milliseconds>(then - now).count());
}

}  // namespace

void KivoSceneSplash::clearMaterial() {
  if (SplashMaterial) SplashMaterial->setColor("_Color", {1.0f, 1.0f, 1.0f, 0.0f});
}

void KivoSceneSplash::onEnable() { clearMaterial(); }
void KivoSceneSplash::onDestroy() { clearMaterial(); }

void KivoSceneSplash::onStart() {
  const engine::WallClockTime now = sceneObject().engine().clock().wallClock();
  // One clock reading feeds all three deadlines, each built on the one before: with the defaults
  // they fall 1500, 3500 and 5000 ms after the start.
  m_timerIn = now + Milliseconds(TransitionIn);
  m_timerStay = m_timerIn + Milliseconds(TransitionStay);
  m_timerOut = m_timerStay + Milliseconds(TransitionOut);
}

void KivoSceneSplash::onUpdate() {
  constexpr engine::WallClockTime NotStarted = engine::WallClockTime::min();
  // The minimum time marks a deadline that onStart has not set yet.
  if (m_timerIn == NotStarted || m_timerStay == NotStarted || m_timerOut == NotStarted || !SplashMaterial) return;
  const engine::WallClockTime now = sceneObject().engine().clock().wallClock();
  // The latest deadline is tested first, because once it has passed the earlier ones have too.
  if (m_timerOut < now) {
    sceneObject().engine().loadScene(NextScene);
    return;
  }
  if (m_timerStay < now) {
    // The time left falls to 0, and the alpha with it: 750 of 1500 ms left gives 0.5.
    Alpha = inverseLerp(0.0f, static_cast<float>(TransitionOut), wholeMillisecondsUntil(now, m_timerOut));
  } else if (m_timerIn < now) {
    Alpha = 1.0f;
  } else {
    // Reversed ends make the alpha rise as the time left shrinks: 1125 of 1500 ms left gives 0.25.
    Alpha = inverseLerp(static_cast<float>(TransitionIn), 0.0f, wholeMillisecondsUntil(now, m_timerIn));
  }
  SplashMaterial->setColor("_Color", {1.0f, 1.0f, 1.0f, Alpha});
}

void KivoSceneSplash::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("NextScene", NextScene);
  writer.field("TransitionIn", TransitionIn);
  writer.field("TransitionStay", TransitionStay);
  writer.field("TransitionOut", TransitionOut);
  writer.field("Alpha", Alpha, engine::FieldAccess::ReadOnly);
}
