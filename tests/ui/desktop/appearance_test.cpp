// SPDX-License-Identifier: GPL-3.0-or-later
// The appearances: every text of the table against its ground in each
// scheme (printed side by side), the light scheme drawing as the table did
// before any appearance was chosen, the ring of a disk that may be flipped
// (in gray too), the faces on their disks in high contrast, the choice in
// the Options menu and kept, and System following a desktop portal on the
// test's own bus.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QMenu>
#include <QMessageBox>
#include <cmath>
#include <cstdio>

#include "desktop/appearance.h"
#include "kept/options.h"
#include "uitest.h"

using namespace tovlets;

namespace {

const std::array<DiskState, 5> kStates{DiskState::Undealt, DiskState::Dealt, DiskState::Eligible,
                                       DiskState::Ineligible, DiskState::Missed};
const std::array<ui::Scheme, 3> kSchemes{ui::Scheme::Light, ui::Scheme::Dark,
                                         ui::Scheme::HighContrast};

// A table in the middle of a hand: Ann's turn, two seats with scores and
// totals, disk 2 revealed (gray), 1 and 4 yellow, 3 gray, 5 red and frowning.
void midHand(Table& table) {
    table.setSeatName(1, "Ann");
    for (int seat = 2; seat < Table::kSeats; ++seat) table.setSeatShown(seat, false);
    for (int seat : {0, 1}) {
        table.addScore(seat, 7);
        table.addScore(seat, 12);
        table.setTotal(seat, 19);
    }
    const std::array<DiskState, 5> states{DiskState::Eligible, DiskState::Ineligible,
                                          DiskState::Ineligible, DiskState::Eligible,
                                          DiskState::Missed};
    for (int p = 1; p <= Table::kPositions; ++p) {
        table.setDiskValue(p, p);
        table.setDiskState(p, states.at(static_cast<std::size_t>(p - 1)));
    }
    table.setRevealed(2, true);
    table.setMood(5, Mood::Frowning);
    table.setFirstFlip(false);
    table.setStatus({StatusKind::Turn, 1});
}

// The table's view on a window of its own, showing the table.
struct View {
    explicit View(Table& table) : view(new ui::TableView(table, &window)) {
        table.setObserver(view);
        window.resize(ui::layout::kRestoredSize);
        view->resize(ui::layout::kRestoredSize);
        view->showWholeTable();
        view->setShowOdds(true);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    ui::TableView* view;
};

// Qt hands a new application palette to the widgets from the event loop.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QColor ground(const QWidget* w, QPalette::ColorRole role = QPalette::Window) {
    return w->palette().color(role);
}

// The centre of a disk's circle, in the table's units from its corner.
QPointF centre(const ui::DiskWidget* disk) {
    const qreal half = disk->outlineWidth() / 2.0;
    return {disk->diskWidth() / 2.0, half + (disk->diskHeight() - disk->outlineWidth()) / 2.0};
}
// A point at radius r of a disk's circle, at angle a.
QPointF onRing(const ui::DiskWidget* disk, qreal r, qreal a) {
    return centre(disk) + QPointF(r * std::cos(a), r * std::sin(a));
}
qreal circleRadius(const ui::DiskWidget* disk) {
    return (std::min(disk->diskWidth(), disk->diskHeight()) - disk->outlineWidth()) / 2.0;
}
// Whether the pixel at (x, y) of a disk lies in its ring, or in the edge
// it shares with the outline, whose smoothed pixels it touches.
bool inRing(const ui::DiskWidget* disk, QPoint pixel) {
    const QPointF at = QPointF(pixel) + QPointF(0.5, 0.5) - centre(disk);
    const qreal r = std::hypot(at.x(), at.y());
    const qreal outer = circleRadius(disk) - disk->outlineWidth() / 2.0;
    return r >= outer - ui::DiskWidget::kRingWidth - 1 && r <= outer + 1;
}

// The desktop portal's settings, served on a connection of its own.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakePortal(uint scheme)
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("fake-portal"))),
          scheme_(scheme) {}
    ~FakePortal() override {
        bus_.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus_.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }
    bool serve() {
        return bus_.registerObject(
                   QStringLiteral("/org/freedesktop/portal/desktop"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    void change(uint scheme) {
        scheme_ = scheme;
        emit SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                            QStringLiteral("color-scheme"), QDBusVariant(scheme));
    }
    int reads = 0;

public slots:
    // As the portal does: the value in a variant within a variant.
    QDBusVariant Read(const QString& group, const QString& key) {
        ++reads;
        if (group != QLatin1String("org.freedesktop.appearance") ||
            key != QLatin1String("color-scheme")) {
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection bus_;
    uint scheme_;
};

}  // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextReadsOnItsGround();
    void facesOnTheirDisks();
    void lightDrawsAsBefore();
    void ringOnEveryFlippableDisk();
    void ringSeenInGray();
    void chosenInTheMenuAndKept();
    void optionsKeepOnlyTheirWords();
    void messageBoxesAgree();
    void followsThePortal();
    void withoutAPortalThePaletteTells();
};

// Every text of the table, in each scheme, against what lies under it:
// the colours each label is drawn in, checked in the picture as well.
void AppearanceTest::everyTextReadsOnItsGround() {
    struct Row {
        QString text;
        std::array<qreal, 3> ratios{};
    };
    std::vector<Row> rows;
    auto record = [&rows](const QString& text, std::size_t scheme, qreal ratio) {
        auto it =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.text == text; });
        if (it == rows.end()) {
            rows.push_back({text, {}});
            it = rows.end() - 1;
        }
        it->ratios.at(scheme) = ratio;
    };
    for (std::size_t s = 0; s < kSchemes.size(); ++s) {
        const ui::Scheme scheme = kSchemes.at(s);
        ui::AppearanceFollower follower(scheme == ui::Scheme::Light ? ui::Appearance::Light
                                        : scheme == ui::Scheme::Dark
                                            ? ui::Appearance::Dark
                                            : ui::Appearance::HighContrast);
        QCOMPARE(follower.scheme(), scheme);
        Table table;
        midHand(table);
        View v(table);
        v.view->setScheme(scheme);
        settle();
        auto label = [&](const QString& name) { return v.view->findChild<QLabel*>(name); };
        // Texts on the window's ground, each drawn in its ink on it.
        auto onWindow = [&](const QString& text, QWidget* w) {
            QVERIFY2(w != nullptr, qPrintable(text));
            const QColor ink = ground(w, QPalette::WindowText);
            const QColor under = ground(w, QPalette::Window);
            record(text, s, ui::contrast(ink, under));
            const QImage image = uitest::picture(w);
            QCOMPARE(QColor(image.pixel(image.width() - 1, 0)), under);
            bool inked = false;
            for (int y = 0; y < image.height() && !inked; ++y)
                for (int x = 0; x < image.width() && !inked; ++x)
                    inked = QColor(image.pixel(x, y)) == ink;
            QVERIFY2(inked, qPrintable(text));
        };
        onWindow(QStringLiteral("status line"), label(QStringLiteral("status")));
        onWindow(QStringLiteral("header"), label(QStringLiteral("seatName1")));
        onWindow(QStringLiteral("total"), label(QStringLiteral("total1")));
        onWindow(QStringLiteral("play-to caption"), label(QStringLiteral("playToCaption")));
        auto* list = v.view->findChild<ui::ScoreList*>(QStringLiteral("scores1"));
        record(QStringLiteral("score lines"), s,
               ui::contrast(ground(list, QPalette::Text), ground(list, QPalette::Base)));
        record(QStringLiteral("selected score line"), s,
               ui::contrast(ground(list, QPalette::HighlightedText),
                            ground(list, QPalette::Highlight)));
        // The menus, the message boxes and the dialogs take the
        // application's palette, and so do the tooltips.
        const QPalette app = QApplication::palette();
        record(QStringLiteral("menus, boxes, dialogs"), s,
               ui::contrast(app.color(QPalette::WindowText), app.color(QPalette::Window)));
        record(QStringLiteral("text boxes"), s,
               ui::contrast(app.color(QPalette::Text), app.color(QPalette::Base)));
        record(QStringLiteral("tooltips"), s,
               ui::contrast(app.color(QPalette::ToolTipText), app.color(QPalette::ToolTipBase)));
        auto* box = v.view->findChild<ui::PlayToBox*>(QStringLiteral("playTo"))->lineEdit();
        record(QStringLiteral("play-to box"), s,
               ui::contrast(ground(box, QPalette::Text), ground(box, QPalette::Base)));
        auto* button = v.view->findChild<ui::ToolbarButton*>(QStringLiteral("playButton"));
        record(
            QStringLiteral("toolbar captions"), s,
            ui::contrast(ground(button, QPalette::ButtonText), ground(button, QPalette::Button)));
        // On the disks, whose fills stay in every scheme: the odds on the
        // yellow and the green ones (the disks that may be flipped), the
        // numbers on the gray and red ones (the disks whose numbers show).
        for (DiskState state : {DiskState::Dealt, DiskState::Eligible}) {
            const QColor fill = ui::diskColour(state);
            record(QStringLiteral("odds on %1").arg(fill.name()), s,
                   ui::contrast(ui::textColourOn(fill), fill));
        }
        for (DiskState state : {DiskState::Ineligible, DiskState::Missed}) {
            const QColor fill = ui::diskColour(state);
            record(
                QStringLiteral("number on %1").arg(fill.name()), s,
                ui::contrast(ground(label(QStringLiteral("number2")), QPalette::WindowText), fill));
        }
    }
    std::printf("%-22s %8s %8s %14s\n", "text", "Light", "Dark", "High Contrast");
    for (const Row& r : rows) {
        std::printf("%-22s %8.2f %8.2f %14.2f\n", qPrintable(r.text), r.ratios[0], r.ratios[1],
                    r.ratios[2]);
    }
    for (const Row& r : rows) {
        QVERIFY2(r.ratios[1] >= 4.5, qPrintable(r.text + QStringLiteral(" in Dark")));
        QVERIFY2(r.ratios[2] >= 4.5, qPrintable(r.text + QStringLiteral(" in High Contrast")));
    }
}

