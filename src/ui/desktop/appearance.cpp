// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/appearance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThread>
#include <QTimer>
#include <cmath>

#include "desktop/palette.h"

namespace tovlets::ui {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

Scheme shown = Scheme::Light;

// The portal's Read wraps its value in a variant once more than its signal does.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

std::optional<DesktopPreference> preferenceFrom(const QVariant& wrapped) {
    const QVariant value = unwrapped(wrapped);
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok) return std::nullopt;
    return preferenceFromPortal(number);
}

// libdbus would start a bus of its own (dbus-launch --autolaunch) where
// none is named, and leave it running after the program: without a bus
// named in the environment or at the desktop's usual place, there is no
// portal to ask.
bool sessionBusNamed() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Fusion draws the frames of boxes, lists and buttons a shade darker than
// the window, which on black is black: in high contrast they are drawn in
// the text's white. In the other schemes it draws as Fusion does.
class FramedStyle : public QProxyStyle {
public:
    FramedStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (shown != Scheme::HighContrast) return;
        switch (element) {
            case PE_FrameLineEdit:
            case PE_Frame:
            case PE_PanelButtonCommand:
            case PE_FrameMenu:
                break;
            default:
                return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

QString appearanceKey(Appearance appearance) {
    switch (appearance) {
        case Appearance::System:
            return QStringLiteral("system");
        case Appearance::Light:
            return QStringLiteral("light");
        case Appearance::Dark:
            return QStringLiteral("dark");
        case Appearance::HighContrast:
            return QStringLiteral("high-contrast");
    }
    return {};
}

std::optional<Appearance> appearanceFromKey(const QString& key) {
    for (const Appearance a :
         {Appearance::System, Appearance::Light, Appearance::Dark, Appearance::HighContrast}) {
        if (key == appearanceKey(a)) return a;
    }
    return std::nullopt;
}

const TableInks& tableInks(Scheme scheme) {
    static const TableInks light{Qt::black, kMaroon, kPurple, kNavy};
    // On the dark window (0x2D2D2D): 6.2:1, 7.2:1 and 7.2:1.
    static const TableInks dark{QColor(0xEE, 0xEE, 0xEE), QColor(0xFF, 0x8A, 0x80),
                                QColor(0xE1, 0xA6, 0xF5), QColor(0x9D, 0xB7, 0xFF)};
    // On black: 10:1 and more.
    static const TableInks high{Qt::white, QColor(0xFF, 0xA0, 0xA0), QColor(0xF0, 0xB6, 0xFF),
                                QColor(0xB3, 0xC9, 0xFF)};
    switch (scheme) {
        case Scheme::Light:
            return light;
        case Scheme::Dark:
            return dark;
        case Scheme::HighContrast:
            return high;
    }
    return light;
}

QPalette schemePalette(Scheme scheme) {
    switch (scheme) {
        case Scheme::Light:
            return lightPalette();
        case Scheme::Dark:
            return darkPalette();
        case Scheme::HighContrast:
            return highContrastPalette();
    }
    return lightPalette();
}

namespace {
qreal linear(qreal v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
qreal luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
}  // namespace

QColor faceColourOn(Scheme scheme, const QColor& fill) {
    if (scheme != Scheme::HighContrast) return kPurple;
    // Black stands out more wherever the fill's luminance is above the
    // point where both stand equally (about 0.18).
    return luminance(fill) > std::sqrt(1.05 * 0.05) - 0.05 ? QColor(Qt::black) : QColor(Qt::white);
}

Scheme shownScheme() {
    return shown;
}

DesktopPreference preferenceFromPortal(uint value) {
    switch (value) {
        case 1:
            return DesktopPreference::Dark;
        case 2:
            return DesktopPreference::Light;
        default:
            return DesktopPreference::None;
    }
}

// ---------------------------------------------------------------- the follower

AppearanceFollower::AppearanceFollower(Appearance choice, QObject* parent)
    : QObject(parent), choice_(choice) {
    desktopPaletteIs(QApplication::palette());
    // The same style under every desktop theme: the palettes are made for it.
    if (dynamic_cast<FramedStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new FramedStyle);
    }
    apply(true);
    qApp->installEventFilter(this);
    // Connecting to the bus waits for its answers: a thread of its own
    // waits, started once the loop runs (the first window shown), and the
    // portal is asked once the connection is there, so that the first
    // window never waits for the bus.
    if (sessionBusNamed()) QTimer::singleShot(0, this, &AppearanceFollower::connectToBus);
}

void AppearanceFollower::connectToBus() {
    connecting_ = QThread::create([] { (void)QDBusConnection::sessionBus().isConnected(); });
    connect(connecting_, &QThread::finished, this, [this] {
        connecting_->deleteLater();
        connecting_ = nullptr;
        askPortal();
    });
    connecting_->start(QThread::LowPriority);
}

AppearanceFollower::~AppearanceFollower() {
    if (connecting_ != nullptr) {
        connecting_->wait();
        delete connecting_;
    }
    qApp->removeEventFilter(this);
    shown = Scheme::Light;
    setApplicationPalette(desktopPalette_);
}

void AppearanceFollower::setChoice(Appearance choice) {
    if (choice_ == choice) return;
    choice_ = choice;
    apply();
}

void AppearanceFollower::desktopPaletteIs(const QPalette& palette) {
    desktopPalette_ = palette;
    desktopDark_ = palette.color(QPalette::Window).lightness() < 128;
}

// The application's palette put back to the platform theme's for a moment:
// Qt 6.4 tells no other way what that palette is.
void AppearanceFollower::readDesktopPalette() {
    QPalette platform(Qt::black);
    platform.setResolveMask(0);
    setApplicationPalette(platform);
    desktopPaletteIs(QApplication::palette());
    applied_ = false;
}

void AppearanceFollower::setApplicationPalette(const QPalette& palette) {
    applying_ = true;
    QApplication::setPalette(palette);
    applying_ = false;
}

void AppearanceFollower::apply(bool force) {
    Scheme next = Scheme::Light;
    switch (choice_) {
        case Appearance::System:
            if (portal_ != DesktopPreference::None) {
                next = portal_ == DesktopPreference::Dark ? Scheme::Dark : Scheme::Light;
            } else {
                next = desktopDark_ ? Scheme::Dark : Scheme::Light;
            }
            break;
        case Appearance::Light:
            next = Scheme::Light;
            break;
        case Appearance::Dark:
            next = Scheme::Dark;
            break;
        case Appearance::HighContrast:
            next = Scheme::HighContrast;
            break;
    }
    const bool changed = next != scheme_;
    if (applied_ && !changed && !force) return;
    scheme_ = next;
    shown = next;
    setApplicationPalette(schemePalette(next));
    applied_ = true;
    if (changed) emit schemeChanged(next);
}

bool AppearanceFollower::eventFilter(QObject* watched, QEvent* event) {
    // Every window hears of a theme change: one reading for all of them.
    if (event->type() == QEvent::ThemeChange && !themeChangePending_) {
        themeChangePending_ = true;
        QTimer::singleShot(0, this, [this] {
            themeChangePending_ = false;
            readDesktopPalette();
            apply();
        });
    }
    // A palette put on the application by anything else speaks for the
    // desktop; the scheme's is put back once that change is through.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp && !applying_ &&
        !outsidePalettePending_ && QApplication::palette() != schemePalette(scheme_)) {
        outsidePalettePending_ = true;
        QTimer::singleShot(0, this, [this] {
            outsidePalettePending_ = false;
            if (QApplication::palette() == schemePalette(scheme_)) return;
            desktopPaletteIs(QApplication::palette());
            apply(true);
        });
    }
    return QObject::eventFilter(watched, event);
}

void AppearanceFollower::askPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The slot's argument types are looked up by name, and a QDBusVariant is
    // known by name only once registered: unregistered, the connection is
    // refused and no change of the desktop's scheme would ever be heard.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       kSettingsInterface, QStringLiteral("Read"));
    read << kAppearanceGroup << kColorSchemeKey;
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &AppearanceFollower::portalAnswered);
}

// No portal (ServiceUnknown), an older one without the key, or no answer:
// the desktop's palette alone tells.
void AppearanceFollower::portalAnswered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) return;
    if (const auto preference = preferenceFrom(QVariant::fromValue(reply.value()))) {
        portal_ = *preference;
        apply();
    }
}

void AppearanceFollower::portalSettingChanged(const QString& group, const QString& key,
                                              const QDBusVariant& value) {
    if (group != kAppearanceGroup || key != kColorSchemeKey) return;
    if (const auto preference = preferenceFrom(QVariant::fromValue(value))) {
        portal_ = *preference;
        apply();
    }
}

}  // namespace tovlets::ui
