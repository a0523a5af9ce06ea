// The registry of open forms behind FormIsLoaded: a window that holds an
// OpenForm counts from its making until it closes or is destroyed, and a
// close it refuses leaves it open.

#include <memory>

#include <QCloseEvent>
#include <QDialog>
#include <QTest>

#include "app/ui/kit/open_forms.h"

namespace tandrel {
namespace {

const QString Name = QStringLiteral("Synchronize");

class Form : public QDialog {
  public:
    Form() { setObjectName(Name); }
    bool refuseClose = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuseClose) {
            event->ignore();
            return;
        }
        QDialog::closeEvent(event);
    }

  private:
    OpenForm m_open{this};
};

}  // namespace

class OpenFormsTest : public QObject {
    Q_OBJECT

  private slots:
    void aFormCountsFromItsMakingUntilItCloses() {
        Form form;
        QVERIFY(FormIsLoaded(Name));
        form.show();
        QVERIFY(FormIsLoaded(Name));
        QVERIFY(!FormIsLoaded(QStringLiteral("Transfer")));
        form.close();
        QVERIFY(!FormIsLoaded(Name));
        // Shown again, it is open again.
        form.show();
        QVERIFY(FormIsLoaded(Name));
    }

    void aFormClosedForDeletionIsGoneBeforeItIsDeleted() {
        auto* form = new Form;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->close();
        QVERIFY(!FormIsLoaded(Name));
        QTest::qWait(0);  // lets the deferred delete run
    }

    void aFormDeletedWithoutClosingIsGone() {
        auto form = std::make_unique<Form>();
        form->show();
        QVERIFY(FormIsLoaded(Name));
        form.reset();
        QVERIFY(!FormIsLoaded(Name));
    }

    void aCloseTheFormRefusesLeavesItOpen() {
        Form form;
        form.show();
        form.refuseClose = true;
        QVERIFY(!form.close());
        QVERIFY(FormIsLoaded(Name));
        form.refuseClose = false;
        form.close();
        QVERIFY(!FormIsLoaded(Name));
    }

    void aWindowWithoutAnOpenFormIsNotAsked() {
        QWidget window;
        window.setObjectName(Name);
        window.show();
        QVERIFY(!FormIsLoaded(Name));
    }

    void twoFormsOfOneNameCountUntilBothClose() {
        Form first;
        Form second;
        first.show();
        second.show();
        first.close();
        QVERIFY(FormIsLoaded(Name));
        second.close();
        QVERIFY(!FormIsLoaded(Name));
    }
};

}  // namespace tandrel

QTEST_MAIN(tandrel::OpenFormsTest)
#include "open_forms_test.moc"
