#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "keys/key_codes.hpp"
#include "run/keys_meanwhile.hpp"
#include "texts/output.hpp"

namespace verschiebepuzzle {
namespace {

// Keys typed while the game works: the keyboard has them waiting.
std::deque<int> typed;

int readTyped() {
  const int code = typed.front();
  typed.pop_front();
  return code;
}

bool typedWaiting() { return !typed.empty(); }

// Past the time between two looks at the keyboard, so that the next question looks.
void letTheLookComeDue() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

// A key that ends nothing stops only the work that it makes stale; the key is kept for play, and
// Esc stops all work.
TEST(KeysMeanwhile, AWaitingKeyStopsOnlyTheWorkItMakesStaleAndIsKept) {
  texts::StringOutput out;
  const GameIo io{.out = out, .err = out, .readKey = readTyped, .waitForAnyKey = {}, .keyWaiting = typedWaiting};
  KeysMeanwhile keys(io, true);
  EXPECT_FALSE(keys.untilNextKey().stopped());

  typed = {0xE0, keys::kKeyUp};
  letTheLookComeDue();
  EXPECT_FALSE(keys.check().stopped());
  EXPECT_TRUE(keys.untilNextKey().stopped());
  EXPECT_EQ(keys.next(), 0xE0);
  EXPECT_EQ(keys.next(), keys::kKeyUp);
  EXPECT_FALSE(keys.untilNextKey().stopped()) << "nothing is waiting any more";

  typed = {keys::kKeyEsc};
  letTheLookComeDue();
  EXPECT_TRUE(keys.check().stopped());
  EXPECT_TRUE(keys.endRead());
}

}  // namespace
}  // namespace verschiebepuzzle
