#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "invocation/game_options.hpp"
#include "texts/output.hpp"

namespace verschiebepuzzle {

// What the command line asks for.
enum class Request { Play, Help, Version, UsageError };

struct CommandLine {
  Request request = Request::Play;
  GameOptions options;  // with Play
  std::string error;    // with UsageError: what was wrong, in one line without the program's name
};

// Reads the arguments after the program's name as GNU's getopt_long does: options in any order
// before, between and after operands, long ones also as --name=value and shortened to any prefix
// that names one option, short ones bundled and with their value attached (-g4711); "--" ends the
// options. The first --help, --version or error, from left to right, decides; an operand is an
// error once every option is read. No input, no output.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Writes the usage error's two lines on err and returns the exit status for it.
int reportUsageError(texts::Output& err, std::string_view what);

// The options that play this game again, as the query of the web page's address: "game=4711&hints"
// for --game=4711 --hints. Empty for a game that names no number: the next start is another game.
std::string replayQuery(const GameOptions& options, std::uint32_t seed);

}  // namespace verschiebepuzzle
