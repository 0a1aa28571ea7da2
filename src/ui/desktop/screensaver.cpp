// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screensaver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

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
    // The desktop also lets a hold go when its program leaves the bus.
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
    asking_ = true;
    // Never waited for: the desktop may be slow to answer, or never.
    auto* answer =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(inhibit), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                asking_ = false;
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
