#include "texts/option_display.hpp"

#include "game/position.hpp"
#include "texts/display.hpp"

namespace texts {
namespace {

// "1 Schritt", or the number with the plural's form: "22 Schritte", after "in" "120 Schritten".
Output& printStepCount(Output& out, std::uint64_t slides, std::string_view plural) {
  return printDecimal(out, slides) << (slides == 1 ? kOneStep : plural);
}

}  // namespace

Output& printGameNumber(Output& out, std::uint32_t number, int width, std::optional<int> distance) {
  printDecimal(out << kGameNumberBefore, number);
  if (width != puzzle::kClassicSize) {
    printDecimal(out << kSizeBefore, static_cast<std::uint64_t>(width));
  }
  if (distance) {
    printDecimal(out << kDistanceBefore, static_cast<std::uint64_t>(*distance));
  }
  return out << '\n';
}

Output& printPosition(Output& out, const puzzle::Board& board) {
  return out << kPositionBefore << puzzle::positionText(board) << '\n';
}

Output& printSteps(Output& out, std::uint64_t slides) { return printStepCount(out, slides, kSteps); }

Output& printShortestSolution(Output& out, int slides) {
  return printSteps(out << kShortestBefore, static_cast<std::uint64_t>(slides)) << kShortestAfter;
}

Output& printComparison(Output& out, int shortest, std::uint64_t moveCount) {
  printSteps(out << kShortestBefore, static_cast<std::uint64_t>(shortest)) << kComparisonBetween;
  return printSteps(out, moveCount) << kComparisonAfter;
}

Output& printSomeSolution(Output& out, int slides) {
  return printStepCount(out << kSomeSolutionBefore, static_cast<std::uint64_t>(slides), kStepsAfterIn)
         << kShortestAfter;
}

Output& printSomeComparison(Output& out, int slides, std::uint64_t moveCount) {
  printStepCount(out << kSomeSolutionBefore, static_cast<std::uint64_t>(slides), kStepsAfterIn) << kComparisonBetween;
  return printStepCount(out, moveCount, kSteps) << kComparisonAfter;
}

}  // namespace texts
