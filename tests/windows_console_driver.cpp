// The Windows build played through the console's own input records, as a keyboard delivers them:
// key-down and key-up records with the virtual key, scan code, character and control-key state,
// written into the input buffer of the console the driver shares with the game; what the game
// wrote is read back from a screen buffer of the game's own, the exit status from the process.
//
// Usage: windows_console_driver [gtest options] GAME.exe
// The driver needs a console; without one it makes one. Every wait is bounded, and every game
// runs in a job object of its own that is ended by its handle, the pause's interpreter with it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "boards.hpp"
#include "game/board.hpp"
#include "platform/keyboard.hpp"
#include "platform/keyboard_windows.hpp"
#include "solver.hpp"
#include "start_screen_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::wstring gameExecutable;  // from the command line

constexpr auto kScreenWait = 10s;
constexpr auto kExitWait = 10s;
constexpr auto kStartWait = 30s;  // wine starts a process slowly when the machine is busy

// ---------------------------------------------------------------------------------------------
// Keys as records

// One key of the keyboard: what its records carry besides the control-key state of the moment.
struct KeyCap {
  WORD virtualKey;
  WORD scanCode;
  wchar_t character;
  bool enhanced;  // the separate cursor block, keypad Enter and Num Lock carry ENHANCED_KEY
};

// Held modifiers and the flags they put into every record.
constexpr DWORD kNone = 0;
constexpr DWORD kShift = SHIFT_PRESSED;
constexpr DWORD kCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD kAlt = LEFT_ALT_PRESSED;

// clang-format off
constexpr KeyCap kShiftKey{VK_SHIFT, 0x2A, 0, false};
constexpr KeyCap kCtrlKey{VK_CONTROL, 0x1D, 0, false};
constexpr KeyCap kAltKey{VK_MENU, 0x38, 0, false};
constexpr KeyCap kNumLockKey{VK_NUMLOCK, 0x45, 0, true};
constexpr KeyCap kEscKey{VK_ESCAPE, 0x01, 0x1B, false};
constexpr KeyCap kEnterKey{VK_RETURN, 0x1C, L'\r', false};
constexpr KeyCap kKeypadEnterKey{VK_RETURN, 0x1C, L'\r', true};
constexpr KeyCap kTabKey{VK_TAB, 0x0F, L'\t', false};
constexpr KeyCap kSpaceKey{VK_SPACE, 0x39, L' ', false};
constexpr KeyCap kKeypad5NumLockOff{VK_CLEAR, 0x4C, 0, false};
// clang-format on

// A letter key; with Ctrl its character is the control code, as the console gives it.
KeyCap letter(char lower, WORD scanCode, DWORD held = kNone) {
  const auto upper = static_cast<WORD>(lower - 'a' + 'A');
  const wchar_t character = (held & kCtrl) != 0    ? static_cast<wchar_t>(lower - 'a' + 1)
                            : (held & kShift) != 0 ? static_cast<wchar_t>(upper)
                                                   : static_cast<wchar_t>(lower);
  return KeyCap{upper, scanCode, character, false};
}

enum class Direction { Up, Down, Left, Right };
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

const char* nameOf(Direction direction) {
  switch (direction) {
    case Direction::Up: return "Up";
    case Direction::Down: return "Down";
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
  }
  return "?";
}

// The cursor keys: the block's carry ENHANCED_KEY, the keypad's (Num Lock off) the same virtual
// keys and scan codes without it.
KeyCap arrow(Direction direction, bool block) {
  switch (direction) {
    case Direction::Up: return {VK_UP, 0x48, 0, block};
    case Direction::Down: return {VK_DOWN, 0x50, 0, block};
    case Direction::Left: return {VK_LEFT, 0x4B, 0, block};
    case Direction::Right: return {VK_RIGHT, 0x4D, 0, block};
  }
  return {};
}
KeyCap blockArrow(Direction direction) { return arrow(direction, true); }
KeyCap keypadArrow(Direction direction) { return arrow(direction, false); }

// Home, End, Ins, Del, PgUp, PgDn: on the block with ENHANCED_KEY, on the keypad without.
std::vector<KeyCap> editingKeys(bool block) {
  return {{VK_HOME, 0x47, 0, block},   {VK_END, 0x4F, 0, block},   {VK_INSERT, 0x52, 0, block},
          {VK_DELETE, 0x53, 0, block}, {VK_PRIOR, 0x49, 0, block}, {VK_NEXT, 0x51, 0, block}};
}

std::vector<KeyCap> functionKeys() {
  std::vector<KeyCap> keys;
  for (WORD number = 0; number < 10; ++number) {
    keys.push_back({static_cast<WORD>(VK_F1 + number), static_cast<WORD>(0x3B + number), 0, false});
  }
  keys.push_back({VK_F11, 0x57, 0, false});
  keys.push_back({VK_F12, 0x58, 0, false});
  return keys;
}

// The keypad's digit keys with Num Lock on: 8 4 6 2 5, where the arrows and 5 are.
std::vector<KeyCap> keypadDigits() {
  return {{VK_NUMPAD8, 0x48, L'8', false},
          {VK_NUMPAD4, 0x4B, L'4', false},
          {VK_NUMPAD6, 0x4D, L'6', false},
          {VK_NUMPAD2, 0x50, L'2', false},
          {VK_NUMPAD5, 0x4C, L'5', false}};
}

