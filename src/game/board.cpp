#include "game/board.hpp"

#include "game/random.hpp"

namespace puzzle {
namespace {

char& cellAt(Board& board, int row, int col) { return board[static_cast<std::size_t>(kBoardSize * row + col)]; }

// Moves the tile at (pos.row + dRow, pos.col + dCol) into the blank; the blank takes its place.
void swapBlankWith(Board& board, BlankPos& pos, int dRow, int dCol) {
  std::swap(cellAt(board, pos.row, pos.col), cellAt(board, pos.row + dRow, pos.col + dCol));
  pos.row += dRow;
  pos.col += dCol;
}

}  // namespace

void setUpBoard(Board& board, const BlankPos& pos) {
  for (int row = 0; row < kBoardSize; ++row) {
    for (int col = 0; col < kBoardSize; ++col) {
      cellAt(board, row, col) = static_cast<char>('a' + kBoardSize * row + col);
    }
  }
  cellAt(board, pos.row, pos.col) = kBlank;
}

bool findBlank(const Board& board, BlankPos& pos) {
  for (pos.row = 0; pos.row < kBoardSize; ++pos.row) {
    for (pos.col = 0; pos.col < kBoardSize; ++pos.col) {
      if (board[static_cast<std::size_t>(kBoardSize * pos.row + pos.col)] == kBlank) {
        return true;
      }
    }
  }
  return false;
}

bool boardsEqual(const Board& a, const Board& b) { return a == b; }

bool slideUp(Board& board, BlankPos& pos) {
  if (pos.row == kBoardSize - 1) {
    return false;
  }
  swapBlankWith(board, pos, +1, 0);
  return true;
}

bool slideDown(Board& board, BlankPos& pos) {
  if (pos.row == 0) {
    return false;
  }
  swapBlankWith(board, pos, -1, 0);
  return true;
}

bool slideLeft(Board& board, BlankPos& pos) {
  if (pos.col == kBoardSize - 1) {
    return false;
  }
  swapBlankWith(board, pos, 0, +1);
  return true;
}

bool slideRight(Board& board, BlankPos& pos) {
  if (pos.col == 0) {
    return false;
  }
  swapBlankWith(board, pos, 0, -1);
  return true;
}

void scramble(Board& board, BlankPos& pos, int count) {
  for (int attempt = 0; attempt < count; ++attempt) {
    switch (randomBelow(4)) {
      case 0: slideUp(board, pos); break;
      case 1: slideDown(board, pos); break;
      case 2: slideLeft(board, pos); break;
      default: slideRight(board, pos); break;
    }
  }
}

}  // namespace puzzle
