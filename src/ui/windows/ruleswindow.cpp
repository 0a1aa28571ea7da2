// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ruleswindow.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "desktop/placement.h"
#include "windows/rulesfile.h"

namespace tovlets::ui {

namespace {

// Nothing named in the text (an image, a style sheet) is ever loaded, from a
// file or from anywhere: a plain document would read any local file it names
// even when its browser loads nothing.
class RulesDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// A page that is only read: links lead nowhere, and the browser's own
// loader (for a source set on it) loads nothing either.
class RulesText : public QTextBrowser {
public:
    explicit RulesText(QWidget* parent) : QTextBrowser(parent) {
        setDocument(new RulesDocument(this));
        // A page's margin, not a text box's.
        document()->setDocumentMargin(fontMetrics().height() * 3 / 4);
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setFocusPolicy(Qt::StrongFocus);
    }

    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Room for about 75 characters a line and 40 lines in the window's font,
// with the page's margins and the scroll bar.
QSize preferredSize(const QWidget* window) {
    const QFontMetrics metrics = window->fontMetrics();
    return {75 * metrics.averageCharWidth() + 48, 40 * metrics.lineSpacing()};
}


}  // namespace

RulesWindow::RulesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new RulesText(this)) {
    setObjectName(QStringLiteral("RulesWindow"));
    setWindowTitle(tr("Rules of the Game"));
    text_->setObjectName(QStringLiteral("RulesText"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    setFocusProxy(text_);

    // Closed as a help window is: with Escape or Ctrl+W.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    resize(preferredSize(this));
}

void RulesWindow::load(const QString& path) {
    const QString clean = cleanRulesPath(path);
    if (!loaded_ || clean != loadedPath_) {
        const RulesFile file = readRulesFile(clean);
        loaded_ = file.ok();
        loadedPath_ = clean;
        if (loaded_) {
            // No HTML: the text is the file's Markdown and nothing else.
            text_->document()->setMarkdown(file.text, QTextDocument::MarkdownFeatures(
                                                          QTextDocument::MarkdownDialectCommonMark |
                                                          QTextDocument::MarkdownNoHTML));
        } else {
            // The path is shown as it stands, whatever characters it holds.
            text_->setPlainText(file.problem());
        }
    }
    text_->moveCursor(QTextCursor::Start);
    text_->verticalScrollBar()->setValue(0);
    text_->horizontalScrollBar()->setValue(0);
    text_->setFocus();
}

void RulesWindow::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        // Opened from the game, it opens on the game's screen.
        if (const QWidget* opener = QApplication::activeWindow();
            opener != nullptr && opener != this)
            setScreen(opener->screen());
        fitToScreen();
        centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void RulesWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    // Room for a common frame when none is known yet, so that the window
    // fits the screen with whatever frame it gets.
    const QMargins frame = frameOfMappedWindows(this).value_or(QMargins(8, 32, 8, 8));
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    resize(preferredSize(this).boundedTo(room));
}

}  // namespace tovlets::ui
