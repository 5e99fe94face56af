#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "boards.hpp"
#include "game/board.hpp"
#include "invocation/exit_status.hpp"
#include "keys/key_codes.hpp"
#include "scripted_game.hpp"
#include "solver.hpp"
#include "start_screen_fixture.hpp"

namespace verschiebepuzzle {
namespace {

using keys::kExtendedKeyPrefix;
using keys::kKeyDown;
using keys::kKeyUp;
using testsupport::ScriptedGame;

constexpr std::uint32_t kSeed = 1;                // scrambles to g c d / h b f / e _ a
constexpr std::uint32_t kSeedLeavingGoal = 1288;  // its 90 attempts end on the goal again

const std::string kStartScreen{kStartScreenSeed1};

std::string success(std::size_t steps) {
  return "Gratulation! Sie haben das Ziel in " + std::to_string(steps) + " Schritten erreicht.\n\n";
}

std::deque<int> cursorKeys(const std::vector<int>& codes) {
  std::deque<int> keys;
  for (const int code : codes) {
    keys.push_back(kExtendedKeyPrefix);
    keys.push_back(code);
  }
  return keys;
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
  // The blank is in the bottom row: cursor up has no tile below to lift.
  ScriptedGame game{{kExtendedKeyPrefix, kKeyUp,  // refused slide
                     'a', 13, 3, 0, kKeyUp,       // letters, Enter, Ctrl+C, keypad up: 0 is no prefix
                     kExtendedKeyPrefix, 141, kExtendedKeyPrefix, 115,  // Ctrl with up and left
                     0, 152, kExtendedKeyPrefix, 71,                    // Alt with up, Home
                     kExtendedKeyPrefix, kExtendedKeyPrefix, 27}};      // the prefix as second code, then Esc
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_EQ(game.out.str(), kStartScreen);
}

TEST(GameRun, EachSlideMadeIsEchoedAndCounted) {
  // Cursor down moves b, the tile above the gap, down into it; cursor up lifts it back.
  ScriptedGame game{{kExtendedKeyPrefix, kKeyDown, kExtendedKeyPrefix, kKeyUp, 27}};
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_EQ(game.out.str(), kStartScreen + " g c d\n h   f\n e b a\n\n" + " g c d\n h b f\n e   a\n\n");
}

TEST(GameRun, SolvingPrintsTheSolvedBoardTheStepCountAndPauses) {
  const std::vector<int> solution = testsupport::solve(testsupport::startBoardOfSeed(kSeed));
  ASSERT_FALSE(solution.empty());
  // One slide and its undo first: both count.
  ScriptedGame game{cursorKeys({kKeyDown, kKeyUp})};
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

TEST(GameRun, StartOnTheGoalEndsOnTheFirstKeyThatLeavesTheBoardOnTheGoal) {
  // The keys after that one are not read, the pause's key among them.
  const std::string goal = " a b c\n d e f\n g h  \n\n";
  struct Case {
    const char* what;
    std::deque<int> keys;
    std::string shownAfterTheCaption;
    std::size_t keysUnread;
  };
  const Case cases[] = {
      {"a letter", {'q', 'z'}, goal + success(0), 1},
      {"a refused slide", {kExtendedKeyPrefix, kKeyUp, 'z'}, goal + success(0), 1},
      {"a slide off the goal, then one back onto it",
       {kExtendedKeyPrefix, kKeyDown, kExtendedKeyPrefix, kKeyUp, kExtendedKeyPrefix, kKeyUp, 'q'},
       goal + " a b c\n d e  \n g h f\n\n" + goal + success(2),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGame game{c.keys};
    EXPECT_EQ(game.play(kSeedLeavingGoal), kExitOk);
    EXPECT_THAT(game.out.str(), testing::EndsWith("Dies ist der Anfang:\n" + c.shownAfterTheCaption));
    EXPECT_EQ(game.pauses, 1);
    EXPECT_EQ(game.keysLeftAtPause, c.keysUnread);
  }
}

TEST(GameRun, UnreadableKeyboardEndsAtOnceWithItsOwnStatus) {
  for (const std::deque<int>& keys : {std::deque<int>{}, std::deque<int>{'a', kExtendedKeyPrefix}}) {
    ScriptedGame game{keys};
    EXPECT_EQ(game.play(kSeed), kExitKeyboardUnreadable);
    EXPECT_EQ(game.out.str(), kStartScreen);
    EXPECT_EQ(game.err.str(), "verschiebepuzzle: Das Terminal ging mitten im Spiel verloren.\n");
  }
}

TEST(GameRun, AFailedOutputStillPlaysToTheSameStatus) {
  ScriptedGame game{{kExtendedKeyPrefix, kKeyDown, 'a', 27}};
  game.out.failing = true;
  EXPECT_EQ(game.play(kSeed), kExitOk);
  EXPECT_TRUE(game.keys.empty());
  EXPECT_EQ(game.out.str(), "");
}

}  // namespace
}  // namespace verschiebepuzzle
