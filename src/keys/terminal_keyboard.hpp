#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "keys/key_codes.hpp"
#include "keys/key_decoder.hpp"
#include "texts/output.hpp"

// What the keyboards that read a terminal's bytes share: the POSIX terminal's and the web page's.
namespace keys {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key. Restarted
// on every byte, so a sequence split across reads still arrives as one key.
inline constexpr int kSequenceWaitMs = 40;

// Bytes read from the terminal but not yet decoded: typed-ahead keys are kept, never dropped.
struct InputBuffer {
  std::array<unsigned char, 256> bytes{};
  std::size_t next = 0;
  std::size_t end = 0;
};

enum class ReadResult { Bytes, NoByteInTime, Failed };

// Feeds bytes, and the end of the wait after an unfinished sequence, until a key comes out; no
// codes once the terminal fails. fillInput(waitMs) refills the empty input, waiting at most waitMs
// for a byte (negative: for as long as it takes).
template <typename FillInput>
KeyCodes nextTerminalKey(InputBuffer& input, KeyDecoder& decoder, FillInput&& fillInput) {
  for (;;) {
    if (input.next < input.end) {
      const KeyCodes key = decoder.feed(input.bytes[input.next++]);
      if (key.count > 0) {
        return key;
      }
      continue;
    }
    switch (fillInput(decoder.waitingForMore() ? kSequenceWaitMs : -1)) {
      case ReadResult::Bytes: break;
      case ReadResult::NoByteInTime: {
        const KeyCodes key = decoder.timeout();
        if (key.count > 0) {
          return key;
        }
        break;
      }
      case ReadResult::Failed: return {};
    }
  }
}

// The pause where there is no command interpreter's: the prompt, one whole key (both codes of a
// two-code key), then a line end.
void pauseForAnyKey(texts::Output& out, std::string_view prompt, const std::function<int()>& readKey);

}  // namespace keys
