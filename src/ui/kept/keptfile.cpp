// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/keptfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include "json/fields.h"
#include "kept/strictjson.h"

namespace tovlets::ui::keptfile {

namespace {
const QString kVersionKey = QStringLiteral("version");

Version readVersion(const QJsonObject& top, int current) {
    const auto version =
        json::wholeNumber(top.value(kVersionKey), -json::kLargestWhole, json::kLargestWhole);
    if (!version) return Version::Refused;
    if (*version > current) return Version::Newer;
    return *version == current ? Version::Current : Version::Refused;
}

// A free name beside path for a file set aside.
QString asideName(const QString& path, Aside why) {
    const QString base =
        path + QLatin1Char('.') +
        (why == Aside::Newer ? QStringLiteral("newer") : QStringLiteral("damaged")) +
        QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return aside;
}

}  // namespace

QString dataFolder() {
    // The generic location, not the application's own: the application's
    // name is the window's title and may change, the folder must not.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tovlets");
}

Version readTop(const QByteArray& bytes, int current, QJsonObject& top) {
    const std::optional<QJsonDocument> document = strictJson(bytes);
    if (!document || !document->isObject()) return Version::Refused;
    top = document->object();
    return readVersion(top, current);
}

std::optional<WriteFailure> writeWhole(const QString& path, const QByteArray& bytes,
                                       bool ownerOnly) {
    // Unbuffered, so that a short write (a full disk) shows in the count
    // write() returns: flushed from a buffer at commit, the part that fits
    // would be committed as if it were whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return WriteFailure{false, file.errorString()};
    }
    if (ownerOnly) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return WriteFailure{true, {}};
    }
    if (!file.commit()) return WriteFailure{false, file.errorString()};
    return std::nullopt;
}

std::optional<QString> setAside(const QString& path, Aside why) {
    const QString aside = asideName(path, why);
    if (!QFile::rename(path, aside)) return std::nullopt;
    return aside;
}

void LaterWrite::post() {
    waiting_ = true;
    if (posted_) return;
    posted_ = true;
    QTimer::singleShot(0, context_, [this] {
        posted_ = false;
        flush();
    });
}

void LaterWrite::flush() {
    if (!waiting_) return;
    waiting_ = false;
    write_();
}

}  // namespace tovlets::ui::keptfile
