#pragma once
// The stored form of a fixed array of small non-negative integers ("GAMESCORES", "GAMEBUCKSSHOP"):
// the elements in decimal, joined by '-', e.g. "12-0-7".
#include <span>
#include <string>

// Writes every element, in order. A negative element would read back as two pieces, so it is
// written as 0.
std::string writeDashList(std::span<const int> values);

// Splits at every '-' (empty pieces kept) and stores piece k in values[k]: a piece that is empty or
// not a plain decimal number reads as 0. Elements beyond the last piece keep their value; pieces
// beyond the array are ignored. Returns the number of pieces, so a caller can tell a list that was
// too long. An empty text is one empty piece.
int readDashList(const std::string& text, std::span<int> values);
