// SPDX-License-Identifier: GPL-3.0-or-later
// A kept file that cannot be read is never written over: it is moved aside
// under a dated name, so the player can still find it.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace tovlets::ui {

// A free name beside file: "<file>.<why>-yyyyMMdd-HHmmss", with "-2", "-3"
// added while that name is taken.
inline QString asideName(const QString& file, const QString& why) {
    const QString base = file + QLatin1Char('.') + why + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return aside;
}

}  // namespace tovlets::ui
