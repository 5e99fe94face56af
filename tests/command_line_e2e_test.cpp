// The built game's command line, run as a script or cron would run it: no controlling terminal,
// standard input from /dev/null, standard output and error into pipes. And the options that
// change a game, played on a pseudo-terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "boards.hpp"
#include "game/board.hpp"
#include "pty_game.hpp"
#include "sanitized.hpp"
#include "solve/classic_distances.hpp"
#include "solve/exact_four_by_four.hpp"
#include "solve/stored_tables.hpp"
#include "texts/command_line_texts.hpp"

namespace {

using namespace std::chrono_literals;
using testsupport::startBoardOfSeed;
using testsupport::terminalLines;

const char* const kBinary = VERSCHIEBEPUZZLE_BINARY;

struct Finished {
  int status = -1;  // exit status; -1 when it did not exit by itself
  std::string out;
  std::string err;
};

// Where standard output goes: a pipe the test reads, or somewhere every write fails.
enum class StandardOutput { Pipe, DevFull, Closed };

// Runs the game with these arguments in a session of its own, without a terminal; ended by its
// id should it still run after ten seconds.
Finished runWithoutTerminal(const std::vector<std::string>& arguments, StandardOutput output = StandardOutput::Pipe) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (output == StandardOutput::DevFull) {
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
    } else if (output == StandardOutput::Closed) {
      close(STDOUT_FILENO);
    }
    std::vector<char*> argv{const_cast<char*>(kBinary)};
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(kBinary, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Finished finished;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  std::vector<pollfd> open{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  while (!open.empty() && std::chrono::steady_clock::now() < deadline) {
    if (poll(open.data(), open.size(), 100) <= 0) {
      continue;
    }
    for (auto at = open.begin(); at != open.end();) {
      char buffer[4096];
      const ssize_t count = (at->revents & (POLLIN | POLLHUP)) != 0 ? read(at->fd, buffer, sizeof buffer) : 1;
      if (count > 0 && at->revents != 0) {
        (at->fd == out[0] ? finished.out : finished.err).append(buffer, static_cast<std::size_t>(count));
      }
      if (count <= 0) {
        close(at->fd);
        at = open.erase(at);
      } else {
        ++at;
      }
    }
  }
  for (const pollfd& left : open) {
    close(left.fd);
  }
  int status = 0;
  if (!open.empty()) {
    kill(pid, SIGKILL);
  }
  waitpid(pid, &status, 0);
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

const std::string kHint = "'verschiebepuzzle --help' zeigt alle Optionen.\n";
const std::string kNoTerminal = "verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann.\n";
const std::string kHelp(texts::kHelpText);
const std::string kVersion = "verschiebepuzzle " VERSCHIEBEPUZZLE_VERSION
                             "\n"
                             "Copyright (C) 2026 Die Entwickler von verschiebepuzzle\n"
                             "Lizenz MIT: <https://opensource.org/licenses/MIT>\n"
                             "Freie Software: Sie duerfen sie aendern und weitergeben.\n"
                             "Es gibt KEINE GARANTIE, soweit das Gesetz es zulaesst.\n";

struct CommandLineCase {
  std::vector<std::string> arguments;
  int status;
  std::string out;
  std::string err;
};

void PrintTo(const CommandLineCase& line, std::ostream* out) {
  *out << "verschiebepuzzle";
  for (const std::string& argument : line.arguments) {
    *out << " '";
    for (const char c : argument) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F) {
        *out << c;
      } else {
        constexpr char kHex[] = "0123456789abcdef";
        *out << "\\x" << kHex[byte / 16] << kHex[byte % 16];
      }
    }
    *out << "'";
  }
}

std::string usageError(const std::string& what) { return "verschiebepuzzle: " + what + "\n" + kHint; }

// Options accepted, the game would begin: without a terminal it ends at once, as the classic game does.
const CommandLineCase kCommandLines[] = {
    {{"--help"}, 0, kHelp, ""},
    {{"-h"}, 0, kHelp, ""},
    {{"--he"}, 0, kHelp, ""},                                // a prefix that names one option
    {{"--game=5", "--help", "--bogus", "x"}, 0, kHelp, ""},  // the help ends the reading
    {{"operand", "--help"}, 0, kHelp, ""},                   // operands are looked at once all options are read
    {{"--version"}, 0, kVersion, ""},
    {{"-V"}, 0, kVersion, ""},
    {{"-Vh"}, 0, kVersion, ""},  // bundled: the first decides
    {{"--bogus"}, 64, "", usageError("unbekannte Option '--bogus'")},
    {{"--bogus", "--help"}, 64, "", usageError("unbekannte Option '--bogus'")},
    {{"--h"}, 64, "", usageError("Option '--h' mehrdeutig: '--hints' '--help'")},
    {{"-x"}, 64, "", usageError("ungueltige Option -- 'x'")},
    {{"-hx"}, 0, kHelp, ""},
    {{"-xh"}, 64, "", usageError("ungueltige Option -- 'x'")},
    {{"--game"}, 64, "", usageError("Option '--game' erfordert ein Argument")},
    {{"--hints", "-g"}, 64, "", usageError("Option erfordert ein Argument -- 'g'")},
    {{"--game="}, 64, "", usageError("Spielnummer '' nicht nur aus Ziffern")},
    {{"--game", "12a"}, 64, "", usageError("Spielnummer '12a' nicht nur aus Ziffern")},
    {{"-g", "-1"}, 64, "", usageError("Spielnummer '-1' nicht nur aus Ziffern")},
    {{"-g+1"}, 64, "", usageError("Spielnummer '+1' nicht nur aus Ziffern")},
    {{"--game= 1"}, 64, "", usageError("Spielnummer ' 1' nicht nur aus Ziffern")},
    {{"--game", "0x10"}, 64, "", usageError("Spielnummer '0x10' nicht nur aus Ziffern")},
    {{"--game", "--hints"}, 64, "", usageError("Spielnummer '--hints' nicht nur aus Ziffern")},
    {{"--game=4294967296"}, 64, "", usageError("Spielnummer '4294967296' ueber 4294967295")},
    {{"-g99999999999999999999999"}, 64, "", usageError("Spielnummer '9999999999...' ueber 4294967295")},
    {{"--game=1", "-g", "1"}, 64, "", usageError("Option '--game' mehrfach angegeben")},
    {{"--hints=ja"}, 64, "", usageError("Option '--hints' erlaubt kein Argument")},
    {{"--help=x"}, 64, "", usageError("Option '--help' erlaubt kein Argument")},
    {{"spielen"}, 64, "", usageError("ueberzaehliges Argument 'spielen'")},
    {{"-"}, 64, "", usageError("ueberzaehliges Argument '-'")},
    {{"--", "--help"}, 64, "", usageError("ueberzaehliges Argument '--help'")},
    {{"--game", "1", "--", "2"}, 64, "", usageError("ueberzaehliges Argument '2'")},
    {{"--game=\x1b[2J"}, 64, "", usageError("Spielnummer '?[2J' nicht nur aus Ziffern")},
    {{}, 2, "", kNoTerminal},
    {{"--"}, 2, "", kNoTerminal},
    {{"--game", "4294967295", "--hints", "--hints"}, 2, "", kNoTerminal},
    {{"-g0"}, 2, "", kNoTerminal},
    {{"--ga=007", "--hin"}, 2, "", kNoTerminal},
    {{"--size", "3"}, 2, "", kNoTerminal},
    {{"-s5", "--board=abcd/efgh/ijkl/mno_"}, 64, "", usageError("Stellung ist 4x4, nicht --size 5")},
    {{"--board", "deb/gaf/hc_", "-g1"}, 64, "", usageError("--board und --game schliessen sich aus")},
    {{"--board=bac/def/gh_"}, 64, "", usageError("Stellung 'bac/def/gh_' unerreichbar")},
    {{"--board=de\x1b[2J/gaf/hcb"}, 64, "", usageError("Stellung 'de?[2J/gaf/hcb' nicht quadratisch")},
    {{"--size=7"}, 64, "", usageError("ungueltige Groesse '7' (3, 4 oder 5)")},
    {{"-s4", "--distance=61"}, 64, "", usageError("Abstand '61' auf 4x4 ueber 60")},
    {{"-d3", "-s5"}, 64, "", usageError("--distance nur auf 3x3 und 4x4, nicht auf 5x5")},
    {{"-d", "zehn"}, 64, "", usageError("Abstand 'zehn' nicht nur aus Ziffern")},
};

// An argument is repeated only as far as it shows as itself: every control, format control and
// byte outside well-formed UTF-8 is '?', so that no argument (or link to the web page) can send the
// terminal a command or turn the text around.
struct ShownArgument {
  const char* what;
  std::string argument;
  std::string shown;
};

// clang-format off
const ShownArgument kShownArguments[] = {
    {"C0 and DEL",                  "\r1\n\t\x7f",                   "?1??" "?"},
    {"C1 CSI as UTF-8",             "\xc2\x9b" "2J",                  "?2J"},
    {"C1 NEL as UTF-8",             "\xc2\x85" "1",                   "?1"},
    {"C1 as single bytes",          "\x9b" "2J\x9d",                  "?2J?"},
    {"right-to-left override",      "\xe2\x80\xae" "4711",            "?4711"},
    {"isolate, zero width, BOM",    "1\xe2\x81\xa6" "2\xe2\x80\x8b" "3\xef\xbb\xbf", "1?2?3?"},
    {"line separator",              "1\xe2\x80\xa8" "2",              "1?2"},
    {"a tag character",             "\xf3\xa0\x80\x81" "1",           "?1"},
    {"unused byte, overlong form",  "\xff\xc0\xaf" "1",               "??" "?1"},
    {"a surrogate",                 "1\xed\xa0\x80",                 "1??" "?"},
    {"cut short",                   "1\xe2\x82",                     "1??"},
    {"beyond U+10FFFF",             "\xf4\x90\x80\x80",              "??" "??"},
    {"letters and symbols",         "\xc3\xa4\xe2\x82\xac\xf0\x9f\xa7\xa9", "\xc3\xa4\xe2\x82\xac\xf0\x9f\xa7\xa9"},
};
// clang-format on

TEST(CommandLineWithoutTerminal, ArgumentsAreRepeatedOnlyAsPrintableText) {
  for (const ShownArgument& c : kShownArguments) {
    const Finished finished = runWithoutTerminal({"--game=" + c.argument});
    EXPECT_EQ(finished.status, 64) << c.what;
    EXPECT_EQ(finished.err, usageError("Spielnummer '" + c.shown + "' nicht nur aus Ziffern")) << c.what;
  }
  EXPECT_EQ(runWithoutTerminal({"--\xc2\x9b"
                                "2J"})
                .err,
            usageError("unbekannte Option '--?2J'"));
}

class CommandLineWithoutTerminal : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineWithoutTerminal, StatusOutputAndErrorsAreExact) {
  const CommandLineCase& expected = GetParam();
  const Finished finished = runWithoutTerminal(expected.arguments);
  EXPECT_EQ(finished.status, expected.status);
  EXPECT_EQ(finished.out, expected.out);
  EXPECT_EQ(finished.err, expected.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineWithoutTerminal, testing::ValuesIn(kCommandLines));

// A help or version that never reached its reader is no success: a script that saves it learns so.
TEST(CommandLineWithoutTerminal, HelpOrVersionThatCannotBeWrittenEndsWithStatus74) {
  std::vector<StandardOutput> failingOutputs{StandardOutput::Closed};
  if (access("/dev/full", W_OK) == 0) {  // Linux and the BSDs; macOS has none
    failingOutputs.push_back(StandardOutput::DevFull);
  }
  for (const StandardOutput output : failingOutputs) {
    for (const char* option : {"--help", "--version"}) {
      const Finished finished = runWithoutTerminal({option}, output);
      EXPECT_EQ(finished.status, 74) << option;
      EXPECT_EQ(finished.out, "") << option;
      EXPECT_EQ(finished.err, texts::kOutputFailedText) << option;
    }
  }
}

// The web page's terminal is 62 columns wide; a longer line would wrap there.
TEST(HelpText, BeginsAsGnuProgramsDoAndHelpAndVersionFitTheWebPagesTerminal) {
  EXPECT_TRUE(kHelp.starts_with("Aufruf: verschiebepuzzle [OPTION]\xE2\x80\xA6\n")) << kHelp;
  for (const std::string& text : {kHelp, kVersion}) {
    std::size_t columns = 0;  // one for each character: every byte but UTF-8's continuation bytes
    for (const char byte : text) {
      if (byte == '\n') {
        columns = 0;
      } else if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
        ++columns;
        EXPECT_LE(columns, 62U) << text;
      }
    }
  }
}

