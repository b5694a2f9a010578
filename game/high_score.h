// HighScore: the best score and the day it was flown, kept in the console's
// per-game data through KivoSDK so it outlives the run. One entry holds both
// ("12345 2026-12-24"), so a write never leaves them apart. What is stored is
// text the game does not trust: anything but a whole score above 0 reads as
// no record.
#pragma once

#include <optional>
#include <string>

#include "engine/clock.h"

struct HighScore {
  static constexpr const char* KEY = "highScore";

  int score = 0;
  std::string date;  // "YYYY-MM-DD" (UTC); may be empty

  // The stored record, or none when there is none or it is not readable.
  // Only meaningful once the plugin is initialized: before, the game data answers nothing.
  static std::optional<HighScore> read();
  void write() const;
};

// "YYYY-MM-DD" of a wall-clock time, in UTC.
std::string calendarDate(engine::WallClockTime time);
