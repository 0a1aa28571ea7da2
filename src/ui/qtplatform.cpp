#include "qtplatform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "placement.h"
#include "playersdialog.h"
#include "playtobox.h"
#include "sound.h"
#include "tabletexts.h"

namespace tovlets::ui {

namespace {

// A message box centred on the screen, not on the window.
class ScreenCentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // A short text makes a box too narrow for its own title, which the frame
    // then elides ("Infor...tion"). The box sizes itself from its layout, so
    // the room for the title and the frame's buttons goes into the layout.
    void keepTitleVisible() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr) return;
        const int room =
            fontMetrics().horizontalAdvance(windowTitle()) + 12 * fontMetrics().height();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // the box takes its final size here
        centreOnScreen(this);
    }
};

}  // namespace

QtPlatform::QtPlatform(const Table& table, QObject* context) : table_(table), context_(context) {
    clock_.start();
}

void QtPlatform::processEvents() {
    QCoreApplication::processEvents();
}

void QtPlatform::beep() {
    if (soundOn_) defaultBeep();
}

std::uint32_t QtPlatform::elapsedMs() {
    return static_cast<std::uint32_t>(clock_.elapsed());
}

void QtPlatform::reseed() {
    rng_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int QtPlatform::randomBelow(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void QtPlatform::tell(const Message& message) {
    if (quitRequested_) return;
    const bool error = message.kind() == MessageKind::Error;
    // No parent: the box is centred on the screen rather than on the window.
    ScreenCentredMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                                error ? tr("Error") : tr("Information"), QString(),
                                QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setText(messageText(table_, message));
    QPushButton* ok = box.addButton(tr("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.keepTitleVisible();
    box.exec();
}

void QtPlatform::post(std::function<void()> step) {
    QTimer::singleShot(0, context_, [step = std::move(step)] { step(); });
}

std::array<std::string, 5> QtPlatform::typedNames() {
    if (playersDialog_ == nullptr) return {};
    return playersDialog_->names();
}

bool QtPlatform::showPlayersDialog() {
    if (playersDialog_ == nullptr || quitRequested_) return false;
    const int result = playersDialog_->exec();
    if (quitRequested_) {
        playersDialog_->hide();
        return false;
    }
    return result == QDialog::Accepted;
}

void QtPlatform::handEnded(int seat, int points) {
    if (handEnded_) handEnded_(seat, points);
}

void QtPlatform::gameEnded(int losingSeat) {
    if (gameEnded_) gameEnded_(losingSeat);
}

void QtPlatform::focusPlayTo() {
    if (playToBox_ != nullptr) playToBox_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tovlets::ui
