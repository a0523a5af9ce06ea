/*
 * Shows the details of one local file or folder in a dialog and counts a folder's contents in a
 * worker thread. The constructor reads the item's status once, builds the rows and, for a folder
 * only, then starts the count and a timer. The worker reports through atomic counters alone; each
 * tick copies them into the labels in the window's own thread, until the done flag has been seen.
 * Destroying the window stops the worker and waits for it, so the thread cannot outlive the
 * counters it writes to.
 */
#include "app/ui/commands/properties_window.h"

#include <filesystem>
#include <vector>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"
#include "app/core/sentence_texts.h"
#include "app/files/display_texts.h"
#include "platform/file_status.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;

QString text(const AppState& state, const char* key) {
    return GetText(state, "Properties", key);
}

// "1.5 KB (1,500 bytes)", "1,5 KB (1.500 Bytes)" in German; "999 bytes"
// says it all.
QString sizeWithBytes(const NumberForm& numbers, uint64_t bytes) {
    if (bytes < 1000) return sizeText(numbers, bytes);
    return sizeText(numbers, bytes) + QStringLiteral(" (") + countText(numbers, bytes, Noun::Byte) +
           QLatin1Char(')');
}

QLabel* valueLabel(const QString& value, const QString& name, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// ---- The count ----

FolderCount::FolderCount(std::string nativeFolder)
    : m_worker([this, folder = std::move(nativeFolder)] { count(folder); }) {}

// The flag has to be set before the join, or closing the window would wait for the whole walk.
// count looks at it between entries, so the wait is about one file system call. Without the join,
// destroying a running std::thread would end the program.
FolderCount::~FolderCount() {
    m_stop = true;
    m_worker.join();
}

// Walks the tree with a list of waiting folders instead of recursion, so depth does not use up the
// thread's stack. The root itself is not counted: if it holds a.txt and sub, and sub holds b.txt,
// the result is 2 files and 1 folder.
void FolderCount::count(const std::string& root) {
    std::vector<fs::path> waiting{fs::path(root)};
    while (!waiting.empty() && !m_stop) {
        const fs::path folder = std::move(waiting.back());
        waiting.pop_back();
        std::error_code error;
        // File errors arrive in `error` instead of as exceptions, which would end the program if
        // they left the thread. A folder that cannot be opened adds nothing, and an error while
        // stepping ends that folder only.
        fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied,
                                       error);
        for (; !error && entries != fs::directory_iterator() && !m_stop; entries.increment(error)) {
            std::error_code ignored;
            // The entry itself: a link is one entry, what it leads to is not counted.
            const fs::file_status status = entries->symlink_status(ignored);
            if (status.type() == fs::file_type::directory) {
                ++m_folders;
                waiting.push_back(entries->path());
                continue;
            }
            // Whatever is not a folder counts as a file, also a link or an entry whose status
            // could not be read; only regular files add to the bytes.
            ++m_files;
            if (status.type() == fs::file_type::regular) {
                const uintmax_t size = entries->file_size(ignored);
                // On failure file_size returns the largest possible number, so it must not be
                // added.
                if (!ignored) m_bytes += size;
            }
        }
    }
    // Set after the last addition, so a reader who sees it true also gets the final counts. It is
    // set after a stop as well.
    m_done = true;
}

// ---- The window ----

