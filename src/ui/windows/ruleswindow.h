// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game in a window of their own, next to the game and
// independent of it, shown as a help page: the text is Markdown, drawn in the
// desktop's own font, with headings, paragraphs that follow the window's
// width and lists. Nothing in it is followed, fetched or run.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QTextBrowser;

namespace tovlets::ui {

class RulesWindow : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(QWidget* parent = nullptr);

    // Shows the rules from their beginning, with the focus in the text so
    // that the keys scroll it. The file is read the first time only; one
    // that could not be read is reported in the window and tried again at
    // the next call.
    void load(const QString& path);
    bool loaded() const { return loaded_; }
    QTextBrowser* text() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToScreen();
    // The Markdown as the window's page, in place of the one shown.
    void showPage(const QString& markdown);
    // Once the window manager has framed the window: the frame, too, inside
    // the screen's free area.
    void fitWithOwnFrame();

    QTextBrowser* text_;
    QString loadedPath_;
    bool loaded_ = false;
    bool placed_ = false;
    QTimer frameWatch_;  // looks for the window's own frame after its first show
    int frameLooks_ = 0;
};

}  // namespace tovlets::ui
