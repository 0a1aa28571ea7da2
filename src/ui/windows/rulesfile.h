// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the rules text from its file. The file lies outside the program
// and may be anything by the time it is read: a pipe that never delivers, a
// link to a device that never ends, a huge file, a folder. Only a regular
// file of a sensible size holding text is taken; anything else is reported
// in one sentence, and reading never blocks or grows without bound.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tovlets::ui {

// Far above the real text (a few kilobytes), far below what would hurt.
inline constexpr qint64 kRulesFileLimit = qint64{1024} * 1024;

enum class RulesFault {
    None,
    Missing,     // no such file, or a link that leads nowhere
    Unreadable,  // the system refused to open or read it
    Folder,
    NotAFile,  // a pipe, a device, a socket
    TooLarge,  // more than kRulesFileLimit bytes
    Empty,     // nothing but white space
    NotText,   // not UTF-8, or control characters that no text holds
};

struct RulesFile {
    Q_DECLARE_TR_FUNCTIONS(tovlets::ui::RulesFile)

public:
    QString path;  // the file as read: absolute, without "." or ".."
    RulesFault fault = RulesFault::None;
    QString text;    // the whole text when there is no fault
    QString reason;  // for Unreadable: the system's own words

    bool ok() const { return fault == RulesFault::None; }
    // One sentence for the reader, naming the file by path.
    QString problem() const;
};

// The absolute path without "." and "..": the name the file is read by and
// reported under.
QString cleanRulesPath(const QString& path);

// Opens without waiting, checks on the open descriptor that it is a regular
// file, and reads at most kRulesFileLimit + 1 bytes.
RulesFile readRulesFile(const QString& path);

}  // namespace tovlets::ui
