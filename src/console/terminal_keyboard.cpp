#include "console/terminal_keyboard.hpp"

#include "console/display.hpp"
#include "console/key_codes.hpp"

namespace console {

void pauseForAnyKey(std::ostream& out, const std::function<int()>& readKey) {
  out << kPausePrompt << std::flush;
  if (const int code = readKey(); code == kExtendedKeyPrefix || code == kFunctionKeyPrefix) {
    readKey();
  }
  out << '\n' << std::flush;
}

}  // namespace console
