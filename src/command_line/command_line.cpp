#include "command_line/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "game/position.hpp"
#include "invocation/exit_status.hpp"
#include "solve/boards_at_distance.hpp"
#include "texts/command_line_texts.hpp"
#include "texts/printable.hpp"

namespace verschiebepuzzle {
namespace {

enum class OptionId { Game, Size, Distance, Board, Hints, Help, Version };

struct OptionDefinition {
  OptionId id;
  std::string_view longName;
  char shortName;  // 0: none
  bool takesValue;
};

constexpr std::array<OptionDefinition, 7> kOptions{{
    {OptionId::Game, "game", 'g', true},
    {OptionId::Size, "size", 's', true},
    {OptionId::Distance, "distance", 'd', true},
    {OptionId::Board, "board", 'b', true},
    {OptionId::Hints, "hints", 0, false},
    {OptionId::Help, "help", 'h', false},
    {OptionId::Version, "version", 'V', false},
}};

// The message with each {} replaced by the next value, in order, as far as it is printable. The
// values are cut so that the line fits the page's terminal with the program's name before it:
// each value keeps what it needs up to an equal share of the room the shorter ones leave.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::vector<std::string> shown;
  for (const std::string_view value : values) {
    shown.push_back(texts::printable(value));
  }
  std::size_t room =
      texts::kUsageErrorColumns - texts::kUsageErrorPrefix.size() - texts::characterCount(pattern) + 2 * shown.size();
  // Shortest first, so that a short value leaves its room to a long one. At most two values: an
  // insertion sort, where std::sort would add kilobytes to the web page's module.
  std::vector<std::size_t> order;
  for (std::size_t value = 0; value < shown.size(); ++value) {
    order.push_back(value);
    for (std::size_t at = order.size() - 1;
         at > 0 && texts::characterCount(shown[order[at]]) < texts::characterCount(shown[order[at - 1]]); --at) {
      std::swap(order[at], order[at - 1]);
    }
  }
  for (std::size_t done = 0; done < order.size(); ++done) {
    std::string& value = shown[order[done]];
    value = texts::shortened(value, room / (order.size() - done));
    room -= texts::characterCount(value);
  }
  std::string text;
  auto next = shown.begin();
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern.compare(at, 2, "{}") == 0 && next != shown.end()) {
      text += *next++;
      ++at;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

// A game number is decimal digits only: no sign, no space, no other base; leading zeros are fine.
std::optional<std::string> gameNumberError(std::string_view value, std::uint32_t& number) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    return fillIn(texts::kGameNumberNotDigits, {value});
  }
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc{} || end != value.data() + value.size()) {
    return fillIn(texts::kGameNumberTooLarge, {value});
  }
  return std::nullopt;
}

std::optional<std::string> sizeError(std::string_view value, int& size) {
  if (value.size() != 1 || value[0] < '0' + puzzle::kClassicSize || value[0] > '0' + puzzle::kLargestSize) {
    return fillIn(texts::kSizeInvalid, {value});
  }
  size = value[0] - '0';
  return std::nullopt;
}

std::optional<std::string> positionError(std::string_view value, puzzle::PositionReading& reading) {
  reading = puzzle::readPosition(value);
  const std::string_view letter(&reading.letter, 1);
  const std::string character = texts::printableCharacter(value.substr(reading.at));
  switch (reading.fault) {
    case puzzle::PositionFault::None: return std::nullopt;
    case puzzle::PositionFault::Shape: return fillIn(texts::kPositionShape, {value});
    case puzzle::PositionFault::LetterOutOfRange: {
      const std::size_t width = value.find('/');  // the shape is right: the first row's length
      const std::string lastLetter(1, static_cast<char>('a' + width * width - 2));
      return fillIn(texts::kPositionLetterOutOfRange, {character, lastLetter});
    }
    case puzzle::PositionFault::GapCount: return std::string(texts::kPositionGapCount);
    case puzzle::PositionFault::LetterTwice: return fillIn(texts::kPositionLetterTwice, {letter});
    case puzzle::PositionFault::Unreachable: return fillIn(texts::kPositionUnreachable, {value});
  }
  return std::nullopt;
}

class Parser {
 public:
  CommandLine result() && {
    if (!decided() && firstOperand_) {
      fail(fillIn(texts::kExtraOperand, {*firstOperand_}));
    }
    if (!decided()) {
      checkTogether();
    }
    return std::move(line_);
  }

