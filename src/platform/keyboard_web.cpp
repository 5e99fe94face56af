// The keyboard of the web page's terminal: the bytes the terminal emulator hands over for each key,
// decoded by KeyDecoder as on a POSIX terminal, with the same wait after an Esc and the same pause.
//
// The page queues the bytes; the game's loop waits for them through Asyncify, which unwinds the
// WebAssembly stack while the promise is pending, so the page goes on running while the loop blocks.

#include <emscripten.h>

#include "keys/key_codes.hpp"
#include "keys/key_decoder.hpp"
#include "keys/key_handout.hpp"
#include "keys/terminal_keyboard.hpp"
#include "platform/keyboard.hpp"
#include "texts/display.hpp"

// Moves up to `capacity` queued bytes into `buffer` and returns how many: at once when some are
// queued, otherwise as soon as some arrive, or 0 when waitMs (not negative) passed without any.
// Negative when the page has no keyboard to offer. Once the game ends with exit() after such a
// wait, the runtime throws its ExitStatus out of the wake-up: the end of the game, not an error,
// so it ends here instead of as a rejected promise that the page would have to hide (and that
// Firefox reports even when hidden).
EM_JS(int, receiveKeyBytes, (unsigned char* buffer, int capacity, int waitMs), {
  const keyboard = Module["keyboard"];
  if (!keyboard) {
    return -1;
  }
  // Plain functions: clang-format would split an arrow into "= >".
  return Asyncify.handleSleep(function(wakeUp) {
    keyboard.receive(capacity, waitMs).then(function(bytes) {
      HEAPU8.set(bytes, buffer);
      try {
        wakeUp(bytes.length);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) {
          throw thrown;
        }
      }
    });
  });
});

namespace platform {

using keys::InputBuffer;
using keys::KeyCodes;
using keys::KeyDecoder;
using keys::KeyHandout;
using keys::kKeyUnreadable;
using keys::nextTerminalKey;
using keys::ReadResult;

namespace {

InputBuffer input;
KeyDecoder decoder;
KeyHandout handout;
bool keyboardOpen = false;

ReadResult fillInput(int waitMs) {
  const int count = receiveKeyBytes(input.bytes.data(), static_cast<int>(input.bytes.size()), waitMs);
  if (count < 0) {
    return ReadResult::Failed;
  }
  if (count == 0) {
    return ReadResult::NoByteInTime;
  }
  input.next = 0;
  input.end = static_cast<std::size_t>(count);
  return ReadResult::Bytes;
}

KeyCodes nextKey() { return nextTerminalKey(input, decoder, fillInput); }

}  // namespace

KeyboardOpening openKeyboard() {
  keyboardOpen = EM_ASM_INT({ return Module["keyboard"] ? 1 : 0; }) != 0;
  return keyboardOpen ? KeyboardOpening::Ready : KeyboardOpening::NoTerminal;
}

int readKey() { return keyboardOpen ? handout.next(nextKey) : kKeyUnreadable; }

bool keyWaiting() {
  if (!keyboardOpen || handout.answersAtOnce() || input.next < input.end) {
    return true;
  }
  // A wait of no time: the page runs its events, and the bytes they brought come back.
  return fillInput(0) != ReadResult::NoByteInTime;
}

void waitForAnyKey(texts::Output& out) { keys::pauseForAnyKey(out, texts::kPausePrompt, readKey); }

}  // namespace platform
