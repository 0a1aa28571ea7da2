#include "tform2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bitbtn.h"
#include "fonts.h"

namespace tovlets::ui {

namespace {
// Outer bounds 435 x 300 in a sizeable frame of 4-pixel borders and a
// 19-pixel caption bar leave this client area.
constexpr QSize kClientSize(427, 273);
constexpr QPoint kOuterTopLeft(137, 116);

struct Row {
    QPoint label;
    QPoint edit;
};
constexpr std::array<Row, 5> kRows{{
    {{106, 48}, {169, 46}},
    {{105, 75}, {169, 73}},
    {{105, 103}, {169, 101}},
    {{105, 130}, {169, 128}},
    {{105, 157}, {169, 155}},
}};
}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Human Players"));
    setFont(sansFont(11, true));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* label = new QLabel(tr("Human %1:").arg(n), this);
        label->setObjectName(QStringLiteral("Label%1").arg(n));
        label->setTextFormat(Qt::PlainText);
        label->move(kRows.at(i).label);
        label->resize(55, 13);
        label->adjustSize();  // the label sizes itself to its text
        labels_.at(i) = label;
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(n));
        edit->setGeometry(QRect(kRows.at(i).edit, QSize(121, 20)));
        edits_.at(i) = edit;
        labels_.at(i)->setBuddy(edit);
    }

    BitBtn1 = new QPushButton(okGlyph(), tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(121, 213, 89, 24);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(cancelGlyph(), tr("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(217, 213, 89, 24);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and closing the frame reject the dialog too, as QDialog does.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order 0 .. 6: the five boxes, then OK, then Cancel.
    for (std::size_t i = 0; i + 1 < edits_.size(); ++i) {
        setTabOrder(edits_.at(i), edits_.at(i + 1));
    }
    setTabOrder(edits_.back(), BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    // The first showing opens in the first box; later ones where the focus
    // was when the dialog closed.
    edits_.front()->setFocus();

    resize(kClientSize);
    move(kOuterTopLeft);
}

std::array<std::string, 5> TForm2::names() const {
    std::array<std::string, 5> result;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        result.at(i) = edits_.at(i)->text().toStdString();
    return result;
}

}  // namespace tovlets::ui
