// The rules of the game in a window of their own, next to the game and
// independent of it. The text is shown as it stands in the file: plain text,
// no links, nothing fetched or run.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace tovlets::ui {

class RulesWindow : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(QWidget* parent = nullptr);

    // Reads the rules anew and shows them from their beginning. A file that
    // cannot be read is reported in the window itself.
    void load(const QString& path);
    bool loaded() const { return loaded_; }
    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_;
    bool loaded_ = false;
};

}  // namespace tovlets::ui
