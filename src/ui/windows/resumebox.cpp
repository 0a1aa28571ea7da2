// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/resumebox.h"

#include <QPushButton>

#include "desktop/language.h"
#include "windows/messagebox.h"

namespace tovlets::ui {

QString ResumeBox::leftOn(const QDateTime& savedAt) {
    const QDateTime local = savedAt.toLocalTime();
    // In the window's language, whatever the desktop's locale.
    const QLocale locale = languageLocale();
    return locale.toString(local.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(local.time(), QLocale::ShortFormat);
}

bool ResumeBox::askToContinue(const QDateTime& savedAt) {
    ScreenCentredMessageBox box(QMessageBox::Question, tr("Tovlets for Windows"));
    box.setObjectName(QStringLiteral("resumeQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.showText(tr("Continue the game you left on %1?").arg(leftOn(savedAt)));
    QPushButton* yes = box.addButton(tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.keepTitleVisible();
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace tovlets::ui
