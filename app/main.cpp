// kivo-player: runs any scene of the build list in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/player.h"
#include "app/player_options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parsePlayerOptions(arguments);
  if (!parsed.error.empty()) {
    std::cerr << "kivo-player: " << parsed.error << "\n" << app::playerUsage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::playerUsage();
    return 0;
  }
  return app::runPlayer(parsed.options, std::cout);
}
