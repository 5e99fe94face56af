#pragma once

#include <string_view>

#include "texts/output.hpp"

// Standard output and error. One implementation per platform: text_output_windows.cpp for
// Windows, text_output_stream.cpp everywhere else, beside text_output.cpp for all.
namespace platform {

// The game's texts, plain ASCII, as bytes: each flush one write where the system takes it whole.
// On Windows a line end goes out as CR LF, as text files and consoles there have it.
texts::Output& standardOutput();
texts::Output& standardError();

// Writes UTF-8 text to standard output so that it shows as written, and flushes. Terminals and
// the web page's terminal take UTF-8 as it is. A Windows console shows its code page's
// characters, so there the text goes to the console as characters, not as bytes; redirected to a
// file or a pipe it stays UTF-8, with CR LF line ends. False when not all of it could be written
// (a full disk, a closed output), so that the caller does not report success for a text never written.
bool writeToStandardOutput(std::string_view utf8);

// All of the bytes to the descriptor, however the system cuts them up; false on an error, as on a
// closed pipe. Each platform's own; standardOutput() and standardError() write through it
// (text_output.cpp).
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace platform
