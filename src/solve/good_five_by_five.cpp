#include "solve/good_five_by_five.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "solve/shortcuts.hpp"

// The 5x5 board is solved in two parts. First the top row and the left column (a b c d e, f k p
// u) come home, a few tiles at a time, each group by the fewest slides that bring it home without
// moving the tiles of the groups before: a distance table per group, built once by a breadth-first
// search over the cells of the group's tiles and of the blank, tells at every step a slide that
// brings the group one slide nearer. Then the other sixteen cells form a 4x4 board, oriented as
// the whole one, that the exact 4x4 solver finishes. The first part is done by a few plans (ways
// to cut the row and column into groups), each on the board and on its mirror image in the main
// diagonal (where the column is the row), again and again with random choices among equally short
// ways; the few whose slides and 4x4 lower bound add up least are kept, and the 4x4 solver
// finishes the best one whose search ends within a budget.
namespace puzzle {
namespace {

constexpr int kSide = 5;
constexpr int kCells = kSide * kSide;
constexpr std::uint8_t kEmpty = 0;  // the blank in a position
// Positions a table's build visits between two questions to the check: about a millisecond.
constexpr std::size_t kStepsPerCheck = std::size_t{1} << 12;

constexpr int homeOf(std::uint8_t tile) { return tile - 1; }
constexpr int rowOf(int cell) { return cell / kSide; }
constexpr int colOf(int cell) { return cell % kSide; }

// The groups that come home in turn, by their tiles (0 fills a group up); the tiles of the groups
// before stay put. Larger groups find shorter ways but need larger tables: F cells left and k
// tiles take F^(k+1) entries, 5 million in all here, four to a byte. A corner's tile comes home
// together with the tile beside it (d with e, p with u): with that neighbour already home, the
// corner is a dead end that no tile but the one in it can ever get into.
using Group = std::array<std::uint8_t, 4>;
using Plan = std::array<Group, 3>;
constexpr std::array<Plan, 4> kPlans{{
    {{{1, 2, 3, 0}, {4, 5, 0, 0}, {6, 11, 16, 21}}},
    {{{1, 2, 3, 0}, {4, 5, 6, 0}, {11, 16, 21, 0}}},
    {{{1, 2, 6, 0}, {3, 4, 5, 0}, {11, 16, 21, 0}}},
    {{{1, 2, 6, 0}, {11, 16, 21, 0}, {3, 4, 5, 0}}},
}};

// A group's distance table: for every cell of the blank and of the group's tiles among the cells
// that the groups before leave free, the fewest slides that bring the group's tiles home there.
//
// It holds each distance modulo 3, in two bits: a slide changes the distance by one at most, so
// of the neighbours of a position at distance d the nearer ones are those at d - 1 modulo 3, and
// the way home is found as well as with whole distances. The table is a quarter of the bytes to
// keep, read back and check (the web page's game reads it before its first hint).
struct GroupTable {
  static constexpr std::uint8_t kUnreached = 3;  // in two bits: no position, or not yet searched

  std::vector<std::uint8_t> tiles;
  std::vector<int> freeCells;                      // by slot
  std::array<int, kCells> slotOf{};                // by cell; -1 where a tile of a group before stays
  std::vector<int> homeSlots;                      // by tile, as tiles
  std::vector<std::array<int, 4>> neighbourSlots;  // by slot; -1 where there is none
  std::vector<std::uint8_t> distances;             // four entries a byte, the first in the low bits
  std::size_t entries = 0;                         // of distances
  std::size_t radix = 0;

  static std::size_t bytesFor(std::size_t entries) { return (entries + 3) / 4; }

  std::uint8_t distanceModulo3(std::size_t at) const {
    return static_cast<std::uint8_t>((distances[at / 4] >> (2 * (at % 4))) & 3U);
  }
  void setDistanceModulo3(std::size_t at, std::uint8_t value) {
    const unsigned shift = 2 * (at % 4);
    distances[at / 4] = static_cast<std::uint8_t>((distances[at / 4] & ~(3U << shift)) | (unsigned{value} << shift));
  }

