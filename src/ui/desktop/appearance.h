// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look: light, dark or high contrast, chosen by the player or
// following the desktop. The follower puts the palette of the scheme in
// force on the whole application (the Fusion style with a palette of the
// program's own), so that the table, every window and every message box
// agree; the table's coloured texts take the inks of the scheme.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;
class QThread;
class QDBusVariant;

namespace tovlets::ui {

// What the player chose in Options > Appearance.
enum class Appearance { System, Light, Dark, HighContrast };
inline constexpr Appearance kAppearanceDefault = Appearance::System;
// What is drawn.
enum class Scheme { Light, Dark, HighContrast };

// The choice's name in the options file, and back (nullopt for anything else).
QString appearanceKey(Appearance appearance);
std::optional<Appearance> appearanceFromKey(const QString& key);
// The choice a kept word names: only the words appearanceKey writes; anything
// else, or nothing kept, is the default.
inline Appearance appearanceKept(const QString& word) {
    return appearanceFromKey(word).value_or(kAppearanceDefault);
}

// The table's texts that are not the window's plain text, in a scheme. In
// the light one they are the table's own maroon, purple and navy; on the
// dark grounds they are lighter hues of the same, each at 4.5:1 at least
// against the window colour.
struct TableInks {
    QColor text;      // the play-to caption and every other plain text
    QColor status;    // the status line (maroon)
    QColor seatName;  // the seats' names (purple)
    QColor total;     // the totals (navy)
};
const TableInks& tableInks(Scheme scheme);
// The window's palette of the scheme: every role set.
QPalette schemePalette(Scheme scheme);
// The colour of a face over a disk of that fill: the table's purple, or in
// high contrast black or white, whichever stands out more from the fill.
QColor faceColourOn(Scheme scheme, const QColor& fill);

// The scheme now in force, light until a follower says otherwise.
Scheme shownScheme();

// What the desktop prefers, from the portal's color-scheme: 1 dark, 2 light,
// 0 (or anything else) no preference.
enum class DesktopPreference { None, Dark, Light };
DesktopPreference preferenceFromPortal(uint value);

// Follows the choice, and with System the desktop: the freedesktop portal's
// color-scheme, asked over the session bus (connected in a thread of its
// own, so that the first window never waits for it), and its SettingChanged
// signal; where the portal
// says nothing, the lightness of the desktop's palette: the application's
// palette as the follower found it, the platform theme's after every theme
// change, or one that something else put on the application since. Gone,
// the follower gives the application the desktop's palette back.
class AppearanceFollower : public QObject {
    Q_OBJECT
public:
    explicit AppearanceFollower(Appearance choice, QObject* parent = nullptr);
    ~AppearanceFollower() override;

    Appearance choice() const { return choice_; }
    void setChoice(Appearance choice);
    Scheme scheme() const { return scheme_; }
    // Whether the desktop's own palette is dark (as last read).
    bool desktopPaletteDark() const { return desktopDark_; }
    DesktopPreference portalPreference() const { return portal_; }

signals:
    void schemeChanged(Scheme scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void connectToBus();
    void askPortal();
    void portalAnswered(QDBusPendingCallWatcher* call);
    void readDesktopPalette();
    void desktopPaletteIs(const QPalette& palette);
    void apply(bool force = false);
    void setApplicationPalette(const QPalette& palette);

    Appearance choice_;
    Scheme scheme_ = Scheme::Light;
    bool desktopDark_ = false;
    DesktopPreference portal_ = DesktopPreference::None;
    QPalette desktopPalette_;
    QThread* connecting_ = nullptr;
    bool themeChangePending_ = false;
    bool outsidePalettePending_ = false;
    bool applying_ = false;
    bool applied_ = false;
};

}  // namespace tovlets::ui
