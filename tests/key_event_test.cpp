#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_event.hpp"

namespace console {
namespace {

using namespace win;

constexpr std::uint32_t kLeftAlt = kLeftAltPressed;
constexpr std::uint32_t kCtrl = kLeftCtrlPressed;
constexpr std::uint32_t kShift = kShiftPressed;
constexpr std::uint32_t kEnhanced = kEnhancedKey;
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;  // how Windows reports AltGr

constexpr std::uint16_t vkLetter(char upper) { return static_cast<std::uint16_t>(upper); }

KeyEvent down(std::uint16_t virtualKey, std::uint8_t character = 0, std::uint32_t state = 0) {
  return KeyEvent{true, virtualKey, character, state};
}
KeyEvent up(std::uint16_t virtualKey, std::uint8_t character = 0, std::uint32_t state = 0) {
  return KeyEvent{false, virtualKey, character, state};
}

struct EventCase {
  const char* name;
  std::vector<KeyEvent> events;
  std::vector<int> codes;
  CursorBlockMarking marking = CursorBlockMarking::EnhancedFlag;
};

void PrintTo(const EventCase& test, std::ostream* os) { *os << test.name; }
std::string caseName(const testing::TestParamInfo<EventCase>& test) { return test.param.name; }

void append(std::vector<int>& codes, const KeyCodes& key) {
  for (int i = 0; i < key.count; ++i) {
    codes.push_back(key.codes[static_cast<std::size_t>(i)]);
  }
}

std::vector<int> codesOf(const EventCase& test) {
  std::vector<int> codes;
  for (const KeyEvent& event : test.events) {
    append(codes, codesForKeyEvent(event, test.marking));
  }
  return codes;
}

class KeyEventCodes : public testing::TestWithParam<EventCase> {};

TEST_P(KeyEventCodes, AreTheWindowsConsoleCodes) { EXPECT_EQ(codesOf(GetParam()), GetParam().codes); }

INSTANTIATE_TEST_SUITE_P(
    Skipped, KeyEventCodes,
    testing::Values(
        EventCase{"KeyReleases", {up(vkLetter('A'), 'a'), up(kVkUp, 0, kEnhanced), up(kVkEscape, 27), up(kVkF1)}, {}},
        EventCase{"ModifiersAndLocksAlone",
                  {down(kVkShift, 0, kShift), down(kVkControl, 0, kCtrl), down(kVkMenu, 0, kLeftAlt), down(kVkCapital),
                   down(kVkNumLock, 0, kEnhanced)},
                  {}},
        // Wine gives keys it cannot name (a terminal's Home and End under tmux) virtual key 0.
        EventCase{"KeysWithoutCode", {down(0), down(kVkClear), down(0x7C /* F13 */)}, {}},
        EventCase{"CharacterOutsideTheCodePage", {down(vkLetter('A'), 0)}, {}},
        // A character 224 would make the next key a direction, as the prefix does.
        EventCase{"CharacterWithThePrefixCode", {down(0xDE, 224), down(vkLetter('H'), 'H', kShift)}, {'H'}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Characters, KeyEventCodes,
    testing::Values(
        EventCase{"Letters", {down(vkLetter('A'), 'a'), down(vkLetter('A'), 'A', kShift)}, {'a', 'A'}},
        EventCase{"ControlCharacters",
                  {down(vkLetter('C'), 3, kCtrl), down(vkLetter('Z'), 26, kCtrl), down(0x0D, 13), down(0x08, 8),
                   down(0x09, 9), down(0x20, ' ')},
                  {3, 26, 13, 8, 9, ' '}},
        // The Windows console gives Alt with a letter as the letter itself.
        EventCase{"AltWithLetter", {down(vkLetter('C'), 'c', kLeftAlt)}, {'c'}},
        EventCase{"AltGrCharacter", {down(vkLetter('Q'), '@', kAltGr)}, {'@'}},
        EventCase{"KeypadDigitsWithNumLock",
                  {down(kVkNumpad0 + 8, '8', kNumLockOn), down(kVkNumpad0 + 4, '4', kNumLockOn)},
                  {'8', '4'}},
        EventCase{"KeypadEnterIsEnhancedButACharacter", {down(0x0D, 13, kEnhanced)}, {13}},
        EventCase{"CodePageCharacters", {down(0xDE, 0x84), down(0xC0, 0x94), down(0xDB, 0xE1)}, {0x84, 0x94, 0xE1}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Esc, KeyEventCodes,
    testing::Values(EventCase{"WithItsCharacter", {down(kVkEscape, 27)}, {27}},
                    EventCase{"WithoutCharacterAsWineSendsIt", {down(kVkEscape, 0)}, {27}},
                    EventCase{"WithAlt", {down(kVkEscape, 0, kLeftAlt)}, {27}},
                    EventCase{"RepeatedKeyDownsEachCount", {down(kVkEscape, 27), down(kVkEscape, 27)}, {27, 27}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    CursorBlock, KeyEventCodes,
    testing::Values(EventCase{"Arrows",
                              {down(kVkUp, 0, kEnhanced), down(kVkDown, 0, kEnhanced), down(kVkLeft, 0, kEnhanced),
                               down(kVkRight, 0, kEnhanced)},
                              {224, 72, 224, 80, 224, 75, 224, 77}},
                    EventCase{"ArrowsWithShift",
                              {down(kVkUp, 0, kEnhanced | kShift), down(kVkLeft, 0, kEnhanced | kShift)},
                              {224, 72, 224, 75}},
                    EventCase{"ArrowsWithCtrl",
                              {down(kVkUp, 0, kEnhanced | kCtrl), down(kVkDown, 0, kEnhanced | kCtrl),
                               down(kVkLeft, 0, kEnhanced | kRightCtrlPressed), down(kVkRight, 0, kEnhanced | kCtrl)},
                              {224, 141, 224, 145, 224, 115, 224, 116}},
                    EventCase{"ArrowsWithAlt",
                              {down(kVkUp, 0, kEnhanced | kLeftAlt), down(kVkDown, 0, kEnhanced | kRightAltPressed),
                               down(kVkLeft, 0, kEnhanced | kLeftAlt), down(kVkRight, 0, kEnhanced | kLeftAlt)},
                              {0, 152, 0, 160, 0, 155, 0, 157}},
                    EventCase{
                        "EditingKeys",
                        {down(kVkHome, 0, kEnhanced), down(kVkEnd, 0, kEnhanced), down(kVkPrior, 0, kEnhanced),
                         down(kVkNext, 0, kEnhanced), down(kVkInsert, 0, kEnhanced), down(kVkDelete, 0, kEnhanced)},
                        {224, 71, 224, 79, 224, 73, 224, 81, 224, 82, 224, 83}},
                    EventCase{"EditingKeysWithCtrlAndAlt",
                              {down(kVkPrior, 0, kEnhanced | kCtrl), down(kVkDelete, 0, kEnhanced | kCtrl),
                               down(kVkHome, 0, kEnhanced | kLeftAlt), down(kVkInsert, 0, kEnhanced | kLeftAlt)},
                              {224, 132, 224, 147, 0, 151, 0, 162}},
                    EventCase{"ShiftCtrlCountsAsCtrl", {down(kVkUp, 0, kEnhanced | kShift | kCtrl)}, {224, 141}},
                    EventCase{"CtrlAltCountsAsAlt", {down(kVkRight, 0, kEnhanced | kCtrl | kLeftAlt)}, {0, 157}},
                    // Wine's console, fed by a terminal, never sets the enhanced-key flag.
                    EventCase{"WineArrows",
                              {down(kVkUp), down(kVkDown), down(kVkLeft), down(kVkRight), down(kVkUp, 0, kCtrl),
                               down(kVkUp, 0, kLeftAlt), down(kVkDelete)},
                              {224, 72, 224, 80, 224, 75, 224, 77, 224, 141, 0, 152, 224, 83},
                              CursorBlockMarking::Unmarked}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyEventCodes,
    testing::Values(EventCase{"ArrowsWithNumLockOff",
                              {down(kVkUp), down(kVkDown), down(kVkLeft), down(kVkRight)},
                              {0, 72, 0, 80, 0, 75, 0, 77}},
                    // Shift with Num Lock on turns the keypad's digits back into cursor keys.
                    EventCase{"ArrowsWithShiftOverNumLock", {down(kVkUp, 0, kNumLockOn)}, {0, 72}},
                    EventCase{
                        "EditingKeys",
                        {down(kVkHome), down(kVkEnd), down(kVkPrior), down(kVkNext), down(kVkInsert), down(kVkDelete)},
                        {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
                    EventCase{"WithCtrl", {down(kVkLeft, 0, kCtrl), down(kVkHome, 0, kCtrl)}, {0, 115, 0, 119}},
                    // Alt with the keypad types a character by its number; the keys themselves give nothing.
                    EventCase{"WithAlt", {down(kVkUp, 0, kLeftAlt), down(kVkInsert, 0, kLeftAlt)}, {}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, KeyEventCodes,
    testing::Values(
        EventCase{"F1ToF10", {down(kVkF1), down(kVkF1 + 4), down(kVkF10)}, {0, 59, 0, 63, 0, 68}},
        EventCase{"F1ToF10WithModifiers",
                  {down(kVkF1, 0, kShift), down(kVkF10, 0, kShift), down(kVkF1, 0, kCtrl), down(kVkF10, 0, kCtrl),
                   down(kVkF1, 0, kLeftAlt), down(kVkF10, 0, kLeftAlt)},
                  {0, 84, 0, 93, 0, 94, 0, 103, 0, 104, 0, 113}},
        EventCase{"F11F12",
                  {down(kVkF11), down(kVkF12), down(kVkF11, 0, kShift), down(kVkF12, 0, kShift), down(kVkF11, 0, kCtrl),
                   down(kVkF12, 0, kCtrl), down(kVkF11, 0, kLeftAlt), down(kVkF12, 0, kLeftAlt)},
                  {224, 133, 224, 134, 224, 135, 224, 136, 224, 137, 224, 138, 224, 139, 224, 140}},
        EventCase{"SameUnderWine", {down(kVkF1), down(kVkF12)}, {0, 59, 224, 134}, CursorBlockMarking::Unmarked}),
    caseName);

// Whole runs of key events as two kinds of console deliver them, each value as recorded from a
// key press: a console with a window of its own that marks the cursor block (Windows, wine's
// graphical console), and wine's console on a terminal, whose window is hidden and which marks no
// key. The reader starts from what the console's window says and learns from every event.
struct ConsoleCase {
  const char* name;
  CursorBlockMarking windowSays;
  std::vector<KeyEvent> events;
  std::vector<int> codes;
};

void PrintTo(const ConsoleCase& test, std::ostream* os) { *os << test.name; }
std::string consoleCaseName(const testing::TestParamInfo<ConsoleCase>& test) { return test.param.name; }

std::vector<int> codesInConsole(const ConsoleCase& test) {
  CursorBlockMarking marking = test.windowSays;
  std::vector<int> codes;
  for (const KeyEvent& event : test.events) {
    marking = markingShownBy(event, marking);
    append(codes, codesForKeyEvent(event, marking));
  }
  return codes;
}

class ConsoleKinds : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleKinds, GiveTheWindowsConsoleCodes) { EXPECT_EQ(codesInConsole(GetParam()), GetParam().codes); }

constexpr CursorBlockMarking kVisibleWindow = CursorBlockMarking::EnhancedFlag;
constexpr CursorBlockMarking kHiddenWindow = CursorBlockMarking::Unmarked;

INSTANTIATE_TEST_SUITE_P(
    WindowThatMarks, ConsoleKinds,
    testing::Values(
        ConsoleCase{"BlockArrows",
                    kVisibleWindow,
                    {down(kVkUp, 0, kEnhanced), down(kVkDown, 0, kEnhanced), down(kVkLeft, 0, kEnhanced),
                     down(kVkRight, 0, kEnhanced)},
                    {224, 72, 224, 80, 224, 75, 224, 77}},
        ConsoleCase{"KeypadArrowsNumLockOff",
                    kVisibleWindow,
                    {down(kVkUp), down(kVkDown), down(kVkLeft), down(kVkRight)},
                    {0, 72, 0, 80, 0, 75, 0, 77}},
        ConsoleCase{"ShiftWithKeypadUpNumLockOff",
                    kVisibleWindow,
                    {down(kVkShift, 0, kShift), down(kVkUp, 0, kShift), up(kVkUp, 0, kShift), up(kVkShift)},
                    {0, 72}},
        ConsoleCase{"Keypad8NumLockOn", kVisibleWindow, {down(kVkNumpad0 + 8, '8', kNumLockOn)}, {'8'}},
        ConsoleCase{"BlockEditingKeys",
                    kVisibleWindow,
                    {down(kVkHome, 0, kEnhanced), down(kVkEnd, 0, kEnhanced), down(kVkInsert, 0, kEnhanced),
                     down(kVkDelete, 0, kEnhanced), down(kVkPrior, 0, kEnhanced), down(kVkNext, 0, kEnhanced)},
                    {224, 71, 224, 79, 224, 82, 224, 83, 224, 73, 224, 81}},
        ConsoleCase{"KeypadEditingKeysNumLockOff",
                    kVisibleWindow,
                    {down(kVkHome), down(kVkEnd), down(kVkInsert), down(kVkDelete), down(kVkPrior), down(kVkNext)},
                    {0, 71, 0, 79, 0, 82, 0, 83, 0, 73, 0, 81}},
        ConsoleCase{"Esc", kVisibleWindow, {down(kVkEscape, 27)}, {27}},
        ConsoleCase{
            "CtrlC",
            kVisibleWindow,
            {down(kVkControl, 0, kCtrl), down(vkLetter('C'), 3, kCtrl), up(vkLetter('C'), 3, kCtrl), up(kVkControl)},
            {3}},
        // A pseudo console's window is hidden, yet the terminal behind it may mark the block: the
        // first marked key shows it, and from then on the keypad's arrows are told apart.
        ConsoleCase{"HiddenWindowFromTheFirstMarkedKeyOn",
                    kHiddenWindow,
                    {down(kVkUp), down(kVkUp, 0, kEnhanced), down(kVkUp), down(kVkLeft)},
                    {224, 72, 224, 72, 0, 72, 0, 75}},
        ConsoleCase{"MarkedByNumLockAlone", kHiddenWindow, {down(kVkNumLock, 0, kEnhanced), down(kVkDown)}, {0, 80}}),
    consoleCaseName);

INSTANTIATE_TEST_SUITE_P(
    TerminalThatNeverMarks, ConsoleKinds,
    testing::Values(ConsoleCase{"Arrows",
                                kHiddenWindow,
                                {down(kVkUp), down(kVkDown), down(kVkLeft), down(kVkRight)},
                                {224, 72, 224, 80, 224, 75, 224, 77}},
                    ConsoleCase{
                        "ShiftWithUp", kHiddenWindow, {down(kVkShift, 0, kShift), down(kVkUp, 0, kShift)}, {224, 72}},
                    ConsoleCase{"CtrlAndAltWithUp",
                                kHiddenWindow,
                                {down(kVkControl, 0, kCtrl), down(kVkUp, 0, kCtrl), down(kVkMenu, 0, kLeftAlt),
                                 down(kVkUp, 0, kLeftAlt)},
                                {224, 141, 0, 152}},
                    ConsoleCase{"EditingKeys",
                                kHiddenWindow,
                                {down(kVkInsert), down(kVkDelete), down(kVkPrior), down(kVkNext)},
                                {224, 82, 224, 83, 224, 73, 224, 81}},
                    // The terminal's keypad digits arrive as the digits' own keys.
                    ConsoleCase{"KeypadDigit", kHiddenWindow, {down(vkLetter('8'), '8')}, {'8'}},
                    ConsoleCase{"EscWithoutItsCharacter", kHiddenWindow, {down(kVkEscape, 0)}, {27}}),
    consoleCaseName);

}  // namespace
}  // namespace console
