#pragma once
// Numbers in the settings file: the plain number-to-text form of a
// single-precision value (" 1440", " .47", "-15"), and the numeric value a
// reader takes of any text.

#include <string>
#include <string_view>

namespace tandrel {

// Seven significant digits; one leading blank for values of 0 or more, a
// minus sign otherwise; no digit before the point of a fraction below 1
// (" .43", "-.5"); very large and very small values with an exponent
// (" 1E+07", " 1E-05").
std::string plainSingle(double value);

// The leading number of the text: blanks skipped, an optional sign, digits
// with an optional point, an optional exponent (E or D). 0 when the text
// does not begin with a number; the decimal point is always ".".
double numericSingle(std::string_view text);

// The numeric value rounded to a whole number and kept within +-1e9, so
// that an absurd value stays a number the window code can compute with.
int numericWhole(std::string_view text);

}  // namespace tandrel
