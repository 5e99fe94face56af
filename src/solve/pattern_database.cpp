#include "solve/pattern_database.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <stdexcept>

#include "solve/two_threads.hpp"

namespace puzzle {
namespace {

// Sets of cells as 16-bit masks, bit c for cell c.
using CellSet = unsigned;
constexpr CellSet kAllCells = 0xFFFFU;
constexpr CellSet kFirstColumn = 0x1111U;
constexpr CellSet kLastColumn = 0x8888U;

constexpr CellSet cellBit(int cell) { return CellSet{1} << static_cast<unsigned>(cell); }

// How many cells a set holds. WebAssembly has the instruction in every engine (the page's table
// build is 2 % faster with it in Chromium); elsewhere without relying on an instruction that not
// every processor the game is built for has.
constexpr int cellCount(CellSet set) {
#ifdef __wasm__
  return std::popcount(set);
#else
  set = set - ((set >> 1U) & 0x5555U);
  set = (set & 0x3333U) + ((set >> 2U) & 0x3333U);
  set = (set + (set >> 4U)) & 0x0F0FU;
  return static_cast<int>((set + (set >> 8U)) & 0x1FU);
#endif
}

// The cells of `open` that `start` reaches by steps between neighbouring cells, all within `open`.
constexpr CellSet reachable(CellSet start, CellSet open) {
  CellSet region = start & open;
  for (;;) {
    const CellSet grown = (region | ((region << 1U) & ~kFirstColumn) | ((region >> 1U) & ~kLastColumn) |
                           (region << 4U) | (region >> 4U)) &
                          open;
    if (grown == region) {
      return region;
    }
    region = grown;
  }
}

// The connected parts of every set of free cells of one size, so that the breadth-first search
// below names the blank's part of the board by a small number (its label: the parts in the order
// of their lowest cell) instead of flooding the board at each slide. Six tiles can cut ten free
// cells into as many as six parts; a label takes four bits.
class FreeCellParts {
 public:
  static constexpr int kMaxParts = 8;

  explicit FreeCellParts(int freeCells) {
    // The sets of this size, numbered without gaps: by their high byte, then by the rank of the
    // low byte among the bytes with as many cells. The tables stay small enough for the cache.
    std::uint32_t next = 0;
    for (unsigned high = 0; high < 256; ++high) {
      base_[high] = next;
      const int lowCells = freeCells - cellCount(high);
      for (unsigned low = 0; low < 256; ++low) {
        next += cellCount(low) == lowCells ? 1U : 0U;
      }
    }
    std::array<std::uint8_t, 9> seen{};
    for (unsigned low = 0; low < 256; ++low) {
      lowRank_[low] = seen[static_cast<std::size_t>(cellCount(low))]++;
    }
    parts_.resize(next);
    labels_.resize(next);
    for (CellSet set = 0; set <= kAllCells; ++set) {
      if (cellCount(set) != freeCells) {
        continue;
      }
      const std::uint32_t index = indexOf(set);
      CellSet left = set;
      std::uint64_t labels = 0;
      for (unsigned label = 0; left != 0; ++label) {
        assert(label < kMaxParts);
        const CellSet part = reachable(left & (0U - left), set);
        left &= ~part;
        parts_[index][label] = static_cast<std::uint16_t>(part);
        for (CellSet cells = part; cells != 0; cells &= cells - 1) {
          labels |= std::uint64_t{label} << (4U * static_cast<unsigned>(std::countr_zero(cells)));
        }
      }
      labels_[index] = labels;
    }
  }

  // The cells of the part with this label.
  CellSet part(CellSet freeCells, unsigned label) const { return parts_[indexOf(freeCells)][label]; }

  // The label of the part that holds the free cell `cell`.
  unsigned labelOf(CellSet freeCells, int cell) const {
    return static_cast<unsigned>(labels_[indexOf(freeCells)] >> (4U * static_cast<unsigned>(cell))) & 0xFU;
  }

 private:
  std::uint32_t indexOf(CellSet set) const { return base_[set >> 8U] + lowRank_[set & 0xFFU]; }