  // Help, version or an error: the rest of the arguments changes nothing.
  [[nodiscard]] bool decided() const { return line_.request != Request::Play; }

  void operand(std::string_view argument) {
    if (!firstOperand_) {
      firstOperand_ = argument;
    }
  }

  // "--name" or "--name=value" without its dashes; the value may come from the next argument.
  // Returns how many of the following arguments it took.
  std::size_t longOption(std::string_view body, std::span<const std::string_view> following) {
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const OptionDefinition* option = findLong(name);
    if (option == nullptr) {
      return 0;
    }
    const std::string dashed = "--" + std::string(option->longName);
    if (!option->takesValue) {
      if (equals != std::string_view::npos) {
        fail(fillIn(texts::kOptionTakesNoValue, {dashed}));
      } else {
        apply(*option, {});
      }
      return 0;
    }
    if (equals != std::string_view::npos) {
      apply(*option, body.substr(equals + 1));
      return 0;
    }
    if (following.empty()) {
      fail(fillIn(texts::kLongOptionNeedsValue, {dashed}));
      return 0;
    }
    apply(*option, following.front());
    return 1;
  }

  // "-xyz" without its dash: letters of options without a value, up to one that takes the rest
  // of the argument, or the next argument, as its value.
  std::size_t shortOptions(std::string_view letters, std::span<const std::string_view> following) {
    for (std::size_t at = 0; at < letters.size() && !decided(); ++at) {
      const OptionDefinition* option = findShort(letters[at]);
      if (option == nullptr) {
        fail(fillIn(texts::kUnknownShortOption, {letters.substr(at, 1)}));
        return 0;
      }
      if (!option->takesValue) {
        apply(*option, {});
        continue;
      }
      if (at + 1 < letters.size()) {
        apply(*option, letters.substr(at + 1));
        return 0;
      }
      if (following.empty()) {
        fail(fillIn(texts::kShortOptionNeedsValue, {letters.substr(at, 1)}));
        return 0;
      }
      apply(*option, following.front());
      return 1;
    }
    return 0;
  }

 private:
  // The option of this name, or the one option it is a prefix of; null after a failure.
  const OptionDefinition* findLong(std::string_view name) {
    std::vector<const OptionDefinition*> candidates;
    for (const OptionDefinition& option : kOptions) {
      if (option.longName == name) {
        return &option;
      }
      if (!name.empty() && option.longName.starts_with(name)) {
        candidates.push_back(&option);
      }
    }
    if (candidates.size() == 1) {
      return candidates.front();
    }
    if (candidates.empty()) {
      fail(fillIn(texts::kUnknownLongOption, {"--" + std::string(name)}));
    } else {
      std::string names;
      for (const OptionDefinition* option : candidates) {
        names += " '--" + std::string(option->longName) + "'";
      }
      fail(fillIn(texts::kAmbiguousOption, {"--" + std::string(name), std::string_view(names).substr(1)}));
    }
    return nullptr;
  }

  static const OptionDefinition* findShort(char letter) {
    for (const OptionDefinition& option : kOptions) {
      if (option.shortName != 0 && option.shortName == letter) {
        return &option;
      }
    }
    return nullptr;
  }

  void apply(const OptionDefinition& option, std::string_view value) {
    switch (option.id) {
      case OptionId::Help: decide(Request::Help); break;
      case OptionId::Version: decide(Request::Version); break;
      case OptionId::Hints: line_.options.hints = true; break;
      case OptionId::Game: setGameNumber(value); break;
      case OptionId::Size: setSize(value); break;
      case OptionId::Board: setPosition(value); break;
      case OptionId::Distance: setDistance(value); break;
    }
  }

  void setSize(std::string_view value) {
    if (sizeGiven_) {
      fail(fillIn(texts::kOptionTwice, {"--size"}));
      return;
    }
    if (auto error = sizeError(value, line_.options.size)) {
      fail(std::move(*error));
      return;
    }
    sizeGiven_ = true;
  }

  void setPosition(std::string_view value) {
    if (line_.options.position) {
      fail(fillIn(texts::kOptionTwice, {"--board"}));
      return;
    }
    puzzle::PositionReading reading;
    if (auto error = positionError(value, reading)) {
      fail(std::move(*error));
      return;
    }
    line_.options.position = reading.board;
  }

