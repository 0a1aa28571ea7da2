// SPDX-License-Identifier: GPL-3.0-or-later
#include "kept/options.h"

#include <QRegularExpression>

#include "game/table.h"

#include "kept/keptfile.h"

namespace tovlets::ui {

namespace {
const QString kFitTableToWindowKey = QStringLiteral("View/FitTableToWindow");
const QString kSoundKey = QStringLiteral("Sound/Enabled");
const QString kShowOddsKey = QStringLiteral("View/ShowOdds");
const QString kShrewdComputerKey = QStringLiteral("Computer/Shrewd");
const QString kComputerPlaysKey = QStringLiteral("Game/ComputerPlays");
const QString kPlayToKey = QStringLiteral("Game/PlayTo");
const QString kPhonesAddressKey = QStringLiteral("Phones/Address");
const QString kFixedPortsKey = QStringLiteral("Phones/FixedPorts");
const QString kPhonesPortKey = QStringLiteral("Phones/Port");
const QString kAppearanceKey = QStringLiteral("View/Appearance");
QString nameKey(std::size_t i) {
    return QStringLiteral("Players/Name%1").arg(i + 1);
}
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

PerHuman<QString> Options::names() const {
    PerHuman<QString> names;
    if (damaged_) return names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QVariant value = settings_->value(nameKey(i));
        // Only text is a name; a list or anything else a hand left is none.
        if (value.typeId() != QMetaType::QString) continue;
        names.at(i) = QString::fromStdString(clipText(value.toString().toStdString()));
    }
    return names;
}

void Options::setNames(const PerHuman<QString>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) setValue(nameKey(i), names.at(i));
}

int Options::playTo() const {
    if (damaged_) return kPlayToDefault;
    // Only a plain decimal number, signed or not. One beyond the bounds was
    // kept by a version that took the box's whole value as the limit: the
    // nearer bound is what it would have played to. Any run of digits is
    // above the highest bound once it has more than a 64-bit number holds.
    const QString text = settings_->value(kPlayToKey).toString();
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return kPlayToDefault;
    bool fits = false;
    const qlonglong value = text.toLongLong(&fits);
    if (!fits) return text.startsWith(QLatin1Char('-')) ? kPlayToLowest : kPlayToHighest;
    return boundedPlayTo(value);
}

void Options::setPlayTo(int playTo) {
    // Never a limit no game plays to.
    if (playTo != boundedPlayTo(playTo)) return;
    setValue(kPlayToKey, playTo);
}

bool Options::computerPlays() const {
    return flag(kComputerPlaysKey, kComputerPlaysDefault);
}

void Options::setComputerPlays(bool on) {
    setFlag(kComputerPlaysKey, on);
}

QString Options::phonesAddress() const {
    if (damaged_) return {};
    // An IPv4 or IPv6 address in its usual letters, or nothing.
    const QString text = settings_->value(kPhonesAddressKey).toString();
    static const QRegularExpression address(QStringLiteral("^[0-9A-Fa-f.:]{1,45}$"));
    return address.match(text).hasMatch() ? text : QString();
}

void Options::setPhonesAddress(const QString& address) {
    setValue(kPhonesAddressKey, address);
}

bool Options::fixedPorts() const {
    return flag(kFixedPortsKey, kFixedPortsDefault);
}

void Options::setFixedPorts(bool on) {
    setFlag(kFixedPortsKey, on);
}

int Options::phonesPort() const {
    if (damaged_) return kPhonesPortDefault;
    const QString text = settings_->value(kPhonesPortKey).toString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch()) return kPhonesPortDefault;
    const int value = text.toInt();
    return value >= kPhonesPortLowest && value <= kPhonesPortHighest ? value : kPhonesPortDefault;
}

void Options::setPhonesPort(int port) {
    if (port < kPhonesPortLowest || port > kPhonesPortHighest) return;
    setValue(kPhonesPortKey, port);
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

QString Options::appearance() const {
    if (damaged_) return QString();
    const QVariant value = settings_->value(kAppearanceKey);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void Options::setAppearance(const QString& word) {
    setValue(kAppearanceKey, word);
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
    setValue(key, on);
}

void Options::setValue(const QString& key, const QVariant& value) {
    // QSettings never writes over a file it could not parse, so such a file
    // would keep every change from being kept. It is set aside under a dated
    // name, and the options start a new file.
    if (damaged_) {
        const QString file = settings_->fileName();
        const QSettings::Format format = settings_->format();
        settings_.reset();
        keptfile::setAside(file, keptfile::Aside::Damaged);
        settings_ = std::make_unique<QSettings>(file, format);
        damaged_ = settings_->status() == QSettings::FormatError;
    }
    // A value kept already is not written again: every write locks the file
    // and flushes it to the disk, and the window hands its settings back at
    // every start.
    if (!damaged_ && settings_->contains(key) &&
        settings_->value(key).toString() == value.toString()) {
        return;
    }
    settings_->setValue(key, value);
    settings_->sync();
}

}  // namespace tovlets::ui