  std::array<std::uint32_t, 256> base_{};
  std::array<std::uint8_t, 256> lowRank_{};
  std::vector<std::array<std::uint16_t, kMaxParts>> parts_;
  std::vector<std::uint64_t> labels_;
};

constexpr std::uint8_t kNotReached = 0xFF;

// The breadth-first search behind a database, layer by layer. A state is a placement of the
// group (its rank) and one part of the free cells, the blank's; the slides of other tiles move
// the blank within its part for nothing, a slide of one of the group's tiles into the part costs
// one. Each slide can be undone and changes the colour (on a chessboard) of one group tile's cell,
// so every slide leads from one layer to the next or back to the one before.
//
// For each rank, two bytes hold a bit per part label: (reached, open) is (0, 0) for a state not
// reached yet, (0, 1) for one waiting to be expanded in an even layer, (1, 1) in an odd layer and
// (1, 0) for one expanded. A layer is expanded in rank order, which the nested loops over the
// tiles' cells give for free; a bit per block of ranks that differ only in the last tile's cell,
// one for each of that tile's cells, says where the next layer's states are.
//
// Most of the time goes to waiting for memory (the ranks a slide leads to lie far apart), so two
// threads expand each layer where the platform has them: they take its parts, the ranks of one
// cell of the first tile, in turn. A slide of any other tile stays in its part, and the thread
// marks the state it reaches at once; a slide of the first tile leads into another part, and the
// thread keeps it for a second round, in which the threads take the parts in turn again and mark
// the states kept for each. So no two threads ever write the same bytes, and no state is marked
// twice. Only the thread that started the build asks the work check.
template <int Tiles>
class Builder {
 public:
  static_assert(Tiles >= 2 && Tiles <= static_cast<int>(kMaxPatternTiles));
  static constexpr auto kWeights = kPatternDigitWeights[Tiles];
  static constexpr std::uint32_t kEntries = kWeights[0] * kFourByFourCells;
  static constexpr std::uint32_t kBlock = kFourByFourCells - (Tiles - 1);  // ranks per block
  static constexpr unsigned kParts = kFourByFourCells;                     // by the first tile's cell
  static constexpr std::size_t kThreads = 2;

  Builder(std::span<const std::uint8_t> homeCells, std::vector<std::uint8_t>& moves, const WorkCheck& check,
          Threads threads)
      : moves_(moves.data()),
        check_(check),
        second_(threads),
        states_(kEntries, 0),
        blocks_{std::vector<std::uint16_t>(kEntries / kBlock, 0), std::vector<std::uint16_t>(kEntries / kBlock, 0)} {
    for (std::size_t tile = 0; tile < Tiles; ++tile) {
      for (std::size_t other = 0; other < Tiles; ++other) {
        betweenWeight_.at(tile).at(other + 1) = other == tile  ? 0
                                                : other < tile ? -static_cast<std::int32_t>(kWeights.at(tile))
                                                               : static_cast<std::int32_t>(kWeights.at(other));
      }
    }
    // The goal: the group at home, the blank in the part of cell 15.
    CellSet occupied = 0;
    std::uint32_t goal = 0;
    for (int tile = 0; tile < Tiles; ++tile) {
      const int cell = homeCells[static_cast<std::size_t>(tile)];
      goal += digitOf(cell, occupied) * kWeights.at(static_cast<std::size_t>(tile));
      occupied |= cellBit(cell);
    }
    const unsigned label = parts_.labelOf(~occupied & kAllCells, kFourByFourBlankHome);
    states_[goal] = static_cast<std::uint16_t>(cellBit(static_cast<int>(label)) << 8U);
    blocks_[0][goal / kBlock] = static_cast<std::uint16_t>(cellBit(homeCells[Tiles - 1]));
  }

  // False when the check said stop.
  bool run() {
    std::array<Walker, kThreads> walkers{Walker(*this, &check_), Walker(*this, nullptr)};
    bool more = true;
    for (int layer = 0; more && !stopped(); ++layer) {
      more = layer % 2 != 0 ? expandLayer<true>(walkers, layer) : expandLayer<false>(walkers, layer);
    }
    return !stopped();
  }

 private:
  class Walker;

  // Whether the layer reached any new state.
  template <bool Odd>
  bool expandLayer(std::array<Walker, kThreads>& walkers, int layer) {
    for (Walker& walker : walkers) {
      walker.startLayer(layer);
    }
    inParallel([&](std::size_t thread, unsigned part) { walkers.at(thread).template walkPart<Odd>(part); });
    inParallel([&](std::size_t thread, unsigned part) {
      for (Walker& keeper : walkers) {
        walkers.at(thread).template markKept<Odd>(keeper.kept(part));
      }
    });
    return (walkers[0].newStates() | walkers[1].newStates()) != 0;
  }

  bool stopped() const { return stop_.load(std::memory_order_relaxed); }

  // Has the threads take the parts in turn, until none is left or the check said stop (the walker
  // with the check asks it within each part: Walker::stops()).
  template <typename Work>
  void inParallel(const Work& work) {
    nextPart_ = 0;
    second_.run([&](std::size_t thread) {
      for (unsigned part = nextPart_.fetch_add(1, std::memory_order_relaxed); part < kParts && !stopped();
           part = nextPart_.fetch_add(1, std::memory_order_relaxed)) {
        work(thread, part);
      }
    });
  }

