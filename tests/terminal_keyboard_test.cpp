#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "console/terminal_keyboard.hpp"

namespace console {
namespace {

// The pause takes exactly one key, whatever its kind, and leaves the keys typed after it unread.
TEST(PauseForAnyKey, TakesOneWholeKeyBetweenThePromptAndTheLineEnd) {
  struct Case {
    const char* key;
    std::vector<int> codes;  // the key's codes, then a key typed after it
    std::size_t reads;
  };
  const Case cases[] = {
      {"a letter", {'x', 'y'}, 1},
      {"Esc", {27, 'y'}, 1},
      {"a cursor key", {224, 72, 'y'}, 2},
      {"F1", {0, 59, 'y'}, 2},
      {"a prefix after a prefix", {224, 224, 'y'}, 2},  // the second code is taken, whatever it is
      {"an unreadable keyboard", {-1, -1}, 1},
  };
  for (const Case& c : cases) {
    std::size_t reads = 0;
    std::ostringstream out;
    pauseForAnyKey(out, [&] { return c.codes.at(reads++); });
    EXPECT_EQ(reads, c.reads) << c.key;
    EXPECT_EQ(out.str(), "Druecken Sie eine beliebige Taste . . . \n") << c.key;
  }
}

}  // namespace
}  // namespace console
