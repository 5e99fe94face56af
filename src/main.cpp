#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_line.hpp"
#include "console/command_line_texts.hpp"
#include "console/display.hpp"
#include "console/keyboard.hpp"
#include "console/text_output.hpp"
#include "game_run.hpp"

namespace {

// The help or the version on standard output; a text that could not be written is no success.
int showText(std::string_view text) {
  if (console::writeToStandardOutput(text)) {
    return verschiebepuzzle::kExitOk;
  }
  std::cerr << console::kOutputFailedText << std::flush;
  return verschiebepuzzle::kExitOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Every end of line flushes by itself; unsynchronised with C stdio, each picture is one write.
  std::ios::sync_with_stdio(false);

  // Help, version and usage errors need no terminal: they end before the keyboard is opened.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const verschiebepuzzle::CommandLine commandLine = verschiebepuzzle::parseCommandLine(arguments);
  switch (commandLine.request) {
    case verschiebepuzzle::Request::Play: break;
    case verschiebepuzzle::Request::Help: return showText(console::kHelpText);
    case verschiebepuzzle::Request::Version: return showText(console::kVersionText);
    case verschiebepuzzle::Request::UsageError: return verschiebepuzzle::reportUsageError(std::cerr, commandLine.error);
  }

  switch (console::openKeyboard()) {
    case console::KeyboardOpening::Ready: break;
    case console::KeyboardOpening::NoTerminal:
      return verschiebepuzzle::reportKeyboardUnreadable(std::cerr, console::kNoTerminalText);
    case console::KeyboardOpening::KeyModeRefused:
      return verschiebepuzzle::reportKeyboardUnreadable(std::cerr, console::kKeyModeRefusedText);
  }
  const verschiebepuzzle::GameIo io{std::cout, std::cerr, console::readKey, console::waitForAnyKey};
  const std::uint32_t seed = commandLine.options.gameNumber.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
  // exit(), not return: in the browser, once the game has waited for a key, only exit() still
  // hands the status to the page.
  std::exit(verschiebepuzzle::runGame(io, seed, commandLine.options));
}
