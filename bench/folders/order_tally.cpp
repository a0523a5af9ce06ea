/*
 * Turns the serving copy's log into counts per order code. The reader parses the text appended
 * since its previous call into a fresh tally, which a caller can print or merge into a running
 * sum. Between calls it keeps the file offset and the code last seen with a name, because a
 * summary line gives a name without a code.
 */
#include "order_tally.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tandrel::bench {

void OrderTally::add(int code, const std::string& name, long count) {
    OrderCount& entry = m_codes[code];
    entry.count += count;
    // The first non-empty name stays with the code; later ones are ignored.
    if (entry.name.empty()) entry.name = name;
}

void OrderTally::add(const OrderTally& other) {
    for (const auto& [code, entry] : other.m_codes) add(code, entry.name, entry.count);
}

long OrderTally::total() const {
    long sum = 0;
    for (const auto& [code, entry] : m_codes) sum += entry.count;
    return sum;
}

long OrderTally::countOf(const std::function<bool(int code)>& which) const {
    long sum = 0;
    for (const auto& [code, entry] : m_codes)
        if (which(code)) sum += entry.count;
    return sum;
}

std::string OrderTally::text(double per) const {
    std::string text;
    for (const auto& [code, entry] : m_codes) {
        char part[96];
        std::snprintf(part, sizeof part, "%s%d %s %.2f", text.empty() ? "" : ", ", code,
                      entry.name.c_str(), double(entry.count) / per);
        text += part;
    }
    return text.empty() ? "none" : text;
}

OrderTally OrderLogReader::next() {
    OrderTally tally;
    std::ifstream in(m_path, std::ios::binary);
    // With no log yet the open fails, the text stays empty and the offset does not move, so a
    // later call starts at the same place.
    in.seekg(m_offset);
    std::ostringstream rest;
    rest << in.rdbuf();
    const std::string text = rest.str();
    size_t at = 0;
    // After the loop `at` is just past the last newline: for "ab\ncd" it is 3, and "cd" is read
    // again next time.
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        std::istringstream line(text.substr(at, end - at));
        std::string time, word, name;
        line >> time >> word;
        if (word == "order") {
            // "12:00:00 order 54 GetFileInfo C:\..."
            int code = 0;
            if (!(line >> code >> name)) continue;
            m_codeOfName[name] = code;
            tally.add(code, name, 1);
        } else if (word == "...") {
            // "12:00:01 ... 7 more WriteBlock orders, 364.1 kB"
            long more = 0;
            std::string moreWord;
            if (!(line >> more >> moreWord >> name) || moreWord != "more") continue;
            const auto known = m_codeOfName.find(name);
            if (known != m_codeOfName.end()) tally.add(known->second, name, more);
        }
    }
    m_offset += static_cast<long long>(at);
    return tally;
}

}  // namespace tandrel::bench
