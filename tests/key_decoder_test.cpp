#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/key_decoder.hpp"

namespace console {
namespace {

// "No further byte arrived within the wait", as the key reader reports it.
struct Wait {};
using Step = std::variant<std::string, Wait>;

// Feeds the steps the way the key reader does: bytes one by one, and the end of a wait only while
// the decoder is waiting for more.
std::vector<int> decode(const std::vector<Step>& steps) {
  KeyDecoder decoder;
  std::vector<int> codes;
  auto take = [&codes](const KeyCodes& key) {
    for (int i = 0; i < key.count; ++i) {
      codes.push_back(key.codes[static_cast<std::size_t>(i)]);
    }
  };
  for (const Step& step : steps) {
    if (const auto* bytes = std::get_if<std::string>(&step)) {
      for (const char byte : *bytes) {
        take(decoder.feed(static_cast<std::uint8_t>(byte)));
      }
    } else if (decoder.waitingForMore()) {
      take(decoder.timeout());
    }
  }
  return codes;
}

struct DecoderCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<int> codes;
};

void PrintTo(const DecoderCase& test, std::ostream* os) { *os << test.name; }
std::string caseName(const testing::TestParamInfo<DecoderCase>& test) { return test.param.name; }

class Decoding : public testing::TestWithParam<DecoderCase> {};

TEST_P(Decoding, GivesTheWindowsConsoleCodes) { EXPECT_EQ(decode(GetParam().steps), GetParam().codes); }

const std::string esc = "\x1b";
const std::string csi = "\x1b[";
const std::string ss3 = "\x1bO";

INSTANTIATE_TEST_SUITE_P(
    CursorKeys, Decoding,
    testing::Values(
        DecoderCase{
            "NormalMode", {csi + "A" + csi + "B" + csi + "C" + csi + "D"}, {224, 72, 224, 80, 224, 77, 224, 75}},
        DecoderCase{
            "ApplicationMode", {ss3 + "A" + ss3 + "B" + ss3 + "C" + ss3 + "D"}, {224, 72, 224, 80, 224, 77, 224, 75}},
        DecoderCase{"ExplicitNoModifier", {csi + "1;1A"}, {224, 72}},
        DecoderCase{
            "Shift", {csi + "1;2A" + csi + "1;2B" + csi + "1;2C" + csi + "1;2D"}, {224, 72, 224, 80, 224, 77, 224, 75}},
        DecoderCase{"Ctrl",
                    {csi + "1;5A" + csi + "1;5B" + csi + "1;5C" + csi + "1;5D"},
                    {224, 141, 224, 145, 224, 116, 224, 115}},
        DecoderCase{
            "Alt", {csi + "1;3A" + csi + "1;3B" + csi + "1;3C" + csi + "1;3D"}, {0, 152, 0, 160, 0, 157, 0, 155}},
        DecoderCase{"AltAsEscPrefix", {esc + csi + "A" + esc + ss3 + "D"}, {0, 152, 0, 155}},
        DecoderCase{"ShiftCtrlCountsAsCtrl", {csi + "1;6A"}, {224, 141}},
        DecoderCase{"CtrlAltCountsAsAlt", {csi + "1;7C"}, {0, 157}},
        DecoderCase{"RxvtShift", {csi + "a" + csi + "d"}, {224, 72, 224, 75}},
        DecoderCase{"RxvtCtrl", {ss3 + "a" + ss3 + "c"}, {224, 141, 224, 116}},
        DecoderCase{"OldSs3Modifier", {ss3 + "5B"}, {224, 145}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    OtherKeys, Decoding,
    testing::Values(
        DecoderCase{"HomeEnd", {csi + "H" + csi + "F" + ss3 + "H" + ss3 + "F"}, {224, 71, 224, 79, 224, 71, 224, 79}},
        DecoderCase{
            "HomeEndTilde", {csi + "1~" + csi + "4~" + csi + "7~" + csi + "8~"}, {224, 71, 224, 79, 224, 71, 224, 79}},
        DecoderCase{"InsDelPgUpPgDn",
                    {csi + "2~" + csi + "3~" + csi + "5~" + csi + "6~"},
                    {224, 82, 224, 83, 224, 73, 224, 81}},
        DecoderCase{"CtrlDelete", {csi + "3;5~"}, {224, 147}},
        DecoderCase{"RxvtSuffixes", {csi + "2$" + csi + "3^" + csi + "5@"}, {224, 82, 224, 147, 224, 132}},
        DecoderCase{"F1ToF4", {ss3 + "P" + ss3 + "Q" + ss3 + "R" + ss3 + "S"}, {0, 59, 0, 60, 0, 61, 0, 62}},
        DecoderCase{"F1ToF4Rxvt", {csi + "11~" + csi + "14~"}, {0, 59, 0, 62}},
        DecoderCase{"F1ToF5LinuxConsole", {csi + "[A" + csi + "[E"}, {0, 59, 0, 63}},
        DecoderCase{"F5ToF10", {csi + "15~" + csi + "17~" + csi + "21~"}, {0, 63, 0, 64, 0, 68}},
        DecoderCase{"ModifiedF", {csi + "1;2P" + csi + "15;5~" + csi + "21;3~"}, {0, 84, 0, 98, 0, 113}},
        DecoderCase{"F11F12",
                    {csi + "23~" + csi + "24~" + csi + "23;2~" + csi + "24;5~" + csi + "23;3~"},
                    {224, 133, 224, 134, 224, 135, 224, 138, 224, 139}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    PlainBytes, Decoding,
    testing::Values(DecoderCase{"LettersAndDigits", {"aZ9"}, {'a', 'Z', '9'}},
                    DecoderCase{"ControlKeys", {"\x03\x1a\x1c\x13\x11\r"}, {3, 26, 28, 19, 17, 13}},
                    DecoderCase{"DelIsBackspace", {"\x7f"}, {8}},
                    DecoderCase{"HighBytesPassThrough", {"\xc3\xa4"}, {0xc3, 0xa4}},
                    // A bare 0 or 224 would pass for a prefix and make the next key a direction.
                    DecoderCase{"BarePrefixBytesDropped", {std::string("\0H", 2) + "\xe0H"}, {'H', 'H'}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    EscAndTiming, Decoding,
    testing::Values(DecoderCase{"LoneEscNeedsTheWait", {esc}, {}},
                    DecoderCase{"LoneEscAfterTheWait", {esc, Wait{}}, {27}},
                    DecoderCase{"AltEscIsEsc", {esc + esc, Wait{}}, {27}},
                    DecoderCase{"ThirdEscStartsAnew", {esc + esc + esc + "[A"}, {27, 224, 72}},
                    DecoderCase{"EscThenKeyAfterTheWait", {esc, Wait{}, "a"}, {27, 'a'}},
                    DecoderCase{"CompleteSequenceNeedsNoWait", {csi + "A"}, {224, 72}},
                    DecoderCase{"SplitAfterEsc", {esc, "[A"}, {224, 72}},
                    DecoderCase{"SplitEverywhere", {esc, "[", "1", ";", "5", "C"}, {224, 116}},
                    DecoderCase{"WaitInsideSequenceDropsIt", {csi + "1;", Wait{}, "5C"}, {'5', 'C'}},
                    DecoderCase{"WaitAfterCsiDropsIt", {csi, Wait{}, "A"}, {'A'}},
                    DecoderCase{"WaitWithNothingPendingIsNothing", {"a", Wait{}, "b"}, {'a', 'b'}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(SwallowedWhole, Decoding,
                         testing::Values(DecoderCase{"UnknownFinal", {csi + "5Zx"}, {'x'}},
                                         DecoderCase{"PrivateMarker", {csi + "?1;2cx"}, {'x'}},
                                         DecoderCase{"MouseLike", {csi + "<0;12;5Mx"}, {'x'}},
                                         DecoderCase{"UnknownTildeNumber", {csi + "99~" + csi + "16~x"}, {'x'}},
                                         DecoderCase{
                                             "BadModifier", {csi + "1;0A" + csi + "1;99A" + csi + "2;5Ax"}, {'x'}},
                                         DecoderCase{"IntermediateByte", {csi + "1 qx"}, {'x'}},
                                         DecoderCase{"AltWithLetter", {esc + "x" + "y"}, {'y'}},
                                         DecoderCase{"ControlByteBreaksSequence", {csi + "1\x03" + "A"}, {'A'}},
                                         DecoderCase{"EscRestartsSequence", {csi + "1;" + csi + "B"}, {224, 80}},
                                         DecoderCase{"LinuxConsoleUnknown", {csi + "[Zx"}, {'x'}},
                                         DecoderCase{"HugeParameter", {csi + "99999999999999999999999~x"}, {'x'}},
                                         DecoderCase{"OverlongSequence", {csi + std::string(100, '1') + "Ax"}, {'x'}}),
                         caseName);

}  // namespace
}  // namespace console
