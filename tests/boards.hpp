#pragma once

// Boards as the tests predict them: the start position of a seed, and a board as a terminal shows it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board.hpp"
#include "game/random.hpp"

namespace testsupport {

// The start position the game makes from the seed, the clock's second or a game number.
inline puzzle::Board startBoardOfSeed(std::uint32_t seed) {
  puzzle::seedRandom(seed);
  puzzle::Board board{};
  puzzle::BlankPos blank{2, 2};
  puzzle::setUpBoard(board, blank);
  puzzle::scramble(board, blank, puzzle::kScrambleMoves);
  return board;
}

// The board's three lines on a terminal, which turns every line end into CR LF.
inline std::string terminalLines(const puzzle::Board& board) {
  std::string text;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      text += ' ';
      text += board[3 * row + col];
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace testsupport
