#include "solve/stored_tables.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace puzzle {
namespace {

constexpr std::string_view kMagic = "verschiebepuzzle";
constexpr std::size_t kNameBytes = 8;

// XXH64's primes and its round on one lane (Yann Collet's xxHash).
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87U;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FU;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9U;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63U;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5U;
constexpr std::size_t kStripeBytes = 32;

// The little-endian integer in these bytes.
std::uint64_t integerIn(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    value |= std::uint64_t{bytes[byte]} << (8 * byte);
  }
  return value;
}

// The eight bytes from `at` as a little-endian integer: one load where the machine is
// little-endian (the compilers do not all see it in the loop above).
std::uint64_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word = 0;
    std::memcpy(&word, &bytes[at], sizeof word);
    return word;
  }
  return integerIn(bytes.subspan(at, 8));
}

constexpr std::uint64_t mixedIn(std::uint64_t lane, std::uint64_t input) {
  return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

using Lanes = std::array<std::uint64_t, 4>;

// The four lanes over whole stripes of 32 bytes, a piece at a time: in the web page the engines
// swap in their optimised code only when a function is entered anew, so one call over megabytes
// would run to its end on the first, slow code (six times slower there).
[[gnu::noinline]] void mixStripes(Lanes& into, std::span<const std::uint8_t> stripes) {
  Lanes lanes = into;
  for (std::size_t at = 0; at + kStripeBytes <= stripes.size(); at += kStripeBytes) {
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
      lanes[lane] = mixedIn(lanes[lane], wordAt(stripes, at + 8 * lane));
    }
  }
  into = lanes;
}

constexpr std::size_t kBytesPerPiece = std::size_t{64} << 10U;

// The fields before the parts' sizes: the magic, the format's version, the set's name and the
// version of its tables.
constexpr std::size_t kFixedHeaderBytes = kMagic.size() + 4 + kNameBytes + 4;

std::size_t headerBytes(std::size_t parts) { return kFixedHeaderBytes + 4 + 16 * parts; }

// Where a part's size and checksum are in the header.
std::size_t sizeAt(std::size_t part) { return kFixedHeaderBytes + 4 + 16 * part; }
std::size_t checksumAt(std::size_t part) { return sizeAt(part) + 8; }

void putInteger(std::span<std::uint8_t> into, std::uint64_t value) {
  for (std::size_t byte = 0; byte < into.size(); ++byte) {
    into[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
  }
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

std::uint64_t xxh64(std::span<const std::uint8_t> bytes) {
  const std::size_t whole = bytes.size() - bytes.size() % kStripeBytes;
  std::uint64_t hash = kPrime5;
  if (whole > 0) {
    Lanes lanes{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    for (std::size_t at = 0; at < whole; at += kBytesPerPiece) {
      mixStripes(lanes, bytes.subspan(at, std::min(kBytesPerPiece, whole - at)));
    }
    const auto& [first, second, third, fourth] = lanes;
    hash = std::rotl(first, 1) + std::rotl(second, 7) + std::rotl(third, 12) + std::rotl(fourth, 18);
    for (const std::uint64_t lane : lanes) {
      hash = (hash ^ mixedIn(0, lane)) * kPrime1 + kPrime4;
    }
  }
  hash += bytes.size();
  std::size_t at = whole;
  for (; at + 8 <= bytes.size(); at += 8) {
    hash = std::rotl(hash ^ mixedIn(0, wordAt(bytes, at)), 27) * kPrime1 + kPrime4;
  }
  if (at + 4 <= bytes.size()) {
    hash = std::rotl(hash ^ (integerIn(bytes.subspan(at, 4)) * kPrime1), 23) * kPrime2 + kPrime3;
    at += 4;
  }
  for (; at < bytes.size(); ++at) {
    hash = std::rotl(hash ^ (std::uint64_t{bytes[at]} * kPrime5), 11) * kPrime1;
  }
  // The avalanche: every bit of the input reaches every bit of the hash.
  hash = (hash ^ (hash >> 33U)) * kPrime2;
  hash = (hash ^ (hash >> 29U)) * kPrime3;
  return hash ^ (hash >> 32U);
}

std::vector<std::uint8_t> storedHeader(const TableSet& set, std::span<const std::span<const std::uint8_t>> parts) {
  std::vector<std::uint8_t> header(headerBytes(parts.size()));
  const std::span<std::uint8_t> fields(header);
  const std::array<std::uint8_t, kFixedHeaderBytes> fixed = fixedHeader(set);
  std::copy(fixed.begin(), fixed.end(), fields.begin());
  putInteger(fields.subspan(kFixedHeaderBytes, 4), parts.size());
  for (std::size_t part = 0; part < parts.size(); ++part) {
    putInteger(fields.subspan(sizeAt(part), 8), parts[part].size());
    putInteger(fields.subspan(checksumAt(part), 8), xxh64(parts[part]));
  }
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
    if (integerIn(bytes.subspan(sizeAt(part), 8)) != set.partSizes[part]) {
      return std::nullopt;
    }
    total += set.partSizes[part];
  }
  std::span<const std::uint8_t> rest = bytes.subspan(headerBytes(count));
  if (rest.size() != total) {
    return std::nullopt;
  }
  for (std::size_t part = 0, at = 0; part < count; at += set.partSizes[part], ++part) {
    if (xxh64(rest.subspan(at, set.partSizes[part])) != integerIn(bytes.subspan(checksumAt(part), 8))) {
      return std::nullopt;
    }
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
