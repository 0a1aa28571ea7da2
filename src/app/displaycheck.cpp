// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tovlets::app {

namespace {

// Collects the toolkit's messages while QApplication is made, and on a fatal one builds a single
// line from the warnings before it. watchDisplayOpening() makes the list and installs
// holdMessage(); windowSystemReady() takes both away and replays the list. The list exists only
// between these two calls, so they must come in that order, once each per watch. On failure
// whatFailed() picks the platforms out of the held texts and displayOf() puts each into words.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* held = nullptr;
// The display named on the command line (-display), if any.
QString displayArgument;

QString environment(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// Which display a platform would have opened, in words.
QString displayOf(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        QString name = displayArgument.isEmpty() ? environment("DISPLAY") : displayArgument;
        if (name.isEmpty()) return QStringLiteral("no X display is set (DISPLAY is empty)");
        return QStringLiteral("X display \"%1\"").arg(name);
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        QString name = environment("WAYLAND_DISPLAY");
        // The name Wayland clients fall back to when the variable is unset.
        if (name.isEmpty()) name = QStringLiteral("wayland-0");
        return QStringLiteral("Wayland display \"%1\"").arg(name);
    }
    return QStringLiteral("the \"%1\" platform's display").arg(platform);
}

// The platforms the toolkit tried and why each failed, from the warnings it
// gave on the way.
QString whatFailed() {
    // Both patterns rest on the wording of Qt's warnings; should neither match, the platform is
    // taken from QT_QPA_PLATFORM, or else is xcb.
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    QStringList parts;
    for (const HeldMessage& message : *held) {
        if (auto m = notFound.match(message.text); m.hasMatch()) {
            parts << QStringLiteral("Qt has no platform \"%1\"").arg(m.captured(1));
        } else if (auto n = notLoaded.match(message.text); n.hasMatch()) {
            parts << displayOf(n.captured(1));
        }
    }
    if (parts.isEmpty()) {
        QString platform = environment("QT_QPA_PLATFORM");
        parts << displayOf(platform.isEmpty() ? QStringLiteral("xcb") : platform);
    }
    // Two platforms can share a display: wayland and wayland-egl both give the same words.
    parts.removeDuplicates();
    return parts.join(QLatin1String("; "));
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held->append({type, QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    // The one fatal message while QApplication is made is its failure to
    // start a platform, and with it a display.
    const QByteArray line =
        ("tovlets: no display could be opened: " + whatFailed()).toLocal8Bit() + '\n';
    (void)!write(STDERR_FILENO, line.constData(), static_cast<size_t>(line.size()));
    // Returning would let Qt abort. _exit() flushes no stdio buffers, which is why the line goes
    // out through write().
    _exit(1);
}

}  // namespace

void watchDisplayOpening(int argc, char* argv[]) {
    // Stops one short of the end so that argv[i + 1] is a real argument; the last -display given
    // wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-display" || arg == "--display")
            displayArgument = QString::fromLocal8Bit(argv[i + 1]);
    }
    held = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdMessage);
}

void windowSystemReady() {
    // Restored first, or the replay below would come back to holdMessage().
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> messages = std::move(*held);
    delete held;
    held = nullptr;
    for (const HeldMessage& message : messages) {
        const QByteArray category = message.category.toLatin1();
        // The context keeps only the pointer, so category has to outlive the output call.
        QMessageLogContext context(nullptr, 0, nullptr,
                                   category.isEmpty() ? "default" : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace tovlets::app
