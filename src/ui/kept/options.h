// SPDX-License-Identifier: GPL-3.0-or-later
// The player's options that outlive the run: whether the table grows with
// the window, whether the beeps sound, whether the disks show their odds
// and whether the computer plays shrewdly. Kept in the desktop's config
// folder (~/.config/tovlets/tovlets.conf); a missing or damaged file, or a
// value the program does not understand, means the default.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace tovlets::ui {

class Options {
public:
    static constexpr bool kFitTableToWindowDefault = false;
    static constexpr bool kSoundDefault = true;
    static constexpr bool kShowOddsDefault = false;
    static constexpr bool kShrewdComputerDefault = false;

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

private:
    bool flag(const QString& key, bool fallback) const;
    void setFlag(const QString& key, bool on);

    std::unique_ptr<QSettings> settings_;
    // The file did not parse when it was read: every option is at its default.
    bool damaged_ = false;
};

}  // namespace tovlets::ui
