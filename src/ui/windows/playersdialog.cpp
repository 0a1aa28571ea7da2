// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/playersdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "desktop/fonts.h"
#include "desktop/palette.h"
#include "desktop/pictures.h"
#include "desktop/placement.h"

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
constexpr PerHuman<Row> kRows{{
    {{106, 48}, {169, 46}},
    {{105, 75}, {169, 73}},
    {{105, 103}, {169, 101}},
    {{105, 130}, {169, 128}},
    {{105, 157}, {169, 155}},
}};
}  // namespace

// A sizeable frame, still without minimize and maximize buttons.
PlayersDialog::PlayersDialog(QWidget* parent)
    : BuiltAtFirstShow(parent, kDialogFrame & ~Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("playersDialog"));
    setWindowTitle(tr("Human Players"));
    setFont(sansFont(11, true));
    resize(kClientSize);
    move(kOuterTopLeft);
}

void PlayersDialog::build() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* label = new QLabel(tr("Human %1:").arg(n), this);
        label->setObjectName(QStringLiteral("nameLabel%1").arg(n));
        label->setTextFormat(Qt::PlainText);
        label->move(kRows.at(i).label);
        // A longer caption narrows rather than running under its box.
        fitLabel(label, font(), kRows.at(i).edit.x() - 4 - kRows.at(i).label.x());
        nameLabels_.at(i) = label;
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("nameEdit%1").arg(n));
        edit->setGeometry(QRect(kRows.at(i).edit, QSize(121, 20)));
        nameEdits_.at(i) = edit;
        nameLabels_.at(i)->setBuddy(edit);
    }

    okButton_ = new QPushButton(okGlyph(), tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(121, 213, 89, 24);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(cancelGlyph(), tr("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(217, 213, 89, 24);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and closing the frame reject the dialog too, as QDialog does.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order 0 .. 6: the five boxes, then OK, then Cancel.
    for (std::size_t i = 0; i + 1 < nameEdits_.size(); ++i) {
        setTabOrder(nameEdits_.at(i), nameEdits_.at(i + 1));
    }
    setTabOrder(nameEdits_.back(), okButton_);
    setTabOrder(okButton_, cancelButton_);
    // The first showing opens in the first box; later ones where the focus
    // was when the dialog closed.
    nameEdits_.front()->setFocus();
}

HumanNames PlayersDialog::names() {
    built();
    HumanNames result;
    const auto& edits = nameEdits_;
    for (std::size_t i = 0; i < edits.size(); ++i) result.at(i) = edits.at(i)->text().toStdString();
    return result;
}

void PlayersDialog::showEvent(QShowEvent* event) {
    if (offered_) {
        // A copy: setNames() forgets what was offered. Boxes written since
        // the offer keep what they hold.
        const HumanNames names = *offered_;
        offered_.reset();
        built();
        const bool untouched = std::all_of(nameEdits_.begin(), nameEdits_.end(),
                                           [](const QLineEdit* e) { return e->text().isEmpty(); });
        if (untouched) setNames(names);
    }
    BuiltAtFirstShow::showEvent(event);
}

void PlayersDialog::setNames(const HumanNames& names) {
    offered_.reset();
    built();
    const auto& edits = nameEdits_;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        edits.at(i)->setText(QString::fromStdString(names.at(i)));
    }
}

}  // namespace tovlets::ui
