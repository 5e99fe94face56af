#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The hints' tables as they are kept between games: a header, then the tables' bytes one part
// after another. The header names the format and its version, the table set and the version of
// what its tables hold, each part's size and a checksum of all parts, so that a file that is cut
// short, damaged, of another set or made by a version whose tables differ is never read as tables.
//
//   offset  size  field (integers little-endian)
//        0    16  "verschiebepuzzle"
//       16     4  format version (kStoredFormatVersion)
//       20     8  the set's name, padded with zero bytes ("4x4", "5x5")
//       28     4  the version of the set's tables
//       32     4  the number of parts, n
//       36    8n  each part's size in bytes
//   36+8n      4  CRC-32 (ISO-HDLC, as zlib and PNG) of the parts' bytes, in order
//   40+8n         the parts
namespace puzzle {

inline constexpr std::uint32_t kStoredFormatVersion = 1;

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
};

// A set's tables, one part after another.
using TableParts = std::vector<std::vector<std::uint8_t>>;

// One set's name and what its tables are: the parts' sizes are checked as well.
struct TableSet {
  std::string_view name;  // at most 8 bytes
  std::uint32_t version = 0;
  std::span<const std::size_t> partSizes;
};

// The CRC-32 of ISO-HDLC (zlib's crc32, PNG, gzip) of the bytes, continued from a previous value.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

// The header to put before these parts.
std::vector<std::uint8_t> storedHeader(const TableSet& set, std::span<const std::span<const std::uint8_t>> parts);

// The parts of a stored set, when every field of the header is what the set expects and the
// checksum matches; none otherwise.
std::optional<TableParts> storedParts(std::vector<std::uint8_t> stored, const TableSet& set);

}  // namespace puzzle
