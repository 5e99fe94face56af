#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "invocation/game_options.hpp"
#include "solve/stored_tables.hpp"
#include "texts/output.hpp"

namespace verschiebepuzzle {

// Where one game gets its keys and sends its pictures; main wires in the platform's keyboard
// and standard output and error, the tests a script of keys and strings.
struct GameIo {
  texts::Output& out;
  texts::Output& err;
  std::function<int()> readKey;
  std::function<void(texts::Output&)> waitForAnyKey;
  // With hints, after the start board and after every slide: the slides left on the hints'
  // solution (the fewest on 3x3 and 4x4). Null where nobody listens: the game then does no work
  // for it. After a slide the count comes after the board, and a search for it gives way to the
  // next key. A plain function: with a std::function here, the web page's game could not
  // resume from its final pause (Asyncify, which instruments only the functions on the way to
  // the key wait, named in web/asyncify_only.txt).
  void (*showSlidesToGo)(int slides) = nullptr;
  // Whether readKey would answer without waiting for a key; null: never. Asked while the game
  // works on its hints, so that no key waits for the work to end. Plain, as above.
  bool (*keyWaiting)() = nullptr;
  // Where the hints' tables for 4x4 and 5x5 are kept from one game to the next; empty: nowhere,
  // each game builds them.
  puzzle::TableShelf tables{};
};

// Says on err why no keys can be read, and returns the exit status for it.
int reportKeyboardUnreadable(texts::Output& err, std::string_view why);

// Plays one game from the title to the end and returns the process exit status (see
// exit_status.hpp). A game started with options names its seed before the start board.
int runGame(const GameIo& io, std::uint32_t seed, const GameOptions& options = {});

}  // namespace verschiebepuzzle
