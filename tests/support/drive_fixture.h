#pragma once
// A program instance whose drive C is a temporary folder, with a scripted user.

#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "app/core/app_state.h"
#include "support/scripted_prompts.h"
#include "support/temp_tree.h"
#include "support/view_recorder.h"
#include "support/zone_scope.h"

namespace tandrel::test {

class DriveFixture : public ::testing::Test, protected TempTree {
  protected:
    DriveFixture() : TempTree("C") {
        state.driveMap.set('C', 5, root());
        state.LocalDriveList = "C5";
        state.programFolder = QStringLiteral(TANDREL_SOURCE_DIR "/lang");
        state.setPrompts(&user);
    }
    ~DriveFixture() override { state.TransferFileHandle.close(); }

    std::string native(const std::string& relative) const { return path(relative); }

    // The names in a native folder, as the disk has them.
    QStringList namesIn(const std::string& relative) const {
        return QDir(QString::fromStdString(native(relative)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    ScriptedPrompts user;
    AppState state;
    ViewRecorder views{state.views};
};

inline constexpr const char* BerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace tandrel::test
