#include "app/frame/order_log.h"

#include <cstdio>

#include <QTime>

#include "app/core/app_state.h"
#include "app/catalogue/message_table.h"

namespace tandrel {
namespace {

// Data blocks are shown by their size, texts up to a line's worth, with
// control characters (the NULs of a delete order) as dots.
std::string summary(int code, const std::string& payload, const AppState& state) {
    if (code == codeOf(MessageCode::WriteBlock)) {
        const size_t star = payload.find('*');
        const size_t bytes = star == std::string::npos ? 0 : payload.size() - star - 1;
        return payload.substr(0, star) + " (" + std::to_string(bytes) + " bytes)";
    }
    std::string text = state.codePage.toUnicode(payload.substr(0, 120)).toStdString();
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = '.';
    return payload.size() > 120 ? text + "..." : text;
}

}  // namespace

void OrderLog::order(int code, const std::string& payload) {
    const std::string_view name = messageName(code);
    std::fprintf(
        stderr, "%s order %d %.*s %s\n", qPrintable(QTime::currentTime().toString(u"HH:mm:ss")),
        code, static_cast<int>(name.size()), name.data(), summary(code, payload, m_state).c_str());
}

}  // namespace tandrel
