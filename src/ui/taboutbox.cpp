/*
 * Builds a fixed-size dialog once, in the constructor, from children placed by pixel, with no
 * layout to move them. The icon and labels are children of Panel1 and count their positions from
 * its corner, while the OK button sits on the dialog itself. Each showing centres the dialog and
 * focuses OK again, so one object can be opened repeatedly.
 */
#include "taboutbox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "bitbtn.h"
#include "fonts.h"
#include "placement.h"

namespace tovlets::ui {

namespace {
// Font and text are set before adjustSize(), which measures both.
QLabel* makeLabel(const QString& name, const QString& caption, const QFont& font,
                  const QColor& color, QPoint at, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setText(caption);
    label->move(at);
    label->adjustSize();
    return label;
}
}  // namespace

// CustomizeWindowHint switches off the default frame hints, so only the title, system menu and
// close button named here are requested.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setFont(sansFont(13, false));
    setFixedSize(298, 213);

    // A lowered outer bevel around a raised inner one.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 8, 281, 161);
    auto* inner = new QFrame(Panel1);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setLineWidth(1);
    // One pixel in on every side, clear of the outer line: 281 - 2 = 279 and 161 - 2 = 159.
    // Siblings made later stack above this frame, so the icon and labels must follow it.
    inner->setGeometry(1, 1, 279, 159);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(
        storedPicture(QStringLiteral(":/tovlets/icons/hicolor/32x32/apps/tovlets.png")));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setGeometry(8, 8, 32, 32);
    ProgramIcon->setAccessibleName(tr("Tovlets icon"));

    const QFont small = sansFont(11, true);
    ProductName = makeLabel(QStringLiteral("ProductName"), tr("Tovlets"), sansFont(19, true),
                            QColor(0, 0, 128), {88, 16}, Panel1);
    Version =
        makeLabel(QStringLiteral("Version"), tr("Version 1.0"), small, Qt::black, {89, 40}, Panel1);
    Copyright =
        makeLabel(QStringLiteral("Copyright"), tr("Copyright (C) 2026 The Tovlets developers"),
                  small, Qt::black, {8, 80}, Panel1);
    Comments = makeLabel(QStringLiteral("Comments"), tr("Freeware - Enjoy"), small, Qt::black,
                         {8, 104}, Panel1);
    Comments->setWordWrap(true);
    // makeLabel() sized the label before wrapping was on, so the height is worked out again for a
    // width of 108.
    Comments->resize(108, Comments->heightForWidth(108));

    OKButton = new QPushButton(okGlyph(), tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFont(small);
    OKButton->setGeometry(111, 178, 77, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// QDialog's own handler would reject the dialog on Escape. Other keys, and Escape with a modifier,
// still reach it, which keeps Enter working.
void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button, so Escape has nothing to press.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    OKButton->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovlets::ui
