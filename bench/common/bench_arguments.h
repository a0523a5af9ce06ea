#pragma once
// A benchmark's options, "--name value" each; an option that is not given,
// or given without its value, takes its default.

#include <string>

#include <QStringList>

namespace tandrel::bench {

class Arguments {
  public:
    explicit Arguments(QStringList arguments) : m_arguments(std::move(arguments)) {}

    int integer(const char* name, int fallback) const;
    double real(const char* name, double fallback) const;
    // Empty when not given.
    std::string text(const char* name) const;

  private:
    // The value after `name`, empty when there is none.
    QString value(const char* name) const;

    QStringList m_arguments;
};

// For a benchmark that makes windows: the offscreen platform unless the
// caller chose one, and output that reaches a pipe line by line, in step
// with the errors. Before the application object is made.
void prepareWindowedRun();

}  // namespace tandrel::bench
