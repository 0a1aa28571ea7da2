// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of the dialogs and message boxes, and long texts in a message
// box: wrapped at their blanks, never cut, and never wider than the screen.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "qtplatform.h"
#include "uitest.h"

using namespace tovlets;
using namespace tovlets::uitest;

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void frames();
    void aboutOkButton();
    void longMessages_data();
    void longMessages();
};

namespace {
// A dialog frame: caption, system menu and close button; no minimize or
// maximize button; one size only unless sizeable.
void checkDialogFrame(QWidget* w, const char* which, bool sizeable = false) {
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY2((flags & Qt::WindowType_Mask) == Qt::Dialog, which);
    QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), which);
    QVERIFY2(flags.testFlag(Qt::WindowTitleHint), which);
    QVERIFY2(flags.testFlag(Qt::WindowCloseButtonHint), which);
    QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint), which);
    QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint), which);
    QVERIFY2((w->minimumSize() == w->maximumSize()) != sizeable, which);
    QVERIFY2(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint) != sizeable, which);
}

// The rows and columns of an image that hold anything but its ground.
QRect inkBounds(const QImage& image) {
    const QRgb ground = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}
}  // namespace

void DialogsTest::frames() {
    Fixture fx;
    checkDialogFrame(&fx.aboutBox(), "About");
    checkDialogFrame(&fx.playersDialog(), "players dialog", true);
    int boxes = 0;
    fx.answer.onOpen = [&boxes](QWidget* w) {
        if (qobject_cast<QMessageBox*>(w) == nullptr) return;
        ++boxes;
        checkDialogFrame(w, "message box");
    };
    // No name at all: "No Takers... Computer plays alone !".
    fx.nameHumans({QString(), {}, {}, {}, {}});
    QTRY_COMPARE(boxes, 1);
    QVERIFY(!QTest::currentTestFailed());
    // A shown dialog keeps its frame and its size.
    fx.answer.then([](QWidget* w) {
        checkDialogFrame(w, "shown players dialog", true);
        qobject_cast<QDialog*>(w)->reject();
    });
    fx.click(fx.humansButton());
    QVERIFY(fx.answer.scriptDone());
}

void DialogsTest::aboutOkButton() {
    // The glyph 2 pixels from the button's left edge, the caption centred in
    // the room to the right of the glyph.
    Fixture fx;
    QPushButton* ok = fx.aboutBox().okButton();
    const QImage image = ok->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QImage glyph =
        ok->icon().pixmap(ok->iconSize(), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    auto green = [](QRgb p) { return qGreen(p) - std::max(qRed(p), qBlue(p)) > 60; };
    auto firstGreenColumn = [&green](const QImage& im) {
        for (int x = 0; x < im.width(); ++x) {
            for (int y = 0; y < im.height(); ++y) {
                if (qAlpha(im.pixel(x, y)) > 128 && green(im.pixel(x, y))) return x;
            }
        }
        return -1;
    };
    const int inGlyph = firstGreenColumn(glyph);
    QVERIFY(inGlyph >= 0);
    const int inButton = firstGreenColumn(image);
    QVERIFY(std::abs(inButton - (qRound(2 * ratio) + inGlyph)) <= 1);

    // The caption: the black pixels right of the glyph.
    const int roomLeft = qRound((2 + ok->iconSize().width()) * ratio);
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = roomLeft; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right > left);
    const qreal captionCentre = (left + right + 1) / 2.0;
    const qreal roomCentre = (roomLeft + image.width()) / 2.0;
    QVERIFY2(std::abs(captionCentre - roomCentre) <= 1.5 * ratio,
             qPrintable(QStringLiteral("caption centred at %1, room at %2")
                            .arg(captionCentre)
                            .arg(roomCentre)));
}

void DialogsTest::longMessages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blanks");  // the text can be wrapped at blanks alone
    const QString name(300, QLatin1Char('n'));
    QTest::newRow("a 300-character name")
        << name + QStringLiteral(" your hand is over. \nYou get 7 points.") << false;
    QTest::newRow("300 characters, no blank") << QString(300, QLatin1Char('x')) << false;
    QTest::newRow("60 short words") << QStringLiteral("word ").repeated(60).trimmed() << true;
    QTest::newRow("short") << QStringLiteral("No Takers... Computer plays alone !") << true;
}

void DialogsTest::longMessages() {
    QFETCH(QString, text);
    QFETCH(bool, blanks);
    const Table table;
    ui::QtPlatform platform(table, nullptr);
    Answerer answer(nullptr);
    bool seen = false;
    answer.onOpen = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr) return;
        seen = true;
        // The box says the text as given.
        QCOMPARE(box->text(), text);
        const QRect area = box->screen()->availableGeometry();
        QVERIFY(box->frameGeometry().width() <= area.width());
        QVERIFY(area.contains(box->geometry()));
        // The label that shows the text (a zero-width space may let a word
        // too wide for it break).
        QLabel* label = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>()) {
            QString shown = l->text();
            shown.remove(QChar(0x200b));
            if (l->isVisible() && shown == text) label = l;
        }
        QVERIFY(label != nullptr);
        QVERIFY(box->rect().contains(label->geometry()));
        // Every line fits: the wrapped text is no taller than the label...
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        // ...and its picture ends a pixel or more from its right edge.
        const QImage picture = label->grab().toImage();
        const QRect ink = inkBounds(picture);
        QVERIFY(!ink.isEmpty());
        const qreal ratio = picture.devicePixelRatio();
        QVERIFY2(ink.right() < picture.width() - ratio, "the text runs to the right edge");
        // Words that fit are wrapped whole: breaks are allowed inside words
        // wider than the label alone.
        const QFontMetrics metrics(label->font());
        const QStringList shownWords =
            label->text().split(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& word : shownWords) {
            if (word.contains(QChar(0x200b))) {
                QVERIFY(!blanks);
                QString plain = word;
                plain.remove(QChar(0x200b));
                QVERIFY(metrics.horizontalAdvance(plain) > label->width());
            } else {
                QVERIFY(metrics.horizontalAdvance(word) <= label->width());
            }
        }
    };
    platform.showMessage(MessageKind::Information, text);
    QVERIFY(seen);
    QCOMPARE(answer.unexpected(), 0);
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
