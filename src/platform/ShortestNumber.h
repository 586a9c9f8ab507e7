#pragma once
// The shortest text that reads back as exactly the same double, written as std::to_chars writes
// it: fixed or scientific notation, whichever is shorter (fixed on a tie), a whole number in fixed
// notation digit for digit. For finite values; the saved records are made of these.
namespace platform {

inline constexpr int kShortestNumberSize = 32;  // room for any double's text

// Writes into [first, first + kShortestNumberSize) and returns the end.
char* writeShortest(char* first, double value);

// The same text found with printf and strtod alone, for a standard library without to_chars of
// doubles (the web build's): saved records must not depend on where they were written.
char* writeShortestPortable(char* first, double value);

}  // namespace platform
