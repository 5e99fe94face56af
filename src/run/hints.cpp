#include "run/hints.hpp"

#include <algorithm>
#include <cstdint>

#include "solve/kept_tables.hpp"
#include "solve/tile_position.hpp"

namespace verschiebepuzzle {

std::optional<Hints> Hints::prepare(const puzzle::Board& start, const puzzle::TableShelf& shelf,
                                    const puzzle::WorkCheck& check, ReadyTables ready) {
  Hints hints(start.width());
  if (start.width() == puzzle::kClassicSize) {
    hints.classicTable_ = std::move(ready.classic);
    hints.startLength_ = hints.classicTable_ ? puzzle::distanceToGoal(*hints.classicTable_, start)
                                             : puzzle::shortestSolutionLength(start);
    return hints;
  }
  std::unique_ptr<const puzzle::FourByFourTables> fourByFour = std::move(ready.fourByFour);
  if (!fourByFour) {
    std::optional<puzzle::FourByFourTables> kept = puzzle::keptOrBuiltFourByFourTables(shelf, check);
    if (!kept) {
      return std::nullopt;
    }
    fourByFour = std::make_unique<const puzzle::FourByFourTables>(std::move(*kept));
  }
  hints.fourByFour_ = std::move(fourByFour);
  if (start.width() == puzzle::kLargestSize) {
    std::optional<puzzle::FiveByFiveTables> fiveByFive = puzzle::keptOrBuiltFiveByFiveTables(shelf, check);
    if (!fiveByFive) {
      return std::nullopt;
    }
    hints.fiveByFive_ = std::make_unique<const puzzle::FiveByFiveTables>(std::move(*fiveByFive));
  }
  if (!hints.onSolution(start, check)) {
    return std::nullopt;
  }
  hints.startLength_ = static_cast<int>(hints.slides_.size());
  return hints;
}

void Hints::prepareForPlay() {
  if (width_ == puzzle::kClassicSize) {
    classicTable();
  }
}

const puzzle::SolutionTable& Hints::classicTable() {
  if (!classicTable_) {
    classicTable_ = puzzle::buildSolutionTable();
  }
  return *classicTable_;
}

std::optional<puzzle::Direction> Hints::next(const puzzle::Board& board, const puzzle::WorkCheck& check) {
  if (width_ == puzzle::kClassicSize) {
    puzzle::BlankPos pos{};
    puzzle::findBlank(board, pos);
    return puzzle::nextSlideTowardsGoal(classicTable(), board, pos);
  }
  if (!onSolution(board, check) || at_ == slides_.size()) {
    return std::nullopt;
  }
  return slides_[at_];
}

std::optional<int> Hints::slidesToGo(const puzzle::Board& board, const puzzle::WorkCheck& check) {
  if (width_ == puzzle::kClassicSize) {
    return puzzle::distanceToGoal(classicTable(), board);
  }
  if (!onSolution(board, check)) {
    return std::nullopt;
  }
  return static_cast<int>(slides_.size() - at_);
}

bool Hints::onSolution(const puzzle::Board& board, const puzzle::WorkCheck& check) {
  // A hint's slide leads to the next board of the solution; a player's own may lead anywhere on it.
  if (at_ < solution_.size() && solution_[at_] == board) {
    return true;
  }
  const auto found = std::find(solution_.begin(), solution_.end(), board);
  if (found != solution_.end()) {
    at_ = static_cast<std::size_t>(found - solution_.begin());
    return true;
  }
  std::optional<std::vector<puzzle::Direction>> slides = solve(board, check);
  if (!slides) {
    return false;
  }
  // A good solution from the new board may be longer than undoing the player's slide and going
  // on as planned; a shortest one never is. Where both are as long, the hint undoes the slip.
  std::optional<std::vector<puzzle::Direction>> back = wayBack(board);
  if (back && back->size() <= slides->size()) {
    slides = std::move(back);
  }
  follow(board, std::move(*slides));
  return true;
}

std::optional<std::vector<puzzle::Direction>> Hints::wayBack(const puzzle::Board& board) const {
  puzzle::BlankPos pos{};
  puzzle::findBlank(board, pos);
  for (const puzzle::Direction direction : puzzle::kAllSlides) {
    puzzle::Board onIt = board;
    puzzle::BlankPos moved = pos;
    if (!puzzle::slide(onIt, moved, direction)) {
      continue;
    }
    const auto found = std::find(solution_.begin(), solution_.end(), onIt);
    if (found != solution_.end()) {
      std::vector<puzzle::Direction> slides{direction};
      for (auto next = slides_.begin() + (found - solution_.begin()); next != slides_.end(); ++next) {
        slides.push_back(*next);
      }
      return slides;
    }
  }
  return std::nullopt;
}

void Hints::follow(const puzzle::Board& board, std::vector<puzzle::Direction> slides) {
  slides_ = std::move(slides);
  solution_.assign(1, board);
  puzzle::BlankPos pos{};
  puzzle::findBlank(board, pos);
  puzzle::Board next = board;
  for (const puzzle::Direction direction : slides_) {
    puzzle::slide(next, pos, direction);
    solution_.push_back(next);
  }
  at_ = 0;
}

std::optional<std::vector<puzzle::Direction>> Hints::solve(const puzzle::Board& board,
                                                           const puzzle::WorkCheck& check) const {
  if (fiveByFive_) {
    return puzzle::goodFiveByFiveSolution(*fourByFour_, *fiveByFive_, puzzle::tilePositionOf<5>(board), check);
  }
  return puzzle::shortestSolution(*fourByFour_, puzzle::tilePositionOf<4>(board), check);
}

}  // namespace verschiebepuzzle
