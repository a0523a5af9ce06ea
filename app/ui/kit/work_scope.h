#pragma once
// A controller's own work for the length of a scope (a depth, for nested
// work). Signals of the widgets it changes meanwhile are part of that work,
// not the person's doing.

namespace tandrel {

class WorkScope {
  public:
    explicit WorkScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~WorkScope() { --m_depth; }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

  private:
    int& m_depth;
};

}  // namespace tandrel
