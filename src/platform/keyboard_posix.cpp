// The keyboard of a POSIX terminal: /dev/tty in non-canonical mode without echo and without the
// terminal's own signal and flow-control keys, decoded by KeyDecoder into Windows console codes.
//
// The terminal echoes a key when it arrives, not when the game reads it, so key mode is switched on
// once, before the first picture, and held to the end of the run. Every way out puts back the
// settings found at the start and drops the keys typed for the game but not read, so that none of
// them reaches the next program: a normal exit through atexit, the terminating signals and those of
// a crash through a handler that does the same and then dies by the same signal, so that the
// parent sees the real cause (and a crash leaves its core dump).

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "keys/key_codes.hpp"
#include "keys/key_decoder.hpp"
#include "keys/key_handout.hpp"
#include "keys/terminal_keyboard.hpp"
#include "platform/keyboard.hpp"
#include "texts/display.hpp"

namespace platform {

using keys::InputBuffer;
using keys::KeyCodes;
using keys::KeyDecoder;
using keys::KeyHandout;
using keys::kKeyUnreadable;
using keys::nextTerminalKey;
using keys::ReadResult;

namespace {

// Every signal that ends the process by default and can be caught.
constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGALRM, SIGUSR1,
                                       SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

// The signals of a crash: a fault in the game, abort, or the same sent from outside. Their handler
// runs on a stack of its own, so that it runs after the game's stack has overflowed, too.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Ample for the handler's few calls, and no smaller than any system's minimum for such a stack.
alignas(16) std::array<char, std::size_t{64} * 1024> crashStack;

// Without a stack of its own the handler still runs, on the game's: a crash other than an overflow
// still puts the terminal back.
void setUpCrashStack() {
  stack_t stack{};
  stack.ss_sp = crashStack.data();
  stack.ss_size = crashStack.size();
  sigaltstack(&stack, nullptr);
}

// Keys arrive one by one, unechoed; Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S, Ctrl+Q, Ctrl+V and Enter
// arrive as their codes (3, 26, 28, 19, 17, 22, 13) instead of acting on the terminal. Output
// processing stays on: every line end still reaches the screen as CR LF.
constexpr tcflag_t kLocalModesOff = ICANON | ECHO | ECHONL | ISIG | IEXTEN;
constexpr tcflag_t kInputModesOff = IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT;

// Written in openKeyboard before any handler is installed. When key mode is refused the descriptor
// goes back to -1, which leaves the handlers and the exit without a terminal to act on.
int terminalFd = -1;
termios originalSettings{};
termios keySettings{};

void restoreTerminal() { tcsetattr(terminalFd, TCSANOW, &originalSettings); }
void enterKeyMode() { tcsetattr(terminalFd, TCSANOW, &keySettings); }

void leaveTerminal() {
  tcflush(terminalFd, TCIFLUSH);
  restoreTerminal();
}

termios keyModeFrom(const termios& original) {
  termios settings = original;
  settings.c_lflag &= ~kLocalModesOff;
  settings.c_iflag &= ~kInputModesOff;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

bool inKeyMode(const termios& settings) {
  return (settings.c_lflag & kLocalModesOff) == 0 && (settings.c_iflag & kInputModesOff) == 0 &&
         settings.c_cc[VMIN] == 1 && settings.c_cc[VTIME] == 0;
}

// tcsetattr reports success when the terminal took any one of the changes: what it took is read back.
bool switchToKeyMode() {
  termios taken{};
  return tcsetattr(terminalFd, TCSANOW, &keySettings) == 0 && tcgetattr(terminalFd, &taken) == 0 && inKeyMode(taken);
}

sigset_t signalSet(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : signals) {
    sigaddset(&set, signal);
  }
  return set;
}

sigset_t allSignals() {
  sigset_t set;
  sigfillset(&set);
  return set;
}

void installHandler(int signal, void (*handler)(int), int flags, const sigset_t& blockedMeanwhile) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = blockedMeanwhile;
  sigaction(signal, &action, nullptr);
}

void installDefault(int signal) { installHandler(signal, SIG_DFL, 0, signalSet({})); }

// A signal ignored by whoever started the game (nohup, for one) stays ignored.
void catchUnlessIgnored(int signal, void (*handler)(int), int flags, const sigset_t& blockedMeanwhile) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
    return;
  }
  installHandler(signal, handler, flags, blockedMeanwhile);
}

