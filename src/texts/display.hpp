#pragma once

#include <cstdint>
#include <string_view>

#include "game/board.hpp"
#include "texts/output.hpp"

namespace texts {

inline constexpr std::string_view kTitleText =
    "Buchstaben-Verschiebepuzzle\n\n"
    "Verschieben eines Feldes in die Leerstelle mit den Pfeiltasten\n"
    "Beenden des Spiels mit Esc\n";
inline constexpr std::string_view kGoalCaption = "Sie sollen das folgende Muster durch verschieben erreichen:\n";
inline constexpr std::string_view kStartCaption = "Dies ist der Anfang:\n";
inline constexpr std::string_view kSuccessBeforeCount = "Gratulation! Sie haben das Ziel in ";
inline constexpr std::string_view kSuccessAfterCount = " Schritten erreicht.\n";
inline constexpr std::string_view kBlankMissingText = "Leerfeld nicht gefunden";
// The pause's prompt where no command interpreter writes one of its own: the words of Windows' pause.
inline constexpr std::string_view kPausePrompt = "Druecken Sie eine beliebige Taste . . . ";
// Why no keys can be read, after the program's name, as error messages go. Plain ASCII, like every
// text here: they reach terminals and consoles of any code page.
inline constexpr std::string_view kNoTerminalText =
    "verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann.\n";
inline constexpr std::string_view kKeyModeRefusedText =
    "verschiebepuzzle: Das Terminal kann nicht auf einzelne Tasten ohne Echo umgestellt werden.\n";
inline constexpr std::string_view kTerminalLostText = "verschiebepuzzle: Das Terminal ging mitten im Spiel verloren.\n";

// One line end, then everything written so far goes to the screen. Every picture and message
// ends with one, so the screen is complete whenever the game waits for a key.
Output& endOfLine(Output& out);

// A line for each row, two characters a cell (three lines of six on the classic board): each cell
// right-aligned in a field two wide, the blank as two spaces, trailing spaces kept. The lines are
// not flushed one by one: the end of line that follows every picture sends it in one write.
Output& printBoard(Output& out, const puzzle::Board& board);

Output& printSuccess(Output& out, std::uint64_t moveCount);

// A count in plain decimal, digits alone: never grouped as a national locale would group them.
Output& printDecimal(Output& out, std::uint64_t value);

}  // namespace texts
