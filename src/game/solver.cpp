#include "game/solver.hpp"

#include <array>
#include <bit>
#include <cassert>

namespace puzzle {
namespace {

constexpr int kTiles = 8;
constexpr std::uint32_t kCells = 9;
constexpr std::uint32_t kTileOrders = kReachableBoards / kCells;  // the even orders of eight tiles: 8!/2

// How many tile orders one step of each tile's digit stands for, halved: the last two tiles'
// order follows from the evenness and carries no digit.
constexpr std::array<std::uint32_t, kTiles - 2> kDigitWeights{2520, 360, 60, 12, 3, 1};

constexpr std::uint8_t kUnreached = 0xFF;

// During the search a board is nine 4-bit cells, tile numbers 0..7, the blank's cell unused:
// a slide is then an exchange of two nibbles.
using PackedBoard = std::uint64_t;

constexpr unsigned tileAt(PackedBoard board, std::uint32_t cell) {
  return static_cast<unsigned>((board >> (4 * cell)) & 0xFU);
}

// The cells that hold tiles, in reading order, for each cell of the blank.
constexpr std::array<std::array<std::uint32_t, kTiles>, kCells> kTileCells = [] {
  std::array<std::array<std::uint32_t, kTiles>, kCells> all{};
  for (std::uint32_t blank = 0; blank < kCells; ++blank) {
    std::size_t next = 0;
    for (std::uint32_t cell = 0; cell < kCells; ++cell) {
      if (cell != blank) {
        all.at(blank).at(next++) = cell;
      }
    }
  }
  return all;
}();

// How many of the eight tiles a set of tiles holds: a table, since not every processor the game
// is built for counts bits in one instruction.
constexpr std::array<std::uint8_t, 256> kTileCount = [] {
  std::array<std::uint8_t, 256> counts{};
  for (unsigned set = 0; set < counts.size(); ++set) {
    counts.at(set) = static_cast<std::uint8_t>(std::popcount(set));
  }
  return counts;
}();

// The rank of the order of the tiles in these cells: each tile's digit is the number of later tiles smaller than it
// (its Lehmer code), that is its number less the smaller tiles already seen.
inline std::uint32_t orderRank(PackedBoard board, const std::array<std::uint32_t, kTiles>& cells) {
  std::uint32_t order = 0;
  unsigned seen = 0;
  for (std::size_t index = 0; index < kDigitWeights.size(); ++index) {
    const unsigned tile = tileAt(board, cells[index]);
    const unsigned digit = tile - kTileCount[seen & ((1U << tile) - 1U)];
    order += digit * kDigitWeights[index];
    seen |= 1U << tile;
  }
  return order;
}

PackedBoard packed(const Board& board) {
  PackedBoard cells = 0;
  for (std::size_t cell = 0; cell < board.size(); ++cell) {
    if (board[cell] != kBlank) {
      cells |= static_cast<PackedBoard>(board[cell] - 'a') << (4 * cell);
    }
  }
  return cells;
}

struct Neighbour {
  std::uint32_t blankCell;
  bool acrossRows;  // moves a tile past two others in the tiles' order
};

// The cells the blank can move to from each cell, in the order of Direction.
struct Neighbours {
  std::array<Neighbour, kDirectionCount> cells;
  std::size_t count;
};

constexpr std::array<Neighbours, kCells> kNeighbours = [] {
  std::array<Neighbours, kCells> all{};
  constexpr std::array<std::array<int, 2>, kDirectionCount> kBlankSteps{{{+1, 0}, {-1, 0}, {0, +1}, {0, -1}}};
  for (int cell = 0; cell < static_cast<int>(kCells); ++cell) {
    for (const auto& [dRow, dCol] : kBlankSteps) {
      const int row = cell / kBoardSize + dRow;
      const int col = cell % kBoardSize + dCol;
      if (row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize) {
        Neighbours& here = all[static_cast<std::size_t>(cell)];
        here.cells[here.count++] = Neighbour{static_cast<std::uint32_t>(row * kBoardSize + col), dRow != 0};
      }
    }
  }
  return all;
}();

}  // namespace

std::uint32_t boardRank(const Board& board) {
  std::uint32_t blankCell = 0;
  for (std::uint32_t cell = 0; cell < kCells; ++cell) {
    if (board[cell] == kBlank) {
      blankCell = cell;
    }
  }
  return blankCell * kTileOrders + orderRank(packed(board), kTileCells[blankCell]);
}

Board boardOfRank(std::uint32_t rank) {
  assert(rank < kReachableBoards);
  const std::uint32_t blankCell = rank / kTileOrders;
  std::uint32_t order = rank % kTileOrders;

  std::array<char, kTiles> unused{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  std::size_t unusedCount = unused.size();
  const auto take = [&](std::uint32_t digit) {
    const char tile = unused.at(digit);
    for (std::size_t i = digit; i + 1 < unusedCount; ++i) {
      unused.at(i) = unused.at(i + 1);
    }
    --unusedCount;
    return tile;
  };

  std::array<char, kTiles> tiles{};
  std::uint32_t digitSum = 0;
  for (std::size_t i = 0; i < kDigitWeights.size(); ++i) {
    const std::uint32_t digit = order / kDigitWeights[i];
    order %= kDigitWeights[i];
    digitSum += digit;
    tiles.at(i) = take(digit);
  }
  // An order is even when its digits add up to an even number.
  tiles[kTiles - 2] = take(digitSum % 2);
  tiles[kTiles - 1] = take(0);

  Board board{};
  std::size_t next = 0;
  for (std::size_t cell = 0; cell < board.size(); ++cell) {
    board[cell] = cell == blankCell ? kBlank : tiles.at(next++);
  }
  return board;
}

SolutionTable buildSolutionTable() {
  SolutionTable table{std::vector<std::uint8_t>(kReachableBoards, kUnreached)};
  // Each board enters the queue once: its cells, above them the cell its blank came from (the
  // slide back leads where the search has been already), above that its rank. The search is
  // written without a branch on whether a board is new: the new ones are too many and too
  // scattered for a processor to guess.
  constexpr unsigned kFromShift = 4 * kCells;
  constexpr unsigned kRankShift = kFromShift + 4;
  constexpr PackedBoard kCellBits = (PackedBoard{1} << kFromShift) - 1;
  constexpr PackedBoard kNoCell = 0xF;
  std::vector<PackedBoard> queue(kReachableBoards + 1);  // a spare for the last board's rejected neighbour
  Board goal{};
  setUpBoard(goal, BlankPos{2, 2});
  const std::uint32_t goalRank = boardRank(goal);
  queue[0] = packed(goal) | (kNoCell << kFromShift) | (PackedBoard{goalRank} << kRankShift);
  table.distance[goalRank] = 0;
  std::size_t tail = 1;
  for (std::size_t head = 0; head < tail; ++head) {
    const PackedBoard board = queue[head] & kCellBits;
    const auto cameFrom = static_cast<std::uint32_t>((queue[head] >> kFromShift) & 0xFU);
    const auto rank = static_cast<std::uint32_t>(queue[head] >> kRankShift);
    const std::uint32_t blankCell = rank / kTileOrders;
    const std::uint32_t sameOrder = rank % kTileOrders;
    const auto distance = static_cast<std::uint8_t>(table.distance[rank] + 1);
    const Neighbours& neighbours = kNeighbours[blankCell];
    for (std::size_t i = 0; i < neighbours.count; ++i) {
      const Neighbour to = neighbours.cells[i];
      if (to.blankCell == cameFrom) {
        continue;
      }
      // The tile at the blank's new cell moves into the old one.
      const PackedBoard tile = (board >> (4 * to.blankCell)) & 0xFU;
      const PackedBoard next = (board & ~(PackedBoard{0xF} << (4 * to.blankCell))) | (tile << (4 * blankCell));
      // Along a row the tiles keep their order: only the blank's part of the rank changes.
      const std::uint32_t nextOrder = to.acrossRows ? orderRank(next, kTileCells[to.blankCell]) : sameOrder;
      const std::uint32_t nextRank = to.blankCell * kTileOrders + nextOrder;
      std::uint8_t& entry = table.distance[nextRank];
      const bool isNew = entry == kUnreached;
      entry = isNew ? distance : entry;
      queue[tail] = next | (PackedBoard{blankCell} << kFromShift) | (PackedBoard{nextRank} << kRankShift);
      tail += isNew ? 1 : 0;
    }
  }
  return table;
}

int distanceToGoal(const SolutionTable& table, const Board& board) { return table.distance.at(boardRank(board)); }

std::optional<Direction> nextSlideTowardsGoal(const SolutionTable& table, const Board& board, const BlankPos& pos) {
  const int distance = distanceToGoal(table, board);
  if (distance == 0) {
    return std::nullopt;
  }
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    Board next = board;
    BlankPos nextPos = pos;
    if (slide(next, nextPos, static_cast<Direction>(direction)) && distanceToGoal(table, next) == distance - 1) {
      return static_cast<Direction>(direction);
    }
  }
  return std::nullopt;  // not a board the slides reach from the goal
}

}  // namespace puzzle
