#pragma once
// The words of one tdclient command as its check and its run read them:
// remote paths go to the link in its code page, local ones stay native.

#include <string>

#include <QStringList>

#include "app/core/app_state.h"

namespace tandrel {

class Words {
  public:
    Words(const AppState& state, const QStringList& words) : m_state(state), m_words(words) {}
    size_t size() const { return static_cast<size_t>(m_words.size()); }
    std::string remote(size_t i) const {
        return m_state.codePage.fromUnicode(m_words[static_cast<int>(i)]);
    }
    std::string local(size_t i) const { return m_words[static_cast<int>(i)].toStdString(); }
    QString word(size_t i) const { return m_words[static_cast<int>(i)]; }

  private:
    const AppState& m_state;
    const QStringList& m_words;
};

// A folder named on the command line, as the engine takes it: a Windows
// path without the backslash a folder may end in (a drive root keeps it).
inline QString folderPath(QString path) {
    while (path.size() > 3 && path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path;
}

// Where the word of a sync command's local and remote folders stand: an
// optional "--preview" comes first.
struct SyncWords {
    bool preview = false;
    size_t local = 0;
    size_t remote = 1;
};
inline SyncWords syncWords(const Words& w) {
    const bool preview = w.size() > 0 && w.word(0) == QLatin1String("--preview");
    return {preview, preview ? size_t(1) : size_t(0), preview ? size_t(2) : size_t(1)};
}

// rm's paths follow an optional "--outright".
inline bool outright(const Words& w) {
    return w.size() > 0 && w.word(0) == QLatin1String("--outright");
}

}  // namespace tandrel
