#pragma once

namespace puzzle {

// Work that can take longer than a key's answer may (building tables, a long search) asks this
// now and then, every few thousand steps, whether to go on; on false it stops at once and says
// that it did not finish. The game keeps reading keys in it, so that Esc ends a game at once.
// A plain function and its context: the web page's game waits for keys inside it, and can only
// come back through plain calls (see web/asyncify_only.txt).
struct WorkCheck {
  bool (*goOn)(void* context) = nullptr;  // null: the work always goes on
  void* context = nullptr;

  bool stopped() const { return goOn != nullptr && !goOn(context); }
};

// A check that also stops the work once it has asked this many questions: a budget of work that is
// the same on every machine, where the work asks after a fixed number of steps (the 4x4 search:
// kFourByFourPositionsPerCheck). Whether the outer check stopped it tells a stop from a spent budget.
struct WorkBudget {
  const WorkCheck* outer;
  int questionsLeft;
  bool outerStopped = false;

  static bool goOn(void* context) {
    auto& budget = *static_cast<WorkBudget*>(context);
    if (budget.outer->stopped()) {
      budget.outerStopped = true;
      return false;
    }
    return budget.questionsLeft-- > 0;
  }

  WorkCheck check() { return WorkCheck{&WorkBudget::goOn, this}; }
};

}  // namespace puzzle
