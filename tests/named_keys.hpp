#pragma once

// Keys by name, with the codes the Windows console documents for them, written out here rather
// than taken from the code under test. A failed expectation prints each key as Name{codes}.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/key_codes.hpp"

namespace testkeys {

struct Key {
  std::string name;
  std::vector<int> codes;

  // Keys are the same when their codes are: the name is only for the reader.
  friend bool operator==(const Key& a, const Key& b) { return a.codes == b.codes; }
};

// The key of one character code: a letter, a digit, a control key, a byte of a code page.
inline Key character(int code) {
  const bool printable = code > ' ' && code < 0x7F;
  return Key{printable ? std::string{'\'', static_cast<char>(code), '\''} : "char", {code}};
}

// clang-format off
// The separate cursor block: prefix 224, with Shift the same codes as without, with Alt prefix 0.
inline const Key kUp{"Up", {224, 72}};
inline const Key kDown{"Down", {224, 80}};
inline const Key kLeft{"Left", {224, 75}};
inline const Key kRight{"Right", {224, 77}};
inline const Key kHome{"Home", {224, 71}};
inline const Key kEnd{"End", {224, 79}};
inline const Key kPageUp{"PageUp", {224, 73}};
inline const Key kPageDown{"PageDown", {224, 81}};
inline const Key kInsert{"Insert", {224, 82}};
inline const Key kDelete{"Delete", {224, 83}};
inline const Key kShiftUp{"ShiftUp", {224, 72}};
inline const Key kShiftDown{"ShiftDown", {224, 80}};
inline const Key kShiftLeft{"ShiftLeft", {224, 75}};
inline const Key kShiftRight{"ShiftRight", {224, 77}};
inline const Key kShiftInsert{"ShiftInsert", {224, 82}};
inline const Key kCtrlUp{"CtrlUp", {224, 141}};
inline const Key kCtrlDown{"CtrlDown", {224, 145}};
inline const Key kCtrlLeft{"CtrlLeft", {224, 115}};
inline const Key kCtrlRight{"CtrlRight", {224, 116}};
inline const Key kCtrlHome{"CtrlHome", {224, 119}};
inline const Key kCtrlEnd{"CtrlEnd", {224, 117}};
inline const Key kCtrlPageUp{"CtrlPageUp", {224, 132}};
inline const Key kCtrlPageDown{"CtrlPageDown", {224, 118}};
inline const Key kCtrlInsert{"CtrlInsert", {224, 146}};
inline const Key kCtrlDelete{"CtrlDelete", {224, 147}};
inline const Key kAltUp{"AltUp", {0, 152}};
inline const Key kAltDown{"AltDown", {0, 160}};
inline const Key kAltLeft{"AltLeft", {0, 155}};
inline const Key kAltRight{"AltRight", {0, 157}};
inline const Key kAltHome{"AltHome", {0, 151}};
inline const Key kAltEnd{"AltEnd", {0, 159}};
inline const Key kAltPageUp{"AltPageUp", {0, 153}};
inline const Key kAltPageDown{"AltPageDown", {0, 161}};
inline const Key kAltInsert{"AltInsert", {0, 162}};
inline const Key kAltDelete{"AltDelete", {0, 163}};

// The keypad's cursor keys with Num Lock off: the block's codes behind the prefix 0.
inline const Key kKeypadUp{"KeypadUp", {0, 72}};
inline const Key kKeypadDown{"KeypadDown", {0, 80}};
inline const Key kKeypadLeft{"KeypadLeft", {0, 75}};
inline const Key kKeypadRight{"KeypadRight", {0, 77}};
inline const Key kKeypadHome{"KeypadHome", {0, 71}};
inline const Key kKeypadEnd{"KeypadEnd", {0, 79}};
inline const Key kKeypadPageUp{"KeypadPageUp", {0, 73}};
inline const Key kKeypadPageDown{"KeypadPageDown", {0, 81}};
inline const Key kKeypadInsert{"KeypadInsert", {0, 82}};
inline const Key kKeypadDelete{"KeypadDelete", {0, 83}};
inline const Key kKeypadCtrlLeft{"KeypadCtrlLeft", {0, 115}};
inline const Key kKeypadCtrlHome{"KeypadCtrlHome", {0, 119}};

// F1..F10: prefix 0, plain 59..68, Shift 84..93, Ctrl 94..103, Alt 104..113.
inline const Key kF1{"F1", {0, 59}};
inline const Key kF2{"F2", {0, 60}};
inline const Key kF3{"F3", {0, 61}};
inline const Key kF4{"F4", {0, 62}};
inline const Key kF5{"F5", {0, 63}};
inline const Key kF6{"F6", {0, 64}};
inline const Key kF7{"F7", {0, 65}};
inline const Key kF8{"F8", {0, 66}};
inline const Key kF9{"F9", {0, 67}};
inline const Key kF10{"F10", {0, 68}};
inline const Key kShiftF1{"ShiftF1", {0, 84}};
inline const Key kShiftF10{"ShiftF10", {0, 93}};
inline const Key kCtrlF1{"CtrlF1", {0, 94}};
inline const Key kCtrlF5{"CtrlF5", {0, 98}};
inline const Key kCtrlF10{"CtrlF10", {0, 103}};
inline const Key kAltF1{"AltF1", {0, 104}};
inline const Key kAltF10{"AltF10", {0, 113}};

// F11 and F12: prefix 224.
inline const Key kF11{"F11", {224, 133}};
inline const Key kF12{"F12", {224, 134}};
inline const Key kShiftF11{"ShiftF11", {224, 135}};
inline const Key kShiftF12{"ShiftF12", {224, 136}};
inline const Key kCtrlF11{"CtrlF11", {224, 137}};
inline const Key kCtrlF12{"CtrlF12", {224, 138}};
inline const Key kAltF11{"AltF11", {224, 139}};
inline const Key kAltF12{"AltF12", {224, 140}};

// Keys of one code.
inline const Key kEsc{"Esc", {27}};
inline const Key kEnter{"Enter", {13}};
inline const Key kTab{"Tab", {9}};
inline const Key kBackspace{"Backspace", {8}};
inline const Key kSpace{"Space", {32}};
inline const Key kCtrlC{"CtrlC", {3}};
inline const Key kCtrlQ{"CtrlQ", {17}};
inline const Key kCtrlS{"CtrlS", {19}};
inline const Key kCtrlZ{"CtrlZ", {26}};
inline const Key kCtrlBackslash{"CtrlBackslash", {28}};
// clang-format on

// Every key named above, to name the keys that come out of the code under test.
inline const std::vector<Key>& namedKeys() {
  static const std::vector<Key> keys{kUp,
                                     kDown,
                                     kLeft,
                                     kRight,
                                     kHome,
                                     kEnd,
                                     kPageUp,
                                     kPageDown,
                                     kInsert,
                                     kDelete,
                                     kCtrlUp,
                                     kCtrlDown,
                                     kCtrlLeft,
                                     kCtrlRight,
                                     kCtrlHome,
                                     kCtrlEnd,
                                     kCtrlPageUp,
                                     kCtrlPageDown,
                                     kCtrlInsert,
                                     kCtrlDelete,
                                     kAltUp,
                                     kAltDown,
                                     kAltLeft,
                                     kAltRight,
                                     kAltHome,
                                     kAltInsert,
                                     kKeypadUp,
                                     kKeypadDown,
                                     kKeypadLeft,
                                     kKeypadRight,
                                     kKeypadHome,
                                     kKeypadEnd,
                                     kKeypadPageUp,
                                     kKeypadPageDown,
                                     kKeypadInsert,
                                     kKeypadDelete,
                                     kKeypadCtrlLeft,
                                     kKeypadCtrlHome,
                                     kF1,
                                     kF2,
                                     kF3,
                                     kF4,
                                     kF5,
                                     kF6,
                                     kF10,
                                     kShiftF1,
                                     kShiftF10,
                                     kCtrlF1,
                                     kCtrlF5,
                                     kCtrlF10,
                                     kAltF1,
                                     kAltF10,
                                     kF11,
                                     kF12,
                                     kShiftF11,
                                     kShiftF12,
                                     kCtrlF11,
                                     kCtrlF12,
                                     kAltF11,
                                     kAltF12,
                                     kEsc,
                                     kEnter,
                                     kTab,
                                     kBackspace,
                                     kSpace,
                                     kCtrlC,
                                     kCtrlQ,
                                     kCtrlS,
                                     kCtrlZ,
                                     kCtrlBackslash};
  return keys;
}

// The key that these codes are, named where it has a name above.
inline Key keyOf(const console::KeyCodes& codes) {
  const std::vector<int> values(codes.codes.begin(), codes.codes.begin() + codes.count);
  for (const Key& key : namedKeys()) {
    if (key.codes == values) {
      return key;
    }
  }
  return values.size() == 1 ? character(values[0]) : Key{"unnamed", values};
}

// The keys that a run of codes makes.
inline std::vector<Key> keysOf(const std::vector<console::KeyCodes>& run) {
  std::vector<Key> keys;
  for (const console::KeyCodes& codes : run) {
    if (codes.count > 0) {
      keys.push_back(keyOf(codes));
    }
  }
  return keys;
}

inline void PrintTo(const Key& key, std::ostream* os) {
  *os << key.name << '{';
  for (std::size_t i = 0; i < key.codes.size(); ++i) {
    *os << (i == 0 ? "" : ", ") << key.codes[i];
  }
  *os << '}';
}

}  // namespace testkeys
