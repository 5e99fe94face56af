// The keyboard of the Windows console: key events read from the console's own input buffer,
// turned into codes by codesForKeyEvent, and the command interpreter's own pause.
//
// The console echoes and edits input only while a program reads it in line mode; key events wait
// in the input buffer untouched until then. So the raw mode is switched on for each read only,
// and between reads, in the pause and after the game the console behaves as it was found.

#include "platform/keyboard_windows.hpp"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "keys/key_codes.hpp"
#include "keys/key_event.hpp"
#include "keys/key_handout.hpp"
#include "platform/keyboard.hpp"

namespace platform {

using keys::codesForKeyEvent;
using keys::CursorBlockMarking;
using keys::KeyCodes;
using keys::KeyEvent;
using keys::KeyHandout;
using keys::kKeyUnreadable;
using keys::markingShownBy;

namespace {

HANDLE consoleInput = INVALID_HANDLE_VALUE;
CursorBlockMarking cursorBlockMarking = CursorBlockMarking::EnhancedFlag;
KeyHandout handout;

// The mode to put back should the process end during a read; set only while the raw mode is.
// The control handler reads it on another thread, hence atomics, and nothing else is shared.
std::atomic<bool> rawModeSet{false};
std::atomic<DWORD> modeBeforeTheRead{0};

// A console with a window of its own on the screen takes its keys from the keyboard, which marks
// the cursor block. Without one (wine's console on a terminal, the hidden window of a pseudo
// console) the keys come from a terminal, and only the keys themselves show whether it marks.
CursorBlockMarking markingOfTheConsoleWindow() {
  const HWND window = GetConsoleWindow();
  return window != nullptr && IsWindowVisible(window) ? CursorBlockMarking::EnhancedFlag : CursorBlockMarking::Unmarked;
}

// The key's character as one byte of the console's input code page; 0 when it has no character
// or the code page has no single byte for it.
std::uint8_t characterInCodePage(WCHAR character, UINT codePage) {
  if (character == 0) {
    return 0;
  }
  // For UTF-8 the conversion takes neither flags nor a default-character report; there every
  // character beyond ASCII takes more than one byte anyway.
  const bool utf = codePage == CP_UTF8 || codePage == CP_UTF7;
  char bytes[4]{};
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(codePage, utf ? 0 : WC_NO_BEST_FIT_CHARS, &character, 1, bytes,
                                         static_cast<int>(sizeof bytes), nullptr, utf ? nullptr : &usedDefault);
  if (length != 1 || usedDefault) {
    return 0;
  }
  return static_cast<std::uint8_t>(bytes[0]);
}

KeyEvent keyEventOf(const KEY_EVENT_RECORD& record) {
  const std::uint8_t character = record.bKeyDown ? characterInCodePage(record.uChar.UnicodeChar, GetConsoleCP()) : 0;
  return KeyEvent{record.bKeyDown != FALSE, record.wVirtualKeyCode, character, record.dwControlKeyState};
}

// Reads events until one gives codes: releases, mouse, window-size, focus and menu events pass.
// Each event is one key press whatever its repeat count says. Empty when the console fails.
KeyCodes nextKey() {
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(consoleInput, &record, 1, &count)) {
      return {};
    }
    if (count == 1 && record.EventType == KEY_EVENT) {
      const KeyEvent event = keyEventOf(record.Event.KeyEvent);
      cursorBlockMarking = markingShownBy(event, cursorBlockMarking);
      const KeyCodes codes = codesForKeyEvent(event, cursorBlockMarking);
      if (codes.count > 0) {
        return codes;
      }
    }
  }
}

// One key in raw mode: no line editing, no echo, Ctrl+C as the code 3, and keys as key events
// rather than as a terminal's escape sequences. The mode found is put back before returning.
KeyCodes readRawKey() {
  DWORD previousMode = 0;
  if (!GetConsoleMode(consoleInput, &previousMode)) {
    return {};
  }
  const DWORD rawMode = previousMode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                           ENABLE_PROCESSED_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  modeBeforeTheRead = previousMode;
  rawModeSet = true;
  if (!SetConsoleMode(consoleInput, rawMode)) {
    rawModeSet = false;
    return {};
  }
  const KeyCodes codes = nextKey();
  SetConsoleMode(consoleInput, previousMode);
  rawModeSet = false;
  return codes;
}

}  // namespace

BOOL WINAPI putBackInputModeOnEnd(DWORD /*controlEvent*/) {
  if (rawModeSet) {
    SetConsoleMode(consoleInput, modeBeforeTheRead);
  }
  return FALSE;
}

KeyboardOpening openKeyboard() {
  // The console's own input buffer, wherever standard input is redirected.
  const HANDLE handle = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return KeyboardOpening::NoTerminal;
  }
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) {
    CloseHandle(handle);
    return KeyboardOpening::NoTerminal;
  }
  consoleInput = handle;
  cursorBlockMarking = markingOfTheConsoleWindow();
  SetConsoleCtrlHandler(putBackInputModeOnEnd, TRUE);
  return KeyboardOpening::Ready;
}

int readKey() { return consoleInput == INVALID_HANDLE_VALUE ? kKeyUnreadable : handout.next(readRawKey); }

// Looks at the events waiting without taking a key: those that give no key go, as readKey would
// pass them, so that none of them counts as a key waiting.
bool keyWaiting() {
  if (consoleInput == INVALID_HANDLE_VALUE || handout.answersAtOnce()) {
    return true;
  }
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!PeekConsoleInputW(consoleInput, &record, 1, &count)) {
      return true;  // readKey tells the failure
    }
    if (count == 0) {
      return false;
    }
    if (record.EventType == KEY_EVENT) {
      const KeyEvent event = keyEventOf(record.Event.KeyEvent);
      if (codesForKeyEvent(event, markingShownBy(event, cursorBlockMarking)).count > 0) {
        return true;
      }
      cursorBlockMarking = markingShownBy(event, cursorBlockMarking);
    }
    ReadConsoleInputW(consoleInput, &record, 1, &count);
  }
}

void waitForAnyKey(texts::Output& out) {
  out.flush();  // the interpreter writes to the same console: the game's lines come first
  // The interpreter writes its own prompt and waits for one key; its result says nothing we use.
  std::system("pause");
}

}  // namespace platform