// The purple face on every disk in light and dark; in high contrast black
// or white, at 3:1 at least on each of the five fills, and drawn so.
void AppearanceTest::facesOnTheirDisks() {
    std::printf("%-10s %8s %8s %14s\n", "face on", "Light", "Dark", "High Contrast");
    for (DiskState state : kStates) {
        const QColor fill = ui::diskColour(state);
        std::array<qreal, 3> ratio{};
        for (std::size_t s = 0; s < kSchemes.size(); ++s) {
            ratio.at(s) = ui::contrast(ui::faceColourOn(kSchemes.at(s), fill), fill);
        }
        std::printf("%-10s %8.2f %8.2f %14.2f\n", qPrintable(fill.name()), ratio[0], ratio[1],
                    ratio[2]);
        QCOMPARE(ui::faceColourOn(ui::Scheme::Light, fill), ui::kPurple);
        QCOMPARE(ui::faceColourOn(ui::Scheme::Dark, fill), ui::kPurple);
        QVERIFY2(ratio[2] >= 3.0, qPrintable(fill.name()));
    }
    ui::AppearanceFollower follower(ui::Appearance::HighContrast);
    Table table;
    midHand(table);
    View v(table);
    v.view->setScheme(ui::Scheme::HighContrast);
    for (int p = 1; p <= Table::kPositions; ++p) {
        const QColor fill = v.view->disk(p)->fillColour();
        QCOMPARE(v.view->face(p)->colour(), ui::faceColourOn(ui::Scheme::HighContrast, fill));
    }
    // Back in light, the faces are the table's purple again.
    v.view->setScheme(ui::Scheme::Light);
    for (int p = 1; p <= Table::kPositions; ++p) QCOMPARE(v.view->face(p)->colour(), ui::kPurple);
    // The red disk of the penalty frowns.
    QCOMPARE(v.view->face(5)->mood(), Mood::Frowning);
}

