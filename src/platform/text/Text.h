#pragma once
// Numbers and identifiers without the C locale. Several of our languages write a decimal comma and
// Turkish folds i/I differently, so nothing here may ask the process locale for help: numbers go
// through std::to_chars / std::from_chars and case folding touches only A-Z and a-z.
#include <string>
#include <string_view>

namespace qe {

std::string formatInt(long long value);

// The whole text must be the number: an optional '-', then decimal digits; no '+', no spaces, no
// trailing text, no overflow. On failure `out` is left as it was.
bool parseInt(std::string_view text, long long& out);

// A decimal number with a '.' point and an optional exponent ("1.5", "-2", ".5", "3e2"). A decimal
// comma, surrounding spaces, a leading '+', hex, "inf" and "nan" are refused. On failure `out` is
// left as it was.
bool parseFloat(std::string_view text, double& out);

// Fixed notation with exactly `decimals` digits after a '.' (0 gives no point; clamped to 0..30).
// A value that rounds to zero is written without a minus sign.
std::string formatFloat(double value, int decimals);

// Digits grouped by three from the right: groupThousands(-1234567, '.') is "-1.234.567".
std::string groupThousands(long long value, char sep);

std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
bool asciiIEquals(std::string_view a, std::string_view b);

// Every byte but ASCII letters, digits and "-_.~" as %XX (upper-case hex), for URLs and forms.
std::string percentEncode(std::string_view text);

} // namespace qe