KEY_EVENT_RECORD keyRecord(const KeyCap& key, bool down, DWORD state) {
  KEY_EVENT_RECORD record{};
  record.bKeyDown = down ? TRUE : FALSE;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = key.virtualKey;
  record.wVirtualScanCode = key.scanCode;
  record.uChar.UnicodeChar = key.character;
  record.dwControlKeyState = state | (key.enhanced ? ENHANCED_KEY : 0);
  return record;
}

// The records one press gives: each held modifier goes down (its own flag set from its record
// on), the key goes down and up, and the modifiers come up again in reverse order.
class Typing {
 public:
  Typing& press(const KeyCap& key, DWORD held = kNone) {
    std::vector<KeyCap> modifiers;
    if ((held & kShift) != 0) modifiers.push_back(kShiftKey);
    if ((held & kCtrl) != 0) modifiers.push_back(kCtrlKey);
    if ((held & kAlt) != 0) modifiers.push_back(kAltKey);
    DWORD state = locks_;
    for (const KeyCap& modifier : modifiers) {
      state |= flagOf(modifier);
      add(modifier, true, state);
    }
    add(key, true, state);
    if (key.virtualKey == VK_NUMLOCK) {
      locks_ ^= NUMLOCK_ON;  // the lock's own records already show it switched
      state ^= NUMLOCK_ON;
      records_.back().Event.KeyEvent.dwControlKeyState ^= NUMLOCK_ON;
    }
    add(key, false, state);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
      state &= ~flagOf(*modifier);
      add(*modifier, false, state);
    }
    return *this;
  }

  const std::vector<INPUT_RECORD>& records() const { return records_; }

 private:
  static DWORD flagOf(const KeyCap& modifier) {
    return modifier.virtualKey == VK_SHIFT ? kShift : modifier.virtualKey == VK_CONTROL ? kCtrl : kAlt;
  }

  void add(const KeyCap& key, bool down, DWORD state) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent = keyRecord(key, down, state);
    records_.push_back(record);
  }

  DWORD locks_ = 0;
  std::vector<INPUT_RECORD> records_;
};

std::string describe(const KEY_EVENT_RECORD& record) {
  std::ostringstream text;
  text << (record.bKeyDown ? "down" : "up") << std::hex << std::setfill('0') << " vk=0x" << std::setw(2)
       << record.wVirtualKeyCode << " scan=0x" << std::setw(2) << record.wVirtualScanCode << " char=0x" << std::setw(2)
       << static_cast<unsigned>(record.uChar.UnicodeChar) << " state=0x" << std::setw(3) << record.dwControlKeyState;
  return text.str();
}

// ---------------------------------------------------------------------------------------------
// The console and the game

HANDLE theConsoleInput = INVALID_HANDLE_VALUE;  // opened by main, once there is a console

HANDLE openConsoleInput(SECURITY_ATTRIBUTES* attributes = nullptr) {
  return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, attributes,
                     OPEN_EXISTING, 0, nullptr);
}

HANDLE consoleInput() { return theConsoleInput; }

// The console's line mode, as a shell leaves it: set at the start, so that the game's raw mode
// shows, and put back after every game, however it ended.
DWORD lineMode = 0;

DWORD inputMode() {
  DWORD mode = 0;
  GetConsoleMode(consoleInput(), &mode);
  return mode;
}

// The game reads a key while the console's input is out of line mode: the mode belongs to the
// input buffer the driver shares with it.
bool gameIsReadingAKey() { return (inputMode() & ENABLE_LINE_INPUT) == 0; }

template <typename Predicate>
bool waitUntil(Predicate predicate, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!predicate()) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

void type(const Typing& typing) {
  const auto& records = typing.records();
  DWORD written = 0;
  ASSERT_TRUE(WriteConsoleInputW(consoleInput(), records.data(), static_cast<DWORD>(records.size()), &written));
  ASSERT_EQ(written, records.size());
}