PropertiesWindow::PropertiesWindow(AppState& state, const QString& nativePath,
                                   const QString& windowsPath, QWidget* main)
    : QDialog(main), m_state(state), m_numbers(NumberFormOf(state)) {
    setObjectName(QStringLiteral("Properties"));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string native = nativePath.toStdString();
    // For C:\Docs\a.txt the last backslash is at 7, which gives the name a.txt and the location
    // C:\Docs. For C:\Docs it is at 2, and the location keeps three characters, C:\, as C: alone
    // does not name the root. A root is its own name and has no location.
    const qsizetype slash = windowsPath.lastIndexOf(QLatin1Char('\\'));
    const bool root = windowsPath.size() <= 3;
    const QString name = root ? windowsPath : windowsPath.mid(slash + 1);
    const QString location = root ? QString() : windowsPath.left(slash == 2 ? 3 : slash);
    FileStatus status;
    const int error = fileStatus(native, baseName(native), status);
    setWindowTitle(propertiesTitle(state, name));

    auto* form = new QFormLayout;
    form->addRow(text(state, "Name"), valueLabel(name, QStringLiteral("lblName"), this));
    form->addRow(text(state, "Type"), valueLabel(text(state, status.isFolder ? "Folder" : "File"),
                                                 QStringLiteral("lblType"), this));
    form->addRow(text(state, "Location"),
                 valueLabel(location, QStringLiteral("lblLocation"), this));
    m_size = valueLabel(QString(), QStringLiteral("lblSize"), this);
    form->addRow(text(state, "Size"), m_size);
    if (status.isFolder) {
        m_contains = valueLabel(QString(), QStringLiteral("lblContains"), this);
        form->addRow(text(state, "Contains"), m_contains);
    } else {
        m_size->setText(sizeWithBytes(m_numbers, status.size));
    }
    // If the status could not be read the three times stay empty, as there is nothing to make a
    // date from.
    const auto time = [&](uint64_t fileTime) { return error ? QString() : DateText(fileTime); };
    form->addRow(text(state, "Created"),
                 valueLabel(time(status.creation), QStringLiteral("lblCreated"), this));
    form->addRow(text(state, "Modified"),
                 valueLabel(time(status.lastWrite), QStringLiteral("lblModified"), this));
    form->addRow(text(state, "Accessed"),
                 valueLabel(time(status.lastAccess), QStringLiteral("lblAccessed"), this));

    auto* attributes = new QHBoxLayout;
    const struct {
        const char* key;
        const char* name;
        uint32_t bit;
    } boxes[] = {
        {"Read-only", "chkReadOnly", FileAttribute::ReadOnly},
        {"Hidden", "chkHidden", FileAttribute::Hidden},
        {"System", "chkSystem", FileAttribute::System},
        {"Archive", "chkArchive", FileAttribute::Archive},
    };
    for (const auto& box : boxes) {
        auto* check = new QCheckBox(text(state, box.key), this);
        check->setObjectName(QLatin1String(box.name));
        check->setChecked((status.attributes & box.bit) != 0);
        // The boxes only show the attributes; nothing here writes them back.
        check->setEnabled(false);
        attributes->addWidget(check);
    }
    form->addRow(text(state, "Attributes"), attributes);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(GetText(state, "Buttons", "Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (status.isFolder) {
        m_count = new FolderCount(native);
        m_tick = new QTimer(this);
        m_tick->setInterval(100);
        connect(m_tick, &QTimer::timeout, this, &PropertiesWindow::showCount);
        m_tick->start();
        // Fills the rows at once instead of after the first 100 ms. The timer must exist by now,
        // because a small folder may already be counted and showCount then stops it.
        showCount();
    }
}

PropertiesWindow::~PropertiesWindow() {
    delete m_count;
}

bool PropertiesWindow::countDone() const {
    // The timer stops only after the final numbers are in the labels, so true means that they are
    // shown, not just that the worker has ended.
    return !m_count || (m_count->done() && !m_tick->isActive());
}

void PropertiesWindow::showCount() {
    // Read the flag first: the counts read after it are the final ones.
    const bool done = m_count->done();
    m_size->setText(sizeWithBytes(m_numbers, m_count->bytes()));
    QString contains = countText(m_numbers, m_count->files(), Noun::File) + QStringLiteral(", ") +
                       countText(m_numbers, m_count->folders(), Noun::Folder);
    if (!done) contains += QStringLiteral("  ") + text(m_state, "Counting");
    m_contains->setText(contains);
    if (done) m_tick->stop();
}

}  // namespace tandrel