  static std::uint32_t digitOf(int cell, CellSet earlierCells) {
    return static_cast<std::uint32_t>(cell - cellCount(earlierCells & (cellBit(cell) - 1)));
  }

  // A state of the next layer: its rank, the label of the blank's part and the last tile's cell,
  // which names the rank's place in its block.
  struct Reached {
    std::uint32_t rank;
    unsigned label;
    int lastCell;
  };

  // A state reached by a slide of the first tile, marked in the second round, in four bytes (a
  // layer keeps up to a few million): the rank under 2^23, the label and the cell above it.
  using Kept = std::uint32_t;
  static_assert(kEntries <= 1U << 23U && FreeCellParts::kMaxParts <= 8);
  static constexpr Kept packed(const Reached& state) {
    return state.rank | (state.label << 23U) | (static_cast<std::uint32_t>(state.lastCell) << 26U);
  }
  static constexpr Reached unpacked(Kept state) {
    return Reached{state & ((1U << 23U) - 1), (state >> 23U) & 7U, static_cast<int>(state >> 26U)};
  }

  // One thread's share of a layer, with what it knows of the placement it is at.
  class Walker {
   public:
    // Only the walker of the thread that started the build has the work check to ask.
    Walker(Builder& builder, const WorkCheck* check) : builder_(builder), check_(check) {}

    void startLayer(int layer) {
      layer_ = static_cast<std::uint8_t>(layer);
      newStates_ = 0;
      for (auto& kept : kept_) {
        kept.clear();
      }
    }

    unsigned newStates() const { return newStates_; }
    std::span<const Kept> kept(unsigned part) const { return kept_.at(part); }

    // Expands this layer's states with the first tile on the cell `part`.
    template <bool Odd>
    void walkPart(unsigned part) {
      const int cell = static_cast<int>(part);
      firstTileCell_ = cell;
      digitOn_[part] = 1;
      scan<1, Odd>(cellBit(cell), static_cast<std::uint32_t>(cell) * kWeights[0]);
      digitOn_[part] = kNoDigit;
    }

    // Marks the states that a slide of the first tile reached, into this thread's part.
    template <bool Odd>
    void markKept(std::span<const Kept> kept) {
      for (std::size_t done = 0; done < kept.size(); done += kKeptBetweenChecks) {
        if (stops()) {
          return;
        }
        for (const Kept state : kept.subspan(done, std::min(kKeptBetweenChecks, kept.size() - done))) {
          mark<Odd>(unpacked(state));
        }
      }
    }

   private:
    // A part of a layer is a sixteenth of it, too long for the page, which runs only while the game
    // asks its check (and so looks at the keys): the walker with the check asks it within parts too.
    static constexpr std::size_t kKeptBetweenChecks = 1U << 14U;

    bool stops() {
      if (check_ != nullptr && !builder_.stopped() && check_->stopped()) {
        builder_.stop_.store(true, std::memory_order_relaxed);
      }
      return builder_.stopped();
    }

    // Visits the cells of tile `Tile` in rank order, below the earlier tiles' cells `used`.
    template <int Tile, bool Odd>
    void scan(CellSet used, std::uint32_t first) {
      if constexpr (Tile + 1 == Tiles) {
        expandBlock<Odd>(used, first);
      } else {
        std::uint32_t rank = first;
        for (int cell = 0; cell < kFourByFourCells; ++cell) {
          if ((used & cellBit(cell)) != 0) {
            continue;
          }
          if constexpr (Tile == 1) {  // a 240th of a layer: well under a millisecond
            if (stops()) {
              return;
            }
          }
          digitOn_[static_cast<std::size_t>(cell)] = Tile + 1;
          scan<Tile + 1, Odd>(used | cellBit(cell), rank);
          digitOn_[static_cast<std::size_t>(cell)] = kNoDigit;
          rank += kWeights[Tile];
        }
      }
    }

