// A game started with options, fed from a script of key codes: the number line, the hints and
// the comparison at the end, around the classic game's screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "boards.hpp"
#include "game/board.hpp"
#include "game/position.hpp"
#include "invocation/exit_status.hpp"
#include "scripted_game.hpp"
#include "solver.hpp"
#include "start_screen_fixture.hpp"

namespace verschiebepuzzle {
namespace {

using testsupport::ScriptedGame;

constexpr std::uint32_t kSeed = 1;              // scrambles to g c d / h b f / e _ a
constexpr std::uint32_t kSeedOneFromGoal = 37;  // scrambles to a b c / d e _ / g h f

// The classic start screen, split where the options add their line: before the start caption.
const std::string kStartScreen{kStartScreenSeed1};
const std::string kGoalScreen = kStartScreen.substr(0, kStartScreen.find("Dies ist der Anfang:\n"));
const std::string kStart = kStartScreen.substr(kGoalScreen.size());

std::string lengthLine(std::size_t slides) {
  return "Kuerzeste Loesung: " + std::to_string(slides) + " Schritte (Taste h: der naechste davon)\n\n";
}

TEST(GameRunWithOptions, AGameNumberIsNamedBeforeTheStartBoard) {
  ScriptedGame game{{27}};
  EXPECT_EQ(game.play(kSeed, GameOptions{.gameNumber = kSeed}), kExitOk);
  EXPECT_EQ(game.out.str(), kGoalScreen + "Spiel Nummer 1\n\n" + kStart);
}

TEST(GameRunWithOptions, HintsNameTheShortestLengthAndSlideTowardsTheGoal) {
  // The length from a search of the tests' own.
  const std::size_t shortest = testsupport::solve(testsupport::startBoardOfSeed(kSeed)).size();
  // Keys without a meaning stay without one, h with and without Shift slides; one slide of the
  // player's own and its undo count as well.
  ScriptedGame game{{'x', 224, 80, 224, 72}};
  for (std::size_t i = 0; i < shortest; ++i) {
    game.keys.push_back(i % 2 == 0 ? 'h' : 'H');
  }
  game.keys.push_back('q');                                          // for the pause
  EXPECT_EQ(game.play(kSeed, GameOptions{.hints = true}), kExitOk);  // the keys did not run dry
  EXPECT_EQ(game.pauses, 1);
  EXPECT_EQ(game.keysLeftAtPause, 1U);  // every hint made a slide
  EXPECT_THAT(game.out.str(), testing::StartsWith(kGoalScreen + "Spiel Nummer 1\n\n" + kStart + lengthLine(shortest) +
                                                  " g c d\n h   f\n e b a\n\n g c d\n h b f\n e   a\n\n"));
  const std::string steps = std::to_string(shortest + 2);
  EXPECT_THAT(game.out.str(),
              testing::EndsWith(" a b c\n d e f\n g h  \n\nGratulation! Sie haben das Ziel in " + steps +
                                " Schritten erreicht.\nKuerzeste Loesung: " + std::to_string(shortest) +
                                " Schritte, Ihre Loesung: " + steps + " Schritte.\n\n"));
}

// The page around the game shows how many slides are left: after the start board and after each
// slide made, the player's own and the hints', but not after a key that made none.
TEST(GameRunWithOptions, HintsTellTheSlidesLeftAfterEverySlide) {
  puzzle::Board board = testsupport::startBoardOfSeed(kSeed);  // g c d / h b f / e _ a
  const std::size_t atStart = testsupport::solve(board).size();
  puzzle::BlankPos pos{2, 1};
  ASSERT_TRUE(puzzle::slideDown(board, pos));  // b into the gap, as cursor down does
  const std::size_t afterOwnSlide = testsupport::solve(board).size();
  ScriptedGame game{{224, 72 /* refused: nothing below the gap */, 'x', 224, 80, 'h', 27}};
  game.play(kSeed, GameOptions{.hints = true});
  EXPECT_EQ(game.slidesToGo, (std::vector<int>{static_cast<int>(atStart), static_cast<int>(afterOwnSlide),
                                               static_cast<int>(afterOwnSlide) - 1}));
  ScriptedGame classic{{224, 80, 27}};
  classic.play(kSeed, GameOptions{.gameNumber = kSeed});
  EXPECT_TRUE(classic.slidesToGo.empty());  // without hints nothing is told
}

TEST(GameRunWithOptions, KeysWithoutACharacterNeverGiveAHint) {
  // Alt+F1 is 0, 'h'; the Windows keypad's up arrow with Num Lock off 0, 'H'; the cursor block's
  // up arrow 224, 'H' (refused on this board). None of them slides, nor is any second code an Esc.
  ScriptedGame game{{0, 'h', 0, 'H', 224, 'H', 27}};
  EXPECT_EQ(game.play(kSeed, GameOptions{.hints = true}), kExitOk);
  EXPECT_EQ(game.out.str(), kGoalScreen + "Spiel Nummer 1\n\n" + kStart +
                                lengthLine(testsupport::solve(testsupport::startBoardOfSeed(kSeed)).size()));
  EXPECT_TRUE(game.keys.empty());
}

TEST(GameRunWithOptions, WithoutHintsTheHKeyDoesNothing) {
  ScriptedGame game{{'h', 'H', 27}};
  game.play(kSeed, GameOptions{.gameNumber = 1});
  EXPECT_EQ(game.out.str(), kGoalScreen + "Spiel Nummer 1\n\n" + kStart);
}

TEST(GameRunWithOptions, OneSlideIsOneSchrittInTheGamesOwnLines) {
  // The success text keeps its plural; the length and the comparison say "1 Schritt".
  ScriptedGame game{{'h', 'q'}};
  EXPECT_EQ(game.play(kSeedOneFromGoal, GameOptions{.hints = true}), kExitOk);
  EXPECT_THAT(game.out.str(), testing::EndsWith("Spiel Nummer 37\n\nDies ist der Anfang:\n a b c\n d e  \n g h f\n\n"
                                                "Kuerzeste Loesung: 1 Schritt (Taste h: der naechste davon)\n\n"
                                                " a b c\n d e f\n g h  \n\n"
                                                "Gratulation! Sie haben das Ziel in 1 Schritten erreicht.\n"
                                                "Kuerzeste Loesung: 1 Schritt, Ihre Loesung: 1 Schritt.\n\n"));
}

// The start of game 4711 on 4x4, the same on every platform (the terminal, the Windows console and
// the web page show it too).
constexpr std::string_view kGame4711OnFourByFour = " i b n c\n l j f k\n   g a d\n h e m o\n";

GameOptions fourByFour(bool hints) { return GameOptions{.gameNumber = 4711, .hints = hints, .size = 4}; }

TEST(GameRunWithOptions, ALargerBoardIsNamedWithItsSizeAndDrawnFromItsNumber) {
  ScriptedGame game({keys::kKeyEsc});
  EXPECT_EQ(game.play(4711, fourByFour(false)), kExitOk);
  EXPECT_THAT(
      game.out.str(),
      testing::HasSubstr("erreichen:\n a b c d\n e f g h\n i j k l\n m n o  \n\nSpiel Nummer 4711, Groesse 4\n\n"
                         "Dies ist der Anfang:\n" +
                         std::string(kGame4711OnFourByFour) + "\n"));

  ScriptedGame five({keys::kKeyEsc});
  five.play(4711, GameOptions{.size = 5});
  EXPECT_THAT(five.out.str(),
              testing::HasSubstr(" u v w x  \n\nSpiel Nummer 4711, Groesse 5\n\nDies ist der Anfang:\n"));
}

TEST(GameRunWithOptions, APositionIsPlayedAndNamedInTheFormThatGivesIt) {
  // deb/gaf/hc_ is the start of the classic game 4711.
  EXPECT_EQ(puzzle::positionText(testsupport::startBoardOfSeed(4711)), "deb/gaf/hc_");
  ScriptedGame game({0xE0, keys::kKeyDown, keys::kKeyEsc});
  EXPECT_EQ(game.play(99, GameOptions{.position = puzzle::readPosition("deb/gaf/hc_").board}), kExitOk);
  EXPECT_EQ(game.out.str(), kGoalScreen + "Stellung deb/gaf/hc_\n\nDies ist der Anfang:\n d e b\n g a f\n h c  \n\n" +
                                " d e b\n g a  \n h c f\n\n");
}

// Following every hint from the start: the goal, in as many slides as the length line said.
TEST(GameRunWithOptions, HintsOnLargerBoardsLeadToTheGoalInTheAnnouncedLength) {
  const struct {
    GameOptions options;
    std::string_view lengthBefore;
    std::string_view lengthAfter;
  } kCases[] = {
      {fourByFour(true), "Kuerzeste Loesung: ", " Schritte (Taste h: der naechste davon)\n"},
      {GameOptions{.gameNumber = 4711, .hints = true, .size = 5}, "Eine Loesung in ",
       " Schritten (Taste h: der naechste davon)\n"},
  };
  for (const auto& [options, lengthBefore, lengthAfter] : kCases) {
    ScriptedGame game(std::deque<int>(400, 'h'));
    EXPECT_EQ(game.play(4711, options), kExitOk);
    const std::string out = game.out.str();
    const std::size_t line = out.find(lengthBefore);
    ASSERT_NE(line, std::string::npos) << out;
    const int length = std::stoi(out.substr(line + lengthBefore.size()));
    EXPECT_EQ(out.substr(line + lengthBefore.size() + std::to_string(length).size(), lengthAfter.size()), lengthAfter);
    EXPECT_EQ(game.keys.size(), 400U - static_cast<std::size_t>(length));
    EXPECT_EQ(game.pauses, 1);
    EXPECT_THAT(out, testing::HasSubstr("Gratulation! Sie haben das Ziel in " + std::to_string(length) +
                                        " Schritten erreicht.\n" + std::string(lengthBefore) + std::to_string(length)));
    ASSERT_FALSE(game.slidesToGo.empty());
    EXPECT_EQ(game.slidesToGo.front(), length);
    EXPECT_EQ(game.slidesToGo.back(), 0);
  }
}

// The web page shows what the game wrote only when the game looks at its keys: with hints it does
// so once its start screen is out, before the work for the hints (on 3x3 a search and a table).
TEST(GameRunWithOptions, WithHintsTheStartScreenIsOutBeforeTheirWork) {
  for (const GameOptions& options : {GameOptions{.hints = true}, fourByFour(true)}) {
    ScriptedGame game({keys::kKeyEsc});
    EXPECT_EQ(game.play(4711, options), kExitOk);
    ASSERT_TRUE(game.writtenAtFirstLook.has_value());
    EXPECT_THAT(*game.writtenAtFirstLook, testing::HasSubstr("Dies ist der Anfang:\n"));
    EXPECT_THAT(*game.writtenAtFirstLook, testing::Not(testing::HasSubstr("Loesung")));
  }
}

TEST(GameRunWithOptions, KeysTypedWhileTheHintsAreWorkedOutAreKeptAndEscEndsTheWork) {
  ScriptedGame kept({0xE0, keys::kKeyLeft, 'h'});
  kept.typedAhead = true;
  EXPECT_EQ(kept.play(4711, fourByFour(true)), kExitKeyboardUnreadable);  // the script ran dry
  const std::string out = kept.out.str();
  const std::size_t length = out.find("Kuerzeste Loesung: ");
  ASSERT_NE(length, std::string::npos);
  // After the length line: the slide to the left, then a hint's slide.
  EXPECT_THAT(out.substr(length), testing::HasSubstr("davon)\n\n i b n c\n l j f k\n g   a d\n h e m o\n\n"));
  EXPECT_EQ(std::count(out.begin() + static_cast<std::ptrdiff_t>(length), out.end(), '\n'), 2 + 2 * 5);  // two boards

  ScriptedGame ended({'h', 0xE0, keys::kKeyRight, keys::kKeyEsc, 'h'});
  ended.typedAhead = true;
  EXPECT_EQ(ended.play(4711, fourByFour(true)), kExitOk);
  EXPECT_THAT(ended.out.str(), testing::EndsWith("Dies ist der Anfang:\n" + std::string(kGame4711OnFourByFour) + "\n"));
  EXPECT_EQ(ended.keys.size(), 1U);  // nothing read after Esc
}

}  // namespace
}  // namespace verschiebepuzzle
