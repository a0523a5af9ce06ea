#include "app/frame/startup.h"

#include <cstdio>

#include "app/connect/connection_search.h"
#include "app/connect/port_list.h"
#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/part_file_journal.h"
#include "app/frame/command_line.h"
#include "app/frame/drive_settings.h"
#include "app/frame/end_signals.h"
#include "app/frame/headless_search.h"
#include "app/frame/program_folder.h"
#include "app/frame/settings_file.h"
#include "app/frame/single_instance.h"
#include "app/frame/startup_steps.h"
#include "app/link/port_link.h"

namespace tandrel {

bool loadProgramSettings(AppState& state, std::string& error) {
    // Comes first, so that a recovered Temp.Ini is in place before the drive settings are read.
    RecoverSettingsFile(state);
    loadDriveSettings(state);
    state.LocalDriveList = state.driveMap.driveList();
    ChooseLanguageFromSystem(state);
    if (state.LocalDriveList.empty()) {
        error = "no drive to offer: section [Drives] of Tandrel.Ini names no usable folder";
        return false;
    }
    return true;
}

ProgramInstance::ProgramInstance(AppState& state)
    : m_state(state), m_library(std::make_unique<TdLink32Library>()) {}

ProgramInstance::~ProgramInstance() = default;

bool ProgramInstance::start(const CommandLine& options, const StartSteps& steps,
                            std::string& error) {
    // From the first moment: a signal during the start-up waits for the
    // event loop instead of killing the copy half made.
    if (steps.endSignal) m_endSignals = std::make_unique<EndSignals>(steps.endSignal);
    m_state.programFolder = resolveProgramFolder(options.folder, error);
    if (m_state.programFolder.isEmpty() || !loadProgramSettings(m_state, error)) return false;
    if (steps.settingsLoaded && !steps.settingsLoaded(error)) return false;
    if (steps.holdsFolder && !claimFolder(error)) return false;
    choosePlatformFamily(m_state);
    // Only now: a copy refused the folder leaves the folder's files alone.
    startPartFileJournal(m_state);
    ReadPortList(m_state);
    if (!usePort(options, error)) return false;
    makeSearch(options, steps);
    return true;
}

// A person at the windows hears and sees it in a box; a copy without
// windows says it in its error.
bool ProgramInstance::claimFolder(std::string& error) {
    m_folder = std::make_unique<SingleInstance>(m_state.programFolder);
    if (m_state.prompts().attended()) {
        error.clear();
        return claimProgramFolder(m_state, *m_folder);
    }
    if (m_folder->claim()) return true;
    error = "Tandrel is already running in " + m_state.programFolder.toStdString();
    return false;
}

bool ProgramInstance::usePort(const CommandLine& options, std::string& error) {
    if (options.port) m_state.PortBase = *options.port;
    if (!options.cable.empty()) plugPortIntoCable(m_state.PortBase, options.cable);
    if (!m_library->load()) {
        error = "cannot load the port library: " + m_library->error();
        return false;
    }
    m_state.link = m_library.get();
    // A port that cannot be used (a cable end another program holds, a
    // device without permission) is said now, not after minutes of silence.
    std::string why;
    if (m_library->openPort(m_state.PortBase, m_state.NtPlatform, why) != 0) {
        char port[16];
        std::snprintf(port, sizeof port, "%x", static_cast<unsigned>(m_state.PortBase));
        error = "cannot use port " + std::string(port) + ": " + why;
        return false;
    }
    return true;
}

// Without the search, a Test of a searching peer is served like any order
// and starts nothing.
void ProgramInstance::makeSearch(const CommandLine& options, const StartSteps& steps) {
    if (options.noSearch && !steps.searchAlways) return;
    m_search = std::make_unique<ConnectionSearch>(m_state);
    logConnectionSearch(m_state, *m_search, steps.program);
}

void ProgramInstance::endSearch() {
    m_search.reset();
}

}  // namespace tandrel
