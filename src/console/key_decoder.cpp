#include "console/key_decoder.hpp"

#include <optional>

#include "console/key_codes.hpp"
#include "console/two_code_keys.hpp"

namespace console {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kDel = 0x7F;
constexpr std::uint8_t kBackspace = 0x08;

// The decoder names keys and modifiers as the shared table of two-code keys does.
using Key = TwoCodeKey;
using Modifiers = KeyModifiers;

KeyCodes single(std::uint8_t code) { return KeyCodes{{code, 0}, 1}; }

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8). Meta counts as Alt.
std::optional<Modifiers> modifiersFromParameter(int parameter) {
  if (parameter < 1 || parameter > 16) {
    return std::nullopt;
  }
  const int bits = parameter - 1;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

std::optional<Key> keyForLetter(std::uint8_t letter) {
  switch (letter) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'P': return Key::F1;
    case 'Q': return functionKey(2);
    case 'R': return functionKey(3);
    case 'S': return functionKey(4);
    default: return std::nullopt;
  }
}

// The number in ESC [ n ~ (xterm, the Linux console and rxvt share these).
std::optional<Key> keyForTildeNumber(int number) {
  switch (number) {
    case 1:
    case 7: return Key::Home;
    case 2: return Key::Insert;
    case 3: return Key::Delete;
    case 4:
    case 8: return Key::End;
    case 5: return Key::PageUp;
    case 6: return Key::PageDown;
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: break;
  }
  // F1..F5 are 11..15, F6..F10 are 17..21: 16 was skipped, as on the VT220.
  if (number >= 11 && number <= 15) {
    return functionKey(number - 10);
  }
  if (number >= 17 && number <= 21) {
    return functionKey(number - 11);
  }
  return std::nullopt;
}

// Parameters of a sequence: up to two decimal numbers separated by ';', an empty one read as
// absent. Anything else (private markers, sub-parameters, intermediates) is no key we know.
struct Parameters {
  std::optional<int> first;
  std::optional<int> second;
  int count = 0;
};

std::optional<Parameters> parseParameters(const std::uint8_t* body, std::size_t length) {
  Parameters result;
  if (length == 0) {
    return result;
  }
  std::optional<int> current;
  result.count = 1;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t byte = body[i];
    if (byte >= '0' && byte <= '9') {
      const int value = current.value_or(0) * 10 + (byte - '0');
      current = value > 1000 ? 1000 : value;  // large enough to be no key, small enough to not overflow
    } else if (byte == ';' && result.count == 1) {
      result.first = current;
      current.reset();
      result.count = 2;
    } else {
      return std::nullopt;
    }
  }
  (result.count == 1 ? result.first : result.second) = current;
  return result;
}

}  // namespace

KeyCodes KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::Ground: return feedGround(byte);
    case State::Escape: return feedEscape(byte);
    case State::Csi:
    case State::Ss3: return feedSequence(byte);
    case State::LinuxFKey: return feedLinuxFKey(byte);
  }
  return {};
}

KeyCodes KeyDecoder::timeout() {
  const bool loneEsc = state_ == State::Escape;
  reset();
  // A lone Esc, or Alt with Esc: both are the Esc key. A sequence cut short is dropped whole.
  return loneEsc ? single(kKeyEsc) : KeyCodes{};
}

KeyCodes KeyDecoder::feedGround(std::uint8_t byte) {
  switch (byte) {
    case kEsc: state_ = State::Escape; return {};
    case kFunctionKeyPrefix:
    case kExtendedKeyPrefix:
      // A bare 0 (Ctrl+Space) or 224 (a Latin-1 character) would pass for the prefix of a two-code
      // key and turn the next key into a direction. They have no meaning in the game: drop them.
      return {};
    case kDel: return single(kBackspace);  // the Backspace key, as the Windows console reports it
    default: return single(byte);
  }
}

KeyCodes KeyDecoder::feedEscape(std::uint8_t byte) {
  if (byte == kEsc) {
    if (!alt_) {
      alt_ = true;  // ESC ESC: Alt before a key that starts with ESC itself
      return {};
    }
    alt_ = false;  // a third ESC: the first two were Alt+Esc, the third starts anew
    return single(kKeyEsc);
  }
  if (byte == '[') {
    startSequence(State::Csi);
    return {};
  }
  if (byte == 'O') {
    startSequence(State::Ss3);
    return {};
  }
  reset();  // Alt with an ordinary key: no code in the game
  return {};
}

