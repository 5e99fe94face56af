// The web page: the sets kept in the browser's storage, which the page reads before it starts the
// game and hands it as Module["keptTables"] (a Uint8Array for each set's name); a set the game
// keeps goes to Module["keepTables"](name, blob), which stores it for the next visit.
//
// On a visit that finds sets missing, the page builds them in workers, each a module of its own
// that runs keepTableSet instead of the game, side by side with the game's start and with each
// other; Module["tableSetComing"](name, waitMs) tells the game which of them are still on their way
// and lets it wait for one, and Module["tableSetRefused"](name) hears of a set handed that did not
// check out.

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table_shelf.hpp"
#include "solve/kept_tables.hpp"

// Written so that clang-format leaves it valid JavaScript.
EM_JS(int, keptSetSize, (const char* name), {
  const kept = Module["keptTables"];
  const set = kept ? kept[UTF8ToString(name)] : undefined;
  return set instanceof Uint8Array ? set.length : -1;
});

EM_JS(void, copyKeptSet, (const char* name, unsigned char* into),
      { HEAPU8.set(Module["keptTables"][UTF8ToString(name)], into); });

// The pieces as addresses and sizes, two numbers each; a Blob of them is cheap to store, where a
// typed array of megabytes is copied on the page's thread.
EM_JS(int, keepSet, (const char* name, const unsigned int* pieces, int count), {
  const keepTables = Module["keepTables"];
  if (!keepTables) {
    return 0;
  }
  const parts = [];
  for (let piece = 0; piece < count; ++piece) {
    const at = HEAPU32[(pieces >> 2) + 2 * piece];
    const size = HEAPU32[(pieces >> 2) + 2 * piece + 1];
    parts.push(HEAPU8.subarray(at, at + size));
  }
  keepTables(UTF8ToString(name), new Blob(parts));
  return 1;
});

// Waits while the set is on its way, until it arrives or for at most waitMs, letting the page run
// meanwhile; whether it is still on its way. After the wait Asyncify calls this again to take the
// answer from handleSleep: only a first call may answer by itself.
EM_JS(int, tableSetComing, (const char* name, int waitMs), {
  const coming = Module["tableSetComing"];
  const arrival = Asyncify.state == Asyncify.State.Normal && coming ? coming(UTF8ToString(name), waitMs) : null;
  if (Asyncify.state == Asyncify.State.Normal && !arrival) {
    return 0;
  }
  return Asyncify.handleSleep(function(wakeUp) { arrival.then(function(still) { wakeUp(still ? 1 : 0); }); });
});

// The set handed under the name did not check out: the page may have it built anew.
EM_JS(void, tableSetRefused, (const char* name), {
  const refused = Module["tableSetRefused"];
  if (refused) {
    refused(UTF8ToString(name));
  }
});

// A pause of the worker's build, through Asyncify as the game's waits: the engines run the build's
// loops in their first, quickly compiled code until the build is entered anew, and an unbroken
// build of the largest set took a quarter longer.
EM_JS(void, pauseTheBuild, (), { return Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, 0); }); });

namespace platform {
namespace {

constexpr int kComingLookEveryMs = 10;  // as often as the game looks at its keys
constexpr double kBuildPauseEveryMs = 50;

bool goOnAfterPauses(void* /*context*/) {
  static double lastPause = emscripten_get_now();
  if (emscripten_get_now() - lastPause >= kBuildPauseEveryMs) {
    pauseTheBuild();
    lastPause = emscripten_get_now();
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> load(std::string_view name) {
  const std::string setName(name);
  const int size = keptSetSize(setName.c_str());
  if (size < 0) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  copyKeptSet(setName.c_str(), bytes.data());
  return bytes;
}

// The page stores a copy in the background; the game goes on at once.
bool keep(std::string_view name, std::span<const std::span<const std::uint8_t>> pieces) {
  std::vector<unsigned int> addressesAndSizes;
  for (const std::span<const std::uint8_t> piece : pieces) {
    addressesAndSizes.push_back(static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(piece.data())));
    addressesAndSizes.push_back(static_cast<unsigned int>(piece.size()));
  }
  const std::string setName(name);
  return keepSet(setName.c_str(), addressesAndSizes.data(), static_cast<int>(pieces.size())) != 0;
}

bool stillComing(std::string_view name) {
  const std::string setName(name);
  return tableSetComing(setName.c_str(), kComingLookEveryMs) != 0;
}

void refused(std::string_view name) {
  const std::string setName(name);
  tableSetRefused(setName.c_str());
}

}  // namespace

puzzle::TableShelf tableShelf() { return puzzle::TableShelf{load, keep, stillComing, refused}; }

}  // namespace platform

// What a worker of the page runs in place of the game: builds the named set and hands it to the
// page through keepTables. 1 when it did. It pauses now and then, so the page calls it as async.
extern "C" EMSCRIPTEN_KEEPALIVE int keepTableSet(const char* name) {
  return puzzle::buildAndKeepTableSet(platform::tableShelf(), name,
                                      puzzle::WorkCheck{platform::goOnAfterPauses, nullptr})
             ? 1
             : 0;
}
