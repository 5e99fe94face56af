#pragma once

#include <optional>
#include <string_view>

#include "solve/exact_four_by_four.hpp"
#include "solve/good_five_by_five.hpp"
#include "solve/stored_tables.hpp"
#include "solve/work_check.hpp"

// The hints' tables read back from where an earlier game kept them, or built and kept there for
// the next. Tables kept that do not check out are built anew, and a shelf that keeps nothing only
// costs the build: either way the tables are the same.
namespace puzzle {

std::optional<FourByFourTables> keptOrBuiltFourByFourTables(const TableShelf& shelf, const WorkCheck& check);

std::optional<FiveByFiveTables> keptOrBuiltFiveByFiveTables(const TableShelf& shelf, const WorkCheck& check);

// Builds the set of this name (a TableSet's) and keeps it on the shelf, for a game that reads it
// there: the web page builds sets so in workers while its game starts. False for a name that is no
// set's, when the check said stop, or when the set could not be kept.
bool buildAndKeepTableSet(const TableShelf& shelf, std::string_view name, const WorkCheck& check = {});

}  // namespace puzzle
