#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "solve/tile_position.hpp"
#include "solve/two_threads.hpp"
#include "solve/work_check.hpp"

// Lower bounds for the 4x4 board from pattern databases (Korf and Felner 2002, "Disjoint pattern
// database heuristics"): for a group of tiles, the fewest slides of those tiles alone that bring
// them home, whatever the other tiles are, for every way the group can lie on the board.
namespace puzzle {

// Sixteen cells, tiles 1..15 for the letters a..o (tile_position.hpp).
using FourByFourPosition = TilePosition<4>;

inline constexpr int kFourByFourCells = 16;
inline constexpr std::uint8_t kFourByFourBlank = kBlankTile;
inline constexpr std::uint8_t kFourByFourBlankHome = 15;

// A tile's home cell, and the tile whose home a cell is.
constexpr std::uint8_t homeCell(std::uint8_t tile) { return static_cast<std::uint8_t>(tile - 1); }
constexpr std::uint8_t tileAtHome(std::uint8_t cell) { return static_cast<std::uint8_t>(cell + 1); }

// The board mirrored in its main diagonal: row and column change places. It keeps the blank's
// home, so a board and its mirror image take the same number of slides.
constexpr std::uint8_t transposedCell(std::uint8_t cell) {
  return static_cast<std::uint8_t>(transposedCellOf<4>(cell));
}

inline constexpr std::size_t kMaxPatternTiles = 6;

// What one step of each digit of the rank counts for, by the size of the group: the number of ways
// the later tiles can lie.
inline constexpr auto kPatternDigitWeights = [] {
  std::array<std::array<std::uint32_t, kMaxPatternTiles>, kMaxPatternTiles + 1> weights{};
  for (std::size_t tiles = 1; tiles <= kMaxPatternTiles; ++tiles) {
    for (std::size_t digit = 0; digit < tiles; ++digit) {
      std::uint32_t weight = 1;
      for (std::size_t later = digit + 1; later < tiles; ++later) {
        weight *= static_cast<std::uint32_t>(kFourByFourCells) - static_cast<std::uint32_t>(later);
      }
      weights.at(tiles).at(digit) = weight;
    }
  }
  return weights;
}();

// One database: a byte for each way the group's tiles can lie on the board. Its number (the rank)
// orders the cells of the group's tiles, in the order the group lists them, like the digits of a
// number: the first tile's cell counts 16 ways, the next 15 (the cells the first leaves free) and
// so on, so a group of six has 16 * 15 * 14 * 13 * 12 * 11 = 5,765,760 entries.
class PatternDatabase {
 public:
  // Builds the database for the tiles at home on these cells (two to six, none of them 15) by a
  // breadth-first search from the goal, where only the group's own slides count: a slide of any
  // other tile is free, so a state is the group's cells and the set of free cells that the blank
  // can reach without moving one of them. The entry of a placement is the fewest slides over all
  // such sets (Korf and Felner take the minimum over the blank's cells; this is the same).
  // The build asks the check at least every millisecond or so; when it says stop, the
  // database stays empty, not complete(). It takes two threads where the platform has them,
  // unless told to take one, and then only the calling thread asks the check.
  explicit PatternDatabase(std::span<const std::uint8_t> homeCells, const WorkCheck& check = {},
                           Threads threads = Threads::Two);

  // A database built before, from its table() and the home cells it was built for; none when the
  // table's size is not the group's.
  static std::optional<PatternDatabase> fromTable(std::span<const std::uint8_t> homeCells,
                                                  std::vector<std::uint8_t> table);

  bool complete() const { return !moves_.empty(); }

  std::size_t entries() const { return moves_.size(); }

  // The rank of a placement: cells[i] is where the group's i-th tile lies (all different).
  std::uint32_t rank(std::span<const std::uint8_t> cells) const;

  // The fewest slides of the group's tiles that bring them home from the placement of this rank.
  int moves(std::uint32_t rank) const { return moves_[rank]; }

  // All of them, in the order of ranks.
  std::span<const std::uint8_t> table() const { return moves_; }
  std::vector<std::uint8_t> takeTable() && { return std::move(moves_); }

  // The same for a whole board, looking only at the group's tiles.
  int movesOf(const FourByFourPosition& position) const;

 private:
  PatternDatabase() = default;

  std::vector<std::uint8_t> homeCells_;
  std::vector<std::uint8_t> moves_;
};

}  // namespace puzzle