    // The states of this layer in the block whose first rank is `first`.
    template <bool Odd>
    void expandBlock(CellSet used, std::uint32_t first) {
      std::uint16_t& block = builder_.blocks_[Odd ? 1 : 0][first / kBlock];
      CellSet lastCells = block;
      block = 0;
      for (; lastCells != 0; lastCells &= lastCells - 1) {
        const int cell = std::countr_zero(lastCells);
        const std::uint32_t rank = first + digitOf(cell, used);  // the last digit
        std::uint16_t& state = builder_.states_[rank];
        const unsigned reached = state & 0xFFU;
        const unsigned open = state >> 8U;
        const unsigned now = Odd ? (open & reached) : (open & ~reached & 0xFFU);
        state = static_cast<std::uint16_t>((reached | now) | ((open & ~now) << 8U));
        if (builder_.moves_[rank] == kNotReached) {
          builder_.moves_[rank] = layer_;
        }
        lastTileCell_ = cell;
        digitOn_[static_cast<std::size_t>(cell)] = Tiles;
        expand<Odd>(rank, ~(used | cellBit(cell)) & kAllCells, now);
        digitOn_[static_cast<std::size_t>(cell)] = kNoDigit;
      }
    }

    // Every slide of a group tile into each of the parts `labels` of the free cells: those of the
    // first tile kept for the second round (they lead into another part), the others marked now.
    template <bool Odd>
    void expand(std::uint32_t rank, CellSet freeCells, unsigned labels) {
      const CellSet first = cellBit(firstTileCell_);
      const CellSet others = ~freeCells & kAllCells & ~first;
      for (; labels != 0; labels &= labels - 1) {
        const CellSet part = builder_.parts_.part(freeCells, static_cast<unsigned>(std::countr_zero(labels)));
        slidesInto<Odd, false>(rank, Into{freeCells, part}, others);
        slidesInto<Odd, true>(rank, Into{freeCells, part}, first);
      }
    }

    // The free cells of a placement, and the part of them that the blank is in.
    struct Into {
      CellSet freeCells;
      CellSet part;
    };

    // The slides of the group's tiles on the cells `tiles` into the blank's part of the free cells.
    template <bool Odd, bool FirstTile>
    void slidesInto(std::uint32_t rank, const Into& into, CellSet tiles) {
      const auto [freeCells, part] = into;
      // Bits 0..15: tiles that can slide right into the part, 16..31: left.
      for (std::uint32_t across =
               (tiles & (part >> 1U) & ~kLastColumn) | ((tiles & (part << 1U) & ~kFirstColumn) << 16U);
           across != 0; across &= across - 1) {
        const int bit = std::countr_zero(across);
        const int from = bit % 16;
        const int step = bit < 16 ? 1 : -1;
        const std::size_t tile = digitOn_[static_cast<std::size_t>(from)] - 1U;
        const std::int32_t change = step * static_cast<std::int32_t>(kWeights[tile]);
        reach<Odd, FirstTile>(Successor{rank + static_cast<std::uint32_t>(change), freeCells, from, from + step, tile});
      }
      // Bits 0..15: tiles that can slide down into the part, 16..31: up. The tiles on the three
      // cells in between change places with the sliding tile in the order of cells.
      for (std::uint32_t upDown = (tiles & (part >> 4U)) | ((tiles & (part << 4U) & kAllCells) << 16U); upDown != 0;
           upDown &= upDown - 1) {
        const int bit = std::countr_zero(upDown);
        const int from = bit % 16;
        const int step = bit < 16 ? 4 : -4;
        const int lowest = std::min(from, from + step);
        const std::size_t tile = digitOn_[static_cast<std::size_t>(from)] - 1U;
        const auto& weightOf = builder_.betweenWeight_[tile];
        const auto between = [&](int offset) { return weightOf[digitOn_[static_cast<std::size_t>(lowest + offset)]]; };
        const std::int32_t change =
            4 * static_cast<std::int32_t>(kWeights[tile]) + between(1) + between(2) + between(3);
        reach<Odd, FirstTile>(Successor{rank + static_cast<std::uint32_t>(step > 0 ? change : -change), freeCells, from,
                                        from + step, tile});
      }
    }

    // The state after the group's tile `tile` slid from `from` to `to` in a placement whose free
    // cells were `freeCells`: it has the rank `rank`, and the blank stands on `from`.
    struct Successor {
      std::uint32_t rank;
      CellSet freeCells;
      int from;
      int to;
      std::size_t tile;
    };

    // Marks the state reached in the next layer now, or keeps it for the second round.
    template <bool Odd, bool FirstTile>
    void reach(const Successor& next) {
      const auto [rank, freeCells, from, to, tile] = next;
      const Reached state{rank, builder_.parts_.labelOf(freeCells ^ cellBit(from) ^ cellBit(to), from),
                          tile == Tiles - 1 ? to : lastTileCell_};
      if (FirstTile && kSecondThread && builder_.second_.started()) {  // on one thread (the page), marked now
        kept_[static_cast<std::size_t>(to)].push_back(packed(state));
      } else {
        mark<Odd>(state);
      }
    }

