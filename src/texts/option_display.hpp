#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/board.hpp"
#include "texts/output.hpp"

// The lines a game started with options writes beside the classic ones: its number, and with
// hints the shortest solution's length. Each line ends without a flush; endOfLine follows.
namespace texts {

inline constexpr std::string_view kGameNumberBefore = "Spiel Nummer ";
inline constexpr std::string_view kSizeBefore = ", Groesse ";
inline constexpr std::string_view kDistanceBefore = ", Abstand ";
inline constexpr std::string_view kPositionBefore = "Stellung ";
inline constexpr std::string_view kSomeSolutionBefore = "Eine Loesung in ";
inline constexpr std::string_view kShortestBefore = "Kuerzeste Loesung: ";
inline constexpr std::string_view kShortestAfter = " (Taste h: der naechste davon)\n";
inline constexpr std::string_view kComparisonBetween = ", Ihre Loesung: ";
inline constexpr std::string_view kComparisonAfter = ".\n";
inline constexpr std::string_view kOneStep = " Schritt";
inline constexpr std::string_view kSteps = " Schritte";
inline constexpr std::string_view kStepsAfterIn = " Schritten";

// "Spiel Nummer 4711"; on a larger board with its size: "Spiel Nummer 4711, Groesse 4"; with a
// start at a distance, that too: "Spiel Nummer 4711, Groesse 4, Abstand 40"
Output& printGameNumber(Output& out, std::uint32_t number, int width = puzzle::kClassicSize,
                        std::optional<int> distance = std::nullopt);

// A position as --board takes it: "Stellung deb/gaf/hc_"
Output& printPosition(Output& out, const puzzle::Board& board);

// A number of slides as these lines say it: "1 Schritt", "22 Schritte".
Output& printSteps(Output& out, std::uint64_t slides);

// "Kuerzeste Loesung: 22 Schritte (Taste h: der naechste davon)"
Output& printShortestSolution(Output& out, int slides);

// After the success text: "Kuerzeste Loesung: 22 Schritte, Ihre Loesung: 30 Schritte."
Output& printComparison(Output& out, int shortest, std::uint64_t moveCount);

// Where the hints know a solution, not the shortest:
// "Eine Loesung in 120 Schritten (Taste h: der naechste davon)"
Output& printSomeSolution(Output& out, int slides);

// "Eine Loesung in 120 Schritten, Ihre Loesung: 130 Schritte."
Output& printSomeComparison(Output& out, int slides, std::uint64_t moveCount);

}  // namespace texts
