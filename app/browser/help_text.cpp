#include "app/browser/help_text.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/core/app_state.h"
#include "app/core/language_texts.h"

namespace tandrel {
namespace {

// The window closes at any key, and at a click on it or on its text.
class DetailsWindow : public QDialog {
  public:
    DetailsWindow(const QString& text, const QString& close, QWidget* parent)
        : QDialog(parent, Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("Details"));
        QPalette yellow = palette();
        yellow.setColor(QPalette::Window, QColor(255, 255, 192));
        yellow.setColor(QPalette::Base, QColor(255, 255, 192));
        setPalette(yellow);
        setAutoFillBackground(true);
        auto* body = new QPlainTextEdit(text, this);
        body->setObjectName(QStringLiteral("txt"));
        body->setReadOnly(true);
        body->setFrameShape(QFrame::NoFrame);
        body->viewport()->setCursor(Qt::ArrowCursor);
        body->viewport()->installEventFilter(this);
        auto* strip = new QLabel(close, this);
        strip->setObjectName(QStringLiteral("lblClose"));
        strip->setAlignment(Qt::AlignCenter);
        strip->setFrameShape(QFrame::Box);
        QFont bold = strip->font();
        bold.setBold(true);
        strip->setFont(bold);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(body, 1);
        layout->addWidget(strip);
        resize(480, 320);
    }

  protected:
    void keyPressEvent(QKeyEvent*) override { accept(); }
    void mousePressEvent(QMouseEvent*) override { accept(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            accept();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
};

}  // namespace

void ShowHelpText(AppState& state, std::string_view section, std::string_view key, QWidget* over) {
    QString text = section.empty() ? QString::fromUtf8(key.data(), qsizetype(key.size()))
                                   : GetText(state, section, key);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    DetailsWindow window(text, GetText(state, "Buttons", "Close").remove(QLatin1Char('&')), over);
    window.exec();
}

}  // namespace tandrel
