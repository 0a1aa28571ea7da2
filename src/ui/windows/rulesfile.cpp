// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rulesfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

namespace tovlets::ui {

namespace {

RulesFile fault(RulesFile file, RulesFault fault, QString reason = {}) {
    file.fault = fault;
    file.reason = std::move(reason);
    return file;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Text holds letters, white space and punctuation; a control character other
// than white space (a NUL above all) means some other kind of file.
bool isText(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && !c.isSpace()) return false;
    }
    return true;
}

}  // namespace

QString cleanRulesPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

RulesFile readRulesFile(const QString& path) {
    RulesFile file;
    file.path = cleanRulesPath(path);
    const QByteArray name = QFile::encodeName(file.path);

    // O_NONBLOCK: opening a pipe that has no writer returns at once instead
    // of waiting for one; the check below then turns it away.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return fault(file, RulesFault::Missing);
        return fault(file, RulesFault::Unreadable, systemReason(error));
    }
    const Descriptor descriptor(fd);

    // Checked on what was opened, not on the name, which may have changed.
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fault(file, RulesFault::Unreadable, systemReason(errno));
    if (S_ISDIR(status.st_mode)) return fault(file, RulesFault::Folder);
    if (!S_ISREG(status.st_mode)) return fault(file, RulesFault::NotAFile);
    if (status.st_size > kRulesFileLimit) return fault(file, RulesFault::TooLarge);
    // A regular file is read in the ordinary way; some network and user
    // file systems would answer "try again" to a non-blocking read.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    // The size may have changed since fstat, and some files report none:
    // read up to one byte past the limit, whatever the size said.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(kRulesFileLimit + 1));
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t n =
            ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fault(file, RulesFault::Unreadable, systemReason(errno));
        if (n == 0) break;
        total += n;
    }
    if (total > kRulesFileLimit) return fault(file, RulesFault::TooLarge);
    bytes.truncate(total);

    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !isText(text)) return fault(file, RulesFault::NotText);
    if (text.trimmed().isEmpty()) return fault(file, RulesFault::Empty);
    file.text = std::move(text);
    return file;
}

QString RulesFile::problem() const {
    QString why;
    switch (fault) {
        case RulesFault::None:
            return {};
        case RulesFault::Missing:
            why = tr("there is no such file");
            break;
        case RulesFault::Unreadable:
            why = reason;
            break;
        case RulesFault::Folder:
            why = tr("it is a folder, not a file");
            break;
        case RulesFault::NotAFile:
            why = tr("it is not an ordinary file");
            break;
        case RulesFault::TooLarge:
            why = tr("it is larger than %1 MiB, far more than any rules text")
                      .arg(kRulesFileLimit / (qint64{1024} * 1024));
            break;
        case RulesFault::Empty:
            why = tr("it is empty");
            break;
        case RulesFault::NotText:
            why = tr("it is not UTF-8 text");
            break;
    }
    return tr("The rules of the game could not be read from %1: %2.").arg(path, why);
}

}  // namespace tovlets::ui
