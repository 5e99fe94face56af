#pragma once

#include "texts/output.hpp"

// The platform's keyboard and pause. One implementation per platform: keyboard_posix.cpp for
// terminals on Linux, macOS and the BSDs, keyboard_windows.cpp for the Windows console,
// keyboard_web.cpp for the web page's terminal.
namespace platform {

enum class KeyboardOpening {
  Ready,
  NoTerminal,      // no terminal or console to read keys from
  KeyModeRefused,  // a terminal that cannot be switched to single keys without echo
};

// Opens the keyboard of the terminal or console the game runs in, never standard input, and
// prepares it for reading single keys for the rest of the run. On a terminal its settings are
// restored on every way out of the process, normal or by signal, and keys left unread are dropped.
KeyboardOpening openKeyboard();

// Waits for the next key and returns one code, 0..255 (see key_codes.hpp); a two-code key gives
// its prefix, and the next call returns its second code at once. kKeyUnreadable, at once and from
// then on, when the keyboard cannot be read.
int readKey();

// Whether readKey would answer at once: a key, or part of one, is waiting, or the keyboard cannot
// be read. In the web page it also lets the page run for a moment.
bool keyWaiting();

// Asks for one more key and waits for it: the whole of a two-code key counts as one.
void waitForAnyKey(texts::Output& out);

}  // namespace platform