KeyCodes KeyDecoder::feedSequence(std::uint8_t byte) {
  if (byte == kEsc) {
    reset();
    state_ = State::Escape;  // a broken sequence, and the start of the next one
    return {};
  }
  if (state_ == State::Csi && byte == '[' && bodyLength_ == 0 && !bodyOverflowed_) {
    state_ = State::LinuxFKey;
    return {};
  }
  // rxvt ends a Shift key with '$', a byte from the range that normally precedes the final byte.
  const bool rxvtShiftSuffix = state_ == State::Csi && byte == '$' && bodyLength_ > 0;
  if (byte >= 0x20 && byte <= 0x3F && !rxvtShiftSuffix) {
    if (bodyLength_ < body_.size()) {
      body_[bodyLength_++] = byte;
    } else {
      bodyOverflowed_ = true;
    }
    return {};
  }
  if ((byte >= 0x40 && byte <= 0x7E) || rxvtShiftSuffix) {
    return finishSequence(byte);
  }
  reset();  // a control byte or a byte above 0x7E: the sequence is broken, swallow it
  return {};
}

KeyCodes KeyDecoder::feedLinuxFKey(std::uint8_t byte) {
  const bool alt = alt_;
  if (byte == kEsc) {
    reset();
    state_ = State::Escape;
    return {};
  }
  reset();
  if (byte >= 'A' && byte <= 'E') {
    return codesFor(functionKey(byte - 'A' + 1), Modifiers{false, false, alt});
  }
  return {};
}

KeyCodes KeyDecoder::finishSequence(std::uint8_t finalByte) {
  const bool ss3 = state_ == State::Ss3;
  const bool alt = alt_;
  const bool overflowed = bodyOverflowed_;
  const auto params = parseParameters(body_.data(), bodyLength_);
  reset();
  if (overflowed || !params) {
    return {};
  }

  auto withAlt = [alt](Modifiers mods) {
    mods.alt = mods.alt || alt;
    return mods;
  };

  if (const auto key = keyForLetter(finalByte)) {
    // ESC [ A, ESC [ 1 ; m A; ESC O A, and the older ESC O m A.
    std::optional<int> modifier;
    if (params->count == 1 && ss3) {
      modifier = params->first;
    } else if (params->count > 0) {
      if (params->first.value_or(1) != 1) {
        return {};
      }
      modifier = params->second;
    }
    const auto mods = modifiersFromParameter(modifier.value_or(1));
    return mods ? codesFor(*key, withAlt(*mods)) : KeyCodes{};
  }

  if (finalByte >= 'a' && finalByte <= 'd' && params->count == 0) {
    // rxvt: ESC [ a..d are Shift with a cursor key, ESC O a..d are Ctrl with one.
    const auto key = keyForLetter(static_cast<std::uint8_t>(finalByte - 'a' + 'A'));
    return codesFor(*key, withAlt(ss3 ? Modifiers{false, true, false} : Modifiers{true, false, false}));
  }

  if (ss3 || params->count == 0 || !params->first) {
    return {};
  }
  const auto key = keyForTildeNumber(*params->first);
  if (!key) {
    return {};
  }
  if (finalByte == '~') {
    const auto mods = modifiersFromParameter(params->count == 2 ? params->second.value_or(1) : 1);
    return mods ? codesFor(*key, withAlt(*mods)) : KeyCodes{};
  }
  if (params->count != 1) {
    return {};
  }
  switch (finalByte) {  // rxvt's suffixes in place of '~'
    case '$': return codesFor(*key, withAlt(Modifiers{true, false, false}));
    case '^': return codesFor(*key, withAlt(Modifiers{false, true, false}));
    case '@': return codesFor(*key, withAlt(Modifiers{true, true, false}));
    default: return {};
  }
}

void KeyDecoder::startSequence(State state) {
  state_ = state;
  bodyLength_ = 0;
  bodyOverflowed_ = false;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  alt_ = false;
  bodyLength_ = 0;
  bodyOverflowed_ = false;
}

}  // namespace console
