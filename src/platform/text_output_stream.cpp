// Standard output and error on terminals and in the web page: they read UTF-8, so the bytes go as
// they are, with write() (in the page, the module's fd_write hands them to the page).

#include <unistd.h>

#include <cerrno>

#include "platform/text_output.hpp"

namespace platform {

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool writeToStandardOutput(std::string_view utf8) { return (standardOutput() << utf8).flush(); }

}  // namespace platform
