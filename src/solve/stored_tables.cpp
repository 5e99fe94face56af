#include "solve/stored_tables.hpp"

#include <algorithm>
#include <array>

namespace puzzle {
namespace {

constexpr std::string_view kMagic = "verschiebepuzzle";
constexpr std::size_t kNameBytes = 8;

// The tables of the reflected polynomial 0xEDB88320 for eight bytes at a time ("slicing by 8",
// Kounavis and Berry 2005): table k gives a byte's share of the CRC after k more zero bytes. A set
// is several megabytes, and in the web page the sum runs between two looks at the keys.
const std::array<std::array<std::uint32_t, 256>, 8>& crcTables() {
  // Made at the first sum, not at compile time: 8 KiB of numbers in the web page's module would
  // add as much to the page, gzip or not.
  static const auto tables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> made{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
      std::uint32_t crc = byte;
      for (int bit = 0; bit < 8; ++bit) {
        crc = (crc & 1U) != 0 ? (crc >> 1U) ^ 0xEDB88320U : crc >> 1U;
      }
      made[0][byte] = crc;
    }
    for (std::size_t slice = 1; slice < made.size(); ++slice) {
      for (std::size_t byte = 0; byte < 256; ++byte) {
        const std::uint32_t previous = made[slice - 1][byte];
        made[slice][byte] = (previous >> 8U) ^ made[0][previous & 0xFFU];
      }
    }
    return made;
  }();
  return tables;
}

// The fields before the parts' sizes: the magic, the format's version, the set's name and the
// version of its tables.
constexpr std::size_t kFixedHeaderBytes = kMagic.size() + 4 + kNameBytes + 4;

std::size_t headerBytes(std::size_t parts) { return kFixedHeaderBytes + 4 + 8 * parts + 4; }

void putInteger(std::span<std::uint8_t> into, std::uint64_t value) {
  for (std::size_t byte = 0; byte < into.size(); ++byte) {
    into[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
  }
}

std::uint64_t integerIn(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    value |= std::uint64_t{bytes[byte]} << (8 * byte);
  }
  return value;
}

std::array<std::uint8_t, kFixedHeaderBytes> fixedHeader(const TableSet& set) {
  std::array<std::uint8_t, kFixedHeaderBytes> header{};
  const std::span<std::uint8_t> fields(header);
  std::copy(kMagic.begin(), kMagic.end(), fields.begin());
  putInteger(fields.subspan(kMagic.size(), 4), kStoredFormatVersion);
  std::copy_n(set.name.begin(), std::min(set.name.size(), kNameBytes), fields.subspan(kMagic.size() + 4).begin());
  putInteger(fields.subspan(kMagic.size() + 4 + kNameBytes, 4), set.version);
  return header;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous) {
  const auto& table = crcTables();
  std::uint32_t crc = ~previous;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    const std::uint32_t low = crc ^ (std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8U |
                                     std::uint32_t{bytes[at + 2]} << 16U | std::uint32_t{bytes[at + 3]} << 24U);
    crc = table[7][low & 0xFFU] ^ table[6][(low >> 8U) & 0xFFU] ^ table[5][(low >> 16U) & 0xFFU] ^
          table[4][low >> 24U] ^ table[3][bytes[at + 4]] ^ table[2][bytes[at + 5]] ^ table[1][bytes[at + 6]] ^
          table[0][bytes[at + 7]];
  }
  for (; at < bytes.size(); ++at) {
    crc = table[0][(crc ^ bytes[at]) & 0xFFU] ^ (crc >> 8U);
  }
  return ~crc;
}

std::vector<std::uint8_t> storedHeader(const TableSet& set, std::span<const std::span<const std::uint8_t>> parts) {
  std::vector<std::uint8_t> header(headerBytes(parts.size()));
  const std::span<std::uint8_t> fields(header);
  const std::array<std::uint8_t, kFixedHeaderBytes> fixed = fixedHeader(set);
  std::copy(fixed.begin(), fixed.end(), fields.begin());
  putInteger(fields.subspan(kFixedHeaderBytes, 4), parts.size());
  std::uint32_t crc = 0;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    putInteger(fields.subspan(kFixedHeaderBytes + 4 + 8 * part, 8), parts[part].size());
    crc = crc32(parts[part], crc);
  }
  putInteger(fields.last(4), crc);
  return header;
}

std::optional<TableParts> storedParts(std::vector<std::uint8_t> stored, const TableSet& set) {
  const std::span<const std::uint8_t> bytes(stored);
  const std::size_t count = set.partSizes.size();
  const std::array<std::uint8_t, kFixedHeaderBytes> fixed = fixedHeader(set);
  if (bytes.size() < headerBytes(count) || !std::equal(fixed.begin(), fixed.end(), bytes.begin()) ||
      integerIn(bytes.subspan(kFixedHeaderBytes, 4)) != count) {
    return std::nullopt;
  }
  std::size_t total = 0;
  for (std::size_t part = 0; part < count; ++part) {
    if (integerIn(bytes.subspan(kFixedHeaderBytes + 4 + 8 * part, 8)) != set.partSizes[part]) {
      return std::nullopt;
    }
    total += set.partSizes[part];
  }
  const std::uint64_t crc = integerIn(bytes.subspan(headerBytes(count) - 4, 4));
  std::span<const std::uint8_t> rest = bytes.subspan(headerBytes(count));
  if (rest.size() != total || crc32(rest) != crc) {
    return std::nullopt;
  }
  // The largest part keeps the stored bytes, its own moved to their front: megabytes fewer to
  // allocate and copy, which the web page's game noticed.
  const auto largest =
      static_cast<std::size_t>(std::max_element(set.partSizes.begin(), set.partSizes.end()) - set.partSizes.begin());
  TableParts parts(count);
  std::size_t largestAt = 0;
  for (std::size_t part = 0; part < count; ++part) {
    const std::size_t size = set.partSizes[part];
    if (part == largest) {
      largestAt = static_cast<std::size_t>(rest.data() - bytes.data());
    } else {
      parts[part].assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(size));
    }
    rest = rest.subspan(size);
  }
  if (count > 0) {
    const auto from = stored.begin() + static_cast<std::ptrdiff_t>(largestAt);
    stored.erase(from + static_cast<std::ptrdiff_t>(set.partSizes[largest]), stored.end());
    stored.erase(stored.begin(), from);
    parts[largest] = std::move(stored);
  }
  return parts;
}

}  // namespace puzzle
