#include "app/frame/order_log.h"

#include <algorithm>

#include "app/catalogue/message_codes.h"
#include "app/catalogue/message_table.h"
#include "app/catalogue/transfer_payloads.h"
#include "app/core/app_state.h"

namespace tandrel {
namespace {

bool isBlockOrder(int code) {
    return code == codeOf(MessageCode::WriteBlock) || code == codeOf(MessageCode::ReadBlock);
}

std::string timeText(const QTime& time) {
    return time.toString(u"HH:mm:ss").toStdString();
}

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

// Whole bytes below a megabyte, else megabytes to one decimal (worked out in
// integers, so that the log reads the same in every locale).
std::string amountText(uint64_t bytes) {
    if (bytes < 1000000) return std::to_string(bytes) + " bytes";
    const uint64_t tenths = (bytes + 50000) / 100000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace

OrderLog::OrderLog(const AppState& state, std::FILE* out, std::chrono::milliseconds pause)
    : m_state(state), m_out(out) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(pause);
    m_pause.callOnTimeout([this] { endRun(); });
}

// A WriteBlock carries its data; a ReadBlock asks for the file's data from its
// position on, one block's worth at most.
uint64_t OrderLog::blockBytes(int code, const std::string& payload) const {
    if (code == codeOf(MessageCode::WriteBlock)) {
        WriteBlockOrder order;
        return readWriteBlock(payload, m_state.LinkMode, order) ? order.data.size() : 0;
    }
    int64_t position = 0;
    const uint64_t size = m_state.PeerFileState.size;
    if (!readReadBlock(payload, m_state.LinkMode, position) || uint64_t(position) >= size) return 0;
    return std::min<uint64_t>(size - uint64_t(position), dataBlockSize(m_state.LinkMode));
}

void OrderLog::order(int code, const std::string& payload) {
    const QTime now = QTime::currentTime();
    if (isBlockOrder(code) && code == m_run.code) {
        ++m_run.more;
        m_run.bytes += blockBytes(code, payload);
        m_run.last = now;
        m_pause.start();
        return;
    }
    endRun();
    if (isBlockOrder(code)) {
        m_run = {code, 0, 0, now};
        m_pause.start();
    }
    const std::string_view name = messageName(code);
    std::fprintf(m_out, "%s order %d %.*s %s\n", timeText(now).c_str(), code,
                 static_cast<int>(name.size()), name.data(),
                 summary(code, payload, m_state).c_str());
}

void OrderLog::endRun() {
    m_pause.stop();
    const Run run = m_run;
    m_run = {};
    if (run.more == 0) return;
    const std::string_view name = messageName(run.code);
    const bool read = run.code == codeOf(MessageCode::ReadBlock);
    std::fprintf(m_out, "%s ... %ld more %.*s order%s, %s%s\n", timeText(run.last).c_str(),
                 run.more, static_cast<int>(name.size()), name.data(), run.more == 1 ? "" : "s",
                 amountText(run.bytes).c_str(), read ? " asked for" : "");
}

}  // namespace tandrel
