// Standard output and error on terminals and in the web page: they read UTF-8, so the bytes go as
// they are, with write() (in the page, the module's fd_write hands them to the page).

#include <unistd.h>

#include <cerrno>

#include "platform/text_output.hpp"

namespace platform {
namespace {

// All of the bytes, however the system cuts them up; false on an error, as on a closed pipe.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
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

class FileOut final : public texts::Output {
 public:
  explicit FileOut(int fd) : fd_(fd) {}

 protected:
  bool write(std::string_view bytes) override { return writeAll(fd_, bytes); }

 private:
  int fd_;
};

}  // namespace

texts::Output& standardOutput() {
  static FileOut out(STDOUT_FILENO);
  return out;
}

texts::Output& standardError() {
  static FileOut err(STDERR_FILENO);
  return err;
}

bool writeToStandardOutput(std::string_view utf8) { return (standardOutput() << utf8).flush(); }

}  // namespace platform
