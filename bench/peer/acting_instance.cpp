#include "acting_instance.h"

#include <QString>

#include "app/core/app_state.h"
#include "app/files/folder_listing.h"
#include "app/frame/startup.h"
#include "app/link/port_link.h"
#include "app/transfer/file_copy.h"
#include "copy_result_text.h"

namespace tandrel::bench {
namespace {

CopyProgress progressOf(AppState& state, const ActingInstance::BlockDone& done) {
    return [&state, &done](int64_t moved, int64_t) {
        if (!done(moved)) state.work.requestStop();
    };
}

}  // namespace

struct ActingInstance::Engine {
    explicit Engine(const std::string& libraryFolder) : library(libraryFolder), link(library) {}

    TdLink32Library library;
    TimedLink link;
    AppState state;
};

ActingInstance::ActingInstance() = default;
ActingInstance::~ActingInstance() = default;

bool ActingInstance::start(const std::string& libraryFolder, const std::string& programFolder,
                           std::string& error) {
    m_engine = std::make_unique<Engine>(libraryFolder);
    AppState& state = m_engine->state;
    state.programFolder = QString::fromStdString(programFolder);
    state.link = &m_engine->link;
    state.PortBase = 0x278;
    if (!m_engine->library.load()) {
        error = m_engine->library.error();
        return false;
    }
    return loadProgramSettings(state, error);
}

bool ActingInstance::sendFile(const std::string& localPath, const std::string& remotePath,
                              const BlockDone& done, std::string& error) {
    AppState& state = m_engine->state;
    const CopyResult result =
        tandrel::sendFile(state, localPath, remotePath, progressOf(state, done));
    if (result.error != 0) error = failureText(result);
    return result.error == 0;
}

bool ActingInstance::fetchFile(const std::string& remotePath, const std::string& localPath,
                               const BlockDone& done, std::string& error) {
    AppState& state = m_engine->state;
    const CopyResult result =
        tandrel::fetchFile(state, remotePath, localPath, progressOf(state, done));
    if (result.error != 0) error = failureText(result);
    return result.error == 0;
}

ReplyTiming ActingInstance::request(int code, const std::string& payload) {
    return m_engine->link.request(m_engine->state, code, payload);
}

LinkTimes ActingInstance::linkTimes() const {
    return m_engine->link.times();
}

long listLocally(const std::string& programFolder, const std::string& folder) {
    AppState state;
    state.programFolder = QString::fromStdString(programFolder);
    std::string error, list;
    if (!loadProgramSettings(state, error)) return -1;
    return ListFiles(state, folder, list) == 0 ? static_cast<long>(list.size()) : -1;
}

}  // namespace tandrel::bench
