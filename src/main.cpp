#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "command_line/command_line.hpp"
#include "invocation/exit_status.hpp"
#include "platform/front_end.hpp"
#include "platform/keyboard.hpp"
#include "platform/table_shelf.hpp"
#include "platform/text_output.hpp"
#include "run/game_run.hpp"
#include "texts/command_line_texts.hpp"
#include "texts/display.hpp"

namespace {

// The help or the version on standard output; a text that could not be written is no success.
int showText(std::string_view text) {
  if (platform::writeToStandardOutput(text)) {
    return verschiebepuzzle::kExitOk;
  }
  (platform::standardError() << texts::kOutputFailedText).flush();
  return verschiebepuzzle::kExitOutputFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Help, version and usage errors need no terminal: they end before the keyboard is opened.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const verschiebepuzzle::CommandLine commandLine = verschiebepuzzle::parseCommandLine(arguments);
  switch (commandLine.request) {
    case verschiebepuzzle::Request::Play: break;
    case verschiebepuzzle::Request::Help: return showText(texts::kHelpText);
    case verschiebepuzzle::Request::Version: return showText(texts::kVersionText);
    case verschiebepuzzle::Request::UsageError:
      return verschiebepuzzle::reportUsageError(platform::standardError(), commandLine.error);
  }

  switch (platform::openKeyboard()) {
    case platform::KeyboardOpening::Ready: break;
    case platform::KeyboardOpening::NoTerminal:
      return verschiebepuzzle::reportKeyboardUnreadable(platform::standardError(), texts::kNoTerminalText);
    case platform::KeyboardOpening::KeyModeRefused:
      return verschiebepuzzle::reportKeyboardUnreadable(platform::standardError(), texts::kKeyModeRefusedText);
  }
  const verschiebepuzzle::GameOptions& options = commandLine.options;
  const std::uint32_t seed = options.gameNumber.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
  platform::announceGame(options.hints, verschiebepuzzle::replayQuery(options, seed), seed);
  const verschiebepuzzle::GameIo io{.out = platform::standardOutput(),
                                    .err = platform::standardError(),
                                    .readKey = platform::readKey,
                                    .waitForAnyKey = platform::waitForAnyKey,
                                    .showSlidesToGo = platform::slidesToGoListener(),
                                    .keyWaiting = platform::keyWaiting,
                                    .tables = platform::tableShelf()};
  // exit(), not return: in the browser, once the game has waited for a key, only exit() still
  // hands the status to the page.
  std::exit(verschiebepuzzle::runGame(io, seed, options));
}