// In Light the table draws as it did with no appearance at all: the view
// made under the window's own light palette (as the window set it before)
// and the view of the Light appearance, after a trip through the dark
// schemes, differ only in the rings of the disks that may be flipped.
void AppearanceTest::lightDrawsAsBefore() {
    Table table;
    midHand(table);
    QImage before;
    {
        QWidget window;
        window.setPalette(ui::lightPalette());
        auto* view = new ui::TableView(table, &window);
        window.resize(ui::layout::kRestoredSize);
        view->resize(ui::layout::kRestoredSize);
        view->showWholeTable();
        view->setShowOdds(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without the ring: the table as it was drawn before it had one.
        for (int p = 1; p <= Table::kPositions; ++p) view->disk(p)->setFlippable(false);
        before = uitest::picture(view);
    }
    ui::AppearanceFollower follower(ui::Appearance::Dark);
    View v(table);
    v.view->setScheme(follower.scheme());
    settle();
    follower.setChoice(ui::Appearance::HighContrast);
    v.view->setScheme(follower.scheme());
    settle();
    follower.setChoice(ui::Appearance::Light);
    v.view->setScheme(follower.scheme());
    settle();
    const QImage after = uitest::picture(v.view);
    QCOMPARE(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y)) continue;
            ++changed;
            const QPoint at(x, y);
            bool allowed = false;
            for (int p = 1; p <= Table::kPositions; ++p) {
                const ui::DiskWidget* disk = v.view->disk(p);
                if (disk->flippable() && disk->geometry().contains(at) &&
                    inRing(disk, at - disk->pos())) {
                    allowed = true;
                }
            }
            QVERIFY2(allowed, qPrintable(QStringLiteral("pixel %1,%2: %3 before, %4 after")
                                             .arg(x)
                                             .arg(y)
                                             .arg(QColor(before.pixel(x, y)).name(),
                                                  QColor(after.pixel(x, y)).name())));
        }
    }
    // The rings themselves are there, on disks 1 and 4.
    QVERIFY(changed > 0);
}

