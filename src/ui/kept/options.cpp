// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/options.h"

#include <QDateTime>
#include <QFile>

#include "kept/setaside.h"

namespace tovlets::ui {

namespace {
const QString kFitTableToWindowKey = QStringLiteral("View/FitTableToWindow");
const QString kSoundKey = QStringLiteral("Sound/Enabled");
const QString kShowOddsKey = QStringLiteral("View/ShowOdds");
const QString kShrewdComputerKey = QStringLiteral("Computer/Shrewd");
}  // namespace

// The organisation's and the application's name alike, so that the file is
// tovlets/tovlets.conf whatever title the window carries.
Options::Options()
    : settings_(std::make_unique<QSettings>(QStringLiteral("tovlets"), QStringLiteral("tovlets"))),
      damaged_(settings_->status() == QSettings::FormatError) {}

Options::Options(const QString& fileName)
    : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat)),
      damaged_(settings_->status() == QSettings::FormatError) {}

Options::~Options() = default;

bool Options::fitTableToWindow() const {
    return flag(kFitTableToWindowKey, kFitTableToWindowDefault);
}

void Options::setFitTableToWindow(bool on) {
    setFlag(kFitTableToWindowKey, on);
}

bool Options::sound() const {
    return flag(kSoundKey, kSoundDefault);
}

void Options::setSound(bool on) {
    setFlag(kSoundKey, on);
}

bool Options::showOdds() const {
    return flag(kShowOddsKey, kShowOddsDefault);
}

void Options::setShowOdds(bool on) {
    setFlag(kShowOddsKey, on);
}

bool Options::shrewdComputer() const {
    return flag(kShrewdComputerKey, kShrewdComputerDefault);
}

void Options::setShrewdComputer(bool on) {
    setFlag(kShrewdComputerKey, on);
}

bool Options::flag(const QString& key, bool fallback) const {
    // A file that does not parse means the defaults throughout, and only
    // the two words the program writes are understood: anything else a
    // hand or a fault left there would otherwise read as true.
    if (damaged_) return fallback;
    const QString value = settings_->value(key).toString();
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return fallback;
}

void Options::setFlag(const QString& key, bool on) {
    // QSettings never writes over a file it could not parse, so such a file
    // would keep every change from being kept. It is set aside under a dated
    // name, and the options start a new file.
    if (damaged_) {
        const QString file = settings_->fileName();
        const QSettings::Format format = settings_->format();
        settings_.reset();
        QFile::rename(file, asideName(file, QStringLiteral("damaged")));
        settings_ = std::make_unique<QSettings>(file, format);
        damaged_ = settings_->status() == QSettings::FormatError;
    }
    settings_->setValue(key, on);
    settings_->sync();
}

}  // namespace tovlets::ui
