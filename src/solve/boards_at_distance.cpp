#include "solve/boards_at_distance.hpp"

#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "game/random.hpp"
#include "solve/tile_position.hpp"

namespace puzzle {
namespace {

// How many random boards one start draws, keeping the one with the highest lower bound: for a far
// distance, a board that is far by itself leaves fewer slides to climb, each a search.
constexpr int kFarDistance = 50;
int drawsFor(int distance) { return distance <= kFarDistance ? 1 : 16; }

// Beyond that, each search of a start (the solution of the board drawn, each slide of the climb)
// has a budget of positions; a board whose search spends it is given up and others are drawn. The
// few far boards that take long to solve made the slowest starts: the budget is about 20 ms of
// search on a current processor. Counted in positions, it gives up the same boards everywhere.
constexpr int kQuestionsPerFarSearch = (1 << 18) / static_cast<int>(kFourByFourPositionsPerCheck);
int questionsFor(int distance) {
  return distance <= kFarDistance ? std::numeric_limits<int>::max() : kQuestionsPerFarSearch;
}

Board farOfRandomBoards(const FourByFourTables& tables, int draws) {
  Board farthest(4);
  int farthestBound = -1;
  for (int draw = 0; draw < draws; ++draw) {
    Board board(4);
    BlankPos pos{};
    shuffleSolvable(board, pos);
    const int bound = lowerBound(tables, tilePositionOf<4>(board));
    if (bound > farthestBound) {
      farthest = board;
      farthestBound = bound;
    }
  }
  return farthest;
}

Board afterSlides(Board board, std::span<const Direction> slides) {
  BlankPos pos{};
  findBlank(board, pos);
  for (const Direction direction : slides) {
    slide(board, pos, direction);
  }
  return board;
}

std::array<Direction, kDirectionCount> shuffledSlides() {
  std::array<Direction, kDirectionCount> slides = kAllSlides;
  for (int at = kDirectionCount - 1; at > 0; --at) {
    std::swap(slides.at(static_cast<std::size_t>(at)), slides.at(static_cast<std::size_t>(randomBelow(at + 1))));
  }
  return slides;
}

// Where a climb from a board ended: at the distance, nowhere (every slide from a board on the way
// led nearer, or one search spent its budget), or stopped by the check.
struct Climb {
  std::optional<Board> board;
  bool stopped = false;
};

// From `board`, `length` slides from the goal, whose slide `nearer` leads one slide nearer: slides
// in random order, each kept where no solution of the new board takes `length` - 1 slides or
// fewer, so that it is `length` + 1 away (a slide changes the distance by one, up or down).
Climb climb(const FourByFourTables& tables, Board board, int length, Direction nearer, int distance,
            const WorkCheck& check) {
  BlankPos pos{};
  findBlank(board, pos);
  Board cameFrom = afterSlides(board, std::span(&nearer, 1));
  while (length < distance) {
    bool farther = false;
    for (const Direction direction : shuffledSlides()) {
      Board next = board;
      BlankPos nextPos = pos;
      if (!slide(next, nextPos, direction) || next == cameFrom) {
        continue;
      }
      WorkBudget budget{&check, questionsFor(distance)};
      const std::optional<bool> near = solvedWithin(tables, tilePositionOf<4>(next), length - 1, budget.check());
      if (!near) {
        return Climb{.board = std::nullopt, .stopped = budget.outerStopped};
      }
      if (!*near) {
        cameFrom = std::exchange(board, next);
        pos = nextPos;
        ++length;
        farther = true;
        break;
      }
    }
    if (!farther) {
      return {};
    }
  }
  return Climb{.board = board, .stopped = false};
}

}  // namespace

Board classicBoardAtDistance(const SolutionTable& table, int distance) {
  assert(distance >= 0 && distance <= kLongestSolution);
  std::uint32_t count = 0;
  for (const std::uint8_t boardDistance : table.distance) {
    count += boardDistance == distance ? 1U : 0U;
  }
  std::uint32_t skip = wideRandomBelow(count);
  for (std::uint32_t rank = 0;; ++rank) {
    if (table.distance[rank] == distance && skip-- == 0) {
      return boardOfRank(rank);
    }
  }
}

std::optional<Board> fourByFourBoardAtDistance(const FourByFourTables& tables, int distance, const WorkCheck& check) {
  assert(distance >= 0 && distance <= kFarthestFourByFourDistance);
  if (distance == 0) {
    return goalBoard(4);
  }
  for (;;) {
    const Board start = farOfRandomBoards(tables, drawsFor(distance));
    WorkBudget budget{&check, questionsFor(distance)};
    const std::optional<std::vector<Direction>> slides =
        shortestSolution(tables, tilePositionOf<4>(start), budget.check(), Threads::One);
    if (budget.outerStopped) {
      return std::nullopt;
    }
    if (!slides) {
      continue;  // its budget spent
    }
    const auto length = static_cast<int>(slides->size());
    if (length >= distance) {
      return afterSlides(start, std::span(*slides).first(static_cast<std::size_t>(length - distance)));
    }
    const Climb climbed = climb(tables, start, length, slides->front(), distance, check);
    if (climbed.stopped) {
      return std::nullopt;
    }
    if (climbed.board) {
      return climbed.board;
    }
  }
}

}  // namespace puzzle
