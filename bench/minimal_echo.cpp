// The baseline the game is measured against: the least a program can do and still look the same
// on the terminal. It writes a start screen of the same bytes, answers each complete cursor key
// with one board picture and ends on a lone Esc after the same wait for the rest of a sequence.
// No board, no moves, no decoder of the full key table, no iostreams.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "start_screen_fixture.hpp"

namespace {

constexpr std::string_view kStartScreen = kStartScreenSeed1;
// The start picture ends the start screen: three lines of six characters and an empty line.
constexpr std::string_view kPicture = kStartScreen.substr(kStartScreen.size() - (3 * 7 + 1));
constexpr int kSequenceWaitMs = 40;

void writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int main() {
  termios original{};
  if (tcgetattr(STDIN_FILENO, &original) != 0) {
    return 2;
  }
  termios keys = original;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  writeAll(kStartScreen);

  enum class State { Ground, Escape, Sequence } state = State::Ground;
  std::array<unsigned char, 4096> buffer{};
  for (;;) {
    if (state == State::Escape) {
      pollfd request{STDIN_FILENO, POLLIN, 0};
      if (poll(&request, 1, kSequenceWaitMs) == 0) {
        break;  // a lone Esc
      }
    }
    const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (count <= 0) {
      break;
    }
    for (ssize_t i = 0; i < count; ++i) {
      const unsigned char byte = buffer[static_cast<std::size_t>(i)];
      if (byte == 0x1B) {
        state = State::Escape;
      } else if (state == State::Escape && (byte == '[' || byte == 'O')) {
        state = State::Sequence;
      } else {
        if (state == State::Sequence && byte >= 'A' && byte <= 'D') {
          writeAll(kPicture);
        }
        state = State::Ground;
      }
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &original);
  return 0;
}
