#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/board.hpp"
#include "solve/exact_four_by_four.hpp"
#include "solve/stored_tables.hpp"
#include "solve/tile_position.hpp"
#include "solve/work_check.hpp"

// Good, not always shortest, solutions of the 5x5 board.
namespace puzzle {

// Twenty-five cells, tiles 1..24 for the letters a..x (tile_position.hpp).
using FiveByFivePosition = TilePosition<5>;

// The distance tables of the first part of a solution (the top row and the left column home),
// about 1.2 MB, built once and only read afterwards.
class FiveByFiveTables {
 public:
  FiveByFiveTables(FiveByFiveTables&& other) noexcept;
  FiveByFiveTables& operator=(FiveByFiveTables&& other) noexcept;
  ~FiveByFiveTables();

  std::size_t bytes() const;

  // What is kept between games (stored_tables.hpp): one set, the distance tables in order.
  static constexpr std::size_t kSets = 1;
  static TableSet tableSet(std::size_t set = 0);
  // The set's tables, built; none when the check said stop.
  static std::optional<TableParts> buildSet(std::size_t set, const WorkCheck& check);
  // The tables from the set's parts as storedParts or buildSet gave them; none if one does not fit
  // its group.
  static std::optional<FiveByFiveTables> fromSets(std::array<TableParts, kSets> sets);
  // Its distance tables, in the set's order.
  std::vector<std::span<const std::uint8_t>> parts() const;

  struct Groups;  // the distance tables and the plans' use of them

 private:
  friend std::optional<std::vector<Direction>> goodFiveByFiveSolution(const FourByFourTables& tables,
                                                                      const FiveByFiveTables& ownTables,
                                                                      const FiveByFivePosition& position,
                                                                      const WorkCheck& check);
  explicit FiveByFiveTables(std::unique_ptr<const Groups> groups);

  std::unique_ptr<const Groups> groups_;
};

// None when the check said stop.
std::optional<FiveByFiveTables> buildFiveByFiveTables(const WorkCheck& check = {});

// The slides of a good solution, named as in board.hpp, empty on the goal; none on a position that
// slides cannot solve, or when the check said stop. The last sixteen cells are solved exactly.
std::optional<std::vector<Direction>> goodFiveByFiveSolution(const FourByFourTables& tables,
                                                             const FiveByFiveTables& ownTables,
                                                             const FiveByFivePosition& position,
                                                             const WorkCheck& check = {});

}  // namespace puzzle
