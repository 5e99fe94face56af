#pragma once

#include <array>

namespace puzzle {

// Nine cells in row-major order: row r, column c is element 3 * r + c, row 0 at the top.
// Tiles are the letters a..h, the empty cell holds a space. No terminator: this is not a string.
using Board = std::array<char, 9>;

// Row and column of the empty cell. Every slide that is made keeps it on the blank.
struct BlankPos {
  int row;
  int col;
};

inline constexpr char kBlank = ' ';
inline constexpr int kBoardSize = 3;
inline constexpr int kScrambleMoves = 90;

// Writes the letters a, b, c / d, e, f / g, h, i and then a blank over the cell at pos.
void setUpBoard(Board& board, const BlankPos& pos);

// Finds the first blank in row-major order. On false, pos is row 3, column 3 and must not be used.
bool findBlank(const Board& board, BlankPos& pos);

bool boardsEqual(const Board& a, const Board& b);

// The ways a tile can slide into the gap, in the order in which the scramble draws them.
enum class Direction { Up, Down, Left, Right };
inline constexpr int kDirectionCount = 4;

// Each slide is named for the way the tile travels: slideUp lifts the tile below the gap into it,
// so the blank moves down. A slide that leaves the board is refused and changes nothing.
// All of them trust pos to name the blank; they never look at the cell.
bool slide(Board& board, BlankPos& pos, Direction direction);
bool slideUp(Board& board, BlankPos& pos);
bool slideDown(Board& board, BlankPos& pos);
bool slideLeft(Board& board, BlankPos& pos);
bool slideRight(Board& board, BlankPos& pos);

// count random slide attempts; a refused attempt is lost, not retried.
void scramble(Board& board, BlankPos& pos, int count);

}  // namespace puzzle