  // The blank's slot is the lowest digit, then the tiles' slots in the group's order.
  std::size_t index(std::span<const int> slots) const {
    std::size_t value = 0;
    for (std::size_t digit = slots.size(); digit-- > 0;) {
      value = value * radix + static_cast<std::size_t>(slots[digit]);
    }
    return value;
  }
};

GroupTable emptyGroupTable(std::span<const std::uint8_t> tiles, const std::array<bool, kCells>& taken) {
  GroupTable table;
  table.tiles.assign(tiles.begin(), tiles.end());
  table.slotOf.fill(-1);
  for (int cell = 0; cell < kCells; ++cell) {
    if (!taken.at(static_cast<std::size_t>(cell))) {
      table.slotOf.at(static_cast<std::size_t>(cell)) = static_cast<int>(table.freeCells.size());
      table.freeCells.push_back(cell);
    }
  }
  for (const int cell : table.freeCells) {
    std::array<int, 4> neighbours{-1, -1, -1, -1};
    for (std::size_t way = 0; way < kAllSlides.size(); ++way) {
      if (const std::optional<int> to = blankAfter<kSide>(cell, kAllSlides.at(way))) {
        neighbours.at(way) = table.slotOf.at(static_cast<std::size_t>(*to));
      }
    }
    table.neighbourSlots.push_back(neighbours);
  }
  for (const std::uint8_t tile : tiles) {
    table.homeSlots.push_back(table.slotOf.at(static_cast<std::size_t>(homeOf(tile))));
  }
  table.radix = table.freeCells.size();
  table.entries = 1;
  for (std::size_t digit = 0; digit <= tiles.size(); ++digit) {
    table.entries *= table.radix;
  }
  return table;
}

// The digits of an index: the blank's slot, then the tiles'.
void decode(const GroupTable& table, std::size_t index, std::vector<int>& slots) {
  for (int& slot : slots) {
    slot = static_cast<int>(index % table.radix);
    index /= table.radix;
  }
}

// A step of the blank in a group's slots: where it came from, and the place in the slots of the
// group's tile that took its slot, 0 for none.
struct BlankStep {
  int from;
  std::size_t moved;
};

// The blank's step to slot `to`: the group's tile there, if any, takes the blank's slot.
BlankStep stepBlank(std::vector<int>& slots, int to) {
  const auto found = static_cast<std::size_t>(std::find(slots.begin() + 1, slots.end(), to) - slots.begin());
  const BlankStep step{slots[0], found < slots.size() ? found : 0};
  if (step.moved != 0) {
    slots[step.moved] = slots[0];
  }
  slots[0] = to;
  return step;
}

void undoStep(std::vector<int>& slots, const BlankStep& step) {
  if (step.moved != 0) {
    slots[step.moved] = slots[0];
  }
  slots[0] = step.from;
}

// Breadth-first from every position with the group's tiles home (the blank on any other free
// cell); slides are their own undoing, so the distance found is the distance to the goal too. The
// queue holds one layer after another: the distance of a position is that of its layer.
bool fillDistances(GroupTable& table, const WorkCheck& check) {
  table.distances.assign(GroupTable::bytesFor(table.entries), 0xFF);  // every entry kUnreached
  std::vector<int> slots(table.tiles.size() + 1);
  std::copy(table.homeSlots.begin(), table.homeSlots.end(), slots.begin() + 1);
  std::vector<std::uint32_t> queue;
  for (int blank = 0; blank < static_cast<int>(table.radix); ++blank) {
    if (std::find(slots.begin() + 1, slots.end(), blank) == slots.end()) {
      slots[0] = blank;
      const std::size_t at = table.index(slots);
      table.setDistanceModulo3(at, 0);
      queue.push_back(static_cast<std::uint32_t>(at));
    }
  }
  std::size_t layerEnd = queue.size();
  std::uint8_t nextLayerModulo3 = 1;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    if (next % kStepsPerCheck == 0 && check.stopped()) {
      return false;
    }
    if (next == layerEnd) {
      layerEnd = queue.size();
      nextLayerModulo3 = static_cast<std::uint8_t>((nextLayerModulo3 + 1) % 3);
    }
    decode(table, queue[next], slots);
    const int blank = slots[0];
    for (const int to : table.neighbourSlots.at(static_cast<std::size_t>(blank))) {
      if (to < 0) {
        continue;
      }
      const BlankStep step = stepBlank(slots, to);
      const std::size_t at = table.index(slots);
      if (table.distanceModulo3(at) == GroupTable::kUnreached) {
        table.setDistanceModulo3(at, nextLayerModulo3);
        queue.push_back(static_cast<std::uint32_t>(at));
      }
      undoStep(slots, step);
    }
  }
  return true;
}

// The tables of all plans; plans that share a group and the tiles placed before it share its table.
struct GroupTables {
  std::vector<GroupTable> tables;
  std::array<std::array<std::size_t, std::tuple_size_v<Plan>>, kPlans.size()> tableOfGroup{};  // by plan, group
};

std::size_t groupSize(const Group& group) {
  return static_cast<std::size_t>(std::find(group.begin(), group.end(), std::uint8_t{0}) - group.begin());
}

// The tables' shapes, their distances not yet built or read.
GroupTables groupTableShapes() {
  GroupTables built;
  std::vector<std::array<bool, kCells>> takenBefore;  // by table
  for (std::size_t plan = 0; plan < kPlans.size(); ++plan) {
    std::array<bool, kCells> taken{};
    for (std::size_t group = 0; group < kPlans[plan].size(); ++group) {
      const std::span<const std::uint8_t> tiles(kPlans[plan][group].data(), groupSize(kPlans[plan][group]));
      std::size_t table = 0;
      while (table < built.tables.size() &&
             !(takenBefore[table] == taken && std::equal(tiles.begin(), tiles.end(), built.tables[table].tiles.begin(),
                                                         built.tables[table].tiles.end()))) {
        ++table;
      }
      if (table == built.tables.size()) {
        built.tables.push_back(emptyGroupTable(tiles, taken));
        takenBefore.push_back(taken);
      }
      built.tableOfGroup.at(plan).at(group) = table;
      for (const std::uint8_t tile : tiles) {
        taken.at(static_cast<std::size_t>(homeOf(tile))) = true;
      }
    }
  }
  return built;
}

std::optional<GroupTables> buildGroupTables(const WorkCheck& check) {
  GroupTables tables = groupTableShapes();
  for (GroupTable& table : tables.tables) {
    if (!fillDistances(table, check)) {
      return std::nullopt;
    }
  }
  return tables;
}

// The same tables, with the distances read back from their parts instead of searched.
std::optional<GroupTables> groupTablesFromParts(std::vector<std::vector<std::uint8_t>> parts) {
  GroupTables tables = groupTableShapes();
  if (parts.size() != tables.tables.size()) {
    return std::nullopt;
  }
  for (std::size_t table = 0; table < parts.size(); ++table) {
    if (parts[table].size() != GroupTable::bytesFor(tables.tables[table].entries)) {
      return std::nullopt;
    }
    tables.tables[table].distances = std::move(parts[table]);
  }
  return tables;
}

// Where several slides bring a group nearer, the one that brings another tile nearer to its home
// (a later group's way is shorter the nearer its tiles start) is favoured by this weight, and a
// random number below kRandomRange is added: a try with the generator off adds none. The first
// part is tried many times so, and the best try kept (the slides are short to find, microseconds).
constexpr int kNearerWeight = 16;
constexpr std::uint32_t kRandomRange = 64;
constexpr int kTries = 64;

// The first parts kept for the 4x4 search, and the positions each but the last may look at.
constexpr std::size_t kCandidates = 4;
constexpr std::array<unsigned, kCandidates - 1> kPositionsForCandidate{1U << 17U, 1U << 18U, 1U << 19U};

// Xorshift (Marsaglia 2003) from a fixed seed: the same position always gets the same solution.
struct TieBreak {
  bool random = false;
  std::uint32_t state = 2463534242U;

