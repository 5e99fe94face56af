#include <cstdint>
#include <ctime>
#include <iostream>

#include "console/keyboard.hpp"
#include "game_run.hpp"

int main() {
  // Every end of line flushes by itself; unsynchronised with C stdio, each picture is one write.
  std::ios::sync_with_stdio(false);

  if (!console::openKeyboard()) {
    return verschiebepuzzle::reportKeyboardUnreadable(std::cerr);
  }
  const verschiebepuzzle::GameIo io{std::cout, std::cerr, console::readKey, console::waitForAnyKey};
  return verschiebepuzzle::runGame(io, static_cast<std::uint32_t>(std::time(nullptr)));
}
