#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table_shelf.hpp"
#include "solve/good_five_by_five.hpp"
#include "solve/kept_tables.hpp"
#include "solve/stored_tables.hpp"

namespace {

using puzzle::TableSet;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes joined(std::span<const std::span<const std::uint8_t>> pieces) {
  Bytes all;
  for (const std::span<const std::uint8_t> piece : pieces) {
    all.insert(all.end(), piece.begin(), piece.end());
  }
  return all;
}

// XXH64 with seed 0 as xxhsum 0.8.1 (Debian's xxhash package, "xxhsum -H1") prints it: the empty
// input, the shortest tails (a byte, four, eight), and inputs of whole 32-byte stripes and more.
TEST(StoredTables, TheChecksumIsXxh64) {
  const std::string kilobytes = [] {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
      text += std::to_string(i) + '\n';  // seq 0 19999
    }
    return text;
  }();
  const std::vector<std::pair<std::string, std::uint64_t>> cases{
      {"", 0xEF46DB3751D8E999U},
      {"a", 0xD24EC4F1A98C6E5BU},
      {"abc", 0x44BC2CF5AD770999U},
      {"Nobody inspects the spammish repetition", 0xFBCEA83C8A378BF1U},
      {"0123456789abcdef0123456789abcdef0123456789", 0xA76190C3ACF08A1CU},
      {kilobytes, 0x50982413F4896FC0U},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(puzzle::xxh64(bytesOf(text)), expected) << text.size() << " bytes";
  }
}

// A small set of two parts, stored as a game stores one.
constexpr std::array<std::size_t, 2> kPartSizes{3, 5};
const TableSet kSet{"test", 7, kPartSizes};
const Bytes kFirst = bytesOf("abc");
const Bytes kSecond = bytesOf("defgh");

Bytes storedSet(const TableSet& set = kSet) {
  const std::array<std::span<const std::uint8_t>, 2> parts{kFirst, kSecond};
  Bytes stored = puzzle::storedHeader(set, parts);
  stored.insert(stored.end(), kFirst.begin(), kFirst.end());
  stored.insert(stored.end(), kSecond.begin(), kSecond.end());
  return stored;
}

TEST(StoredTables, AStoredSetGivesBackItsParts) {
  const auto parts = puzzle::storedParts(storedSet(), kSet);
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(*parts, (std::vector<Bytes>{kFirst, kSecond}));
}

TEST(StoredTables, ASetThatIsDamagedCutShortOrOfAnotherKindIsRefused) {
  const std::size_t header = storedSet().size() - kFirst.size() - kSecond.size();
  constexpr std::array<std::size_t, 2> kOtherSizes{4, 4};
  struct Damage {
    const char* what;
    Bytes stored;
    TableSet expected;
  };
  const auto changed = [](std::size_t at) {
    Bytes stored = storedSet();
    stored.at(at) ^= 0x01U;
    return stored;
  };
  const auto cut = [](std::size_t size) {
    Bytes stored = storedSet();
    stored.resize(size);
    return stored;
  };
  Bytes longer = storedSet();
  longer.push_back(0);
  const std::vector<Damage> damages{
      {"nothing", {}, kSet},
      {"the header alone", cut(header), kSet},
      {"cut in the header", cut(20), kSet},
      {"one byte short", cut(storedSet().size() - 1), kSet},
      {"one byte more", longer, kSet},
      {"a byte of a part changed", changed(header + 4), kSet},
      {"the checksum changed", changed(header - 1), kSet},
      {"another file that starts otherwise", changed(0), kSet},
      {"another version of the format", changed(16), kSet},
      {"another set", storedSet(), TableSet{"tset", 7, kPartSizes}},
      {"another version of the tables", storedSet(), TableSet{"test", 8, kPartSizes}},
      {"parts of other sizes", storedSet(), TableSet{"test", 7, kOtherSizes}},
      {"one part fewer", storedSet(), TableSet{"test", 7, std::span(kPartSizes).first(1)}},
  };
  for (const Damage& damage : damages) {
    EXPECT_EQ(puzzle::storedParts(damage.stored, damage.expected), std::nullopt) << damage.what;
  }
}

// A shelf in memory, for the tests of what is kept and read back.
struct MemoryShelf {
  static inline std::map<std::string, Bytes, std::less<>> kept;
  static inline int keeps = 0;
  static inline bool refuses = false;

  static std::optional<Bytes> load(std::string_view name) {
    const auto found = kept.find(name);
    return found == kept.end() ? std::nullopt : std::optional<Bytes>(found->second);
  }
  static bool keep(std::string_view name, std::span<const std::span<const std::uint8_t>> pieces) {
    ++keeps;
    if (!refuses) {
      kept[std::string(name)] = joined(pieces);
    }
    return !refuses;
  }
  static puzzle::TableShelf shelf() {
    kept.clear();
    keeps = 0;
    refuses = false;
    return {load, keep};
  }
};

bool stopAtOnce(void* /*context*/) { return false; }
constexpr puzzle::WorkCheck kStop{stopAtOnce, nullptr};