// The ring follows the table: every dealt disk before the hand's first
// flip, the yellow ones after it, none once its number shows.
void AppearanceTest::ringOnEveryFlippableDisk() {
    Table table;
    View v(table);
    for (int p = 1; p <= Table::kPositions; ++p) QVERIFY(!v.view->disk(p)->flippable());
    for (int p = 1; p <= Table::kPositions; ++p) table.setDiskState(p, DiskState::Dealt);
    table.setFirstFlip(true);
    for (int p = 1; p <= Table::kPositions; ++p) QVERIFY(v.view->disk(p)->flippable());
    table.setFirstFlip(false);
    for (int p = 1; p <= Table::kPositions; ++p) QVERIFY(!v.view->disk(p)->flippable());
    table.setDiskState(3, DiskState::Eligible);
    QVERIFY(v.view->disk(3)->flippable());
    table.setRevealed(3, true);
    QVERIFY(!v.view->disk(3)->flippable());
    QVERIFY(!v.view->disk(2)->flippable());
}

// In a gray picture the ring's black and white dashes stand out on the
// yellow and on the green, where a disk without it has neither.
void AppearanceTest::ringSeenInGray() {
    for (DiskState state : kStates) {
        for (bool flippable : {false, true}) {
            ui::DiskWidget disk(1, nullptr);
            disk.setDiskSize(Table::kDiskWidth, Table::kDiskHeight);
            disk.setFillColour(ui::diskColour(state));
            disk.setFlippable(flippable);
            const QImage gray = uitest::picture(&disk).convertToFormat(QImage::Format_Grayscale8);
            const qreal ratio = disk.devicePixelRatioF();
            const qreal middle =
                circleRadius(&disk) - disk.outlineWidth() / 2.0 - ui::DiskWidget::kRingWidth / 2;
            int black = 0;
            int white = 0;
            for (int i = 0; i < 360; ++i) {
                const QPointF at = onRing(&disk, middle, i * M_PI / 180);
                const int g = qGray(gray.pixel(qRound(at.x() * ratio), qRound(at.y() * ratio)));
                if (g < 40) ++black;
                if (g > 215) ++white;
            }
            const QString what =
                QStringLiteral("%1 %2").arg(ui::diskColour(state).name()).arg(flippable);
            if (flippable) {
                QVERIFY2(black > 100 && white > 100, qPrintable(what));
            } else {
                // Yellow itself is light in gray: only the dashes are dark.
                QVERIFY2(black == 0, qPrintable(what));
                if (state != DiskState::Eligible) QVERIFY2(white == 0, qPrintable(what));
            }
        }
    }
}