std::string narrow(const std::wstring& wide) {
  if (wide.empty()) {
    return {};
  }
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::vector<std::string> withoutTrailingEmptyLines(std::vector<std::string> lines) {
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// Where the game's standard output goes: a screen buffer of its own, or a pipe for the exact bytes.
enum class Output { ScreenBuffer, Pipe };

struct Launch {
  Output output = Output::ScreenBuffer;
  bool ownProcessGroup = false;  // so that a Ctrl+Break can be sent to the game alone
  std::wstring arguments{};      // after the game's name on its command line
};

class ConsoleGame {
 public:
  explicit ConsoleGame(const Launch& launch = {}) {
    FlushConsoleInputBuffer(consoleInput());
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE gameOutput = INVALID_HANDLE_VALUE;
    if (launch.output == Output::ScreenBuffer) {
      screen_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          &inheritable, CONSOLE_TEXTMODE_BUFFER, nullptr);
      // Tall enough for the longest game, so that nothing scrolls away; never narrower than the
      // console's window, which the console would refuse.
      CONSOLE_SCREEN_BUFFER_INFO info{};
      if (GetConsoleScreenBufferInfo(screen_, &info)) {
        SetConsoleScreenBufferSize(screen_,
                                   COORD{std::max<SHORT>(info.dwSize.X, 80), std::max<SHORT>(info.dwSize.Y, 600)});
      }
      gameOutput = screen_;
    } else if (CreatePipe(&pipeRead_, &gameOutput, &inheritable, 0)) {
      SetHandleInformation(pipeRead_, HANDLE_FLAG_INHERIT, 0);
    }
    HANDLE gameInput = openConsoleInput(&inheritable);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = gameInput;
    startup.hStdOutput = gameOutput;
    startup.hStdError = gameOutput;
    std::wstring commandLine = L"\"" + gameExecutable + L"\"";
    if (!launch.arguments.empty()) {
      commandLine += L" " + launch.arguments;
    }
    // A folder of its own for the hints' tables (the game's LOCALAPPDATA), new and empty, so that no
    // game reads the tables another kept; the game inherits the variable.
    cacheFolder_ = std::filesystem::temp_directory_path() /
                   ("verschiebepuzzle-driver-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++games));
    std::error_code ignored;
    std::filesystem::remove_all(cacheFolder_, ignored);
    std::filesystem::create_directories(cacheFolder_, ignored);
    SetEnvironmentVariableW(L"LOCALAPPDATA", cacheFolder_.wstring().c_str());
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    const DWORD flags = CREATE_SUSPENDED | (launch.ownProcessGroup ? CREATE_NEW_PROCESS_GROUP : 0);
    started_ = CreateProcessW(gameExecutable.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                              nullptr, &startup, &process_) != FALSE;
    if (started_) {
      AssignProcessToJobObject(job_, process_.hProcess);
      ResumeThread(process_.hThread);
    } else {
      startError_ = GetLastError();
    }
    CloseHandle(gameInput);
    if (launch.output == Output::Pipe) {
      CloseHandle(gameOutput);  // the game holds the only writing end: its end closes the pipe
    }
  }

  ConsoleGame(const ConsoleGame&) = delete;
  ConsoleGame& operator=(const ConsoleGame&) = delete;

  ~ConsoleGame() {
    // The game and whatever it left running, such as the pause's interpreter, which would go on
    // reading the shared console's keys.
    TerminateJobObject(job_, 1);
    waitUntil(
        [&] {
          JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
          return !QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                            nullptr) ||
                 accounting.ActiveProcesses == 0;
        },
        kExitWait);
    if (started_) {
      // Should the job have refused the game, it is ended on its own.
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
      }
      WaitForSingleObject(process_.hProcess, 10000);
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    CloseHandle(job_);
    SetConsoleMode(consoleInput(), lineMode);
    if (screen_ != INVALID_HANDLE_VALUE) {
      CloseHandle(screen_);
    }
    if (pipeRead_ != INVALID_HANDLE_VALUE) {
      CloseHandle(pipeRead_);
    }
    FlushConsoleInputBuffer(consoleInput());
    std::error_code ignored;
    std::filesystem::remove_all(cacheFolder_, ignored);
  }

  [[nodiscard]] bool started() const { return started_; }
  [[nodiscard]] DWORD startError() const { return startError_; }
  [[nodiscard]] DWORD processId() const { return process_.dwProcessId; }

  // The screen buffer's lines up to the cursor, trailing spaces dropped, and trailing empty lines.
  std::vector<std::string> screen() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info)) {
      return {};
    }
    std::vector<std::string> lines;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
      std::wstring line = row.substr(0, read);
      line.erase(line.find_last_not_of(L' ') + 1);
      lines.push_back(narrow(line));
    }
    return withoutTrailingEmptyLines(lines);
  }

  // What the game wrote into the pipe so far.
  const std::string& piped() {
    DWORD available = 0;
    while (PeekNamedPipe(pipeRead_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      std::string chunk(available, '\0');
      DWORD read = 0;
      if (!ReadFile(pipeRead_, chunk.data(), available, &read, nullptr)) {
        break;
      }
      piped_.append(chunk, 0, read);
    }
    return piped_;
  }

  // Waits until the screen shows exactly these lines; true when it does.
  bool screenBecomes(const std::vector<std::string>& expected, std::chrono::milliseconds limit = kScreenWait) const {
    const auto wanted = withoutTrailingEmptyLines(expected);
    return waitUntil([&] { return screen() == wanted; }, limit);
  }

  bool waitUntilReadingAKey() const {
    return waitUntil([&] { return gameIsReadingAKey() || hasEnded(); }, kStartWait) && !hasEnded();
  }

  [[nodiscard]] bool hasEnded() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

  // The exit status once the game has ended; nullopt when it has not within the limit.
  std::optional<DWORD> exitStatus(std::chrono::milliseconds limit = kExitWait) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
      return std::nullopt;
    }
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
  }

 private:
  HANDLE screen_ = INVALID_HANDLE_VALUE;
  HANDLE pipeRead_ = INVALID_HANDLE_VALUE;
  static inline int games = 0;
  std::filesystem::path cacheFolder_;
  HANDLE job_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  DWORD startError_ = 0;
  std::string piped_;
};

// ---------------------------------------------------------------------------------------------
// What the game shows

// The start screen up to its picture, which depends on the clock: as the screen buffer shows it
// (lines without trailing spaces), and as the game writes it (CR LF line ends).
const std::string_view kBeforeStartBoardText =
    kStartScreenSeed1.substr(0, kStartScreenSeed1.size() - (3 * 7 + 1));  // LF ends

