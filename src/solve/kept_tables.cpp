#include "solve/kept_tables.hpp"

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace puzzle {
namespace {

// What the shelf holds of a set: its parts, when all of it checks out; whether bytes were kept
// under its name that did not (the shelf is told).
struct Kept {
  std::optional<TableParts> parts;
  bool refused = false;
};

Kept keptParts(const TableShelf& shelf, const TableSet& set) {
  if (shelf.load == nullptr) {
    return {};
  }
  std::optional<std::vector<std::uint8_t>> stored = shelf.load(set.name);
  if (!stored) {
    return {};
  }
  Kept kept{storedParts(std::move(*stored), set)};
  if (!kept.parts) {
    kept.refused = true;
    if (shelf.refused != nullptr) {
      shelf.refused(set.name);
    }
  }
  return kept;
}

// The same, waiting while somebody else builds the set for the shelf; none when it did not come
// or the check said stop. The set is read after every wait, also the one that ends with "not
// coming": it may have come. One that came and did not check out is waited for once more, since
// the shelf, told so, may have it built anew.
std::optional<TableParts> keptOrComingParts(const TableShelf& shelf, const TableSet& set, const WorkCheck& check) {
  Kept kept = keptParts(shelf, set);
  for (bool waitedAfterRefusal = false; !kept.parts && shelf.stillComing != nullptr && !check.stopped();) {
    const bool coming = shelf.stillComing(set.name);
    kept = keptParts(shelf, set);
    if (!coming && (!kept.refused || waitedAfterRefusal)) {
      break;
    }
    waitedAfterRefusal = waitedAfterRefusal || kept.refused;
  }
  return std::move(kept.parts);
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
