#pragma once

#include <optional>

#include "game/board.hpp"
#include "solve/classic_distances.hpp"
#include "solve/exact_four_by_four.hpp"
#include "solve/work_check.hpp"

// Start boards whose shortest solution takes exactly a given number of slides, drawn with the
// game's random generator (random.hpp), so that one seed gives the same board on every platform.
namespace puzzle {

// The farthest distance offered on 4x4. Boards farther away are rare (the distances of random
// boards lie around 52.6, Korf and Schultze 2005), and reaching one takes a search for each slide.
inline constexpr int kFarthestFourByFourDistance = 60;

// A 3x3 board `distance` slides from the goal (0 to kLongestSolution), each one of them equally
// likely, as far as two draws of the generator tell them apart.
Board classicBoardAtDistance(const SolutionTable& table, int distance);

// A 4x4 board `distance` slides from the goal (0 to kFarthestFourByFourDistance); none when the
// check said stop. Random boards are drawn and solved; the board that many slides from the goal on
// such a solution is taken, and where the solution is shorter, slides that each lead one slide
// farther are added; beyond 50 slides a board whose searches take long is given up for others. Not
// every board at the distance is as likely: those near a far random board's shortest solution,
// and found fast, come up more often.
std::optional<Board> fourByFourBoardAtDistance(const FourByFourTables& tables, int distance, const WorkCheck& check);

}  // namespace puzzle
