#include "run/game_run.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "game/board.hpp"
#include "game/random.hpp"
#include "invocation/exit_status.hpp"
#include "keys/key_codes.hpp"
#include "run/hints.hpp"
#include "run/key_dispatch.hpp"
#include "run/keys_meanwhile.hpp"
#include "solve/boards_at_distance.hpp"
#include "solve/kept_tables.hpp"
#include "texts/display.hpp"
#include "texts/option_display.hpp"

namespace verschiebepuzzle {
namespace {

using texts::endOfLine;
using texts::printBoard;

// The boards of one game and the slides made on it.
struct Game {
  puzzle::BlankPos pos{2, 2};
  puzzle::Board goal{};
  puzzle::Board board{};
  // Wide enough that no game ever fills it: 2^64 slides at a million a second take half a million years.
  std::uint64_t moveCount = 0;
};

// The start board at the distance asked for, from tables that the hints take on; false when the
// keys stopped the work for it.
bool makeBoardAtDistance(const GameIo& io, int distance, Game& game, ReadyTables& tables, KeysMeanwhile& keys) {
  if (game.board.width() == puzzle::kClassicSize) {
    tables.classic = puzzle::buildSolutionTable();
    game.board = puzzle::classicBoardAtDistance(*tables.classic, distance);
    return true;
  }
  std::optional<puzzle::FourByFourTables> built = puzzle::keptOrBuiltFourByFourTables(io.tables, keys.check());
  if (!built) {
    return false;
  }
  tables.fourByFour = std::make_unique<const puzzle::FourByFourTables>(std::move(*built));
  std::optional<puzzle::Board> board = puzzle::fourByFourBoardAtDistance(*tables.fourByFour, distance, keys.check());
  if (!board) {
    return false;
  }
  game.board = *board;
  return true;
}

// The start board: the position asked for, or the seed's. The classic board is scrambled by 90
// random slides; a larger one would stay too near the goal that way, and is drawn at random.
// False when the keys stopped the work for a board at a distance.
bool makeStartBoard(const GameIo& io, const GameOptions& options, Game& game, ReadyTables& tables,
                    KeysMeanwhile& keys) {
  if (options.position) {
    game.board = *options.position;
    return true;
  }
  game.board = puzzle::Board(options.size);
  if (options.distance) {
    return makeBoardAtDistance(io, *options.distance, game, tables, keys);
  }
  if (options.size == puzzle::kClassicSize) {
    puzzle::setUpBoard(game.board, game.pos);
    puzzle::scramble(game.board, game.pos, puzzle::kScrambleMoves);
  } else {
    puzzle::shuffleSolvable(game.board, game.pos);
  }
  return true;
}

void nameTheGame(texts::Output& out, std::uint32_t seed, const GameOptions& options) {
  if (options.position) {
    endOfLine(texts::printPosition(out, *options.position));
  } else {
    endOfLine(texts::printGameNumber(out, seed, options.size, options.distance));
  }
}

// The title and the goal.
void showGoal(texts::Output& out, const GameOptions& options, Game& game) {
  out << texts::kTitleText;
  endOfLine(out);

  const int width = options.position ? options.position->width() : options.size;
  game.pos = puzzle::BlankPos{width - 1, width - 1};
  game.goal = puzzle::goalBoard(width);
  out << texts::kGoalCaption;
  endOfLine(printBoard(out, game.goal));
}

// The start board, after the game's name where it has one; false when it has no blank.
bool showStart(texts::Output& out, std::uint32_t seed, const GameOptions& options, Game& game) {
  // The slides only ever swap the blank with a tile, so this cannot fail; the check stays, and
  // with it the status it ends with.
  if (!puzzle::findBlank(game.board, game.pos)) {
    out << texts::kBlankMissingText;
    endOfLine(out);
    return false;
  }
  if (namesItsGame(options)) {
    nameTheGame(out, seed, options);
  }
  out << texts::kStartCaption;
  endOfLine(printBoard(out, game.board));
  return true;
}

// True when the slide was made (and so counted and shown).
bool slideAndShow(texts::Output& out, Game& game, puzzle::Direction direction) {
  if (!puzzle::slide(game.board, game.pos, direction)) {
    return false;
  }
  ++game.moveCount;
  endOfLine(printBoard(out, game.board));
  return true;
}

enum class PlayEnd { Solved, Ended, KeyboardLost };

// Why work on the hints stopped, where it did.
PlayEnd workStopped(const KeysMeanwhile& keys) { return keys.keyboardLost() ? PlayEnd::KeyboardLost : PlayEnd::Ended; }

// The status of a game that ended before its goal: Esc, or a keyboard lost.
int unsolvedEnd(const GameIo& io, PlayEnd end) {
  return end == PlayEnd::KeyboardLost ? reportKeyboardUnreadable(io.err, texts::kTerminalLostText) : kExitOk;
}

bool workStoppedByKeys(const KeysMeanwhile& keys) { return keys.endRead() || keys.keyboardLost(); }

// With hints, after a slide: the slides left, for the page around the game.
bool showSlidesToGo(const GameIo& io, Hints& hints, const Game& game, KeysMeanwhile& keys) {
  if (io.showSlidesToGo == nullptr) {
    return true;
  }
  // The board is out already; a search for the count gives way to the next key, which makes it stale.
  if (const std::optional<int> slides = hints.slidesToGo(game.board, keys.untilNextKey())) {
    io.showSlidesToGo(*slides);
  }
  return !workStoppedByKeys(keys);
}

// Reads codes and acts on them until the board is solved, Esc ends the game or no key can be read.
PlayEnd play(const GameIo& io, Game& game, std::optional<Hints>& hints, KeysMeanwhile& keys) {
  KeyDispatch dispatch{hints.has_value()};
  for (;;) {
    const int code = keys.next();
    if (code == keys::kKeyUnreadable) {
      return PlayEnd::KeyboardLost;
    }
    const KeyCommand command = dispatch.next(code);
    bool slid = false;
    switch (command.kind) {
      case KeyCommand::Kind::End: return PlayEnd::Ended;
      case KeyCommand::Kind::ReadSecondCode: continue;  // the board is looked at after the whole key
      case KeyCommand::Kind::Slide: slid = slideAndShow(io.out, game, command.direction); break;
      case KeyCommand::Kind::Hint:
        if (const auto direction = hints->next(game.board, keys.check())) {
          slid = slideAndShow(io.out, game, *direction);
        } else if (workStoppedByKeys(keys)) {
          return workStopped(keys);
        }
        break;
      case KeyCommand::Kind::Nothing: break;
    }
    if (hints && slid && !showSlidesToGo(io, *hints, game, keys)) {
      return workStopped(keys);
    }
    // After every key, one that did nothing included: a start on the goal ends on the first of them.
    if (puzzle::boardsEqual(game.board, game.goal)) {
      return PlayEnd::Solved;
    }
  }
}

void printLength(texts::Output& out, const Hints& hints) {
  if (hints.shortest()) {
    endOfLine(texts::printShortestSolution(out, hints.startLength()));
  } else {
    endOfLine(texts::printSomeSolution(out, hints.startLength()));
  }
}

void printComparison(texts::Output& out, const Hints& hints, std::uint64_t moveCount) {
  if (hints.shortest()) {
    texts::printComparison(out, hints.startLength(), moveCount);
  } else {
    texts::printSomeComparison(out, hints.startLength(), moveCount);
  }
}

}  // namespace

int reportKeyboardUnreadable(texts::Output& err, std::string_view why) {
  (err << why).flush();
  return kExitKeyboardUnreadable;
}

int runGame(const GameIo& io, std::uint32_t seed, const GameOptions& options) {
  Game game;
  puzzle::seedRandom(seed);
  showGoal(io.out, options, game);
  KeysMeanwhile keys(io, options.hints);
  ReadyTables tables;
  if (!makeStartBoard(io, options, game, tables, keys)) {
    return unsolvedEnd(io, workStopped(keys));
  }
  if (!showStart(io.out, seed, options, game)) {
    return kExitBlankMissing;
  }
  // Only when asked for: the classic game neither waits for the hints nor holds their memory.
  std::optional<Hints> hints;
  PlayEnd end = PlayEnd::Ended;
  if (options.hints) {
    keys.lookNow();  // the start screen shown before the hints' work, which on 3x3 waits for nothing
    hints = Hints::prepare(game.board, io.tables, keys.check(), std::move(tables));
    if (!hints) {
      end = workStopped(keys);
    } else {
      // The length follows the start screen as soon as it is known; what play needs besides is
      // made while the player reads it.
      printLength(io.out, *hints);
      hints->prepareForPlay();
      if (io.showSlidesToGo != nullptr) {
        io.showSlidesToGo(hints->startLength());
      }
    }
  }
  if (!options.hints || hints) {
    end = play(io, game, hints, keys);
  }
  if (end != PlayEnd::Solved) {
    return unsolvedEnd(io, end);
  }
  texts::printSuccess(io.out, game.moveCount);
  if (hints) {
    printComparison(io.out, *hints, game.moveCount);
  }
  endOfLine(io.out);
  io.waitForAnyKey(io.out);
  return kExitOk;
}

}  // namespace verschiebepuzzle