  int next() {
    if (!random) {
      return 0;
    }
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<int>(state % kRandomRange);
  }
};

// Brings the group home along its table, making the slides on the position and appending them;
// among the slides that bring it nearer, the one the tie break scores highest.
void bringGroupHome(const GroupTable& table, FiveByFivePosition& position, std::vector<Direction>& slides,
                    TieBreak& tieBreak) {
  std::vector<int> slots(table.tiles.size() + 1);
  slots[0] = table.slotOf.at(static_cast<std::size_t>(blankCellOf<kSide>(position)));
  for (std::size_t tile = 0; tile < table.tiles.size(); ++tile) {
    const auto cell = std::find(position.begin(), position.end(), table.tiles[tile]) - position.begin();
    slots.at(tile + 1) = table.slotOf.at(static_cast<std::size_t>(cell));
  }
  std::uint8_t distanceModulo3 = table.distanceModulo3(table.index(slots));
  while (!std::equal(table.homeSlots.begin(), table.homeSlots.end(), slots.begin() + 1)) {
    const std::uint8_t nearer = static_cast<std::uint8_t>((distanceModulo3 + 2) % 3);
    const int blank = slots[0];
    int bestTo = -1;
    int bestScore = std::numeric_limits<int>::min();
    for (const int to : table.neighbourSlots.at(static_cast<std::size_t>(blank))) {
      if (to < 0) {
        continue;
      }
      const BlankStep step = stepBlank(slots, to);
      const bool groupNearer = table.distanceModulo3(table.index(slots)) == nearer;
      undoStep(slots, step);
      if (!groupNearer) {
        continue;
      }
      const int from = table.freeCells.at(static_cast<std::size_t>(blank));
      const int into = table.freeCells.at(static_cast<std::size_t>(to));
      const std::uint8_t tile = position.at(static_cast<std::size_t>(into));
      const int otherNearer =  // the tile on `into` goes to `from`
          step.moved != 0 ? 0 : cellsApartOf<kSide>(into, homeOf(tile)) - cellsApartOf<kSide>(from, homeOf(tile));
      const int score = kNearerWeight * otherNearer + tieBreak.next();
      if (score > bestScore) {
        bestScore = score;
        bestTo = to;
      }
    }
    stepBlank(slots, bestTo);
    const int from = table.freeCells.at(static_cast<std::size_t>(blank));
    const int into = table.freeCells.at(static_cast<std::size_t>(bestTo));
    std::swap(position.at(static_cast<std::size_t>(from)), position.at(static_cast<std::size_t>(into)));
    slides.push_back(slideMovingBlank<kSide>(from, into));
    distanceModulo3 = nearer;
  }
}

// The sixteen cells right of the left column and below the top row, as a 4x4 board whose tiles
// are renamed to their homes there; the top row and left column must be home.
FourByFourPosition innerFourByFour(const FiveByFivePosition& position) {
  FourByFourPosition inner{};
  for (int row = 1; row < kSide; ++row) {
    for (int col = 1; col < kSide; ++col) {
      const std::uint8_t tile = position.at(static_cast<std::size_t>(row * kSide + col));
      const int home = homeOf(tile);
      inner.at(static_cast<std::size_t>((row - 1) * 4 + col - 1)) =
          tile == kEmpty ? kEmpty : static_cast<std::uint8_t>((rowOf(home) - 1) * 4 + colOf(home) - 1 + 1);
    }
  }
  return inner;
}

// The slides that bring the top row and left column home, and the 4x4 board left.
struct FirstPart {
  std::vector<Direction> slides;
  FourByFourPosition rest{};
  int estimate = 0;       // the slides so far and a lower bound on the rest
  bool mirrored = false;  // found on the mirror image: the slides are the mirror image's
};

FirstPart firstPart(const GroupTables& groups, std::size_t plan, const FourByFourTables& tables,
                    FiveByFivePosition position, TieBreak& tieBreak, bool mirrored) {
  FirstPart part;
  part.mirrored = mirrored;
  for (const std::size_t table : groups.tableOfGroup.at(plan)) {
    bringGroupHome(groups.tables.at(table), position, part.slides, tieBreak);
  }
  part.rest = innerFourByFour(position);
  part.estimate = static_cast<int>(part.slides.size()) + lowerBound(tables, part.rest);
  return part;
}

// The first parts with the lowest estimates, best first, their rests all different.
void keepIfAmongBest(FirstPart part, std::vector<FirstPart>& best) {
  const auto same = std::find_if(best.begin(), best.end(), [&part](const FirstPart& kept) {
    return kept.rest == part.rest && kept.mirrored == part.mirrored;
  });
  if (same != best.end()) {
    if (same->estimate <= part.estimate) {
      return;  // the same rest: the shorter way to it is kept, on a tie the first
    }
    best.erase(same);
  }
  const auto after = std::upper_bound(best.begin(), best.end(), part,
                                      [](const FirstPart& a, const FirstPart& b) { return a.estimate < b.estimate; });
  if (after - best.begin() < static_cast<std::ptrdiff_t>(kCandidates)) {
    best.insert(after, std::move(part));
    if (best.size() > kCandidates) {
      best.pop_back();
    }
  }
}

std::vector<Direction> wholeSolution(FirstPart part, const std::vector<Direction>& rest) {
  std::vector<Direction> slides = std::move(part.slides);
  slides.insert(slides.end(), rest.begin(), rest.end());
  if (part.mirrored) {
    std::transform(slides.begin(), slides.end(), slides.begin(), transposedSlide);
  }
  return slides;
}

}  // namespace

