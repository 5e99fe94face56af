#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keys/terminal_keyboard.hpp"
#include "texts/output.hpp"

namespace keys {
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
      {"a cursor key", {kExtendedKeyPrefix, kKeyUp, 'y'}, 2},
      {"F1", {0, 59, 'y'}, 2},
      {"a prefix after a prefix", {224, 224, 'y'}, 2},  // the second code is taken, whatever it is
      {"an unreadable keyboard", {-1, -1}, 1},
  };
  for (const Case& c : cases) {
    std::size_t reads = 0;
    texts::StringOutput out;
    pauseForAnyKey(out, "Taste? ", [&] { return c.codes.at(reads++); });
    EXPECT_EQ(reads, c.reads) << c.key;
    EXPECT_EQ(out.str(), "Taste? \n") << c.key;
  }
}

// What the terminal hands over on one refill: bytes, none within the wait, or nothing ever again.
struct Fill {
  std::string bytes;
  ReadResult result = ReadResult::Bytes;
};

struct KeyCase {
  const char* name;
  std::vector<Fill> fills;
  std::vector<KeyCodes> keys;   // what successive reads give
  std::vector<int> waitsAsked;  // the wait each refill was asked for
};

TEST(NextTerminalKey, WaitsBrieflyOnlyInsideASequenceAndKeepsTypedAheadBytes) {
  constexpr int kForever = -1;
  const KeyCodes up{{kExtendedKeyPrefix, kKeyUp}, 2};
  const KeyCodes esc{{27, 0}, 1};
  const KeyCase cases[] = {
      {"a sequence in one piece", {{"\x1b[A"}}, {up}, {kForever}},
      {"a sequence split after its Esc", {{"\x1b"}, {"[A"}}, {up}, {kForever, kSequenceWaitMs}},
      {"a lone Esc", {{"\x1b"}, {"", ReadResult::NoByteInTime}}, {esc}, {kForever, kSequenceWaitMs}},
      {"keys typed ahead in one piece", {{"a\x1b[Ab"}}, {{{'a', 0}, 1}, up, {{'b', 0}, 1}}, {kForever}},
      {"a terminal that fails", {{"", ReadResult::Failed}}, {KeyCodes{}}, {kForever}},
      {"a terminal failing inside a sequence",
       {{"\x1b["}, {"", ReadResult::Failed}},
       {KeyCodes{}},
       {kForever, kSequenceWaitMs}},
  };
  for (const KeyCase& c : cases) {
    InputBuffer input;
    KeyDecoder decoder;
    std::vector<int> waitsAsked;
    auto fillInput = [&](int waitMs) {
      const Fill& fill = c.fills.at(waitsAsked.size());
      waitsAsked.push_back(waitMs);
      std::copy(fill.bytes.begin(), fill.bytes.end(), input.bytes.begin());
      input.next = 0;
      input.end = fill.bytes.size();
      return fill.result;
    };
    for (const KeyCodes& expected : c.keys) {
      EXPECT_EQ(nextTerminalKey(input, decoder, fillInput), expected) << c.name;
    }
    EXPECT_EQ(waitsAsked, c.waitsAsked) << c.name;
  }
}

}  // namespace
}  // namespace keys
