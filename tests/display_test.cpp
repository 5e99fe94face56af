#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "texts/display.hpp"

namespace texts {
namespace {

std::string picture(const char (&cells)[10]) {
  puzzle::Board board{};
  std::copy_n(cells, board.size(), board.begin());
  StringOutput out;
  printBoard(out, board) << '|';  // the output comes back for the caller to go on writing
  return out.str();
}

TEST(PrintBoard, WritesThreeLinesOfSixCharactersKeepingTrailingSpaces) {
  EXPECT_EQ(picture("abcdefgh "), " a b c\n d e f\n g h  \n|");
  EXPECT_EQ(picture("a cdbfgeh"), " a   c\n d b f\n g e h\n|");
  EXPECT_EQ(picture("abc efdgh"), " a b c\n   e f\n d g h\n|");
}

// A locale that groups digits in threes, as many national locales do.
class GroupedThousands : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Sets the global locale for as long as it lives: every stream made meanwhile takes it.
class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  GlobalLocale(const GlobalLocale&) = delete;
  GlobalLocale& operator=(const GlobalLocale&) = delete;
  ~GlobalLocale() { std::locale::global(previous_); }

 private:
  std::locale previous_;
};

TEST(PrintSuccess, WritesTheCountInFullWithoutSeparatorsWhateverTheLocale) {
  const GlobalLocale grouping{std::locale(std::locale::classic(), new GroupedThousands)};
  // Counts beyond 32 bits too: a paste of slides goes on as long as the player likes.
  using Case = std::pair<std::uint64_t, const char*>;
  for (const auto& [count, text] :
       {Case{0, "0"}, Case{12, "12"}, Case{2147483647, "2147483647"}, Case{2147483648, "2147483648"},
        Case{4294967296, "4294967296"}, Case{18446744073709551615U, "18446744073709551615"}}) {
    StringOutput out;
    printSuccess(out, count);
    EXPECT_EQ(out.str(), std::string("Gratulation! Sie haben das Ziel in ") + text + " Schritten erreicht.\n");
  }
}

// Keeps each piece it is handed: each one is one write to the terminal.
class PiecesOut : public Output {
 public:
  std::vector<std::string> pieces;
  bool failing = false;

 protected:
  bool write(std::string_view bytes) override {
    pieces.emplace_back(bytes);
    return !failing;
  }
};

TEST(EndOfLine, SendsAPictureAndTheLineAfterItInOneWrite) {
  PiecesOut out;
  endOfLine(printBoard(out, puzzle::goalBoard(3)));
  EXPECT_EQ(out.pieces, std::vector<std::string>{" a b c\n d e f\n g h  \n\n"});
}

// A failed write is not forgotten by the next one that succeeds, so that an end of the game can
// still tell that some of its text never arrived.
TEST(Output, ReportsAFailedWriteFromThenOn) {
  PiecesOut out;
  EXPECT_TRUE(out.flush());  // nothing to write is no failure
  EXPECT_TRUE(out.pieces.empty());
  out.failing = true;
  EXPECT_FALSE((out << "a").flush());
  out.failing = false;
  EXPECT_FALSE((out << 'b').flush());
  EXPECT_EQ(out.pieces, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace texts
