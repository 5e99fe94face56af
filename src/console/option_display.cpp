#include "console/option_display.hpp"

#include "console/display.hpp"

namespace console {

std::ostream& printGameNumber(std::ostream& out, std::uint32_t number) {
  return printDecimal(out << kGameNumberBefore, number) << '\n';
}

std::ostream& printShortestSolution(std::ostream& out, int slides) {
  return printDecimal(out << kShortestBefore, static_cast<std::uint64_t>(slides)) << kShortestAfter;
}

std::ostream& printComparison(std::ostream& out, int shortest, std::uint64_t moveCount) {
  printDecimal(out << kShortestBefore, static_cast<std::uint64_t>(shortest)) << kComparisonAfterShortest;
  return printDecimal(out, moveCount) << kComparisonAfterMoves;
}

}  // namespace console
