#pragma once

#include <functional>
#include <ostream>

// What the keyboards that read a terminal's bytes share: the POSIX terminal's and the web page's.
namespace console {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key. Restarted
// on every byte, so a sequence split across reads still arrives as one key.
inline constexpr int kSequenceWaitMs = 40;

// The pause where there is no command interpreter's: its prompt, one whole key (both codes of a
// two-code key), then a line end.
void pauseForAnyKey(std::ostream& out, const std::function<int()>& readKey);

}  // namespace console
