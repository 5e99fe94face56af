// The keyboard of a POSIX terminal: /dev/tty in non-canonical mode without echo and without the
// terminal's own signal and flow-control keys, decoded by KeyDecoder into Windows console codes.
//
// The terminal echoes a key when it arrives, not when the game reads it, so key mode is switched on
// once, before the first picture, and held to the end of the run. Every way out puts back the
// settings found at the start: a normal exit through atexit, the terminating signals through a
// handler that restores and then dies by the same signal, so the parent sees the real cause.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/key_codes.hpp"
#include "console/key_decoder.hpp"
#include "console/key_handout.hpp"
#include "console/keyboard.hpp"
#include "console/terminal_keyboard.hpp"

namespace console {
namespace {

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Written once in openKeyboard, before any handler is installed, and only read afterwards.
int terminalFd = -1;
termios originalSettings{};
termios keySettings{};

void restoreTerminal() { tcsetattr(terminalFd, TCSANOW, &originalSettings); }
void enterKeyMode() { tcsetattr(terminalFd, TCSANOW, &keySettings); }

termios keyModeFrom(const termios& original) {
  termios settings = original;
  // Keys arrive one by one, unechoed; Ctrl+C, Ctrl+Z, Ctrl+\, Ctrl+S, Ctrl+Q, Ctrl+V and Enter
  // arrive as their codes (3, 26, 28, 19, 17, 22, 13) instead of acting on the terminal.
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  // Output processing stays on: every line end still reaches the screen as CR LF.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

void installHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// A signal ignored by whoever started the game (nohup, for one) stays ignored.
void catchUnlessIgnored(int signal, void (*handler)(int), int flags) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
    return;
  }
  installHandler(signal, handler, flags);
}

void onTerminatingSignal(int signal) {
  restoreTerminal();
  installHandler(signal, SIG_DFL, 0);
  raise(signal);  // blocked until this handler returns, then ends the process as the signal does
}

void onStopSignal(int /*signal*/) {
  const int savedErrno = errno;
  restoreTerminal();
  installHandler(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT, whose handler switches key mode back on
  installHandler(SIGTSTP, onStopSignal, SA_RESTART);
  errno = savedErrno;
}

void onContinueSignal(int /*signal*/) {
  const int savedErrno = errno;
  enterKeyMode();
  errno = savedErrno;
}

// Bytes read from the terminal but not yet decoded: typed-ahead keys are kept, never dropped.
struct InputBuffer {
  std::array<unsigned char, 256> bytes{};
  std::size_t next = 0;
  std::size_t end = 0;
};

InputBuffer input;
KeyDecoder decoder;
KeyHandout handout;

enum class ReadResult { Bytes, NoByteInTime, Failed };

// Refills the empty input buffer, waiting at most waitMs (negative: for as long as it takes).
ReadResult fillInput(int waitMs) {
  for (;;) {
    if (waitMs >= 0) {
      pollfd request{terminalFd, POLLIN, 0};
      const int ready = poll(&request, 1, waitMs);
      if (ready < 0 && errno == EINTR) {
        continue;
      }
      if (ready == 0) {
        return ReadResult::NoByteInTime;
      }
      // On readiness, an error or a hang-up, read() below tells which.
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

// Feeds bytes, and the end of the wait after an unfinished sequence, until a key comes out.
KeyCodes nextKey() {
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

}  // namespace

bool openKeyboard() {
  // No game dies of a closed pipe on its output: writes fail quietly instead (see display).
  std::signal(SIGPIPE, SIG_IGN);

  int fd = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // With standard output closed the terminal would get descriptor 1 and receive the output.
  if (fd <= STDERR_FILENO) {
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    if (high < 0) {
      return false;
    }
    fd = high;
  }
  if (tcgetattr(fd, &originalSettings) != 0) {
    close(fd);
    return false;
  }
  terminalFd = fd;
  keySettings = keyModeFrom(originalSettings);

  std::atexit(restoreTerminal);
  for (const int signal : kTerminatingSignals) {
    catchUnlessIgnored(signal, onTerminatingSignal, 0);
  }
  catchUnlessIgnored(SIGTSTP, onStopSignal, SA_RESTART);
  installHandler(SIGCONT, onContinueSignal, SA_RESTART);
  enterKeyMode();
  return true;
}

int readKey() { return terminalFd < 0 ? kKeyUnreadable : handout.next(nextKey); }

void waitForAnyKey(std::ostream& out) { pauseForAnyKey(out, readKey); }

}  // namespace console
