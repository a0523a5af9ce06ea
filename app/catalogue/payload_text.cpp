/*
 * Turns numbers, times and listing entries into payload text and back. The writers put fields
 * together from plainNumber and trimmedNumber, while the readers rest on numericValue, which takes
 * both forms. Texts with a fixed number of fields are cut up by PayloadCursor and refused when a
 * field is missing. The functions share no state, but each writer and its reader must keep the
 * same field order.
 */
#include "app/catalogue/payload_text.h"

#include <limits>

#include "app/catalogue/payload_cursor.h"

namespace tandrel {

// Appending rather than "text" + std::string: g++ 12 takes the latter for an
// overlapping copy in Release builds (a false -Wrestrict).
std::string plainNumber(int64_t value) {
    std::string text = value < 0 ? std::string() : std::string(1, ' ');
    text += std::to_string(value);
    return text;
}

std::string trimmedNumber(int64_t value) {
    return std::to_string(value);
}

// A peer may send any run of digits: the value saturates instead of
// overflowing.
int64_t numericValue(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    constexpr uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    // Reading ends at the first non-digit, so "12A" gives 12 and a lone "-" gives 0.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const unsigned digit = unsigned(text[at] - '0');
        // Tested before multiplying, so the magnitude can reach 2^63 but not pass it. That one
        // value above the int64_t maximum is needed for the most negative number.
        if (magnitude > (limit + 1 - digit) / 10) {
            magnitude = limit + 1;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // A magnitude of 2^63 has no positive int64_t to negate, so the minimum is returned directly.
    if (negative)
        return magnitude > limit ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    return magnitude > limit ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
}

int numericInt(std::string_view text) {
    const int64_t value = numericValue(text);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

std::string statusPrefix(char driveLetter, int error) {
    std::string prefix(1, driveLetter);
    prefix += plainNumber(error);
    return prefix;
}

int32_t fileTimeHigh(uint64_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time >> 32));
}

int32_t fileTimeLow(uint64_t time) {
    return static_cast<int32_t>(static_cast<uint32_t>(time));
}

uint64_t fileTimeFromHalves(int64_t high, int64_t low) {
    // The casts to uint32_t drop the sign extension. High 1 and low -1 give 0x1FFFFFFFF; without
    // the cast, the -1 would fill the high half with ones.
    return (uint64_t(uint32_t(high)) << 32) | uint32_t(low);
}

namespace {

void appendField(std::string& text, int64_t value) {
    if (!text.empty()) text += '*';
    text += trimmedNumber(value);
}

// Reads `count` numeric fields; false when the text has fewer.
template <size_t count>
bool readNumbers(std::string_view text, int64_t (&values)[count]) {
    PayloadCursor cursor(text);
    for (int64_t& value : values) {
        // An empty field between stars counts as 0. On failure the earlier values are already
        // written, so callers copy them out only after success; fields beyond `count` are ignored.
        if (!cursor.number(value)) return false;
    }
    return true;
}

}  // namespace

std::string attributeText32(const FileTimes& times) {
    std::string text;
    appendField(text, times.attributes);
    // The last write must stay at the end, because lastWriteStamp takes the final two fields.
    for (uint64_t time : {times.creation, times.lastAccess, times.lastWrite}) {
        appendField(text, fileTimeHigh(time));
        appendField(text, fileTimeLow(time));
    }
    return text;
}

bool readAttributeText32(std::string_view text, FileTimes& times) {
    int64_t v[7];
    if (!readNumbers(text, v)) return false;
    times.attributes = uint32_t(v[0]);
    times.creation = fileTimeFromHalves(v[1], v[2]);
    times.lastAccess = fileTimeFromHalves(v[3], v[4]);
    times.lastWrite = fileTimeFromHalves(v[5], v[6]);
    return true;
}

// A 16-mode program keeps the DOS date and time in signed 16-bit numbers,
// so they travel signed (a time after 16:00 is negative); reading takes the
// low 16 bits, which accepts either form.
std::string dosAttributeText16(const DosStamp& stamp) {
    std::string text;
    appendField(text, stamp.attributes & 0x3F);
    appendField(text, int16_t(stamp.date));
    appendField(text, int16_t(stamp.time));
    return text;
}

bool readAttributeText16(std::string_view text, DosStamp& stamp) {
    int64_t v[3];
    if (!readNumbers(text, v)) return false;
    stamp.attributes = uint32_t(v[0]);
    stamp.date = uint16_t(v[1]);
    // -32768 and 32768 both become 0x8000, which is 16:00 in DOS time.
    stamp.time = uint16_t(v[2]);
    return true;
}

std::string folderEntry(std::string_view name, bool hasSubfolders) {
    std::string entry(name);
    entry += '*';
    entry += trimmedNumber(linkBool(hasSubfolders));
    entry += '|';
    return entry;
}

std::string fileEntry(std::string_view name, uint64_t size, int64_t t1, int64_t t2) {
    std::string entry(name);
    entry += '*';
    // Written from the unsigned value, so a size above the int64_t maximum does not turn negative.
    entry += std::to_string(size);
    entry += '*';
    entry += trimmedNumber(t1);
    entry += '*';
    entry += trimmedNumber(t2);
    entry += '|';
    return entry;
}

}  // namespace tandrel
