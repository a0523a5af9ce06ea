#include "order_window.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cable_wiring.h"
#include "order_form_text.h"

namespace tandrel {
namespace {

// Wide enough for a readable paragraph in any of the languages.
constexpr int AdviceColumnCharacters = 58;

// Makes a wrapped label whose text can be selected with the mouse. Plain text is set explicitly,
// as Qt would otherwise guess and might take a text with "<" for markup.
QLabel* paragraph(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A paragraph in bold. The label's own font is copied and changed, so family and size stay as they
// were.
QLabel* heading(const QString& text, const char* name, QWidget* parent) {
    QLabel* label = paragraph(text, name, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The numbered steps, one under the other with the numbers in a column of
// their own, so that each step stands apart.
QWidget* steps(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Spare width goes to the column with the text, so the numbers stay close to it.
    grid->setColumnStretch(1, 1);
    // Splits a number with its point from the rest: "2. Measure" gives "2." and "Measure". White
    // space must follow the point, so a line starting "2.5 m" is not taken for a step. The
    // expression is static, so it is built only once.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+\\.)\\s+(.*)$"));
    int row = 0;
    for (const QString& step : text.split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch match = numbered.match(step);
        if (match.hasMatch()) {
            // Aligned to the top, so that the number stays beside the first line of a step that
            // wraps.
            grid->addWidget(paragraph(match.captured(1), "lblStepNumber", box), row, 0,
                            Qt::AlignTop | Qt::AlignRight);
            grid->addWidget(paragraph(match.captured(2), "lblStep", box), row, 1);
        } else {
            // A line without a number spans both columns and starts at the left edge.
            grid->addWidget(paragraph(step, "lblStep", box), row, 0, 1, 2);
        }
        ++row;
    }
    return box;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone, so the cell is drawn in normal colours but can be neither selected nor
    // edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The pins are numbers, right-aligned so that units stand under units; the
// signals are words, left-aligned. A header reads as its column does.
Qt::Alignment columnAlignment(int column) {
    return column % 2 == 0 ? Qt::AlignRight : Qt::AlignLeft;
}

// Puts every cell's text as far from the grid lines as the header puts its
// own from its dividers, so that each column's texts line up under their
// heading.
class HeaderAlignedCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem inside = option;
        const int room = padding(option.widget);
        inside.rect.adjust(room, 0, -room, 0);
        QStyledItemDelegate::paint(painter, inside, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * padding(option.widget), 0);
    }

  private:
    // The header's margin less the one the cells keep of themselves.
    static int padding(const QWidget* widget) {
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int header = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget);
        const int cell = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return std::max(0, header - cell);
    }
};

}  // namespace

// m_texts is filled in the initializer list because the build methods called in the body read it.
OrderWindow::OrderWindow(const AppState& state, QWidget* parent)
    : QDialog(parent), m_texts(loadOrderTexts(state)) {
    setObjectName(QStringLiteral("Order"));
    setWindowTitle(m_texts.caption);
    // The flags are listed one by one, which leaves out a maximize button; the window could not
    // use it at its fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    // Aligned to the top, so that the shorter column is not stretched or centred beside the longer
    // one.
    columns->addWidget(buildAdvice(), 0, Qt::AlignTop);
    columns->addWidget(buildWiring(), 0, Qt::AlignTop);

    auto* root = new QVBoxLayout(this);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it and it
    // follows when the contents need another size.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(paragraph(m_texts.intro, "lblIntro", this));
    root->addSpacing(6);
    root->addLayout(columns);
    root->addWidget(buildButtons());
}

QString OrderWindow::formText() const {
    return orderFormText(m_texts);
}

QWidget* OrderWindow::buildAdvice() {
    auto* column = new QWidget(this);
    // The width follows the font: at an average of 7 pixels a character it is 7 * 58 = 406.
    // Wrapped labels need such a fixed width to settle their height.
    column->setFixedWidth(fontMetrics().averageCharWidth() * AdviceColumnCharacters);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(m_texts.askTitle, "lblAskTitle", column));
    layout->addWidget(paragraph(m_texts.ask, "lblAsk", column));
    layout->addSpacing(8);
    layout->addWidget(heading(m_texts.notTitle, "lblNotTitle", column));
    layout->addWidget(paragraph(m_texts.notText, "lblNot", column));
    layout->addSpacing(8);
    layout->addWidget(heading(m_texts.checkTitle, "lblCheckTitle", column));
    layout->addWidget(steps(m_texts.check, "lblCheck", column));
    layout->addStretch();
    return column;
}

QWidget* OrderWindow::buildWiring() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The number of rows comes from CableWires, which also keeps the row index in fillPinTable
    // within the array.
    m_grdPins = new QTableWidget(static_cast<int>(CableWires.size()), 4, column);
    m_grdPins->setObjectName(QStringLiteral("grdPins"));
    // Must come before the widths are read below, as the table gets its final size in there.
    fillPinTable();
    // The table and its notes share one width, so the notes wrap beside it.
    QLabel* pins = paragraph(m_texts.pins, "lblPins", column);
    QLabel* signalNames = paragraph(m_texts.signalNames, "lblSignals", column);
    pins->setFixedWidth(m_grdPins->width());
    signalNames->setFixedWidth(m_grdPins->width());
    layout->addWidget(heading(m_texts.pinsTitle, "lblPinsTitle", column));
    layout->addWidget(pins);
    layout->addWidget(m_grdPins);
    layout->addWidget(signalNames);
    layout->addStretch();
    return column;
}

