#pragma once
// Tests of what the program writes in a user's locale choose that locale's
// numbers themselves: the test programs run in the plain C.UTF-8 locale.

#include <clocale>
#include <string>

namespace tandrel::test {

// A German locale writes decimals with a comma: what must read the same in
// every locale shows it there.
inline constexpr const char* CommaLocale = "de_DE.UTF-8";

// Sets LC_NUMERIC for the lifetime of the object; active() is false where
// the machine lacks the locale (the test then skips).
class NumericLocaleScope {
  public:
    explicit NumericLocaleScope(const char* locale)
        : m_old(std::setlocale(LC_NUMERIC, nullptr)),
          m_active(std::setlocale(LC_NUMERIC, locale) != nullptr) {}
    ~NumericLocaleScope() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    bool active() const { return m_active; }

    NumericLocaleScope(const NumericLocaleScope&) = delete;
    NumericLocaleScope& operator=(const NumericLocaleScope&) = delete;

  private:
    std::string m_old;
    bool m_active;
};

}  // namespace tandrel::test
