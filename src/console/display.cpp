#include "console/display.hpp"

#include <iomanip>

namespace console {

std::ostream& endOfLine(std::ostream& out) { return out << '\n' << std::flush; }

std::ostream& printBoard(std::ostream& out, const puzzle::Board& board) {
  for (int row = 0; row < puzzle::kBoardSize; ++row) {
    for (int col = 0; col < puzzle::kBoardSize; ++col) {
      out << std::setw(2) << board[static_cast<std::size_t>(puzzle::kBoardSize * row + col)];
    }
    out << '\n';
  }
  return out;
}

std::ostream& printSuccess(std::ostream& out, int moveCount) {
  return out << kSuccessBeforeCount << moveCount << kSuccessAfterCount;
}

}  // namespace console
