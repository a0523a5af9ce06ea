#pragma once
// Tests of local time choose their own time zone.

#include <cstdlib>
#include <ctime>
#include <string>

namespace tandrel::test {

// Sets TZ for the lifetime of the object.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace tandrel::test
