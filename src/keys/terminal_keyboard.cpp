#include "keys/terminal_keyboard.hpp"

#include "keys/key_codes.hpp"

namespace keys {

void pauseForAnyKey(texts::Output& out, std::string_view prompt, const std::function<int()>& readKey) {
  (out << prompt).flush();
  if (const int code = readKey(); code == kExtendedKeyPrefix || code == kFunctionKeyPrefix) {
    readKey();
  }
  (out << '\n').flush();
}

}  // namespace keys
