/*
 * Turns numbers into the settings file's text and back, whatever the locale. plainSingle rounds to
 * single precision before it writes. numericSingle scans the leading number by hand and gives
 * from_chars a tidied copy, and numericWhole rounds that result.
 */
#include "app/frame/single_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tandrel {
namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the run of digits at `at`.
size_t digitsAt(std::string_view text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && isDigit(text[at + n])) ++n;
    return n;
}

// "1.234568e+07" -> "1.234568E+07": the exponent keeps at least two digits.
std::string exponentForm(const std::string& text) {
    std::string result = text;
    std::replace(result.begin(), result.end(), 'e', 'E');
    return result;
}

}  // namespace

std::string plainSingle(double value) {
    const float single = static_cast<float>(value);
    // A value too small for single precision has become 0 by now and is written " 0", as NaN and
    // infinity are.
    if (!std::isfinite(single) || single == 0.0f) return " 0";
    // to_chars, unlike printf, writes "." whatever the locale says.
    char buffer[32];
    // Seven digits hide the rounding of the cast: 0.47 is held as about 0.469999999 and still
    // comes out as "0.47", which loses its leading 0 below.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(single)),
                      std::chars_format::general, 7)
            .ptr;
    std::string digits(buffer, end);
    if (digits.find('e') != std::string::npos)
        digits = exponentForm(digits);
    else if (digits.rfind("0.", 0) == 0)
        digits.erase(0, 1);
    return (single < 0 ? "-" : " ") + digits;
}

double numericSingle(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const size_t start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    // Counts the digits on both sides of the point, so ".47" and "5." are numbers while "-" and
    // "." give 0.
    size_t mantissa = digitsAt(text, at);
    at += mantissa;
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = digitsAt(text, at + 1);
        mantissa += fraction;
        at += 1 + fraction;
    }
    if (mantissa == 0) return 0;
    std::string number(text.substr(start, at - start));
    bool tiny = false;
    if (at < text.size() && (std::toupper(static_cast<unsigned char>(text[at])) == 'E' ||
                             std::toupper(static_cast<unsigned char>(text[at])) == 'D')) {
        size_t e = at + 1;
        // from_chars reports overflow and underflow with the same error, so the exponent's sign is
        // kept to tell them apart: "1E-999" gives 0, "1E999" gives HUGE_VAL.
        tiny = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        const size_t exponent = digitsAt(text, e);
        // Either letter is replaced by "e", so "1.5D+3" reads as 1500; a letter without digits
        // after it is dropped, so "2E" reads as 2.
        if (exponent > 0) number += "e" + std::string(text.substr(at + 1, e + exponent - at - 1));
    }
    // from_chars does not accept a leading plus sign.
    if (number.front() == '+') number.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (tiny) return 0;
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return result.ec == std::errc() ? value : 0;
}

int numericWhole(std::string_view text) {
    const double value = numericSingle(text);
    if (std::isnan(value)) return 0;
    // Clamped before rounding, so that even HUGE_VAL fits an int; halves go away from zero, "2.5"
    // to 3.
    return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}

}  // namespace tandrel