const std::string kStartCaption = "Dies ist der Anfang:\r\n";
constexpr std::size_t kPictureBytes = 24;  // three lines of six characters and CR LF

// The start picture a game on the terminal shows; empty when none came.
std::string startPictureOf(testsupport::PtyGame& game) {
  if (!game.readUntil(kStartCaption) || !game.readUntil("\r\n\r\n", game.output().find(kStartCaption))) {
    return "";
  }
  return game.output().substr(game.output().find(kStartCaption) + kStartCaption.size(), kPictureBytes);
}

TEST(GameNumberOnTerminal, StartsTheBoardThatTheClockGivesAtThatSecond) {
  const auto launched = static_cast<std::uint32_t>(std::time(nullptr));
  testsupport::PtyGame classic{kBinary};
  const std::string classicStart = startPictureOf(classic);
  const auto seen = static_cast<std::uint32_t>(std::time(nullptr));
  ASSERT_FALSE(classicStart.empty()) << classic.output();
  classic.send("\x1b");
  ASSERT_TRUE(classic.waitForExit().has_value());
  std::uint32_t second = launched;
  while (second < seen && terminalLines(startBoardOfSeed(second)) != classicStart) {
    ++second;
  }
  ASSERT_EQ(terminalLines(startBoardOfSeed(second)), classicStart);

  testsupport::PtyGame numbered{kBinary, testsupport::Launch{.arguments = {"--game", std::to_string(second)}}};
  EXPECT_EQ(startPictureOf(numbered), classicStart);
  EXPECT_NE(numbered.output().find("\r\nSpiel Nummer " + std::to_string(second) + "\r\n\r\n" + kStartCaption),
            std::string::npos)
      << numbered.output();
  EXPECT_EQ(classic.output().find("Spiel Nummer"), std::string::npos);
  numbered.send("\x1b");
  const auto status = numbered.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(testsupport::sameSettings(numbered.currentSettings(), numbered.initialSettings()));
}

