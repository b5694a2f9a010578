// Reading and writing the best score's game-data entry.
#include "game/high_score.h"

#include <charconv>
#include <cstdio>

#include "platform/kivo_sdk.h"

// Both directions share one text form, the score and then, after a space, the date if there is
// one, so read() can take back what write() stored.
std::optional<HighScore> HighScore::read() {
  const std::string text = KivoSDK::getGameData(KEY);
  const char* end = text.data() + text.size();
  HighScore record;
  const auto [rest, failure] = std::from_chars(text.data(), end, record.score);
  // A number too large for int fails here too, and "12x" is refused because only a space may
  // follow the digits.
  if (failure != std::errc() || record.score <= 0 || (rest != end && *rest != ' ')) return std::nullopt;
  if (rest != end) record.date.assign(rest + 1, end);
  return record;
}

void HighScore::write() const { KivoSDK::putGameData(KEY, date.empty() ? std::to_string(score) : std::to_string(score) + " " + date); }

std::string calendarDate(engine::WallClockTime time) {
  // Flooring rounds towards the past, so even a time before 1970 lands on its own day.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}