struct FiveByFiveTables::Groups {
  GroupTables built;
};

FiveByFiveTables::FiveByFiveTables(std::unique_ptr<const Groups> groups) : groups_(std::move(groups)) {}
FiveByFiveTables::FiveByFiveTables(FiveByFiveTables&&) noexcept = default;
FiveByFiveTables& FiveByFiveTables::operator=(FiveByFiveTables&&) noexcept = default;
FiveByFiveTables::~FiveByFiveTables() = default;

std::size_t FiveByFiveTables::bytes() const {
  std::size_t bytes = 0;
  for (const GroupTable& group : groups_->built.tables) {
    bytes += group.distances.size();
  }
  return bytes;
}

// Change whenever what the tables hold changes, so that no game reads tables kept by another.
constexpr std::uint32_t kTablesVersion = 2;

TableSet FiveByFiveTables::tableSet(std::size_t /*set*/) {
  static const std::vector<std::size_t> sizes = [] {
    std::vector<std::size_t> partSizes;
    const GroupTables shapes = groupTableShapes();
    for (const GroupTable& group : shapes.tables) {
      partSizes.push_back(GroupTable::bytesFor(group.entries));
    }
    return partSizes;
  }();
  return TableSet{"5x5", kTablesVersion, sizes};
}

std::vector<std::span<const std::uint8_t>> FiveByFiveTables::parts() const {
  std::vector<std::span<const std::uint8_t>> parts;
  for (const GroupTable& group : groups_->built.tables) {
    parts.emplace_back(group.distances);
  }
  return parts;
}

