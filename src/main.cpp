#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "console/display.hpp"
#include "console/keyboard.hpp"
#include "game_run.hpp"

int main() {
  // Every end of line flushes by itself; unsynchronised with C stdio, each picture is one write.
  std::ios::sync_with_stdio(false);

  switch (console::openKeyboard()) {
    case console::KeyboardOpening::Ready: break;
    case console::KeyboardOpening::NoTerminal:
      return verschiebepuzzle::reportKeyboardUnreadable(std::cerr, console::kNoTerminalText);
    case console::KeyboardOpening::KeyModeRefused:
      return verschiebepuzzle::reportKeyboardUnreadable(std::cerr, console::kKeyModeRefusedText);
  }
  const verschiebepuzzle::GameIo io{std::cout, std::cerr, console::readKey, console::waitForAnyKey};
  // exit(), not return: in the browser, once the game has waited for a key, only exit() still
  // hands the status to the page.
  std::exit(verschiebepuzzle::runGame(io, static_cast<std::uint32_t>(std::time(nullptr))));
}
