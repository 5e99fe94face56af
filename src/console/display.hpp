#pragma once

#include <ostream>
#include <string_view>

#include "game/board.hpp"

namespace console {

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
inline constexpr std::string_view kKeyboardUnreadableText =
    "verschiebepuzzle: Die Tastatur kann nicht gelesen werden: kein Terminal.\n";

// One line end, then everything written so far goes to the screen. Every picture and message
// ends with one, so the screen is complete whenever the game waits for a key.
std::ostream& endOfLine(std::ostream& out);

// Three lines of six characters: each cell right-aligned in a field two wide, the blank as two
// spaces, trailing spaces kept. The lines are not flushed one by one: the end of line that follows
// every picture sends the whole picture in one write.
std::ostream& printBoard(std::ostream& out, const puzzle::Board& board);

std::ostream& printSuccess(std::ostream& out, int moveCount);

}  // namespace console
