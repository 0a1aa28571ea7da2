// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ruleswindow.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "desktop/placement.h"
#include "windows/rulesfile.h"

namespace tovlets::ui {

namespace {

// Nothing named in the text is ever loaded, from a file or from anywhere.
// Whatever resource the document is asked for, it has none; and since Qt's
// image handler reads an image's name from the disk itself when the document
// has no picture for it, no image is left in the page at all (see
// replaceImagesWithText).
class RulesDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Every image of the page becomes its alternative text, in the image's place
// and in the character format around it.
void replaceImagesWithText(QTextDocument& document) {
    struct Image {
        int position;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Image> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) continue;
            QTextCharFormat format = fragment.charFormat();
            const QString text = format.stringProperty(QTextFormat::ImageAltText);
            for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName),
                                       int(QTextFormat::ImageTitle), int(QTextFormat::ImageAltText),
                                       int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight),
                                       int(QTextFormat::ImageQuality)}) {
                format.clearProperty(property);
            }
            // One object character for each image, however the fragment holds them.
            for (int i = 0; i < fragment.length(); ++i)
                images.push_back({fragment.position() + i, text, format});
        }
    }
    // From the end, so that the positions still to come stay where they were.
    QTextCursor cursor(&document);
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
        cursor.setPosition(image->position);
        cursor.setPosition(image->position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(image->text, image->format);
    }
}

// A run of more characters than this without a place to break the line
// gets one (an invisible zero-width space): a line breaker looks for the
// end of a word from every line of it, which for one word of a million
// characters takes minutes.
constexpr int kLongestRun = 200;
// A paragraph is laid out whole; past this many characters one is split at
// its next break, so that the page is laid out piece by piece as it is read.
constexpr int kLongestParagraph = 10000;
constexpr char16_t kZeroWidthSpace = 0x200B;

bool isBreak(QChar c) {
    return c.isSpace() || c == QChar(kZeroWidthSpace);
}

// Positions collected from the start and changed from the end, so that the
// positions still to come stay where they were.
template <typename Change>
void atPositions(QTextDocument& document, const std::vector<int>& positions, Change change) {
    QTextCursor cursor(&document);
    for (auto at = positions.rbegin(); at != positions.rend(); ++at) {
        cursor.setPosition(*at);
        change(cursor);
    }
}

void breakLongRuns(QTextDocument& document) {
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int run = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            run = isBreak(text.at(i)) ? 0 : run + 1;
            if (run == kLongestRun) {
                positions.push_back(block.position() + static_cast<int>(i) + 1);
                run = 0;
            }
        }
    }
    atPositions(document, positions,
                [](QTextCursor& cursor) { cursor.insertText(QString(QChar(kZeroWidthSpace))); });
}

void splitLongParagraphs(QTextDocument& document) {
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int length = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (++length >= kLongestParagraph && isBreak(text.at(i))) {
                positions.push_back(block.position() + static_cast<int>(i));
                length = 0;
            }
        }
    }
    atPositions(document, positions, [](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.insertBlock();
    });
}

// A page that is only read: links lead nowhere, and the browser's own
// loader (for a source set on it) loads nothing either.
class RulesText : public QTextBrowser {
public:
    explicit RulesText(QWidget* parent) : QTextBrowser(parent) {
        setDocument(new RulesDocument(this));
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
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, &RulesWindow::fitWithOwnFrame);
}

void RulesWindow::load(const QString& path) {
    const QString clean = cleanRulesPath(path);
    if (!loaded_ || clean != loadedPath_) {
        const RulesFile file = readRulesFile(clean);
        loaded_ = file.ok();
        loadedPath_ = clean;
        if (loaded_) {
            showPage(file.text);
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

void RulesWindow::showPage(const QString& markdown) {
    // The page is built away from the view and shown once it is whole.
    auto* page = new RulesDocument(text_);
    page->setUndoRedoEnabled(false);
    page->setDefaultFont(text_->font());
    // A page's margin, not a text box's, in whole pixels.
    const int margin = text_->fontMetrics().height() * 3 / 4;
    page->setDocumentMargin(margin);
    // One edit for the whole page: a paragraph built piece by piece in
    // edits of their own is gathered again at every piece, which for a long
    // one takes minutes.
    QTextCursor building(page);
    building.beginEditBlock();
    // No HTML: the text is the file's Markdown and nothing else.
    page->setMarkdown(markdown,
                      QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectCommonMark |
                                                      QTextDocument::MarkdownNoHTML));
    replaceImagesWithText(*page);
    breakLongRuns(*page);
    splitLongParagraphs(*page);
    building.endEditBlock();
    QTextDocument* old = text_->document();
    text_->setDocument(page);
    if (old->parent() == text_) delete old;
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
        // The frame this window gets may be larger than the one guessed from
        // the others (a maximized window has no borders).
        frameLooks_ = 0;
        frameWatch_.start();
    }
    QWidget::showEvent(event);
}

void RulesWindow::fitWithOwnFrame() {
    const QWindow* window = windowHandle();
    const QScreen* screen = this->screen();
    // A second at most: a platform without frames never gets one.
    if (window == nullptr || screen == nullptr || ++frameLooks_ > 50) {
        frameWatch_.stop();
        return;
    }
    const QMargins frame = window->frameMargins();
    if (frame.isNull()) return;
    frameWatch_.stop();
    const QRect area = screen->availableGeometry();
    const QSize size = this->size().boundedTo(area.size().shrunkBy(frame));
    const QRect outer(geometry().topLeft() - QPoint(frame.left(), frame.top()),
                      size.grownBy(frame));
    if (area.contains(outer) && size == this->size()) return;
    // Kept where it is as far as the area allows.
    const int x = std::clamp(outer.x(), area.left(), area.right() + 1 - outer.width());
    const int y = std::clamp(outer.y(), area.top(), area.bottom() + 1 - outer.height());
    setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), size));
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