const std::vector<std::string> kBeforeStartBoard = [] {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : kBeforeStartBoardText) {
    if (c == '\n') {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}();

const std::string kBeforeStartBoardBytes = [] {
  std::string bytes;
  for (const char c : kBeforeStartBoardText) {
    bytes += c == '\n' ? "\r\n" : std::string(1, c);
  }
  return bytes;
}();

// The board as the screen shows it (trailing spaces dropped), and the empty line after it.
std::vector<std::string> picture(const puzzle::Board& board) {
  std::vector<std::string> lines;
  for (std::size_t row = 0; row < 3; ++row) {
    std::string line;
    for (std::size_t col = 0; col < 3; ++col) {
      line += ' ';
      line += board[3 * row + col];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  lines.emplace_back();
  return lines;
}

// The board and its blank, read from a picture's three lines.
struct Position {
  puzzle::Board board{};
  puzzle::BlankPos blank{};
};

std::optional<Position> positionOf(const std::vector<std::string>& lines, std::size_t first) {
  if (lines.size() < first + 3) {
    return std::nullopt;
  }
  Position position;
  for (std::size_t row = 0; row < 3; ++row) {
    const std::string line = (lines[first + row] + "      ").substr(0, 6);
    for (std::size_t col = 0; col < 3; ++col) {
      position.board[3 * row + col] = line[2 * col + 1];
    }
  }
  if (!puzzle::findBlank(position.board, position.blank)) {
    return std::nullopt;
  }
  return position;
}

puzzle::Direction gameDirection(Direction direction) {
  switch (direction) {
    case Direction::Up: return puzzle::Direction::Up;
    case Direction::Down: return puzzle::Direction::Down;
    case Direction::Left: return puzzle::Direction::Left;
    case Direction::Right: return puzzle::Direction::Right;
  }
  return puzzle::Direction::Up;
}

Direction directionOfCode(int code) {
  switch (code) {
    case 72: return Direction::Up;
    case 80: return Direction::Down;
    case 75: return Direction::Left;
    default: return Direction::Right;
  }
}

// The position after the slide; nullopt when the game refuses it.
std::optional<Position> afterSlide(const Position& position, Direction direction) {
  Position next = position;
  if (!puzzle::slide(next.board, next.blank, gameDirection(direction))) {
    return std::nullopt;
  }
  return next;
}

// A game started and its start screen read: the transcript expected so far and the position.
class GameInConsole : public testing::Test {
 protected:
  void SetUp() override { startGame(); }

  // Starts the game and reads its start board between the lines that come before and after it.
  // A game the clock chose whose board is a few slides from the goal is traded for another: the
  // slides of a case, which stay near the start, could reach the goal, and the game would then
  // write its success instead of the board the case expects. The 90 random slides of the scramble
  // end within 7 slides of the goal about once in nine games.
  void startGame(const Launch& launch = {}, const std::vector<std::string>& beforeStartBoard = kBeforeStartBoard,
                 const std::vector<std::string>& afterStartBoard = {}) {
    constexpr std::size_t kFewestSlidesToTheGoal = 8;
    constexpr int kStarts = 20;
    for (int start = 1;; ++start) {
      startGameOnce(launch, beforeStartBoard, afterStartBoard);
      const std::size_t slides = HasFatalFailure() ? 0 : testsupport::solve(position.board).size();
      if (HasFatalFailure() || !launch.arguments.empty() || start == kStarts || slides >= kFewestSlidesToTheGoal) {
        return;
      }
      std::cout << "[ restart  ] the start board " << slides << " slides from the goal: another game\n";
      // Ended as a player ends it: a game cut off while it reads the console could go on taking
      // the keys of the next.
      typeWhileReading(Typing().press(kEscKey));
      ASSERT_EQ(game->exitStatus(), 0U);
      game.reset();
      // The clock's second is the seed: the next game's board is another one only after it.
      const std::time_t startedIn = std::time(nullptr);
      while (std::time(nullptr) == startedIn) {
        std::this_thread::sleep_for(10ms);
      }
    }
  }

  void startGameOnce(const Launch& launch, const std::vector<std::string>& beforeStartBoard,
                     const std::vector<std::string>& afterStartBoard) {
    game.emplace(launch);
    ASSERT_TRUE(game->started()) << "CreateProcess failed with error " << game->startError();
    const bool shown = waitUntil(
        [&] {
          const auto lines = game->screen();
          return lines.size() >= beforeStartBoard.size() + 3;
        },
        kStartWait);
    ASSERT_TRUE(shown) << joined(game->screen());
    const auto lines = game->screen();
    ASSERT_EQ(
        std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(beforeStartBoard.size())),
        beforeStartBoard);
    const auto start = positionOf(lines, beforeStartBoard.size());
    ASSERT_TRUE(start.has_value()) << joined(lines);
    position = *start;
    expected = beforeStartBoard;
    append(picture(position.board));
    append(afterStartBoard);
    ASSERT_TRUE(game->screenBecomes(expected)) << joined(game->screen());
  }

  void append(const std::vector<std::string>& lines) { expected.insert(expected.end(), lines.begin(), lines.end()); }

  // Types the records once the game waits for a key.
  void typeWhileReading(const Typing& typing) {
    ASSERT_TRUE(game->waitUntilReadingAKey()) << "the game is not reading a key";
    type(typing);
  }

  // The key's slide as the game's own rules predict it: echoed when made, nothing when refused.
  void pressArrow(Direction direction, DWORD held = kNone) {
    typeWhileReading(Typing().press(blockArrow(direction), held));
    if (const auto next = afterSlide(position, direction)) {
      position = *next;
      append(picture(position.board));
    }
  }

  // A block arrow whose slide is made, so that its echo shows that nothing came before it; false
  // when the screen shows something else.
  bool slideAndCheck(const std::string& after) {
    for (const Direction direction : kDirections) {
      if (afterSlide(position, direction)) {
        pressArrow(direction);
        const bool shown = game->screenBecomes(expected);
        EXPECT_TRUE(shown) << after << ", then " << nameOf(direction) << ":\nexpected:\n"
                           << joined(expected) << "got:\n"
                           << joined(game->screen());
        return shown;
      }
    }
    ADD_FAILURE() << "no slide is made from here";
    return false;
  }

  std::optional<Direction> refusedDirection() const {
    for (const Direction direction : kDirections) {
      if (!afterSlide(position, direction)) {
        return direction;
      }
    }
    return std::nullopt;
  }

  std::optional<ConsoleGame> game;
  Position position;
  std::vector<std::string> expected;
};

// ---------------------------------------------------------------------------------------------
// The cases

TEST_F(GameInConsole, BlockArrowsWithAndWithoutShiftSlideAsPredicted) {
  for (const DWORD held : {kNone, kShift}) {
    const std::string name = held == kNone ? "block arrow" : "Shift with a block arrow";
    for (const Direction direction : kDirections) {
      pressArrow(direction, held);
      ASSERT_TRUE(game->screenBecomes(expected)) << name << " " << nameOf(direction) << ":\nexpected:\n"
                                                 << joined(expected) << "got:\n"
                                                 << joined(game->screen());
    }
    // A refused slide for certain (none is refused with the blank in the centre): it writes
    // nothing, so the next made slide's echo follows the last one directly.
    if (!refusedDirection()) {
      ASSERT_TRUE(slideAndCheck("out of the centre"));
    }
    const auto refused = refusedDirection();
    ASSERT_TRUE(refused.has_value());
    pressArrow(*refused, held);
    ASSERT_TRUE(slideAndCheck(name + " refused " + nameOf(*refused)));
  }
  typeWhileReading(Typing().press(kEscKey));
  EXPECT_EQ(game->exitStatus(), 0U);
}

// Keys the game ignores: each row writes nothing, and a block arrow's slide after it still works.
struct IgnoredKeys {
  std::string name;
  Typing typing;
};

std::vector<IgnoredKeys> ignoredKeys() {
  std::vector<IgnoredKeys> rows;
  const auto row = [&](std::string name, auto&& pressAll) {
    Typing typing;
    pressAll(typing);
    rows.push_back({std::move(name), typing});
  };
  row("the keypad's arrows, Num Lock off", [](Typing& t) {
    for (const Direction d : kDirections) t.press(keypadArrow(d));
  });
  row("Shift with the keypad's arrows, Num Lock off", [](Typing& t) {
    for (const Direction d : kDirections) t.press(keypadArrow(d), kShift);
  });
  row("keypad 5, Num Lock off", [](Typing& t) { t.press(kKeypad5NumLockOff); });
  row("the keypad's digits, Num Lock on", [](Typing& t) {
    t.press(kNumLockKey);
    for (const KeyCap& digit : keypadDigits()) t.press(digit);
    t.press(kNumLockKey);
  });
  row("Ctrl with the block's arrows", [](Typing& t) {
    for (const Direction d : kDirections) t.press(blockArrow(d), kCtrl);
  });
  row("Alt with the block's arrows", [](Typing& t) {
    for (const Direction d : kDirections) t.press(blockArrow(d), kAlt);
  });
  row("F1 to F12", [](Typing& t) {
    for (const KeyCap& key : functionKeys()) t.press(key);
  });
  row("Home, End, Ins, Del, PgUp, PgDn on the block", [](Typing& t) {
    for (const KeyCap& key : editingKeys(true)) t.press(key);
  });
  row("Home, End, Ins, Del, PgUp, PgDn on the keypad, Num Lock off", [](Typing& t) {
    for (const KeyCap& key : editingKeys(false)) t.press(key);
  });
  row("letters", [](Typing& t) { t.press(letter('a', 0x1E)).press(letter('x', 0x2D, kShift), kShift); });
  row("Enter and keypad Enter", [](Typing& t) { t.press(kEnterKey).press(kKeypadEnterKey); });
  row("Tab", [](Typing& t) { t.press(kTabKey); });
  row("Ctrl+C", [](Typing& t) { t.press(letter('c', 0x2E, kCtrl), kCtrl); });
  return rows;
}

// The cases prove something only if the console hands the game the records as they were
// written: every field of every record of every row, read back here, and the control-key states
// of each row's key-down records reported.
TEST(ConsoleInput, RecordsReachTheInputBufferAsWritten) {
  std::vector<IgnoredKeys> rows = ignoredKeys();
  Typing arrows;
  for (const Direction direction : kDirections) {
    arrows.press(blockArrow(direction)).press(blockArrow(direction), kShift);
  }
  rows.push_back({"the block's arrows, plain and with Shift", arrows});
  rows.push_back({"Esc, Space", Typing().press(kEscKey).press(kSpaceKey)});
  const DWORD before = inputMode();
  SetConsoleMode(consoleInput(),
                 before & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  for (const IgnoredKeys& row : rows) {
    FlushConsoleInputBuffer(consoleInput());
    type(row.typing);
    const auto& sent = row.typing.records();
    std::vector<INPUT_RECORD> read(sent.size());
    DWORD count = 0;
    DWORD waiting = 0;
    const bool arrived = waitUntil(
        [&] { return GetNumberOfConsoleInputEvents(consoleInput(), &waiting) && waiting >= read.size(); }, kScreenWait);
    if (arrived) {
      ReadConsoleInputW(consoleInput(), read.data(), static_cast<DWORD>(read.size()), &count);
    }
    EXPECT_TRUE(arrived) << row.name << ": " << waiting << " of " << read.size() << " records arrived";
    EXPECT_EQ(count, read.size()) << row.name;
    std::ostringstream states;
    for (std::size_t i = 0; i < count; ++i) {
      const KEY_EVENT_RECORD& got = read[i].Event.KeyEvent;
      EXPECT_EQ(read[i].EventType, KEY_EVENT) << row.name << ", record " << i;
      EXPECT_EQ(describe(got), describe(sent[i].Event.KeyEvent)) << row.name << ", record " << i;
      if (got.bKeyDown) {
        states << " vk=0x" << std::hex << got.wVirtualKeyCode << "/0x" << got.dwControlKeyState;
      }
    }
    std::cout << "[ records  ] " << row.name << ":" << states.str() << "\n";
  }
  SetConsoleMode(consoleInput(), before);
}

TEST_F(GameInConsole, IgnoredKeysWriteNothingAndASlideAfterEachWorks) {
  // A marked block arrow first: a console without a visible window shows with it that it tells
  // the block's arrows from the keypad's.
  ASSERT_TRUE(slideAndCheck("the first block arrow"));
  for (const IgnoredKeys& row : ignoredKeys()) {
    typeWhileReading(row.typing);
    if (!slideAndCheck(row.name)) {
      return;  // the screen differs from here on: the rows after it would only repeat the fault
    }
    std::cout << "[ rows     ] " << row.name << ": nothing written, a slide after it made\n";
  }
  typeWhileReading(Typing().press(kEscKey));
  EXPECT_EQ(game->exitStatus(), 0U);
}

TEST_F(GameInConsole, EscEndsWithStatusZeroAndWritesNothing) {
  typeWhileReading(Typing().press(kEscKey));
  EXPECT_EQ(game->exitStatus(), 0U);
  EXPECT_EQ(game->screen(), withoutTrailingEmptyLines(expected));
}

TEST_F(GameInConsole, FullSolveShowsSuccessThenThePausePromptAndEndsAfterOneKey) {
  const std::vector<int> keys = testsupport::solve(position.board);
  Typing typing;
  for (const int code : keys) {
    typing.press(blockArrow(directionOfCode(code)));
    position = *afterSlide(position, directionOfCode(code));
    append(picture(position.board));
  }
  if (keys.empty()) {
    typing.press(kTabKey);  // the scramble left the goal: any key but a made slide ends play
  }
  typeWhileReading(typing);
  append({"Gratulation! Sie haben das Ziel in " + std::to_string(keys.size()) + " Schritten erreicht.", ""});
  // The interpreter's pause writes its own prompt after the game's lines and waits for one key.
  const auto wanted = withoutTrailingEmptyLines(expected);
  const bool prompted = waitUntil(
      [&] {
        const auto lines = game->screen();
        return lines.size() > wanted.size() && std::equal(wanted.begin(), wanted.end(), lines.begin());
      },
      kScreenWait);
  ASSERT_TRUE(prompted) << "expected:\n" << joined(wanted) << "got:\n" << joined(game->screen());
  const auto screen = game->screen();
  const auto prompt =
      std::vector<std::string>(screen.begin() + static_cast<std::ptrdiff_t>(wanted.size()), screen.end());
  EXPECT_FALSE(game->exitStatus(1s).has_value()) << "the game ended without waiting for the pause's key";
  std::cout << "[ solve    ] " << keys.size() << " slides; pause prompt: " << joined(prompt);
  type(Typing().press(kSpaceKey));
  EXPECT_EQ(game->exitStatus(), 0U);
}

class GameWithHintsInConsole : public GameInConsole {
 protected:
  void SetUp() override {}
};

// A key without a character gives a prefix and then a code of its own, which may be a letter's:
// the keypad's up arrow with Num Lock off gives 0, 'H', and Alt+F1 0, 'h'. Neither is a hint.
TEST_F(GameWithHintsInConsole, KeysWithoutACharacterGiveNoHint) {
  std::vector<std::string> beforeStartBoard = kBeforeStartBoard;
  beforeStartBoard.insert(beforeStartBoard.end() - 1, {"Spiel Nummer 1", ""});  // before the start caption
  const std::size_t shortest = testsupport::solve(testsupport::startBoardOfSeed(1)).size();
  startGame(Launch{.arguments = L"--hints --game=1"}, beforeStartBoard,
            {"Kuerzeste Loesung: " + std::to_string(shortest) + " Schritte (Taste h: der naechste davon)", ""});
  if (HasFatalFailure()) {
    return;
  }
  // A marked block arrow first, as above: then the console has shown that it marks the block.
  ASSERT_TRUE(slideAndCheck("the first block arrow"));
  typeWhileReading(Typing().press(keypadArrow(Direction::Up)).press(functionKeys().front(), kAlt));
  ASSERT_TRUE(slideAndCheck("the keypad's up arrow and Alt+F1"));
  typeWhileReading(Typing().press(kEscKey));
  EXPECT_EQ(game->exitStatus(), 0U);
}

// Game 4711 on 4x4, as every platform shows it, and after one slide: the g left into the gap.
const std::vector<std::string> kGame4711OnFourByFour = {" i b n c", " l j f k", "   g a d", " h e m o", ""};
const std::vector<std::string> kGame4711AfterLeft = {" i b n c", " l j f k", " g   a d", " h e m o", ""};

// The start screen of a 4x4 game: the title as on every board, the goal a..o, the game's name
// with its size, the start board; by default game 4711's.
std::vector<std::string> fourByFourStartScreen(const std::string& name = "Spiel Nummer 4711, Groesse 4",
                                               const std::vector<std::string>& board = kGame4711OnFourByFour) {
  const auto goalCaption = std::find(kBeforeStartBoard.begin(), kBeforeStartBoard.end(),
                                     "Sie sollen das folgende Muster durch verschieben erreichen:");
  std::vector<std::string> lines(kBeforeStartBoard.begin(), std::next(goalCaption));
  const std::vector<std::string> rest = {" a b c d", " e f g h", " i j k l", " m n o",
                                         "",         name,       "",         "Dies ist der Anfang:"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  lines.insert(lines.end(), board.begin(), board.end());
  return lines;
}

// Game 4711 on 4x4 at the distance of 30 slides, as every platform shows it.
TEST(FourByFourInConsole, AGameNumberAndADistanceGiveTheSameBoardAsEverywhere) {
  const std::vector<std::string> startScreen = fourByFourStartScreen(
      "Spiel Nummer 4711, Groesse 4, Abstand 30", {" i a b c", " g l n k", " h e   d", " m f j o", ""});
  ConsoleGame game(Launch{.arguments = L"--size 4 --game 4711 --distance 30"});
  ASSERT_TRUE(game.started()) << "CreateProcess failed with error " << game.startError();
  ASSERT_TRUE(game.screenBecomes(startScreen, kStartWait)) << "expected:\n"
                                                           << joined(startScreen) << "got:\n"
                                                           << joined(game.screen());
  ASSERT_TRUE(game.waitUntilReadingAKey()) << "the game is not reading a key";
  type(Typing().press(kEscKey));
  EXPECT_EQ(game.exitStatus(), 0U);
}

// Keys typed as soon as the start board shows: with hints that is while the tables are built,
// for about a second, during which the game looks at the console's input without reading it.
struct FourByFourGame {
  std::string name;
  std::wstring arguments;
  Typing typed;
  std::vector<std::string> afterStartBoard;  // what the screen shows next, once the keys are played
  bool endsOnTheKeys;                        // an Esc among them; otherwise one is typed after
};

// The shortest solution of game 4711 on 4x4, as the game on a terminal tells it too.
const std::string kLengthLine = "Kuerzeste Loesung: 48 Schritte (Taste h: der naechste davon)";

std::vector<FourByFourGame> fourByFourGames() {
  std::vector<std::string> lengthThenSlide = {kLengthLine, ""};
  lengthThenSlide.insert(lengthThenSlide.end(), kGame4711AfterLeft.begin(), kGame4711AfterLeft.end());
  const Typing left = Typing().press(blockArrow(Direction::Left));
  return {
      {"a slide", L"--size 4 --game 4711", left, kGame4711AfterLeft, false},
      {"hints, a slide typed while the tables are built", L"--size 4 --game 4711 --hints", left, lengthThenSlide,
       false},
      {"hints, a slide and Esc typed while the tables are built",
       L"--size 4 --game 4711 --hints",
       Typing(left).press(kEscKey),
       {},
       true},
  };
}

TEST(FourByFourInConsole, KeysTypedFromTheStartBoardOnArePlayedOrEndTheGameAtOnce) {
  const std::vector<std::string> startScreen = fourByFourStartScreen();
  for (const FourByFourGame& row : fourByFourGames()) {
    SCOPED_TRACE(row.name);
    ConsoleGame game(Launch{.arguments = row.arguments});
    ASSERT_TRUE(game.started()) << "CreateProcess failed with error " << game.startError();
    ASSERT_TRUE(game.screenBecomes(startScreen, kStartWait)) << "expected:\n"
                                                             << joined(startScreen) << "got:\n"
                                                             << joined(game.screen());
    type(row.typed);
    // No length line yet once the keys wait in the input buffer: with hints, the tables were not
    // done before the keys came.
    const auto shown = game.screen();
    ASSERT_EQ(std::find(shown.begin(), shown.end(), kLengthLine), shown.end()) << "the keys came too late to tell";
    std::vector<std::string> expected = startScreen;
    expected.insert(expected.end(), row.afterStartBoard.begin(), row.afterStartBoard.end());
    if (!row.endsOnTheKeys) {
      ASSERT_TRUE(game.screenBecomes(expected)) << "expected:\n"
                                                << joined(expected) << "got:\n"
                                                << joined(game.screen());
      ASSERT_TRUE(game.waitUntilReadingAKey()) << "the game is not reading a key";
      type(Typing().press(kEscKey));
    }
    EXPECT_EQ(game.exitStatus(), 0U);
    EXPECT_EQ(game.screen(), withoutTrailingEmptyLines(expected));
  }
}

class GameWithOutputInAPipe : public GameInConsole {
 protected:
  void SetUp() override {}
};

TEST_F(GameWithOutputInAPipe, EveryLineEndIsCrLf) {
  game.emplace(Launch{.output = Output::Pipe});
  ASSERT_TRUE(game->started()) << "CreateProcess failed with error " << game->startError();
  const std::size_t startScreen = kBeforeStartBoardBytes.size() + 3 * 8 + 2;
  ASSERT_TRUE(waitUntil([&] { return game->piped().size() >= startScreen; }, kStartWait)) << game->piped();
  typeWhileReading(Typing().press(kEscKey));
  EXPECT_EQ(game->exitStatus(), 0U);
  const std::string bytes = game->piped();
  EXPECT_EQ(bytes.substr(0, kBeforeStartBoardBytes.size()), kBeforeStartBoardBytes);
  ASSERT_EQ(bytes.size(), startScreen);
  std::size_t lineEnds = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n') {
      EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a bare LF at " << at;
      ++lineEnds;
    } else if (bytes[at] == '\r') {
      EXPECT_TRUE(at + 1 < bytes.size() && bytes[at + 1] == '\n') << "a bare CR at " << at;
    }
  }
  EXPECT_EQ(lineEnds, static_cast<std::size_t>(std::count(kStartScreenSeed1.begin(), kStartScreenSeed1.end(), '\n')));
}

// Ctrl+Break while the game waits for a key ends it by the default handler; the console's input
// mode must be what it was before the game, not the game's raw mode.
TEST_F(GameWithOutputInAPipe, CtrlBreakWhileReadingLeavesTheInputModeAsFound) {
  const DWORD before = inputMode();
  game.emplace(Launch{.output = Output::Pipe, .ownProcessGroup = true});
  ASSERT_TRUE(game->started()) << "CreateProcess failed with error " << game->startError();
  ASSERT_TRUE(game->waitUntilReadingAKey());
  ASSERT_NE(inputMode(), before);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, game->processId())) << "error " << GetLastError();
  const auto status = game->exitStatus();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
  EXPECT_EQ(inputMode(), before);
}