// Options > Appearance: four items, one checked, System at first; a choice
// is shown at once and kept for the next start.
void AppearanceTest::chosenInTheMenuAndKept() {
    ui::Options().setAppearance(ui::appearanceKey(ui::Appearance::System));
    {
        uitest::Fixture fx;
        auto* menu = fx.mainWindow().findChild<QMenu*>(QStringLiteral("appearanceMenu"));
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        QCOMPARE(texts, QStringList({QStringLiteral("&System"), QStringLiteral("&Light"),
                                     QStringLiteral("&Dark"), QStringLiteral("&High Contrast")}));
        QVERIFY(fx.action(QStringLiteral("appearance-system"))->isChecked());
        QCOMPARE(fx.mainWindow().appearance().scheme(), ui::Scheme::Light);
        fx.action(QStringLiteral("appearance-dark"))->trigger();
        settle();
        QVERIFY(fx.action(QStringLiteral("appearance-dark"))->isChecked());
        QVERIFY(!fx.action(QStringLiteral("appearance-system"))->isChecked());
        QCOMPARE(fx.mainWindow().appearance().scheme(), ui::Scheme::Dark);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 ui::darkPalette().color(QPalette::Window));
        QCOMPARE(fx.status()->palette().color(QPalette::WindowText),
                 ui::tableInks(ui::Scheme::Dark).status);
        QCOMPARE(ui::appearanceKept(ui::Options().appearance()), ui::Appearance::Dark);
    }
    {
        uitest::Fixture fx;
        QVERIFY(fx.action(QStringLiteral("appearance-dark"))->isChecked());
        QCOMPARE(fx.mainWindow().appearance().scheme(), ui::Scheme::Dark);
        // The About box and the players dialog take the scheme too.
        QCOMPARE(fx.aboutBox().nameLabel()->palette().color(QPalette::WindowText),
                 ui::tableInks(ui::Scheme::Dark).total);
        fx.action(QStringLiteral("appearance-high-contrast"))->trigger();
        settle();
        QCOMPARE(fx.aboutBox().nameLabel()->palette().color(QPalette::WindowText),
                 ui::tableInks(ui::Scheme::HighContrast).total);
        QCOMPARE(fx.playersDialog().palette().color(QPalette::Window), QColor(Qt::black));
        fx.action(QStringLiteral("appearance-system"))->trigger();
    }
    QCOMPARE(ui::appearanceKept(ui::Options().appearance()), ui::Appearance::System);
}

