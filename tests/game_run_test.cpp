#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>

#include "game/board.hpp"
#include "game/random.hpp"
#include "game_run.hpp"
#include "solver.hpp"

namespace verschiebepuzzle {
namespace {

constexpr std::uint32_t kSeed = 1;                // scrambles to g c d / h b f / e _ a
constexpr std::uint32_t kSeedLeavingGoal = 1288;  // its 90 attempts end on the goal again

const std::string kStartScreen =
    "Buchstaben-Verschiebepuzzle\n"
    "\n"
    "Verschieben eines Feldes in die Leerstelle mit den Pfeiltasten\n"
    "Beenden des Spiels mit Esc\n"
    "\n"
    "Sie sollen das folgende Muster durch verschieben erreichen:\n"
    " a b c\n"
    " d e f\n"
    " g h  \n"
    "\n"
    "Dies ist der Anfang:\n"
    " g c d\n"
    " h b f\n"
    " e   a\n"
    "\n";

// A game fed from a script of key codes; a script that runs dry reads as an unreadable keyboard.
struct ScriptedGame {
  explicit ScriptedGame(std::deque<int> script) : keys(std::move(script)) {}

  std::deque<int> keys;
  std::ostringstream out;
  std::ostringstream err;
  int pauses = 0;
  std::size_t keysLeftAtPause = 0;

  int play(std::uint32_t seed) {
    const GameIo io{out, err,
                    [this] {
                      if (keys.empty()) {
                        return -1;
                      }
                      const int key = keys.front();
                      keys.pop_front();
                      return key;
                    },
                    [this](std::ostream&) {
                      ++pauses;
                      keysLeftAtPause = keys.size();
                    }};
    return runGame(io, seed);
  }
};

std::deque<int> cursorKeys(const std::vector<int>& codes) {
  std::deque<int> keys;
  for (const int code : codes) {
    keys.push_back(224);
    keys.push_back(code);
  }
  return keys;
}

puzzle::Board startBoard(std::uint32_t seed) {
  puzzle::seedRandom(seed);
  puzzle::Board board{};
  puzzle::BlankPos pos{2, 2};
  puzzle::setUpBoard(board, pos);
  puzzle::scramble(board, pos, puzzle::kScrambleMoves);
  return board;
}

TEST(GameRun, EscAsFirstKeyEndsWithStatusZeroAfterTheStartScreen) {
  ScriptedGame game{{27, 'x'}};
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_EQ(game.out.str(), kStartScreen);
  EXPECT_EQ(game.err.str(), "");
  EXPECT_EQ(game.pauses, 0);
  EXPECT_EQ(game.keys.size(), 1U);  // nothing read after the Esc
}

TEST(GameRun, KeysWithoutAMeaningOrARefusedSlideWriteNothing) {
  // The blank is in the bottom row: cursor up (72) has no tile below to lift.
  ScriptedGame game{{224, 72,             // refused slide
                     'a', 13, 3, 0, 72,   // letters, Enter, Ctrl+C, a keypad key (prefix 0 is no prefix here)
                     224, 141, 224, 115,  // Ctrl with up and left
                     0, 152, 224, 71,     // Alt with up, Home
                     224, 224, 27}};      // 224 as second code, then Esc
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_EQ(game.out.str(), kStartScreen);
}

TEST(GameRun, EachSlideMadeIsEchoedAndCounted) {
  // Cursor down moves b, the tile above the gap, down into it; cursor up lifts it back.
  ScriptedGame game{{224, 80, 224, 72, 27}};
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_EQ(game.out.str(), kStartScreen + " g c d\n h   f\n e b a\n\n" + " g c d\n h b f\n e   a\n\n");
}

TEST(GameRun, SolvingPrintsTheSolvedBoardTheStepCountAndPauses) {
  const std::vector<int> solution = testsupport::solve(startBoard(kSeed));
  ASSERT_FALSE(solution.empty());
  // One slide and its undo first: both count.
  ScriptedGame game{cursorKeys({80, 72})};
  for (const int key : cursorKeys(solution)) {
    game.keys.push_back(key);
  }
  game.keys.push_back('z');  // left over for the pause

  EXPECT_EQ(game.play(kSeed), kExitOk);
  const std::string expectedEnd = " a b c\n d e f\n g h  \n\nGratulation! Sie haben das Ziel in " +
                                  std::to_string(solution.size() + 2) + " Schritten erreicht.\n\n";
  EXPECT_THAT(game.out.str(), testing::EndsWith(expectedEnd));
  EXPECT_EQ(game.pauses, 1);
  EXPECT_EQ(game.keysLeftAtPause, 1U);
}

TEST(GameRun, StartOnTheGoalEndsOnTheFirstKeyThatIsNoSlide) {
  // Cursor down would leave the goal; the refused cursor up and a letter do not.
  ScriptedGame game{{224, 80, 224, 72, 224, 72, 'q'}};
  EXPECT_EQ(game.play(kSeedLeavingGoal), kExitOk);
  EXPECT_EQ(game.pauses, 1);
  EXPECT_THAT(game.out.str(),
              testing::EndsWith(" g h  \n\nGratulation! Sie haben das Ziel in 2 Schritten erreicht.\n\n"));

  ScriptedGame atOnce{{'q'}};
  EXPECT_EQ(atOnce.play(kSeedLeavingGoal), kExitOk);
  EXPECT_THAT(atOnce.out.str(), testing::EndsWith("Dies ist der Anfang:\n a b c\n d e f\n g h  \n\n"
                                                  "Gratulation! Sie haben das Ziel in 0 Schritten erreicht.\n\n"));
}

TEST(GameRun, UnreadableKeyboardEndsAtOnceWithItsOwnStatus) {
  for (const std::deque<int>& keys : {std::deque<int>{}, std::deque<int>{'a', 224}}) {
    ScriptedGame game{keys};
    EXPECT_EQ(game.play(kSeed), kExitKeyboardUnreadable);
    EXPECT_EQ(game.out.str(), kStartScreen);
    EXPECT_EQ(game.err.str(), "verschiebepuzzle: Das Terminal ging mitten im Spiel verloren.\n");
  }
}

TEST(GameRun, AFailedOutputStillPlaysToTheSameStatus) {
  ScriptedGame game{{224, 80, 'a', 27}};
  game.out.setstate(std::ios::badbit);
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_TRUE(game.keys.empty());
  EXPECT_EQ(game.out.str(), "");
}

}  // namespace
}  // namespace verschiebepuzzle
