// Standard output and error on Windows: the game's texts through the C runtime's descriptors in
// text mode, which write CR LF for each line end; UTF-8 text to a console as UTF-16 characters,
// which it shows whatever its code page, and elsewhere (a file, a pipe) as UTF-8 bytes like the rest.

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/text_output.hpp"

namespace platform {

// In pieces the descriptor's count can hold.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX / 2));
    const int written = _write(descriptor, bytes.data(), piece);
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

namespace {

std::wstring utf16LinesOf(std::string_view utf8) {
  std::string withCrLf;
  for (const char c : utf8) {
    if (c == '\n') {
      withCrLf += '\r';
    }
    withCrLf += c;
  }
  const int length = MultiByteToWideChar(CP_UTF8, 0, withCrLf.data(), static_cast<int>(withCrLf.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, withCrLf.data(), static_cast<int>(withCrLf.size()), wide.data(), length);
  return wide;
}

}  // namespace

bool writeToStandardOutput(std::string_view utf8) {
  standardOutput().flush();  // whatever went before comes first
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (output == INVALID_HANDLE_VALUE || output == nullptr || !GetConsoleMode(output, &mode)) {
    return (standardOutput() << utf8).flush();
  }
  const std::wstring wide = utf16LinesOf(utf8);
  DWORD written = 0;
  return WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0 &&
         written == wide.size();
}

}  // namespace platform