  // A distance is read as decimal digits, and checked against the size once all options are read.
  void setDistance(std::string_view value) {
    if (distanceText_) {
      fail(fillIn(texts::kOptionTwice, {"--distance"}));
      return;
    }
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
      fail(fillIn(texts::kDistanceNotDigits, {value}));
      return;
    }
    distanceText_ = value;
  }

  void checkTogether() {
    if (line_.options.position) {
      checkPosition();
    } else if (distanceText_) {
      checkDistance();
    }
  }

  // The farthest distance offered on a board as wide as the size: every distance on 3x3; on 4x4
  // those whose boards are found while the player waits; none on 5x5.
  static int farthestDistance(int size) {
    switch (size) {
      case puzzle::kClassicSize: return puzzle::kLongestSolution;
      case 4: return puzzle::kFarthestFourByFourDistance;
      default: return -1;
    }
  }

  void checkDistance() {
    const int size = line_.options.size;
    const int farthest = farthestDistance(size);
    if (farthest < 0) {
      fail(std::string(texts::kDistanceOnLargest));
      return;
    }
    // Digits only (setDistance), leading zeros fine; a number too large to read is too far.
    const std::string_view text = *distanceText_;
    int distance = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), distance).ec != std::errc{} || distance > farthest) {
      const std::string width(1, static_cast<char>('0' + size));
      fail(fillIn(texts::kDistanceTooFar, {text, width, width, std::to_string(farthest)}));
      return;
    }
    line_.options.distance = distance;
  }

  // A position is a game of its own, of its own size and distance: a number, another size or a
  // distance contradicts it.
  void checkPosition() {
    const auto& position = line_.options.position;
    if (distanceText_) {
      fail(std::string(texts::kPositionWithDistance));
    } else if (line_.options.gameNumber) {
      fail(std::string(texts::kPositionWithGame));
    } else if (sizeGiven_ && line_.options.size != position->width()) {
      const std::string width(1, static_cast<char>('0' + position->width()));
      const std::string size(1, static_cast<char>('0' + line_.options.size));
      fail(fillIn(texts::kPositionSizeDiffers, {width, width, size}));
    } else {
      line_.options.size = position->width();
    }
  }

  // Two numbers name two games; which one was meant is not for the game to guess.
  void setGameNumber(std::string_view value) {
    if (line_.options.gameNumber) {
      fail(fillIn(texts::kOptionTwice, {"--game"}));
      return;
    }
    std::uint32_t number = 0;
    if (auto error = gameNumberError(value, number)) {
      fail(std::move(*error));
      return;
    }
    line_.options.gameNumber = number;
  }

  void decide(Request request) { line_.request = request; }

  void fail(std::string error) {
    decide(Request::UsageError);
    line_.error = std::move(error);
  }

  CommandLine line_;
  bool sizeGiven_ = false;
  std::optional<std::string_view> firstOperand_;  // an error, unless an option decides first
  std::optional<std::string_view> distanceText_;
};

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  Parser parser;
  bool optionsEnded = false;
  for (std::size_t at = 0; at < arguments.size() && !parser.decided(); ++at) {
    const std::string_view argument = arguments[at];
    const auto following = arguments.subspan(at + 1);
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parser.operand(argument);  // "-" alone, as for standard input, is an operand too
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument[1] == '-') {
      at += parser.longOption(argument.substr(2), following);
    } else {
      at += parser.shortOptions(argument.substr(1), following);
    }
  }
  return std::move(parser).result();
}

int reportUsageError(texts::Output& err, std::string_view what) {
  (err << texts::kUsageErrorPrefix << what << '\n' << texts::kUsageHintText).flush();
  return kExitUsage;
}

std::string replayQuery(const GameOptions& options, std::uint32_t seed) {
  if (!namesItsGame(options)) {
    return {};
  }
  const std::string hints = options.hints ? "&hints" : "";
  if (options.position) {
    return "board=" + puzzle::positionText(*options.position) + hints;
  }
  const std::string size = options.size != puzzle::kClassicSize ? "&size=" + std::to_string(options.size) : "";
  const std::string distance = options.distance ? "&distance=" + std::to_string(*options.distance) : "";
  return "game=" + std::to_string(seed) + size + distance + hints;
}

}  // namespace verschiebepuzzle
