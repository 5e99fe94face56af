#include "game_run.hpp"

#include "console/display.hpp"
#include "console/key_codes.hpp"
#include "console/option_display.hpp"
#include "game/board.hpp"
#include "game/random.hpp"
#include "game/solver.hpp"

namespace verschiebepuzzle {
namespace {

using console::endOfLine;
using console::printBoard;

// The cursor keys' second codes and the slides they ask for.
struct CursorKey {
  int code;
  puzzle::Direction direction;
};
constexpr CursorKey kCursorKeys[] = {{console::kKeyUp, puzzle::Direction::Up},
                                     {console::kKeyDown, puzzle::Direction::Down},
                                     {console::kKeyLeft, puzzle::Direction::Left},
                                     {console::kKeyRight, puzzle::Direction::Right}};

// The slide that a cursor key's second code asks for; false when the code is no cursor key or
// the slide is refused.
bool slideForCursorKey(int code, puzzle::Board& board, puzzle::BlankPos& pos) {
  for (const CursorKey& key : kCursorKeys) {
    if (key.code == code) {
      return puzzle::slide(board, pos, key.direction);
    }
  }
  return false;
}

// With hints, h and H make the next slide of a shortest solution.
bool isHintKey(int code) { return code == 'h' || code == 'H'; }

bool slideTowardsGoal(const puzzle::SolutionTable& solutions, puzzle::Board& board, puzzle::BlankPos& pos) {
  const std::optional<puzzle::Direction> direction = puzzle::nextSlideTowardsGoal(solutions, board, pos);
  return direction && puzzle::slide(board, pos, *direction);
}

}  // namespace

int reportKeyboardUnreadable(std::ostream& err, std::string_view why) {
  err << why << std::flush;
  return kExitKeyboardUnreadable;
}

int runGame(const GameIo& io, std::uint32_t seed, const GameOptions& options) {
  puzzle::seedRandom(seed);
  io.out << console::kTitleText;
  endOfLine(io.out);

  puzzle::BlankPos pos{2, 2};
  puzzle::Board goal{};
  puzzle::setUpBoard(goal, pos);
  io.out << console::kGoalCaption;
  endOfLine(printBoard(io.out, goal));

  puzzle::Board board{};
  puzzle::setUpBoard(board, pos);
  puzzle::scramble(board, pos, puzzle::kScrambleMoves);
  // The slides only ever swap the blank with a tile, so this cannot fail; the check stays, and
  // with it the status it ends with.
  if (!puzzle::findBlank(board, pos)) {
    io.out << console::kBlankMissingText;
    endOfLine(io.out);
    return kExitBlankMissing;
  }
  if (options.gameNumber || options.hints) {
    endOfLine(console::printGameNumber(io.out, seed));
  }
  io.out << console::kStartCaption;
  endOfLine(printBoard(io.out, board));

  // Built only when asked for: the classic game neither waits for it nor holds its memory. The
  // length of this one board's solution is quicker to find on its own, so the start screen is
  // complete before the table, which is built while the player reads it.
  std::optional<puzzle::SolutionTable> solutions;
  int shortest = 0;
  if (options.hints) {
    shortest = puzzle::shortestSolutionLength(board);
    endOfLine(console::printShortestSolution(io.out, shortest));
    solutions = puzzle::buildSolutionTable();
  }

  // Wide enough that no game ever fills it: 2^64 slides at a million a second take half a million years.
  std::uint64_t moveCount = 0;
  do {
    const int key = io.readKey();
    if (key == console::kKeyUnreadable) {
      return reportKeyboardUnreadable(io.err, console::kTerminalLostText);
    }
    if (key == console::kExtendedKeyPrefix) {
      // Always a prefix: every reader drops a typed character of this code.
      const int second = io.readKey();
      // readKey hands out a second code with its prefix, so this read cannot fail. Kept so that a
      // reader breaking that promise still ends the run as a lost terminal, and a start on the goal
      // is not taken for solved.
      if (second == console::kKeyUnreadable) {
        return reportKeyboardUnreadable(io.err, console::kTerminalLostText);
      }
      if (slideForCursorKey(second, board, pos)) {
        ++moveCount;
        endOfLine(printBoard(io.out, board));
      }
    } else if (key == console::kKeyEsc) {
      return kExitOk;
    } else if (solutions && isHintKey(key) && slideTowardsGoal(*solutions, board, pos)) {
      ++moveCount;
      endOfLine(printBoard(io.out, board));
    }
  } while (!puzzle::boardsEqual(board, goal));

  console::printSuccess(io.out, moveCount);
  if (solutions) {
    console::printComparison(io.out, shortest, moveCount);
  }
  endOfLine(io.out);
  io.waitForAnyKey(io.out);
  return kExitOk;
}

}  // namespace verschiebepuzzle