// Runs with every other signal blocked, so that no continue signal can switch key mode on again
// between putting the terminal back and the end. Only async-signal-safe calls. After a fault the
// raised signal ends the process before the faulting instruction could run again.
void onTerminatingSignal(int signal) {
  leaveTerminal();
  installDefault(signal);
  const sigset_t self = signalSet({signal});
  sigprocmask(SIG_UNBLOCK, &self, nullptr);
  raise(signal);  // ends the process here, as the signal does
}

// Puts the terminal back for the shell and stops. The stop is not carried out when the game's
// process group has no parent in its session to continue it (started directly by tmux, screen or
// a terminal's -e): either way key mode is switched on again when raise returns.
void onStopSignal(int /*signal*/) {
  const int savedErrno = errno;
  restoreTerminal();
  installDefault(SIGTSTP);
  const sigset_t stop = signalSet({SIGTSTP});
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT, or not at all
  installHandler(SIGTSTP, onStopSignal, SA_RESTART, signalSet({SIGCONT}));
  enterKeyMode();
  errno = savedErrno;
}

// Also after a stop this game could not prepare for (SIGSTOP), when the shell may have put back
// its own settings.
void onContinueSignal(int /*signal*/) {
  const int savedErrno = errno;
  enterKeyMode();
  errno = savedErrno;
}

InputBuffer input;
KeyDecoder decoder;
KeyHandout handout;

// True when a byte, an end of file or an error can be read within waitMs. select, not poll,
// which does not take terminals on macOS.
bool readableWithin(int waitMs) {
  for (;;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(terminalFd, &readable);
    timeval wait{};
    wait.tv_sec = waitMs / 1000;
    wait.tv_usec = static_cast<suseconds_t>(waitMs % 1000) * 1000;
    const int ready = select(terminalFd + 1, &readable, nullptr, nullptr, &wait);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    return ready != 0;  // on an error, read() tells what it is
  }
}

// Refills the empty input buffer, waiting at most waitMs (negative: for as long as it takes).
ReadResult fillInput(int waitMs) {
  for (;;) {
    if (waitMs >= 0 && !readableWithin(waitMs)) {
      return ReadResult::NoByteInTime;
    }
    const ssize_t count = read(terminalFd, input.bytes.data(), input.bytes.size());
    if (count > 0) {
      input.next = 0;
      input.end = static_cast<std::size_t>(count);
      return ReadResult::Bytes;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    return ReadResult::Failed;  // end of file, hang-up or a read error: no more keys will come
  }
}

KeyCodes nextKey() { return nextTerminalKey(input, decoder, fillInput); }

}  // namespace

KeyboardOpening openKeyboard() {
  // No game dies of a closed pipe on its output: the write fails instead, the output stream stays
  // failed and writes nothing more, and the game plays on to its usual status.
  std::signal(SIGPIPE, SIG_IGN);

  int fd = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return KeyboardOpening::NoTerminal;
  }
  // With standard output closed the terminal would get descriptor 1 and receive the output.
  if (fd <= STDERR_FILENO) {
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    if (high < 0) {
      return KeyboardOpening::NoTerminal;
    }
    fd = high;
  }
  // select takes descriptors below FD_SETSIZE only; a higher one means a thousand left open.
  if (fd >= FD_SETSIZE || tcgetattr(fd, &originalSettings) != 0) {
    close(fd);
    return KeyboardOpening::NoTerminal;
  }
  terminalFd = fd;
  keySettings = keyModeFrom(originalSettings);

  std::atexit(leaveTerminal);
  for (const int signal : kTerminatingSignals) {
    catchUnlessIgnored(signal, onTerminatingSignal, 0, allSignals());
  }
  setUpCrashStack();
  for (const int signal : kCrashSignals) {
    catchUnlessIgnored(signal, onTerminatingSignal, SA_ONSTACK, allSignals());
  }
  catchUnlessIgnored(SIGTSTP, onStopSignal, SA_RESTART, signalSet({SIGCONT}));
  installHandler(SIGCONT, onContinueSignal, SA_RESTART, signalSet({}));
  if (!switchToKeyMode()) {
    // Nothing was read for the game: keys typed meanwhile are kept for the next program.
    restoreTerminal();
    terminalFd = -1;
    close(fd);
    return KeyboardOpening::KeyModeRefused;
  }
  return KeyboardOpening::Ready;
}

int readKey() { return terminalFd < 0 ? kKeyUnreadable : handout.next(nextKey); }

bool keyWaiting() { return terminalFd < 0 || handout.answersAtOnce() || input.next < input.end || readableWithin(0); }

void waitForAnyKey(texts::Output& out) { keys::pauseForAnyKey(out, texts::kPausePrompt, readKey); }

}  // namespace platform
