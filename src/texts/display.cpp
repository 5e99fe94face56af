#include "texts/display.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace texts {

Output& endOfLine(Output& out) {
  out << '\n';
  out.flush();
  return out;
}

Output& printBoard(Output& out, const puzzle::Board& board) {
  // Each cell right-aligned in a field two wide is a space and the cell. The picture is put
  // together first and written in one piece: a paste of many slides prints thousands of them.
  constexpr std::size_t kLongestLine = 2 * puzzle::kLargestSize + 1;
  std::array<char, kLongestLine * puzzle::kLargestSize> picture{};
  const auto width = static_cast<std::size_t>(board.width());
  std::size_t at = 0;
  for (std::size_t cell = 0; cell < board.size(); ++cell) {
    picture[at++] = ' ';
    picture[at++] = board[cell];
    if (cell % width == width - 1) {
      picture[at++] = '\n';
    }
  }
  return out << std::string_view(picture.data(), at);
}

Output& printSuccess(Output& out, std::uint64_t moveCount) {
  return printDecimal(out << kSuccessBeforeCount, moveCount) << kSuccessAfterCount;
}

Output& printDecimal(Output& out, std::uint64_t value) {
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return out << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace texts
