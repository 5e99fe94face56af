#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

namespace verschiebepuzzle {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBlankMissing = 1;
inline constexpr int kExitKeyboardUnreadable = 2;
inline constexpr int kExitUsage = 64;         // as sysexits.h has it: the command was used wrongly
inline constexpr int kExitOutputFailed = 74;  // sysexits.h's input/output error: help or version not written

// Where one game gets its keys and sends its pictures; main wires in the platform's keyboard
// and the standard streams, the tests a script of keys and string streams.
struct GameIo {
  std::ostream& out;
  std::ostream& err;
  std::function<int()> readKey;
  std::function<void(std::ostream&)> waitForAnyKey;
};

// What the command line chose; none of it changes the classic game, played without options.
struct GameOptions {
  std::optional<std::uint32_t> gameNumber{};  // the seed in place of the clock's second
  bool hints = false;                         // the shortest solution's length, and a slide of it on h
};

// Says on err why no keys can be read, and returns the exit status for it.
int reportKeyboardUnreadable(std::ostream& err, std::string_view why);

// Plays one game from the title to the end and returns the process exit status. With a game
// number or hints the game names its seed before the start board.
int runGame(const GameIo& io, std::uint32_t seed, const GameOptions& options = {});

}  // namespace verschiebepuzzle
