#include "game/board.hpp"

#include "game/random.hpp"

namespace puzzle {
namespace {

template <typename Cells>  // Board or const Board
auto& cellAt(Cells& board, int row, int col) {
  return board[static_cast<std::size_t>(kBoardSize * row + col)];
}

// Where the blank goes when a tile slides: one cell the other way. In the order of Direction.
struct Step {
  int dRow;
  int dCol;
};
constexpr std::array<Step, kDirectionCount> kBlankSteps{{
    {+1, 0},  // Up: the tile below the gap rises into it
    {-1, 0},  // Down
    {0, +1},  // Left
    {0, -1},  // Right
}};

bool onBoard(int row, int col) { return row >= 0 && row < kBoardSize && col >= 0 && col < kBoardSize; }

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
      if (cellAt(board, pos.row, pos.col) == kBlank) {
        return true;
      }
    }
  }
  return false;
}

bool boardsEqual(const Board& a, const Board& b) { return a == b; }

bool slide(Board& board, BlankPos& pos, Direction direction) {
  const Step step = kBlankSteps[static_cast<std::size_t>(direction)];
  const int row = pos.row + step.dRow;
  const int col = pos.col + step.dCol;
  if (!onBoard(row, col)) {
    return false;
  }
  std::swap(cellAt(board, pos.row, pos.col), cellAt(board, row, col));
  pos = BlankPos{row, col};
  return true;
}

bool slideUp(Board& board, BlankPos& pos) { return slide(board, pos, Direction::Up); }
bool slideDown(Board& board, BlankPos& pos) { return slide(board, pos, Direction::Down); }
bool slideLeft(Board& board, BlankPos& pos) { return slide(board, pos, Direction::Left); }
bool slideRight(Board& board, BlankPos& pos) { return slide(board, pos, Direction::Right); }

void scramble(Board& board, BlankPos& pos, int count) {
  for (int attempt = 0; attempt < count; ++attempt) {
    slide(board, pos, static_cast<Direction>(randomBelow(kDirectionCount)));
  }
}

}  // namespace puzzle
