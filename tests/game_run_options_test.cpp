// A game started with options, fed from a script of key codes: the number line, the hints and
// the comparison at the end, around the classic game's screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

#include "boards.hpp"
#include "game/board.hpp"
#include "game/solver.hpp"
#include "game_run.hpp"
#include "start_screen_fixture.hpp"

namespace verschiebepuzzle {
namespace {

constexpr std::uint32_t kSeed = 1;  // scrambles to g c d / h b f / e _ a

// The classic start screen, split where the options add their line: before the start caption.
const std::string kStartScreen{kStartScreenSeed1};
const std::string kGoalScreen = kStartScreen.substr(0, kStartScreen.find("Dies ist der Anfang:\n"));
const std::string kStart = kStartScreen.substr(kGoalScreen.size());

struct Played {
  int status = -1;
  std::string out;
  int pauses = 0;
};

Played play(std::deque<int> keys, const GameOptions& options, std::uint32_t seed = kSeed) {
  std::ostringstream out;
  std::ostringstream err;
  Played played;
  const GameIo io{out, err,
                  [&keys] {
                    if (keys.empty()) {
                      return -1;
                    }
                    const int key = keys.front();
                    keys.pop_front();
                    return key;
                  },
                  [&played](std::ostream&) { ++played.pauses; }};
  played.status = runGame(io, seed, options);
  played.out = out.str();
  return played;
}

int shortestFromSeed() {
  return puzzle::distanceToGoal(puzzle::buildSolutionTable(), testsupport::startBoardOfSeed(kSeed));
}

TEST(GameRunWithOptions, AGameNumberIsNamedBeforeTheStartBoard) {
  const Played played = play({27}, GameOptions{.gameNumber = kSeed});
  EXPECT_EQ(played.status, kExitOk);
  EXPECT_EQ(played.out, kGoalScreen + "Spiel Nummer 1\n\n" + kStart);
}

TEST(GameRunWithOptions, HintsNameTheShortestLengthAndSlideTowardsTheGoal) {
  const int shortest = shortestFromSeed();
  // Keys without a meaning stay without one, h with and without Shift slides; one slide of the
  // player's own and its undo count as well.
  std::deque<int> keys{'x', 224, 80, 224, 72, 0, 'h'};
  for (int i = 0; i < shortest; ++i) {
    keys.push_back(i % 2 == 0 ? 'h' : 'H');
  }
  keys.push_back('q');  // for the pause
  const Played played = play(keys, GameOptions{.hints = true});
  EXPECT_EQ(played.status, kExitOk);  // every hint made a slide: the keys did not run dry
  EXPECT_EQ(played.pauses, 1);
  const std::string lengthLine =
      "Kuerzeste Loesung: " + std::to_string(shortest) + " Schritte (Taste h: der naechste davon)\n\n";
  EXPECT_THAT(played.out, testing::StartsWith(kGoalScreen + "Spiel Nummer 1\n\n" + kStart + lengthLine +
                                              " g c d\n h   f\n e b a\n\n g c d\n h b f\n e   a\n\n"));
  const std::string steps = std::to_string(shortest + 2);
  EXPECT_THAT(played.out, testing::EndsWith(" a b c\n d e f\n g h  \n\nGratulation! Sie haben das Ziel in " + steps +
                                            " Schritten erreicht.\nKuerzeste Loesung: " + std::to_string(shortest) +
                                            " Schritte, Ihre Loesung: " + steps + " Schritte.\n\n"));
}

TEST(GameRunWithOptions, WithoutHintsTheHKeyDoesNothing) {
  const Played played = play({'h', 'H', 27}, GameOptions{.gameNumber = 1});
  EXPECT_EQ(played.out, kGoalScreen + "Spiel Nummer 1\n\n" + kStart);
}

}  // namespace
}  // namespace verschiebepuzzle
