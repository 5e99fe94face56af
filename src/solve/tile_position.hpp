#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/board.hpp"

// A board as the searches count it, of any width: cells in row-major order, cell Width * row + col
// with row 0 at the top; tiles 1 and on for the letters from a, 0 for the blank. The goal holds
// tile t on cell t - 1 and the blank on the last cell.
namespace puzzle {

template <int Width>
using TilePosition = std::array<std::uint8_t, static_cast<std::size_t>(Width* Width)>;

inline constexpr std::uint8_t kBlankTile = 0;

template <int Width>
TilePosition<Width> tilePositionOf(const Board& board) {
  TilePosition<Width> position{};
  for (std::size_t cell = 0; cell < position.size(); ++cell) {
    position[cell] = board[cell] == kBlank ? kBlankTile : static_cast<std::uint8_t>(board[cell] - 'a' + 1);
  }
  return position;
}

// Whether slides can bring the position to the goal: it holds each tile and the blank once, and
// its tiles' order has the parity that slides keep (isSolvable in board.hpp).
template <int Width>
bool isSolvablePosition(const TilePosition<Width>& position) {
  std::array<bool, std::tuple_size_v<TilePosition<Width>>> seen{};
  Board board(Width);
  for (std::size_t cell = 0; cell < position.size(); ++cell) {
    const std::uint8_t tile = position[cell];
    if (tile >= position.size() || seen.at(tile)) {
      return false;
    }
    seen.at(tile) = true;
    board[cell] = tile == kBlankTile ? kBlank : static_cast<char>('a' + tile - 1);
  }
  return isSolvable(board);
}

// The blank's cell.
template <int Width>
int blankCellOf(const TilePosition<Width>& position) {
  return static_cast<int>(std::find(position.begin(), position.end(), kBlankTile) - position.begin());
}

// How many slides apart two cells are, at the least: rows plus columns between them.
template <int Width>
constexpr int cellsApartOf(int one, int other) {
  const int rows = one / Width - other / Width;
  const int columns = one % Width - other % Width;
  return (rows < 0 ? -rows : rows) + (columns < 0 ? -columns : columns);
}

// A cell mirrored in the board's main diagonal: row and column change places.
template <int Width>
constexpr int transposedCellOf(int cell) {
  return (cell % Width) * Width + cell / Width;
}

// The position mirrored in its main diagonal, with each tile renamed to the tile at home on the
// mirror image of its home: the goal stays the goal, and every solution stays one with each slide
// mirrored (transposedSlide), so a position and its mirror image take the same number of slides.
template <int Width>
TilePosition<Width> transposedPosition(const TilePosition<Width>& position) {
  TilePosition<Width> mirrored{};
  for (int cell = 0; cell < Width * Width; ++cell) {
    const std::uint8_t tile = position[static_cast<std::size_t>(cell)];
    mirrored[static_cast<std::size_t>(transposedCellOf<Width>(cell))] =
        tile == kBlankTile ? kBlankTile : static_cast<std::uint8_t>(transposedCellOf<Width>(tile - 1) + 1);
  }
  return mirrored;
}

// A slide on the mirror image: a tile rising there moves left here.
constexpr Direction transposedSlide(Direction direction) {
  switch (direction) {
    case Direction::Up: return Direction::Left;
    case Direction::Down: return Direction::Right;
    case Direction::Left: return Direction::Up;
    case Direction::Right: break;
  }
  return Direction::Down;
}

// Where the blank goes from its cell by a slide, named as in board.hpp (Up lifts the tile below the
// blank into it, so the blank moves down); none where the slide would leave the board.
template <int Width>
constexpr std::optional<int> blankAfter(int cell, Direction slide) {
  const int row = cell / Width;
  const int col = cell % Width;
  switch (slide) {
    case Direction::Up: return row < Width - 1 ? std::optional<int>(cell + Width) : std::nullopt;
    case Direction::Down: return row > 0 ? std::optional<int>(cell - Width) : std::nullopt;
    case Direction::Left: return col < Width - 1 ? std::optional<int>(cell + 1) : std::nullopt;
    case Direction::Right: break;
  }
  return col > 0 ? std::optional<int>(cell - 1) : std::nullopt;
}

inline constexpr std::array<Direction, kDirectionCount> kAllSlides{Direction::Up, Direction::Down, Direction::Left,
                                                                   Direction::Right};

// The slide that moves the blank from a cell to a neighbour.
template <int Width>
constexpr Direction slideMovingBlank(int from, int to) {
  for (const Direction slide : kAllSlides) {
    if (blankAfter<Width>(from, slide) == to) {
      return slide;
    }
  }
  return Direction::Right;  // not a neighbour: not asked
}

}  // namespace puzzle
