// SPDX-License-Identifier: GPL-3.0-or-later
// What every file the program keeps in the desktop's data folder does alike:
// where the folder is, how its text and its version are read, how a file is
// written whole, how one that cannot be read is moved aside, and when a
// change is written. Each file words its own messages.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tovlets::ui::keptfile {

// $XDG_DATA_HOME/tovlets (~/.local/share/tovlets), whatever the
// application's and organisation's names are.
QString dataFolder();

// The file's version, read before anything else in it: a later version may
// say anything after it.
enum class Version { Current, Newer, Refused };
// The file's text read strictly (strictJson) into its top object, and its
// version: Refused for a text that is not one JSON object, or one whose
// version is not a whole number.
Version readTop(const QByteArray& bytes, int current, QJsonObject& top);

// The file is written to one of its own and replaces the old one only once
// it is whole on the disk; ownerOnly, it is readable by the user alone.
// Nothing when it was written, else why not: a short write (a full disk), or
// the system's words.
struct WriteFailure {
    bool shortWrite = false;
    QString error;
};
std::optional<WriteFailure> writeWhole(const QString& path, const QByteArray& bytes,
                                       bool ownerOnly = false);

// A kept file that cannot be read is never written over: it is moved to a
// free name beside it, "<file>.<why>-yyyyMMdd-HHmmss" with "-2", "-3" added
// while that name is taken. The name it now has, or nothing when it could not
// be moved.
enum class Aside { Damaged, Newer };
std::optional<QString> setAside(const QString& path, Aside why);

// When a kept file is written: a change made by the rules is written from
// the main loop, once for the latest of the changes made meanwhile, never in
// the middle of a step's animation; flush() writes it at once, as the
// program does before any box the rules wait on and when it ends.
class LaterWrite {
public:
    LaterWrite(QObject* context, std::function<void()> write)
        : context_(context), write_(std::move(write)) {}
    // Something waits to be written: from the main loop.
    void post();
    // Writes at once what waits, if anything.
    void flush();

private:
    QObject* context_;
    std::function<void()> write_;
    bool waiting_ = false;
    bool posted_ = false;
};

}  // namespace tovlets::ui::keptfile
