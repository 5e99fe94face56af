#pragma once

#include "console/key_codes.hpp"

// The keys without a character, and the two codes the Windows console gives for each of them.
// One table for every key reader, so that a key gives the same codes on every platform.
namespace console {

enum class TwoCodeKey { Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown, F1, F11 = F1 + 10, F12 };

// F1..F12 by number.
constexpr TwoCodeKey functionKey(int number) {
  return static_cast<TwoCodeKey>(static_cast<int>(TwoCodeKey::F1) + number - 1);
}

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The prefix and code of a key of the separate cursor block or a function key. Ctrl takes
// precedence over Shift and Alt over both, as in the Windows console; Alt switches the cursor
// block from the prefix 224 to 0.
KeyCodes codesFor(TwoCodeKey key, KeyModifiers mods);

}  // namespace console
