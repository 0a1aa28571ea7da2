// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screensaver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace tovlets::ui {

namespace {

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

}  // namespace

ScreenSaver::ScreenSaver(QObject* parent) : QObject(parent) {}

ScreenSaver::~ScreenSaver() {
    // A hold on its way is waited for (as long as its call may take): its
    // answer, handled as it comes, lets it go at once. The desktop also lets
    // a hold go when its program leaves the bus.
    wanted_ = false;
    if (asking_) asking_->waitForFinished();
    if (cookie_) release();
}

void ScreenSaver::setInhibited(bool on) {
    if (on == wanted_) return;
    wanted_ = on;
    if (on && !asking_ && !cookie_) ask();
    if (!on && cookie_) release();
}

void ScreenSaver::ask() {
    QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
    inhibit << QCoreApplication::applicationName()
            << tr("Players are at the table with their phones");
    // Not waited for while the game goes on: the desktop may be slow to
    // answer, or never.
    constexpr int kAnswerMs = 2000;
    asking_ = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(inhibit, kAnswerMs), this);
    connect(asking_, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                asking_ = nullptr;
                const QDBusPendingReply<uint> reply = *call;
                // No screen saver on this desktop: nothing to hold off.
                if (reply.isError()) return;
                cookie_ = reply.value();
                if (!wanted_) release();
            });
}

void ScreenSaver::release() {
    QDBusMessage uninhibit = screenSaverCall(QStringLiteral("UnInhibit"));
    uninhibit << *cookie_;
    cookie_.reset();
    QDBusConnection::sessionBus().send(uninhibit);
}

}  // namespace tovlets::ui
