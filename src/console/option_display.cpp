#include "console/option_display.hpp"

#include <array>
#include <charconv>
#include <limits>

namespace console {
namespace {

// In plain decimal whatever locale the stream has: a national one would group digits.
std::ostream& writeDecimal(std::ostream& out, std::uint64_t value) {
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return out.write(digits.data(), end - digits.data());
}

}  // namespace

std::ostream& printGameNumber(std::ostream& out, std::uint32_t number) {
  return writeDecimal(out << kGameNumberBefore, number) << '\n';
}

std::ostream& printShortestSolution(std::ostream& out, int slides) {
  return writeDecimal(out << kShortestBefore, static_cast<std::uint64_t>(slides)) << kShortestAfter;
}

std::ostream& printComparison(std::ostream& out, int shortest, std::uint64_t moveCount) {
  writeDecimal(out << kShortestBefore, static_cast<std::uint64_t>(shortest)) << kComparisonAfterShortest;
  return writeDecimal(out, moveCount) << kComparisonAfterMoves;
}

}  // namespace console
