#pragma once
// How the game writes numbers: with thousands separators ("N2", "N0"), scaled by powers of a
// thousand with a scale word (the number cruncher), plainly, and as durations in fast steps.
// The append forms write into an existing string and allocate nothing once it has room.
#include <string>

namespace format {

// "N2" when decimals is 2, "N0" for any other value: "1,234.50", "1,235". The append forms are
// the counters' on screen: from a million up they follow the notation in force (Notation.h);
// the string forms are always the game's own.
void appendWithCommas(std::string& out, double value, int decimals);
std::string formatWithCommas(double value, int decimals);
// Thousands separators and exactly `decimals` decimals ("N12" with 12).
void appendFixed(std::string& out, double value, int decimals);

// Decimals -1 means 2; numbers of at most 999 (and negative ones) are never scaled and get none.
// appendCruncher follows the notation in force above 999; the exact form never does.
void appendCruncher(std::string& out, double value, int decimals);
void appendCruncherExact(std::string& out, double value, int decimals);
std::string numberCruncher(double value, double decimals);

// Shortest general form with up to 15 significant digits: "5", "12.5", "1E+16".
void appendPlain(std::string& out, double value, int unused = 0);
std::string plain(double value);
// The same for single-precision values, with up to 7 significant digits.
std::string plainFloat(float value);

// A count of fast steps as "H hours M minutes S seconds", singular where a part is exactly 1.
void appendDuration(std::string& out, double steps, int unused = 0);
std::string timeCruncher(double steps);

}  // namespace format
