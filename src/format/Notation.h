#pragma once
// How the big counters are written, as the player chooses in the window: the game's own
// (digits with separators and scale words), scientific (4.59e41), engineering (458.53e39) or
// letters (458.53 Dd). Only the counters on screen follow the choice; the game's own is the one
// in force until a front end chooses another, so texts read headless are always the game's.
#include <optional>
#include <string>
#include <string_view>

namespace format {

enum class Notation { Game, Scientific, Engineering, Letters };

Notation notation();
// Takes effect in every counter's text the next time it is read.
void setNotation(Notation n);

// "game", "scientific", "engineering", "letters": as the settings file keeps them.
const char* notationName(Notation n);
std::optional<Notation> notationNamed(std::string_view name);

// The short form of `value` in `n`, with two decimals: the game's own is the number cruncher's
// ("458.53 duodecillion"); numbers of at most 999 are written whole in every notation.
void appendShort(std::string& out, double value, Notation n);
std::string shortForm(double value, Notation n);

}  // namespace format
