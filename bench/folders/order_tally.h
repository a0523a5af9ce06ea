#pragma once
// The orders the serving instance carried out, counted from its log (its
// standard error: one line per order, a run of data blocks as its first
// block and a line "... N more NAME orders"). The serving instance writes an
// order's line before it replies, so when a request here has its reply, the
// order is in the log.

#include <functional>
#include <map>
#include <string>

namespace tandrel::bench {

struct OrderCount {
    long count = 0;
    std::string name;
};

// Orders by code.
class OrderTally {
  public:
    void add(int code, const std::string& name, long count);
    void add(const OrderTally& other);
    long total() const;
    // The orders whose code passes `which`.
    long countOf(const std::function<bool(int code)>& which) const;
    // "74 MakeFolder 1.0, 38 ListFiles 2.0, ..." with each count divided by
    // `per`.
    std::string text(double per) const;

  private:
    std::map<int, OrderCount> m_codes;
};

// Reads the log from where it last stopped.
class OrderLogReader {
  public:
    explicit OrderLogReader(std::string path) : m_path(std::move(path)) {}

    // The orders logged since the last call (the first call: since the
    // start), up to the last full line.
    OrderTally next();

  private:
    std::string m_path;
    long long m_offset = 0;
    std::map<std::string, int> m_codeOfName;  // for the runs' summary lines
};

}  // namespace tandrel::bench