void OrderWindow::fillPinTable() {
    const QStringList headers{m_texts.pin1, m_texts.signal1, m_texts.pin2, m_texts.signal2};
    for (int column = 0; column < m_grdPins->columnCount(); ++column)
        m_grdPins->setHorizontalHeaderItem(column, cell(headers[column], columnAlignment(column)));
    m_grdPins->setItemDelegate(new HeaderAlignedCells(m_grdPins));
    for (int row = 0; row < m_grdPins->rowCount(); ++row) {
        const CableWire& wire = CableWires[static_cast<std::size_t>(row)];
        const QStringList texts{QString::number(wire.pin1), QString::fromLatin1(wire.signal1),
                                QString::number(wire.pin2), QString::fromLatin1(wire.signal2)};
        for (int column = 0; column < m_grdPins->columnCount(); ++column)
            m_grdPins->setItem(row, column, cell(texts[column], columnAlignment(column)));
    }
    m_grdPins->verticalHeader()->hide();
    m_grdPins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdPins->setSelectionMode(QAbstractItemView::NoSelection);
    m_grdPins->setFocusPolicy(Qt::NoFocus);
    m_grdPins->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdPins->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdPins->resizeColumnsToContents();
    m_grdPins->resizeRowsToContents();
    // The two plugs' halves alike: each pin column as wide as the wider of
    // the two, and so each signal column, with a little room to spare.
    const int spare = 2 * fontMetrics().averageCharWidth();
    for (int column = 0; column < 2; ++column) {
        const int width =
            std::max(m_grdPins->columnWidth(column), m_grdPins->columnWidth(column + 2)) + spare;
        m_grdPins->setColumnWidth(column, width);
        m_grdPins->setColumnWidth(column + 2, width);
    }
    // Every row in view at once: the table is as large as its contents.
    const int frame = 2 * m_grdPins->frameWidth();
    m_grdPins->setFixedSize(m_grdPins->horizontalHeader()->length() + frame,
                            m_grdPins->horizontalHeader()->sizeHint().height() +
                                m_grdPins->verticalHeader()->length() + frame);
}

QWidget* OrderWindow::buildButtons() {
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 8, 0, 0);
    // The note is there from the start, hidden but holding its place, so
    // that the window keeps its size when Copy shows it.
    m_lblCopied = paragraph(m_texts.copied, "lblCopied", strip);
    QSizePolicy keepPlace = m_lblCopied->sizePolicy();
    // A hidden widget normally gives up its space in the layout.
    keepPlace.setRetainSizeWhenHidden(true);
    m_lblCopied->setSizePolicy(keepPlace);
    m_lblCopied->hide();
    m_cmdCopy = new QPushButton(m_texts.copy, strip);
    m_cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    // In a dialog, push buttons are auto-default at first, so Enter would press Copy while it has
    // the focus; switched off, Enter stays with Close.
    m_cmdCopy->setAutoDefault(false);
    m_cmdClose = new QPushButton(m_texts.close, strip);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setDefault(true);
    // The stretch gives the note the spare width and so pushes both buttons to the right.
    layout->addWidget(m_lblCopied, 1);
    layout->addWidget(m_cmdCopy);
    layout->addWidget(m_cmdClose);
    connect(m_cmdCopy, &QPushButton::clicked, this, &OrderWindow::copyForm);
    // reject is also what Escape calls, so both ways end exec() alike.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return strip;
}

// Puts the whole form on the clipboard and shows the note. The note then stays; another click
// copies again without any visible change.
void OrderWindow::copyForm() {
    QGuiApplication::clipboard()->setText(formText());
    m_lblCopied->show();
}

}  // namespace tandrel
