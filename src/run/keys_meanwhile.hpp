#pragma once

#include <chrono>
#include <deque>

#include "run/game_run.hpp"
#include "run/key_dispatch.hpp"
#include "solve/work_check.hpp"

namespace verschiebepuzzle {

// The game's keys, also while it works: the check it gives to long work looks at the keyboard
// every few milliseconds, keeps every code typed meanwhile for play, in order, and stops the work
// when Esc comes or the keyboard is lost. Play then reads the kept codes first.
class KeysMeanwhile {
 public:
  KeysMeanwhile(const GameIo& io, bool hints) : io_(io), classify_(hints) {}

  puzzle::WorkCheck check() { return puzzle::WorkCheck{goOn, this}; }
  // The same, stopping the work also as soon as any key is waiting: for work that the next key
  // makes stale.
  puzzle::WorkCheck untilNextKey() { return puzzle::WorkCheck{goOnUntilNextKey, this}; }

  // Reads the keys waiting now, however recently that was done: in the web page the page then
  // takes in what the game wrote before, and shows it before the game's next work.
  void lookNow();

  bool endRead() const { return endRead_; }
  bool keyboardLost() const { return keyboardLost_; }

  // The next code: a kept one, or the keyboard's.
  int next();

 private:
  static bool goOn(void* self);
  static bool goOnUntilNextKey(void* self);
  void readWaitingKeys();

  // Often enough that Esc ends the game at once, seldom enough that looking costs nothing: in the
  // web page every look lets the page run.
  static constexpr std::chrono::milliseconds kLookEvery{10};

  const GameIo& io_;
  KeyDispatch classify_;  // the codes' meaning, as play will see them, to find Esc
  std::deque<int> kept_;
  std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();
  bool endRead_ = false;
  bool keyboardLost_ = false;
};

}  // namespace verschiebepuzzle
