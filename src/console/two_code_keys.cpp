#include "console/two_code_keys.hpp"

#include "console/key_codes.hpp"

namespace console {
namespace {

KeyCodes pair(int prefix, int code) {
  return KeyCodes{{static_cast<std::uint8_t>(prefix), static_cast<std::uint8_t>(code)}, 2};
}

// Second codes of the cursor block: plain (also with Shift), with Ctrl, with Alt.
struct CursorBlockCodes {
  TwoCodeKey key;
  int plain;
  int ctrl;
  int alt;
};
constexpr CursorBlockCodes kCursorBlock[] = {
    {TwoCodeKey::Up, 72, 141, 152},     {TwoCodeKey::Down, 80, 145, 160},     {TwoCodeKey::Left, 75, 115, 155},
    {TwoCodeKey::Right, 77, 116, 157},  {TwoCodeKey::Home, 71, 119, 151},     {TwoCodeKey::End, 79, 117, 159},
    {TwoCodeKey::PageUp, 73, 132, 153}, {TwoCodeKey::PageDown, 81, 118, 161}, {TwoCodeKey::Insert, 82, 146, 162},
    {TwoCodeKey::Delete, 83, 147, 163},
};

}  // namespace

KeyCodes codesFor(TwoCodeKey key, KeyModifiers mods) {
  if (key >= TwoCodeKey::F1 && key < TwoCodeKey::F11) {
    const int index = static_cast<int>(key) - static_cast<int>(TwoCodeKey::F1);
    const int base = mods.alt ? 104 : mods.ctrl ? 94 : mods.shift ? 84 : 59;
    return pair(kFunctionKeyPrefix, base + index);
  }
  if (key == TwoCodeKey::F11 || key == TwoCodeKey::F12) {
    const int index = key == TwoCodeKey::F11 ? 0 : 1;
    const int base = mods.alt ? 139 : mods.ctrl ? 137 : mods.shift ? 135 : 133;
    return pair(kExtendedKeyPrefix, base + index);
  }
  for (const auto& entry : kCursorBlock) {
    if (entry.key == key) {
      if (mods.alt) {
        return pair(kFunctionKeyPrefix, entry.alt);
      }
      return pair(kExtendedKeyPrefix, mods.ctrl ? entry.ctrl : entry.plain);
    }
  }
  return {};
}

}  // namespace console