std::vector<Bytes> partsOf(const puzzle::FiveByFiveTables& tables) {
  std::vector<Bytes> parts;
  for (const std::span<const std::uint8_t> part : tables.parts()) {
    parts.emplace_back(part.begin(), part.end());
  }
  return parts;
}

// The 5x5 set stands for both: it is built in a fraction of the 4x4 set's time, the same way.
TEST(KeptTables, BuiltOnceAndKeptThenReadBackWithoutABuild) {
  const puzzle::TableShelf shelf = MemoryShelf::shelf();
  const std::optional<puzzle::FiveByFiveTables> built = puzzle::keptOrBuiltFiveByFiveTables(shelf, {});
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(MemoryShelf::keeps, 1);
  // A check that stops every build at once: only tables read back can come.
  const std::optional<puzzle::FiveByFiveTables> readBack = puzzle::keptOrBuiltFiveByFiveTables(shelf, kStop);
  ASSERT_TRUE(readBack.has_value());
  EXPECT_EQ(partsOf(*readBack), partsOf(*built));
  EXPECT_EQ(MemoryShelf::keeps, 1);
}

TEST(KeptTables, ADamagedSetIsBuiltAgainAndKeptInItsPlace) {
  const puzzle::TableShelf shelf = MemoryShelf::shelf();
  const std::vector<Bytes> built = partsOf(puzzle::keptOrBuiltFiveByFiveTables(shelf, {}).value());
  Bytes& stored = MemoryShelf::kept.at("5x5");
  stored.at(stored.size() / 2) ^= 0x10U;
  EXPECT_EQ(puzzle::keptOrBuiltFiveByFiveTables(shelf, kStop), std::nullopt) << "damaged tables must not be read";
  const std::optional<puzzle::FiveByFiveTables> rebuilt = puzzle::keptOrBuiltFiveByFiveTables(shelf, {});
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_EQ(partsOf(*rebuilt), built);
  EXPECT_EQ(partsOf(puzzle::keptOrBuiltFiveByFiveTables(shelf, kStop).value()), built);
}

TEST(KeptTables, AShelfThatKeepsNothingCostsOnlyTheBuild) {
  const puzzle::TableShelf shelf = MemoryShelf::shelf();
  MemoryShelf::refuses = true;
  EXPECT_TRUE(puzzle::keptOrBuiltFiveByFiveTables(shelf, {}).has_value());
  EXPECT_TRUE(puzzle::keptOrBuiltFiveByFiveTables(puzzle::TableShelf{}, {}).has_value());
}

TEST(KeptTables, TheFourByFourTablesReadBackAreTheOnesBuilt) {
  const puzzle::TableShelf shelf = MemoryShelf::shelf();
  const std::optional<puzzle::FourByFourTables> built = puzzle::keptOrBuiltFourByFourTables(shelf, {});
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(MemoryShelf::kept.at("4x4").size() + MemoryShelf::kept.at("4x4rest").size(),
            built->bytes() + std::size_t{36} * 2 + std::size_t{16} * 5);  // two headers, five parts
  const std::optional<puzzle::FourByFourTables> readBack = puzzle::keptOrBuiltFourByFourTables(shelf, kStop);
  ASSERT_TRUE(readBack.has_value());
  for (std::size_t database = 0; database < built->databases().size(); ++database) {
    const std::span<const std::uint8_t> expected = built->databases().at(database).table();
    const std::span<const std::uint8_t> got = readBack->databases().at(database).table();
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin(), expected.end())) << database;
  }
}

// Somebody else (the web page's worker) builds a set while the game waits for it: the game reads
// the set it is handed instead of building it, and builds only what nobody is building.
struct ShelfWithHelper : MemoryShelf {
  static inline int waits = 0;
  static bool stillComing(std::string_view name) {
    if (name != "5x5") {
      return false;
    }
    if (++waits == 3) {
      EXPECT_TRUE(puzzle::buildAndKeepTableSet({load, keep}, name));
    }
    return !kept.contains(name);
  }
  static puzzle::TableShelf shelf() {
    puzzle::TableShelf shelf = MemoryShelf::shelf();
    waits = 0;
    shelf.stillComing = stillComing;
    return shelf;
  }
};

TEST(KeptTables, ASetBuiltElsewhereIsWaitedForAndReadNotBuilt) {
  const puzzle::TableShelf shelf = ShelfWithHelper::shelf();
  const std::optional<puzzle::FiveByFiveTables> handed = puzzle::keptOrBuiltFiveByFiveTables(shelf, {});
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(ShelfWithHelper::waits, 3);
  EXPECT_EQ(MemoryShelf::keeps, 1) << "only the helper keeps the set";
  EXPECT_EQ(partsOf(*handed), partsOf(puzzle::keptOrBuiltFiveByFiveTables(puzzle::TableShelf{}, {}).value()));
}

