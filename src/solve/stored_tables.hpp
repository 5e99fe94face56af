#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The hints' tables as they are kept between games: a header, then the tables' bytes one part
// after another. The header names the format and its version, the table set and the version of
// what its tables hold, and each part's size and checksum, so that a file that is cut short,
// damaged, of another set or made by a version whose tables differ is never read as tables.
//
//   offset  size  field (integers little-endian)
//        0    16  "verschiebepuzzle"
//       16     4  format version (kStoredFormatVersion)
//       20     8  the set's name, padded with zero bytes ("4x4", "5x5")
//       28     4  the version of the set's tables
//       32     4  the number of parts, n
//       36   16n  for each part: its size in bytes (8), then the XXH64 of its bytes (8)
//  36+16n         the parts
namespace puzzle {

inline constexpr std::uint32_t kStoredFormatVersion = 2;

// Where a set of tables is kept between games (a file in the user's cache, the browser's storage),
// as the platform gives it: plain functions, since the web page's game runs them on its way to a
// key wait. Either may be null: nothing is kept then.
struct TableShelf {
  // The bytes kept under the name, or none.
  std::optional<std::vector<std::uint8_t>> (*load)(std::string_view name) = nullptr;
  // Keeps the pieces, one after another, under the name, replacing what was kept there; nobody
  // reading meanwhile sees a part of them. False when they could not be kept.
  bool (*keep)(std::string_view name, std::span<const std::span<const std::uint8_t>> pieces) = nullptr;
  // Where somebody else builds sets for this shelf (the web page's workers): whether the named set
  // is still to come, after waiting a moment for it. Null, or false, and the game builds it.
  bool (*stillComing)(std::string_view name) = nullptr;
  // Told that the set loaded under the name did not check out (damaged, or kept by a version whose
  // tables differ), so that somebody else may build it anew; may be null.
  void (*refused)(std::string_view name) = nullptr;
};

// A set's tables, one part after another.
using TableParts = std::vector<std::vector<std::uint8_t>>;

// One set's name and what its tables are: the parts' sizes are checked as well.
struct TableSet {
  std::string_view name;  // at most 8 bytes
  std::uint32_t version = 0;
  std::span<const std::size_t> partSizes;
};

// XXH64 of the bytes with seed 0, as Yann Collet's xxHash defines it (xxhsum -H1): a checksum that
// reads eight bytes at a time in four independent lanes, several times faster than a CRC where
// the web page's game checks eight megabytes before its first hint.
std::uint64_t xxh64(std::span<const std::uint8_t> bytes);

// The header to put before these parts.
std::vector<std::uint8_t> storedHeader(const TableSet& set, std::span<const std::span<const std::uint8_t>> parts);

// The parts of a stored set, when every field of the header is what the set expects and the
// checksum matches; none otherwise.
std::optional<TableParts> storedParts(std::vector<std::uint8_t> stored, const TableSet& set);

}  // namespace puzzle
