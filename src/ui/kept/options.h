// SPDX-License-Identifier: GPL-3.0-or-later
// The player's options that outlive the run: whether the table grows with
// the window, whether the beeps sound, whether the disks show their odds,
// whether the computer plays shrewdly, the appearance, the evening's set-up:
// the players' names, the play-to limit and whether the computer plays, and
// where the phones' invitation listens. Kept in the desktop's config
// folder (~/.config/tovlets/tovlets.conf); a missing or damaged file, or a
// value the program does not understand, means the default.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "game/limits.h"

namespace tovlets::ui {

class Options {
public:
    static constexpr bool kFitTableToWindowDefault = false;
    static constexpr bool kSoundDefault = true;
    static constexpr bool kShowOddsDefault = false;
    static constexpr bool kShrewdComputerDefault = false;
    static constexpr bool kComputerPlaysDefault = true;
    static constexpr bool kFixedPortsDefault = false;
    // The phones' page on this port and their socket on the next one, below
    // the range the system hands out to outgoing connections.
    static constexpr int kPhonesPortDefault = 24680;
    static constexpr int kPhonesPortLowest = 1024;
    static constexpr int kPhonesPortHighest = 65534;

    // The desktop's config folder.
    Options();
    // A file of its own, for the tests.
    explicit Options(const QString& fileName);
    ~Options();

    QString fileName() const { return settings_->fileName(); }

    bool fitTableToWindow() const;
    void setFitTableToWindow(bool on);
    bool sound() const;
    void setSound(bool on);
    bool showOdds() const;
    void setShowOdds(bool on);
    bool shrewdComputer() const;
    void setShrewdComputer(bool on);
    // The five names typed last in the players dialog; a name is kept up to
    // the table's limit of characters.
    PerHuman<QString> names() const;
    void setNames(const PerHuman<QString>& names);
    // The limit last set, within the limit's bounds: one kept outside them
    // reads as the nearer bound.
    int playTo() const;
    void setPlayTo(int playTo);
    bool computerPlays() const;
    void setComputerPlays(bool on);
    // Light, dark, high contrast, or the desktop's (System).
    // The appearance chosen, as the word the window keeps for it ("dark"),
    // or nothing when none is kept or the file cannot be read; the window
    // knows the words and takes any other as its default.
    QString appearance() const;
    void setAppearance(const QString& word);
    // The address last chosen for the phones' invitation (empty: none), used
    // while this machine still offers it.
    QString phonesAddress() const;
    void setPhonesAddress(const QString& address);
    // Whether the invitation listens on fixed ports, for a firewall's rule,
    // and the first of the two (kPhonesPortLowest to kPhonesPortHighest).
    bool fixedPorts() const;
    void setFixedPorts(bool on);
    int phonesPort() const;
    void setPhonesPort(int port);

private:
    bool flag(const QString& key, bool fallback) const;
    void setFlag(const QString& key, bool on);
    void setValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
    // The file did not parse when it was read: every option is at its default.
    bool damaged_ = false;
};

}  // namespace tovlets::ui