// A key without a character gives a prefix, then a code of its own, which may be that of a letter:
// Alt+F1 is 0, 'h'. Neither gives a hint; the game goes on, and Esc ends it.
TEST(HintsOnTerminal, KeysWithoutACharacterGiveNoHint) {
  testsupport::PtyGame game{kBinary, testsupport::Launch{.arguments = {"--hints", "-g4711"}}};
  ASSERT_TRUE(game.readUntil(" (Taste h: der naechste davon)\r\n\r\n")) << game.output();
  const std::size_t startScreen = game.output().size();
  game.send("\x1b[1;3P\x1b\x1bOP");  // Alt+F1 as xterm sends it, and as a terminal that sends Alt as ESC
  std::this_thread::sleep_for(100ms);
  game.send("\x1b");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(game.output().substr(startScreen), "");
}

TEST(HintsOnTerminal, HKeysSolveTheGameInTheShortestNumberOfSlides) {
  constexpr std::uint32_t kSeed = 4711;
  const puzzle::Board start = startBoardOfSeed(kSeed);
  const int shortest = puzzle::distanceToGoal(puzzle::buildSolutionTable(), start);
  ASSERT_GT(shortest, 1);
  testsupport::PtyGame game{kBinary, testsupport::Launch{.arguments = {"--hints", "-g4711"}}};
  const std::string length =
      "Kuerzeste Loesung: " + std::to_string(shortest) + " Schritte (Taste h: der naechste davon)\r\n\r\n";
  ASSERT_TRUE(game.readUntil("Spiel Nummer 4711\r\n\r\n" + kStartCaption + terminalLines(start) + "\r\n" + length))
      << game.output();
  const std::size_t startScreen = game.output().size();
  std::string keys(static_cast<std::size_t>(shortest), 'H');
  keys.front() = 'h';
  game.send(keys);  // in one go, as a paste would
  const std::string success = "Gratulation! Sie haben das Ziel in " + std::to_string(shortest) +
                              " Schritten erreicht.\r\nKuerzeste Loesung: " + std::to_string(shortest) +
                              " Schritte, Ihre Loesung: " + std::to_string(shortest) + " Schritte.\r\n\r\n";
  ASSERT_TRUE(game.readUntil(success + "Druecken Sie eine beliebige Taste . . . ", startScreen, 10s)) << game.output();
  const std::string afterStart = game.output().substr(startScreen);
  EXPECT_EQ(afterStart.size(), static_cast<std::size_t>(shortest) * 26 + success.size() + 40);
  EXPECT_TRUE(afterStart.find(" a b c\r\n d e f\r\n g h  \r\n\r\n" + success) != std::string::npos) << afterStart;
  game.send("h");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// Game 4711 on 4x4, as every platform shows it.
const std::string kGame4711OnFourByFour = " i b n c\r\n l j f k\r\n   g a d\r\n h e m o\r\n";

TEST(LargerBoardsOnTerminal, AGameNumberGivesTheSameBoardAsEverywhere) {
  testsupport::PtyGame game{kBinary, testsupport::Launch{.arguments = {"--size=4", "-g4711"}}};
  ASSERT_TRUE(game.readUntil(" m n o  \r\n\r\nSpiel Nummer 4711, Groesse 4\r\n\r\n" + kStartCaption +
                             kGame4711OnFourByFour + "\r\n"))
      << game.output();
  const std::size_t startScreen = game.output().size();
  game.send("\x1b[D");  // the g moves left into the gap
  ASSERT_TRUE(game.readUntil(" i b n c\r\n l j f k\r\n g   a d\r\n h e m o\r\n\r\n", startScreen)) << game.output();
  game.send("\x1b");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(testsupport::sameSettings(game.currentSettings(), game.initialSettings()));
}

// A start at a distance: the board of game 4711 on 4x4 that 30 slides solve, as every platform
// shows it; the 4x4 tables come first (from the game's own cache here).
TEST(LargerBoardsOnTerminal, AGameNumberAndADistanceGiveTheSameBoardAsEverywhere) {
  testsupport::PtyGame game{kBinary, testsupport::Launch{.arguments = {"--size=4", "-g4711", "--distance=30"}}};
  ASSERT_TRUE(game.readUntil(" m n o  \r\n\r\nSpiel Nummer 4711, Groesse 4, Abstand 30\r\n\r\n" + kStartCaption +
                                 " i a b c\r\n g l n k\r\n h e   d\r\n m f j o\r\n\r\n",
                             0, 60s))  // the tables take seconds under the sanitizers
      << game.output();
  game.send("\x1b");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(testsupport::sameSettings(game.currentSettings(), game.initialSettings()));
}

// The 4x4 hints build their tables first, for most of a second: the game reads keys all along.
TEST(LargerBoardsOnTerminal, WhileTheHintsAreWorkedOutEscEndsAtOnceAndOtherKeysAreKept) {
  const testsupport::Launch hints{.arguments = {"-s4", "-g4711", "--hints"}};
  testsupport::PtyGame ended{kBinary, hints};
  ASSERT_TRUE(ended.readUntil(kGame4711OnFourByFour + "\r\n")) << ended.output();
  const auto escSent = std::chrono::steady_clock::now();
  ended.send("\x1b");
  const auto status = ended.waitForExit();
  // A tenth of the tables' time would do; the bound only catches a game that waits for them.
  EXPECT_LT(std::chrono::steady_clock::now() - escSent, 400ms);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(ended.output().find("Kuerzeste"), std::string::npos) << ended.output();
  EXPECT_TRUE(testsupport::sameSettings(ended.currentSettings(), ended.initialSettings()));

  testsupport::PtyGame kept{kBinary, hints};
  ASSERT_TRUE(kept.readUntil(kGame4711OnFourByFour + "\r\n")) << kept.output();
  kept.send("\x1b[D");
  ASSERT_TRUE(
      kept.readUntil("Kuerzeste Loesung: 48 Schritte (Taste h: der naechste davon)\r\n\r\n"
                     " i b n c\r\n l j f k\r\n g   a d\r\n h e m o\r\n\r\n",
                     0, 60s))  // the tables take seconds under the sanitizers
      << kept.output();
  kept.send("\x1b");
  ASSERT_TRUE(kept.waitForExit().has_value());
}

const std::string kGame4711LengthLine = "Kuerzeste Loesung: 48 Schritte (Taste h: der naechste davon)\r\n\r\n";

void endWithEsc(testsupport::PtyGame& game) {
  game.send("\x1b");
  const auto status = game.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(testsupport::sameSettings(game.currentSettings(), game.initialSettings()));
}

// A cache folder for the games of one test, removed at its end.
struct CacheFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("verschiebepuzzle-cache-" + std::to_string(getpid()));
  CacheFolder() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  CacheFolder(const CacheFolder&) = delete;
  CacheFolder& operator=(const CacheFolder&) = delete;
  ~CacheFolder() { std::filesystem::remove_all(path); }

  std::vector<std::string> gameFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path / "verschiebepuzzle")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Two games that start together on an empty cache both build the tables and keep them: one set is