    // Marks the state reached in the next layer, unless it was reached before. Written without a
    // branch on whether it is new, which the processor could not foresee.
    template <bool Odd>
    void mark(const Reached& reached) {
      const unsigned label = cellBit(static_cast<int>(reached.label));
      std::uint16_t& state = builder_.states_[reached.rank];
      const unsigned isNew = ((state | (state >> 8U)) & label) != 0 ? 0U : ~0U;
      const unsigned added = isNew & ((label << 8U) | (Odd ? 0U : label));
      state = static_cast<std::uint16_t>(state | added);
      std::uint16_t& block = builder_.blocks_[Odd ? 0 : 1][reached.rank / kBlock];
      block = static_cast<std::uint16_t>(block | (isNew & cellBit(reached.lastCell)));
      newStates_ |= added;
    }

    Builder& builder_;
    const WorkCheck* check_;
    std::uint8_t layer_ = 0;
    std::array<std::uint8_t, kFourByFourCells> digitOn_{};  // the digit of the group's tile on a cell, plus one
    int firstTileCell_ = 0;
    int lastTileCell_ = 0;
    unsigned newStates_ = 0;
    std::array<std::vector<Kept>, kParts> kept_;  // by the part they lie in
  };

  std::uint8_t* moves_;
  const WorkCheck& check_;
  std::atomic<bool> stop_ = false;  // the check said stop
  std::atomic<unsigned> nextPart_ = 0;
  SecondThread second_;
  FreeCellParts parts_{kFourByFourCells - Tiles};
  std::vector<std::uint16_t> states_;
  std::array<std::vector<std::uint16_t>, 2> blocks_;  // by the parity of the layer
  static constexpr std::uint8_t kNoDigit = 0;
  std::array<std::array<std::int32_t, kMaxPatternTiles + 1>, kMaxPatternTiles> betweenWeight_{};
};

template <int Tiles>
void build(std::span<const std::uint8_t> homeCells, std::vector<std::uint8_t>& moves, const WorkCheck& check,
           Threads threads) {
  moves.assign(Builder<Tiles>::kEntries, kNotReached);
  if (!Builder<Tiles>(homeCells, moves, check, threads).run()) {
    moves = {};
    return;
  }
  assert(std::find(moves.begin(), moves.end(), kNotReached) == moves.end());
}

}  // namespace

PatternDatabase::PatternDatabase(std::span<const std::uint8_t> homeCells, const WorkCheck& check, Threads threads)
    : homeCells_(homeCells.begin(), homeCells.end()) {
  switch (homeCells.size()) {
    case 2: build<2>(homeCells, moves_, check, threads); break;
    case 3: build<3>(homeCells, moves_, check, threads); break;
    case 4: build<4>(homeCells, moves_, check, threads); break;
    case 5: build<5>(homeCells, moves_, check, threads); break;
    case 6: build<6>(homeCells, moves_, check, threads); break;
    default: throw std::invalid_argument("a pattern database holds two to six tiles");
  }
}

std::uint32_t PatternDatabase::rank(std::span<const std::uint8_t> cells) const {
  std::uint32_t rank = 0;
  for (std::size_t tile = 0; tile < homeCells_.size(); ++tile) {
    unsigned digit = cells[tile];
    for (std::size_t earlier = 0; earlier < tile; ++earlier) {
      digit -= cells[earlier] < cells[tile] ? 1U : 0U;
    }
    rank += digit * kPatternDigitWeights.at(homeCells_.size()).at(tile);
  }
  return rank;
}

int PatternDatabase::movesOf(const FourByFourPosition& position) const {
  std::array<std::uint8_t, kFourByFourCells> cellOfTile{};
  for (std::size_t cell = 0; cell < position.size(); ++cell) {
    cellOfTile.at(position[cell]) = static_cast<std::uint8_t>(cell);
  }
  std::array<std::uint8_t, kMaxPatternTiles> cells{};
  for (std::size_t tile = 0; tile < homeCells_.size(); ++tile) {
    cells.at(tile) = cellOfTile.at(tileAtHome(homeCells_[tile]));
  }
  return moves(rank(std::span(cells).first(homeCells_.size())));
}

std::optional<PatternDatabase> PatternDatabase::fromTable(std::span<const std::uint8_t> homeCells,
                                                          std::vector<std::uint8_t> table) {
  if (homeCells.empty() || homeCells.size() > kMaxPatternTiles ||
      table.size() != std::size_t{kFourByFourCells} * kPatternDigitWeights.at(homeCells.size()).at(0)) {
    return std::nullopt;
  }
  PatternDatabase database;
  database.homeCells_.assign(homeCells.begin(), homeCells.end());
  database.moves_ = std::move(table);
  return database;
}

}  // namespace puzzle