// A set handed that does not check out (the web page's storage kept it for another version of the
// game): the shelf is told, and the game waits for the one the helper then builds instead of
// building it itself, whether it finds the stale set at once or after a wait.
struct ShelfWithStaleSet : MemoryShelf {
  static inline int refusals = 0;
  static inline int waits = 0;
  static inline bool handedLate = false;
  static void refused(std::string_view name) {
    EXPECT_EQ(name, "5x5");
    ++refusals;
    kept.erase(std::string(name));
  }
  static bool stillComing(std::string_view name) {
    ++waits;
    if (handedLate && waits == 1) {
      kept[std::string(name)] = bytesOf("kept by another version");
      return false;  // here now
    }
    if (refusals == 1 && !kept.contains(name)) {
      EXPECT_TRUE(puzzle::buildAndKeepTableSet({load, keep}, name));
    }
    return false;
  }
  static puzzle::TableShelf shelf(bool late) {
    puzzle::TableShelf shelf = MemoryShelf::shelf();
    refusals = 0;
    waits = 0;
    handedLate = late;
    if (!late) {
      kept["5x5"] = bytesOf("kept by another version");
    }
    shelf.stillComing = stillComing;
    shelf.refused = refused;
    return shelf;
  }
};

TEST(KeptTables, ASetHandedThatDoesNotCheckOutIsWaitedForOnceMore) {
  for (const bool late : {false, true}) {
    const puzzle::TableShelf shelf = ShelfWithStaleSet::shelf(late);
    const std::optional<puzzle::FiveByFiveTables> handed = puzzle::keptOrBuiltFiveByFiveTables(shelf, {});
    ASSERT_TRUE(handed.has_value()) << late;
    EXPECT_EQ(ShelfWithStaleSet::refusals, 1) << late;
    EXPECT_EQ(ShelfWithStaleSet::waits, late ? 2 : 1) << late << ": a wait after the refusal";
    EXPECT_EQ(MemoryShelf::keeps, 1) << late << ": only the helper keeps the set";
  }
}

TEST(KeptTables, OnlyTheNamedSetsAreBuiltForTheShelf) {
  const puzzle::TableShelf shelf = MemoryShelf::shelf();
  EXPECT_FALSE(puzzle::buildAndKeepTableSet(shelf, "3x3"));
  EXPECT_TRUE(puzzle::buildAndKeepTableSet(shelf, "4x4rest"));
  EXPECT_EQ(MemoryShelf::kept.size(), 1U);
  EXPECT_TRUE(puzzle::storedParts(MemoryShelf::kept.at("4x4rest"), puzzle::FourByFourTables::tableSet(1)));
}

// The platform's own shelf, in a cache folder the test makes: XDG_CACHE_HOME on POSIX systems,
// LOCALAPPDATA on Windows.
#ifdef _WIN32
constexpr const char* kCacheVariable = "LOCALAPPDATA";
void setVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }
#else
constexpr const char* kCacheVariable = "XDG_CACHE_HOME";
void setVariable(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
#endif

class PlatformShelf : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    cache_ = std::filesystem::temp_directory_path() / (std::string("verschiebepuzzle-shelf-") + test->name());
    std::filesystem::remove_all(cache_);
    std::filesystem::create_directories(cache_);
    setVariable(kCacheVariable, cache_.string());
  }
  void TearDown() override { std::filesystem::remove_all(cache_); }

  // What the game's folder in the cache holds, by name.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache_ / "verschiebepuzzle")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  std::filesystem::path cache_;
};

TEST_F(PlatformShelf, KeepsASetInTheCacheFolderAndReplacesItWhole) {
  const puzzle::TableShelf shelf = platform::tableShelf();
  EXPECT_EQ(shelf.load("test"), std::nullopt);
  const Bytes header = bytesOf("head");
  const std::array<std::span<const std::uint8_t>, 3> pieces{header, kFirst, kSecond};
  ASSERT_TRUE(shelf.keep("test", pieces));
  EXPECT_EQ(shelf.load("test"), joined(pieces));
  EXPECT_EQ(files(), std::vector<std::string>{"tables-test"}) << "nothing but the set is left";

  const std::array<std::span<const std::uint8_t>, 1> shorter{kSecond};
  ASSERT_TRUE(shelf.keep("test", shorter));
  EXPECT_EQ(shelf.load("test"), kSecond);
  EXPECT_EQ(files(), std::vector<std::string>{"tables-test"});
}

// A regular file where the cache folder should be: no folder can be made there, not even by root.
TEST_F(PlatformShelf, WhereNoFolderCanBeMadeNothingIsKept) {
  const std::filesystem::path blocked = cache_ / "a file";
  std::ofstream(blocked) << "not a folder";
  setVariable(kCacheVariable, blocked.string());
  const puzzle::TableShelf shelf = platform::tableShelf();
  const std::array<std::span<const std::uint8_t>, 1> pieces{kFirst};
  EXPECT_FALSE(shelf.keep("test", pieces));
  EXPECT_EQ(shelf.load("test"), std::nullopt);
}

}  // namespace