// left, whole, and a third game reads it and shows what they showed.
TEST(KeptTablesOnTerminal, GamesStartedTogetherLeaveOneWholeSetThatTheNextReads) {
  const CacheFolder cache;
  const testsupport::Launch hints{.arguments = {"-s4", "-g4711", "--hints"}, .cacheHome = cache.path.string()};
  testsupport::PtyGame first{kBinary, hints};
  testsupport::PtyGame second{kBinary, hints};
  for (testsupport::PtyGame* game : {&first, &second}) {
    ASSERT_TRUE(game->readUntil(kGame4711LengthLine, 0, 60s)) << game->output();
  }
  endWithEsc(first);
  endWithEsc(second);
  std::vector<std::string> files = cache.gameFiles();
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files, (std::vector<std::string>{"tables-4x4", "tables-4x4rest"})) << "no half-written file is left";
  for (std::size_t set = 0; set < puzzle::FourByFourTables::kSets; ++set) {
    std::ifstream file(cache.path / "verschiebepuzzle" / files.at(set), std::ios::binary);
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(puzzle::storedParts(stored, puzzle::FourByFourTables::tableSet(set)).has_value()) << files.at(set);
  }

  testsupport::PtyGame third{kBinary, hints};
  ASSERT_TRUE(third.readUntil(kGame4711LengthLine, 0, 10s)) << third.output();
  EXPECT_EQ(third.output(), first.output().substr(0, third.output().size()));
  endWithEsc(third);
}

