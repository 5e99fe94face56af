#include "solve/kept_tables.hpp"

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace puzzle {
namespace {

// The parts of the set kept on the shelf, when all of it checks out.
std::optional<TableParts> keptParts(const TableShelf& shelf, const TableSet& set) {
  if (shelf.load == nullptr) {
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> stored = shelf.load(set.name);
  if (!stored) {
    return std::nullopt;
  }
  return storedParts(std::move(*stored), set);
}

// The same, waiting while somebody else builds the set for the shelf; none when it did not come
// or the check said stop. The set is read after every wait, also the one that ends with "not
// coming": it may have come. Where that finds nothing it can take, it asks once more, since one
// that arrived and did not check out (kept by another version of the game) may then be built
// anew by somebody else.
std::optional<TableParts> keptOrComingParts(const TableShelf& shelf, const TableSet& set, const WorkCheck& check) {
  constexpr int kNotComingAnswers = 2;
  std::optional<TableParts> parts = keptParts(shelf, set);
  for (int notComing = 0; !parts && shelf.stillComing != nullptr && !check.stopped();) {
    const bool coming = shelf.stillComing(set.name);
    parts = keptParts(shelf, set);
    if (!coming && ++notComing == kNotComingAnswers) {
      break;
    }
  }
  return parts;
}

bool keep(const TableShelf& shelf, const TableSet& set, const TableParts& parts) {
  if (shelf.keep == nullptr) {
    return false;
  }
  const std::vector<std::span<const std::uint8_t>> tables(parts.begin(), parts.end());
  const std::vector<std::uint8_t> header = storedHeader(set, tables);
  std::vector<std::span<const std::uint8_t>> pieces{header};
  pieces.insert(pieces.end(), tables.begin(), tables.end());
  return shelf.keep(set.name, pieces);  // where they cannot be kept, the next game builds them again
}

template <typename Tables>
std::optional<Tables> keptOrBuilt(const TableShelf& shelf, const WorkCheck& check) {
  std::array<TableParts, Tables::kSets> sets;
  for (std::size_t index = 0; index < sets.size(); ++index) {
    const TableSet set = Tables::tableSet(index);
    std::optional<TableParts> parts = keptOrComingParts(shelf, set, check);
    if (!parts && !check.stopped()) {
      parts = Tables::buildSet(index, check);
      if (parts) {
        keep(shelf, set, *parts);
      }
    }
    if (!parts) {
      return std::nullopt;
    }
    sets.at(index) = std::move(*parts);
  }
  return Tables::fromSets(std::move(sets));
}

template <typename Tables>
std::optional<bool> builtAndKeptIfNamed(const TableShelf& shelf, std::string_view name, const WorkCheck& check) {
  for (std::size_t index = 0; index < Tables::kSets; ++index) {
    const TableSet set = Tables::tableSet(index);
    if (set.name == name) {
      const std::optional<TableParts> parts = Tables::buildSet(index, check);
      return parts && keep(shelf, set, *parts);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<FourByFourTables> keptOrBuiltFourByFourTables(const TableShelf& shelf, const WorkCheck& check) {
  return keptOrBuilt<FourByFourTables>(shelf, check);
}

std::optional<FiveByFiveTables> keptOrBuiltFiveByFiveTables(const TableShelf& shelf, const WorkCheck& check) {
  return keptOrBuilt<FiveByFiveTables>(shelf, check);
}

bool buildAndKeepTableSet(const TableShelf& shelf, std::string_view name, const WorkCheck& check) {
  if (const std::optional<bool> kept = builtAndKeptIfNamed<FourByFourTables>(shelf, name, check)) {
    return *kept;
  }
  return builtAndKeptIfNamed<FiveByFiveTables>(shelf, name, check).value_or(false);
}

}  // namespace puzzle
