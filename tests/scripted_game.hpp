#pragma once

// A game fed from a script of key codes, its screen and errors caught in strings: a script that
// runs dry reads as an unreadable keyboard.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "invocation/game_options.hpp"
#include "run/game_run.hpp"
#include "texts/output.hpp"

namespace testsupport {

// What the game writes, kept; or, once failing, refused as by a closed output.
class ScriptOutput final : public texts::Output {
 public:
  bool failing = false;

  const std::string& str() {
    flush();
    return written_;
  }

 protected:
  bool write(std::string_view bytes) override {
    if (!failing) {
      written_.append(bytes);
    }
    return !failing;
  }

 private:
  std::string written_;
};

struct ScriptedGame {
  explicit ScriptedGame(std::deque<int> script) : keys(std::move(script)) {}

  std::deque<int> keys;
  ScriptOutput out;
  ScriptOutput err;
  int pauses = 0;
  std::size_t keysLeftAtPause = 0;
  std::vector<int> slidesToGo;  // each one the game told
  // Whether the script's keys count as typed already, so that the game finds them waiting while
  // it works on its hints; otherwise none is ever waiting.
  bool typedAhead = false;
  // What the game had written when it first looked for a waiting key (where the web page shows it).
  std::optional<std::string> writtenAtFirstLook;

  int play(std::uint32_t seed, const verschiebepuzzle::GameOptions& options = {}) {
    const verschiebepuzzle::GameIo io{out,
                                      err,
                                      [this] {
                                        if (keys.empty()) {
                                          return -1;
                                        }
                                        const int key = keys.front();
                                        keys.pop_front();
                                        return key;
                                      },
                                      [this](texts::Output&) {
                                        ++pauses;
                                        keysLeftAtPause = keys.size();
                                      },
                                      recordSlidesToGo,
                                      keyWaiting};
    playing = this;
    const int status = verschiebepuzzle::runGame(io, seed, options);
    playing = nullptr;
    return status;
  }

 private:
  // The game tells the slides left through a plain function: to the game being played.
  static inline ScriptedGame* playing = nullptr;
  static void recordSlidesToGo(int slides) { playing->slidesToGo.push_back(slides); }
  static bool keyWaiting() {
    if (!playing->writtenAtFirstLook) {
      playing->writtenAtFirstLook = playing->out.str();
    }
    return playing->typedAhead && !playing->keys.empty();
  }
};

}  // namespace testsupport