// Where nothing can be kept (here a file stands where the cache folder should be), the game builds
// its tables and plays, and says nothing of it.
TEST(KeptTablesOnTerminal, ACacheThatCannotBeWrittenCostsOnlyTheBuild) {
  const CacheFolder cache;
  const std::filesystem::path blocked = cache.path / "a file";
  std::ofstream(blocked) << "not a folder";
  testsupport::PtyGame usual{kBinary, testsupport::Launch{.arguments = {"-s4", "-g4711", "--hints"}}};
  testsupport::PtyGame blockedGame{
      kBinary, testsupport::Launch{
                   .errorsToPipe = true, .arguments = {"-s4", "-g4711", "--hints"}, .cacheHome = blocked.string()}};
  for (testsupport::PtyGame* game : {&usual, &blockedGame}) {
    ASSERT_TRUE(game->readUntil(kGame4711LengthLine, 0, 60s)) << game->output();
  }
  EXPECT_EQ(blockedGame.output(), usual.output());
  endWithEsc(blockedGame);
  endWithEsc(usual);
  EXPECT_EQ(blockedGame.errors(), "");
}

// The board that takes the most slides of all (80, see exact_four_by_four_test.cpp): its search
// takes seconds, but once the length line is out, every key's board follows at once.
TEST(HintsOnTerminal, OnTheLongestBoardEveryKeyIsAnsweredAtOnce) {
  if (testsupport::kSanitized) {
    GTEST_SKIP() << "the search for the length line takes minutes under the sanitizers";
  }
  testsupport::PtyGame game{kBinary, testsupport::Launch{.arguments = {"--board=_lim/okjn/cgef/dhba", "--hints"}}};
  ASSERT_TRUE(game.readUntil("Kuerzeste Loesung: 80 Schritte (Taste h: der naechste davon)\r\n\r\n", 0, 120s))
      << game.output();
  const std::vector<std::pair<std::string, std::string>> keysAndBoards{
      {"\x1b[A", " o l i m\r\n   k j n\r\n c g e f\r\n d h b a\r\n\r\n"},
      {"\x1b[D", " o l i m\r\n k   j n\r\n c g e f\r\n d h b a\r\n\r\n"},
  };
  for (const auto& [key, board] : keysAndBoards) {
    const std::size_t before = game.output().size();
    const auto sent = std::chrono::steady_clock::now();
    game.send(key);
    ASSERT_TRUE(game.readUntil(board, before, 1s)) << game.output();
    // A generous bound: the board takes well under a millisecond; a search would take seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 50ms);
  }
  endWithEsc(game);
}

}  // namespace
