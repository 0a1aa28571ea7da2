/*
 * Shows a text file read-only in a top-level window. The constructor builds an empty viewer; each
 * load then replaces its whole content, either with the file's text or with a message saying why
 * it could not be read.
 */
#include "ruleswindow.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tovlets::ui {

RulesWindow::RulesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("RulesWindow"));
    setWindowTitle(tr("Rules of the Game"));
    text_->setObjectName(QStringLiteral("RulesText"));
    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(620, 520);
}

void RulesWindow::load(const QString& path) {
    QFile file(path);
    QString content;
    // Cleared first, so a failed reload also undoes an earlier success.
    loaded_ = false;
    // Tested before opening, so that a folder gets its own message.
    if (QFileInfo(path).isDir()) {
        content = tr("The rules of the game could not be read from %1: it is a folder.").arg(path);
    } else if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        content = tr("The rules of the game could not be read from %1: %2.")
                      .arg(path, file.errorString());
    } else {
        const QByteArray bytes = file.readAll();
        // readAll reports no failure itself and may return only part of the file, so the error
        // state decides whether the bytes are shown.
        if (file.error() != QFileDevice::NoError) {
            content = tr("The rules of the game could not be read from %1: %2.")
                          .arg(path, file.errorString());
        } else {
            content = QString::fromUtf8(bytes);
            loaded_ = true;
        }
    }
    text_->setPlainText(content);
    text_->moveCursor(QTextCursor::Start);
    text_->ensureCursorVisible();
}

}  // namespace tovlets::ui
