#pragma once
// A bounds-checked cursor over a payload. Fields end at "*", list entries at
// "|"; whatever the peer sends, no read goes past the end of the text. A
// delimiter at the very end closes the last field and opens no new one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/catalogue/payload_text.h"

namespace tandrel {

class PayloadCursor {
  public:
    explicit PayloadCursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    size_t position() const { return m_at; }

    // The text up to the next delimiter (or to the end when none follows);
    // the delimiter is consumed. False, with `out` empty, once the text is
    // used up.
    bool next(char delimiter, std::string_view& out) {
        out = {};
        if (atEnd()) return false;
        const std::string_view left = m_text.substr(m_at);
        const size_t end = left.find(delimiter);
        if (end == std::string_view::npos) {
            out = left;
            m_at = m_text.size();
        } else {
            out = left.substr(0, end);
            m_at += end + 1;
        }
        return true;
    }
    // Like next, but only when a delimiter follows; nothing is consumed
    // otherwise.
    bool terminated(char delimiter, std::string_view& out) {
        out = {};
        if (atEnd() || m_text.find(delimiter, m_at) == std::string_view::npos) return false;
        return next(delimiter, out);
    }
    bool field(std::string_view& out) { return next('*', out); }
    bool entry(std::string_view& out) { return next('|', out); }

    // The numeric value of the next field; 0 and false once the text is used up.
    bool number(int64_t& out) {
        std::string_view text;
        const bool found = field(text);
        out = numericValue(text);
        return found;
    }

    // Everything not read yet.
    std::string_view rest() {
        const std::string_view left = atEnd() ? std::string_view() : m_text.substr(m_at);
        m_at = m_text.size();
        return left;
    }

  private:
    std::string_view m_text;
    size_t m_at = 0;
};

}  // namespace tandrel