std::optional<TableParts> FiveByFiveTables::buildSet(std::size_t /*set*/, const WorkCheck& check) {
  std::optional<GroupTables> tables = buildGroupTables(check);
  if (!tables) {
    return std::nullopt;
  }
  TableParts parts;
  for (GroupTable& group : tables->tables) {
    parts.push_back(std::move(group.distances));
  }
  return parts;
}

std::optional<FiveByFiveTables> FiveByFiveTables::fromSets(std::array<TableParts, kSets> sets) {
  std::optional<GroupTables> tables = groupTablesFromParts(std::move(sets[0]));
  if (!tables) {
    return std::nullopt;
  }
  return FiveByFiveTables(std::make_unique<const Groups>(Groups{std::move(*tables)}));
}

std::optional<FiveByFiveTables> buildFiveByFiveTables(const WorkCheck& check) {
  std::optional<TableParts> parts = FiveByFiveTables::buildSet(0, check);
  if (!parts) {
    return std::nullopt;
  }
  return FiveByFiveTables::fromSets({std::move(*parts)});
}

std::optional<std::vector<Direction>> goodFiveByFiveSolution(const FourByFourTables& tables,
                                                             const FiveByFiveTables& ownTables,
                                                             const FiveByFivePosition& position,
                                                             const WorkCheck& check) {
  if (!isSolvablePosition<kSide>(position)) {
    return std::nullopt;
  }
  const GroupTables* groups = &ownTables.groups_->built;
  // Every plan on the board and on its mirror image, tried again and again; the lowest estimate
  // is finished.
  const FiveByFivePosition mirror = transposedPosition<kSide>(position);
  std::vector<FirstPart> candidates;
  TieBreak tieBreak;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (check.stopped()) {
      return std::nullopt;
    }
    for (std::size_t plan = 0; plan < kPlans.size(); ++plan) {
      for (const bool mirrored : {false, true}) {
        keepIfAmongBest(firstPart(*groups, plan, tables, mirrored ? mirror : position, tieBreak, mirrored), candidates);
      }
    }
    tieBreak.random = true;
  }
  // The lowest estimate tends to be the one whose 4x4 rest has the lowest bound for its length,
  // the slowest kind to search: each candidate but the last gets a limited search only.
  for (std::size_t candidate = 0; candidate < candidates.size(); ++candidate) {
    const bool last = candidate + 1 == candidates.size();
    WorkBudget budget{&check,
                      last ? std::numeric_limits<int>::max()
                           : static_cast<int>(kPositionsForCandidate.at(candidate) / kFourByFourPositionsPerCheck)};
    const std::optional<std::vector<Direction>> rest =
        shortestSolution(tables, candidates[candidate].rest, budget.check(), Threads::One);
    if (budget.outerStopped) {
      return std::nullopt;
    }
    if (rest) {
      return withShortcuts(tables.redundantSlides(), position, wholeSolution(std::move(candidates[candidate]), *rest),
                           rest->size(), check);
    }
  }
  return std::nullopt;  // not reached: the last candidate's search ends only on a stop
}

}  // namespace puzzle