void AppearanceTest::optionsKeepOnlyTheirWords() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("options.conf"));
    {
        ui::Options options(file);
        QCOMPARE(ui::appearanceKept(options.appearance()), ui::Appearance::System);
        for (ui::Appearance a : {ui::Appearance::Light, ui::Appearance::Dark,
                                 ui::Appearance::HighContrast, ui::Appearance::System}) {
            options.setAppearance(ui::appearanceKey(a));
            QCOMPARE(ui::appearanceKept(ui::Options(file).appearance()), a);
        }
    }
    for (const char* word : {"Dark", "black", "1", "", "dark,light"}) {
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("View/Appearance"), QString::fromLatin1(word));
        }
        QCOMPARE(ui::appearanceKept(ui::Options(file).appearance()), ui::Appearance::System);
    }
}

// A message box has no parent window, and still takes the scheme.
void AppearanceTest::messageBoxesAgree() {
    for (ui::Appearance a :
         {ui::Appearance::Dark, ui::Appearance::HighContrast, ui::Appearance::Light}) {
        ui::AppearanceFollower follower(a);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tovlets"),
                        QStringLiteral("Game Over"));
        QCOMPARE(box.palette().color(QPalette::Window),
                 ui::schemePalette(follower.scheme()).color(QPalette::Window));
        QCOMPARE(box.palette().color(QPalette::WindowText),
                 ui::schemePalette(follower.scheme()).color(QPalette::WindowText));
    }
}

// The portal answers once the loop runs: the first scheme is the palette's,
// decided without a call; then dark, and each change it signals.
void AppearanceTest::followsThePortal() {
    if (!QDBusConnection::sessionBus().isConnected())
        QFAIL("no session bus: run under dbus-run-session");
    FakePortal portal(1);
    QVERIFY(portal.serve());
    ui::AppearanceFollower follower(ui::Appearance::System);
    QCOMPARE(follower.scheme(), ui::Scheme::Light);
    QCOMPARE(portal.reads, 0);
    QTRY_COMPARE(follower.scheme(), ui::Scheme::Dark);
    QCOMPARE(portal.reads, 1);
    portal.change(2);
    QTRY_COMPARE(follower.scheme(), ui::Scheme::Light);
    portal.change(1);
    QTRY_COMPARE(follower.scheme(), ui::Scheme::Dark);
    // No preference: the desktop's palette, light here.
    portal.change(0);
    QTRY_COMPARE(follower.scheme(), ui::Scheme::Light);
    // A choice of the player's holds whatever the portal says.
    portal.change(1);
    QTRY_COMPARE(follower.portalPreference(), ui::DesktopPreference::Dark);
    follower.setChoice(ui::Appearance::Light);
    QCOMPARE(follower.scheme(), ui::Scheme::Light);
    follower.setChoice(ui::Appearance::System);
    QCOMPARE(follower.scheme(), ui::Scheme::Dark);
}

// No portal on the bus (ServiceUnknown): the desktop's palette tells, and
// a theme change is read again.
void AppearanceTest::withoutAPortalThePaletteTells() {
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.portal.Desktop")));
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    {
        ui::AppearanceFollower follower(ui::Appearance::System);
        QCOMPARE(follower.scheme(), ui::Scheme::Dark);
        QTest::qWait(50);
        QCOMPARE(follower.scheme(), ui::Scheme::Dark);
    }
    // Gone, the follower gives the desktop's palette back.
    QCOMPARE(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
    {
        ui::AppearanceFollower follower(ui::Appearance::System);
        QCOMPARE(follower.scheme(), ui::Scheme::Dark);
        // The platform theme changes (to the offscreen platform's light one).
        QEvent theme(QEvent::ThemeChange);
        QApplication::sendEvent(qApp, &theme);
        QTRY_COMPARE(follower.scheme(), ui::Scheme::Light);
        QVERIFY(!follower.desktopPaletteDark());
    }
    QApplication::setPalette(desktop);
}

QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