// The keyboard's control handler on its own, called as Windows calls it: on a thread of its own
// while a key is being read. It puts the mode back and leaves the end to the default handler.
TEST(KeyboardControlHandler, PutsBackTheModeFoundBeforeTheReadAndLetsTheEndFollow) {
  FlushConsoleInputBuffer(consoleInput());
  const DWORD before = inputMode();
  ASSERT_EQ(platform::openKeyboard(), platform::KeyboardOpening::Ready);
  static std::atomic<int> code{-2};  // static: a reader left blocked must not outlive it
  std::thread reader([] { code = platform::readKey(); });
  const bool switched = waitUntil([&] { return inputMode() != before; }, kScreenWait);
  const BOOL handled = switched ? platform::putBackInputModeOnEnd(CTRL_BREAK_EVENT) : TRUE;
  const DWORD afterHandler = inputMode();
  type(Typing().press(letter('q', 0x10)));  // ends the read
  const bool read = waitUntil([&] { return code != -2; }, kScreenWait);
  if (!read) {
    reader.detach();  // blocked in the console for good; the process's end ends it
    FAIL() << "the key never reached the keyboard";
  }
  reader.join();
  ASSERT_TRUE(switched) << "the keyboard never switched the mode";
  EXPECT_EQ(handled, FALSE);
  EXPECT_EQ(afterHandler, before);
  EXPECT_EQ(code.load(), 'q');
  EXPECT_EQ(inputMode(), before);
  // Outside a read the handler leaves the mode alone.
  SetConsoleMode(consoleInput(), before & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  EXPECT_EQ(platform::putBackInputModeOnEnd(CTRL_CLOSE_EVENT), FALSE);
  EXPECT_EQ(inputMode(), before & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  SetConsoleMode(consoleInput(), before);
}

// The driver shares its console with the game: a Ctrl+C or Ctrl+Break that reaches every process
// on it must not end the driver.
BOOL WINAPI keepTheDriverRunning(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: windows_console_driver [gtest options] GAME.exe\n";
    return 2;
  }
  const std::string path = argv[1];
  gameExecutable.assign(path.begin(), path.end());
  theConsoleInput = openConsoleInput();
  DWORD mode = 0;
  if (!GetConsoleMode(theConsoleInput, &mode)) {
    // Started without a console, as a service's child may be: a console of its own, then.
    std::cerr << "windows_console_driver: no console; making one\n";
    FreeConsole();
    theConsoleInput = AllocConsole() ? openConsoleInput() : INVALID_HANDLE_VALUE;
    if (!GetConsoleMode(theConsoleInput, &mode)) {
      std::cerr << "windows_console_driver: no console can be made\n";
      return 2;
    }
  }
  SetConsoleCtrlHandler(keepTheDriverRunning, TRUE);
  const DWORD modeFound = inputMode();
  lineMode = modeFound | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
  SetConsoleMode(consoleInput(), lineMode);
  const int result = RUN_ALL_TESTS();
  SetConsoleMode(consoleInput(), modeFound);
  return result;
}
