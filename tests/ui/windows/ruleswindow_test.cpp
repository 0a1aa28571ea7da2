// SPDX-License-Identifier: GPL-3.0-or-later
// The rules: read from their file only when it is a regular file of text of
// a sensible size, without ever blocking; shown as a help page in the
// desktop's font, scrolled with the keys, closed with Escape or Ctrl+W, at a
// size and place that fit the screen; and whatever the file turns out to be,
// one sentence in the window and the game plays on.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "uitest.h"
#include "windows/rulesfile.h"
#include "windows/ruleswindow.h"

using namespace tovlets;
using namespace tovlets::uitest;

namespace {

// Reading must never wait on a pipe. Should it wait all the same, the reader
// is let go at every deadline by opening the pipe's other end, so that the
// test fails on the time taken instead of hanging.
class PipeWatch {
public:
    static constexpr std::chrono::milliseconds kDeadline{5000};

    explicit PipeWatch(const QString& path)
        : name_(QFile::encodeName(path)), thread_([this] { watch(); }) {}
    ~PipeWatch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

private:
    // Every deadline, for as long as the watch lasts: a reader that opens
    // the pipe again and again is let go each time.
    void watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kDeadline, [this] { return done_; })) {
            struct stat status {};
            if (::stat(name_.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) {
                const int fd = ::open(name_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
    }

    const QByteArray name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// The names of the files opened in a folder since the last look.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            ready_ = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool ready() const { return ready_; }
    QStringList names() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                names << QString::fromLocal8Bit(event->len > 0 ? event->name : "");
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
    bool ready_ = false;
};

// The folder the program runs in for a test: a new one, left again at the
// end, holding red pictures under the names given.
class WorkingFolder {
public:
    explicit WorkingFolder(std::initializer_list<const char*> pictures)
        : previous_(QDir::currentPath()) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ready_ = dir_.isValid() && QDir::setCurrent(dir_.path());
        for (const char* name : pictures)
            ready_ = ready_ && image.save(dir_.filePath(QLatin1String(name)));
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    bool ready() const { return ready_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
    bool ready_ = false;
};

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Makes the file at `path` what a case asks for. False when that cannot be
// done here.
bool make(const QString& kind, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray limit(static_cast<qsizetype>(ui::kRulesFileLimit), 'a');
    if (kind == QLatin1String("text")) return write(path, "# Rules\n\nFlip a disk.\n");
    if (kind == QLatin1String("text with a byte order mark"))
        return write(path, "\xEF\xBB\xBF# Rules\n\nFlip a disk.\n");
    if (kind == QLatin1String("a link to text")) {
        return write(path + QStringLiteral(".real"), "# Rules\n\nFlip a disk.\n") &&
               QFile::link(path + QStringLiteral(".real"), path);
    }
    if (kind == QLatin1String("1 MiB")) return write(path, limit);
    if (kind == QLatin1String("1 MiB + 1")) return write(path, limit + 'a');
    if (kind == QLatin1String("empty")) return write(path, {});
    if (kind == QLatin1String("white space")) return write(path, "\n \t\r\n\n");
    if (kind == QLatin1String("invalid UTF-8"))
        return write(path, "Rules \xC3\x28 of \xFF the game\n");
    if (kind == QLatin1String("UTF-16")) return write(path, "\xFF\xFE#\0 \0R\0u\0l\0e\0s\0");
    if (kind == QLatin1String("NUL bytes")) return write(path, QByteArray("Rules\0\0\0\n", 9));
    if (kind == QLatin1String("a FIFO")) return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == QLatin1String("/dev/zero by a link"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("a folder")) return QDir().mkpath(path);
    if (kind == QLatin1String("a link to a folder")) {
        return QDir().mkpath(path + QStringLiteral(".d")) &&
               QFile::link(path + QStringLiteral(".d"), path);
    }
    if (kind == QLatin1String("missing")) return true;
    if (kind == QLatin1String("a dangling link"))
        return QFile::link(path + QStringLiteral(".gone"), path);
    if (kind == QLatin1String("no permission"))
        return write(path, "# Rules\n") && ::chmod(name.constData(), 0) == 0;
    // Opens as a regular file and fails at the first read.
    if (kind == QLatin1String("a failing read"))
        return QFile::link(QStringLiteral("/proc/self/mem"), path);
    return false;
}

// The layout of an installation: the program in bin/, its rules in share/.
struct Install {
    QTemporaryDir dir;
    QString asFound() const {
        return dir.path() + QStringLiteral("/bin/../share/tovlets/rules.txt");
    }
    QString clean() const { return dir.path() + QStringLiteral("/share/tovlets/rules.txt"); }
    bool ready() const {
        return dir.isValid() && QDir().mkpath(dir.filePath(QStringLiteral("bin"))) &&
               QDir().mkpath(dir.filePath(QStringLiteral("share/tovlets")));
    }
};

int headings(const QTextDocument* document, int level) {
    int n = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        n += b.blockFormat().headingLevel() == level ? 1 : 0;
    return n;
}

int listItems(const QTextDocument* document) {
    int n = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) n += b.textList() ? 1 : 0;
    return n;
}

// Opens Help, Rules of the Game as a player would and waits for the window.
ui::RulesWindow* openRules(Fixture& fx) {
    fx.action(QStringLiteral("rulesAction"))->trigger();
    ui::RulesWindow* rules = fx.mainWindow().rulesWindow();
    if (rules == nullptr) return nullptr;
    if (!QTest::qWaitForWindowExposed(rules) || !QTest::qWaitForWindowActive(rules)) return nullptr;
    return rules;
}

bool loopEnded = false;

}  // namespace

namespace tovlets::ui {
// How QCOMPARE shows a fault.
char* toString(RulesFault fault) {
    static const char* const names[] = {"None",     "Missing",  "Unreadable", "Folder",
                                        "NotAFile", "TooLarge", "Empty",      "NotText"};
    return qstrdup(names[static_cast<int>(fault)]);
}
}  // namespace tovlets::ui

class RulesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (loopEnded) QSKIP("the program has ended in this process");
    }
    void readingTheFile_data();
    void readingTheFile();
    void aHelpPage();
    void nothingFollowedOrFetched();
    void anyTextOpensAtOnce_data();
    void anyTextOpensAtOnce();
    void paragraphsFollowTheWidth();
    void keysScroll();
    void escapeAndCtrlWClose();
    void fitsTheScreen();
    void aFaultIsOneSentenceAndTheGamePlaysOn_data();
    void aFaultIsOneSentenceAndTheGamePlaysOn();
    void readOnceTriedAgainAfterAFault();
    // Last: it ends the program's loop for good.
    void closingTheMainWindowClosesIt();
};

void RulesWindowTest::readingTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<ui::RulesFault>("fault");
    using F = ui::RulesFault;
    QTest::newRow("text") << "text" << F::None;
    QTest::newRow("byte order mark") << "text with a byte order mark" << F::None;
    QTest::newRow("link to text") << "a link to text" << F::None;
    QTest::newRow("1 MiB") << "1 MiB" << F::None;
    QTest::newRow("1 MiB + 1") << "1 MiB + 1" << F::TooLarge;
    QTest::newRow("empty") << "empty" << F::Empty;
    QTest::newRow("white space") << "white space" << F::Empty;
    QTest::newRow("invalid UTF-8") << "invalid UTF-8" << F::NotText;
    QTest::newRow("UTF-16") << "UTF-16" << F::NotText;
    QTest::newRow("NUL bytes") << "NUL bytes" << F::NotText;
    QTest::newRow("FIFO") << "a FIFO" << F::NotAFile;
    QTest::newRow("/dev/zero") << "/dev/zero by a link" << F::NotAFile;
    QTest::newRow("folder") << "a folder" << F::Folder;
    QTest::newRow("link to a folder") << "a link to a folder" << F::Folder;
    QTest::newRow("missing") << "missing" << F::Missing;
    QTest::newRow("dangling link") << "a dangling link" << F::Missing;
    QTest::newRow("no permission") << "no permission" << F::Unreadable;
    QTest::newRow("failing read") << "a failing read" << F::Unreadable;
}

void RulesWindowTest::readingTheFile() {
    QFETCH(QString, kind);
    QFETCH(ui::RulesFault, fault);
    if (kind == QLatin1String("no permission") && ::geteuid() == 0)
        QSKIP("the superuser reads a file whatever its permissions");
    Install install;
    QVERIFY(install.ready());
    QVERIFY2(make(kind, install.clean()), qPrintable(kind));

    QElapsedTimer clock;
    clock.start();
    std::optional<ui::RulesFile> read;
    {
        const PipeWatch watch(install.clean());
        read = ui::readRulesFile(install.asFound());
    }
    QVERIFY2(clock.elapsed() < 4000, "reading the rules waited");
    QCOMPARE(read->path, install.clean());
    QCOMPARE(read->fault, fault);
    if (fault == ui::RulesFault::None) {
        QVERIFY(read->problem().isEmpty());
        if (kind == QLatin1String("1 MiB")) {
            QCOMPARE(static_cast<qint64>(read->text.size()), ui::kRulesFileLimit);
        } else {
            QCOMPARE(read->text, QStringLiteral("# Rules\n\nFlip a disk.\n"));
        }
        return;
    }
    QVERIFY(read->text.isEmpty());
    // One sentence, naming the file by its clean path.
    const QString sentence = read->problem();
    const QString start =
        QStringLiteral("The rules of the game could not be read from %1: ").arg(install.clean());
    QVERIFY2(sentence.startsWith(start), qPrintable(sentence));
    QVERIFY2(sentence.endsWith(QLatin1Char('.')), qPrintable(sentence));
    QVERIFY(sentence.size() > start.size() + 5);
    QVERIFY(!sentence.contains(QLatin1Char('\n')));
    QVERIFY(!sentence.contains(QStringLiteral("..")));
}

void RulesWindowTest::aHelpPage() {
    // The installed rules, as the program finds them: Markdown drawn as
    // headings, paragraphs and lists in the desktop's proportional font.
    Fixture fx;
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QVERIFY(rules->loaded());
    QTextBrowser* text = rules->text();
    QVERIFY(text->isReadOnly());
    const QTextDocument* document = text->document();
    QCOMPARE(document->begin().text(), QStringLiteral("Tovlets: Rules of the Game"));
    QCOMPARE(document->begin().blockFormat().headingLevel(), 1);
    QVERIFY(headings(document, 2) >= 4);
    QVERIFY(listItems(document) >= 10);
    const QString plain = document->toPlainText();
    for (const char* colour : {"green", "yellow", "gray", "red"})
        QVERIFY2(plain.contains(QLatin1String(colour)), colour);
    QVERIFY(plain.contains(QStringLiteral("6 - v")));
    QVERIFY(plain.contains(QStringLiteral("Game Over YOU BUY THE BEER !")));
    // No markup is left to read.
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        QVERIFY2(!line.startsWith(QLatin1Char('#')) && !line.startsWith(QStringLiteral("- ")) &&
                     !line.contains(QStringLiteral("**")),
                 qPrintable(line));
    }
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont font = document->defaultFont();
    QCOMPARE(font.family(), desktop.family());
    QCOMPARE(font.pointSizeF(), desktop.pointSizeF());
    QVERIFY(!QFontInfo(font).fixedPitch());
}

void RulesWindowTest::nothingFollowedOrFetched() {
    // A link is only text, and no image named in the text is read, by any
    // name: relative to the folder the program runs in, absolute, as a file
    // URL, without its suffix, on the net, or a pipe that would never answer.
    // Each name leads to a real file in a watched folder, so that an open
    // shows; the pipe is let go after a deadline should it be opened.
    Install install;
    QVERIFY(install.ready());
    const WorkingFolder here({"p.png", "q.png", "r.png", "s.png"});
    QVERIFY(here.ready());
    const QString pipe = here.filePath(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
    const PipeWatch watch(pipe);
    OpenWatch opened(here.path());
    QVERIFY(opened.ready());
    // The watch sees an open.
    QVERIFY(QFile(here.filePath(QStringLiteral("p.png"))).open(QIODevice::ReadOnly));
    QCOMPARE(opened.names(), QStringList{QStringLiteral("p.png")});

    QVERIFY(write(install.clean(),
                  QStringLiteral("# Rules\n\nSee [the page](https://example.org/) "
                                 "and ![a](p.png) ![b](%1) ![](file://%2) ![d](r) ![e](%3) "
                                 "![f](https://example.org/c.png) ![g](qrc:/p.png) "
                                 "[![h](p.png)](p.png) <b>not bold</b>\n\n![i](p.png)\n")
                      .arg(here.filePath(QStringLiteral("q.png")),
                           here.filePath(QStringLiteral("s.png")), pipe)
                      .toUtf8()));
    Fixture fx;
    fx.mainWindow().setRulesFile(install.asFound());
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QVERIFY(rules->loaded());
    QTextBrowser* text = rules->text();
    QVERIFY(!text->openLinks());
    QVERIFY(!text->openExternalLinks());
    for (int width : {300, 700}) {
        rules->resize(width, rules->height());
        (void)text->grab();  // laid out and painted at two widths
    }
    QCOMPARE(opened.names(), QStringList());
    // Each image is its alternative text, in its place.
    QVERIFY2(text->toPlainText().contains(QStringLiteral("and a b  d e f g h")),
             qPrintable(text->toPlainText()));
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isImageFormat());
    }
    // HTML is not Markdown here: shown as it stands.
    QVERIFY(text->toPlainText().contains(QStringLiteral("<b>not bold</b>")));

    // Clicking the link: it is one, and nothing follows.
    QTextCursor at = text->document()->find(QStringLiteral("the page"));
    QVERIFY(!at.isNull());
    at.setPosition(at.selectionStart() + 2);
    const QPoint point = text->cursorRect(at).center();
    QCOMPARE(text->anchorAt(point), QStringLiteral("https://example.org/"));
    const QString before = text->toPlainText();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
    QVERIFY(text->source().isEmpty());
    QCOMPARE(text->toPlainText(), before);
    QVERIFY(rules->isVisible());
}

void RulesWindowTest::anyTextOpensAtOnce_data() {
    // Texts within the size limit that once kept the window from appearing
    // for minutes, each filled up to the limit.
    QTest::addColumn<QString>("piece");  // repeated
    QTest::addColumn<QString>("head");   // once, before the pieces
    QTest::newRow("one word") << QStringLiteral("a") << QString();
    QTest::newRow("a million [") << QStringLiteral("[") << QString();
    QTest::newRow("a wide table") << QStringLiteral("|a|a|a|a|a|a|a|a|a|a\n")
                                  << QStringLiteral("|a|a|a|a|a|a|a|a|a|a\n|-|-|-|-|-|-|-|-|-|-\n");
    QTest::newRow("short lines of HTML") << QStringLiteral("<b>x</b>\n") << QString();
    QTest::newRow("emphasis line by line") << QStringLiteral("x *b* x\n") << QString();
    QTest::newRow("images") << QStringLiteral("![a](p.png) ") << QString();
    QTest::newRow("images in paragraphs") << QStringLiteral("![a](p.png)\n\n") << QString();
    QTest::newRow("nested quotes") << QStringLiteral("> ") << QString();
    QTest::newRow("nested lists") << QStringLiteral("- ") << QString();
}

void RulesWindowTest::anyTextOpensAtOnce() {
    // Each opens within a sanity bound far above what it takes (the bench
    // measures that) and reads no file it names (p.png is real and watched).
    QFETCH(QString, piece);
    QFETCH(QString, head);
    Install install;
    QVERIFY(install.ready());
    const WorkingFolder here({"p.png"});
    QVERIFY(here.ready());
    OpenWatch opened(here.path());
    QVERIFY(opened.ready());

    QByteArray text = head.toUtf8();
    const QByteArray bytes = piece.toUtf8();
    while (text.size() + bytes.size() <= ui::kRulesFileLimit) text += bytes;
    QVERIFY(write(install.clean(), text));
    Fixture fx;
    fx.mainWindow().setRulesFile(install.asFound());
    QElapsedTimer clock;
    clock.start();
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QVERIFY(rules->loaded());
    (void)rules->text()->grab();
    QTest::keyClick(rules->windowHandle(), Qt::Key_End);
    (void)rules->text()->grab();
    QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(opened.names(), QStringList());
    QVERIFY(rules->isVisible());
    QCOMPARE(fx.game().currentSeat, -1);
}

void RulesWindowTest::paragraphsFollowTheWidth() {
    Fixture fx;
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QTextBrowser* text = rules->text();
    const QTextBlock first = text->document()->findBlock(0).next();  // the first paragraph
    QVERIFY(first.isValid() && first.blockFormat().headingLevel() == 0);
    auto linesAt = [&](int width) {
        rules->resize(width, rules->height());
        QCoreApplication::processEvents();
        (void)text->grab();
        return first.layout()->lineCount();
    };
    const int wide = linesAt(std::min(rules->screen()->availableGeometry().width() - 10, 900));
    const int narrow = linesAt(300);
    QVERIFY2(narrow > wide,
             qPrintable(QStringLiteral("%1 lines at 300, %2 wide").arg(narrow).arg(wide)));
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY(text->document()->textWidth() <= text->viewport()->width());
}

void RulesWindowTest::keysScroll() {
    // The window opens with the focus in the text, and the keys scroll it.
    Fixture fx;
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QTextBrowser* text = rules->text();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
    QScrollBar* bar = text->verticalScrollBar();
    QVERIFY(bar->maximum() > bar->pageStep() + 2 * bar->singleStep());
    QWindow* window = rules->windowHandle();
    auto press = [&](Qt::Key key) {
        QTest::keyClick(window, key);
        return bar->value();
    };
    QCOMPARE(bar->value(), 0);
    QCOMPARE(press(Qt::Key_End), bar->maximum());
    QCOMPARE(press(Qt::Key_Home), 0);
    QCOMPARE(press(Qt::Key_Down), bar->singleStep());
    QCOMPARE(press(Qt::Key_Down), 2 * bar->singleStep());
    QCOMPARE(press(Qt::Key_Up), bar->singleStep());
    QCOMPARE(press(Qt::Key_PageDown), bar->singleStep() + bar->pageStep());
    QCOMPARE(press(Qt::Key_PageUp), bar->singleStep());
    QCOMPARE(press(Qt::Key_PageUp), 0);
    // Opened again after scrolling, it starts at the top.
    press(Qt::Key_End);
    QVERIFY(openRules(fx) == rules);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
    QCOMPARE(fx.game().currentSeat, -1);
}

void RulesWindowTest::escapeAndCtrlWClose() {
    Fixture fx;
    QVERIFY(fx.startHumanGame());
    const int revealed = fx.revealedCount();
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        ui::RulesWindow* rules = openRules(fx);
        QVERIFY(rules != nullptr);
        QTest::keyClick(rules->windowHandle(), keys.key(), keys.keyboardModifiers());
        QVERIFY(!rules->isVisible());
        QVERIFY(fx.mainWindow().isVisible());
        QCOMPARE(fx.game().currentSeat, 1);
        QCOMPARE(fx.revealedCount(), revealed);
    }
    QVERIFY(fx.answer.unexpected() == 0);
}

void RulesWindowTest::fitsTheScreen() {
    // At every screen size the test runs at (CTest runs it at several), the
    // window with its frame lies within the available area, centred on it.
    Fixture fx;
    const QScreen* screen = fx.mainWindow().screen();
    const QByteArray expected = qgetenv("TOVLETS_TEST_SCREEN");
    if (!expected.isEmpty()) {
        const QSize size = screen->geometry().size();
        QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                 QString::fromLatin1(expected));
    }
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QCOMPARE(rules->screen(), screen);
    const QRect area = screen->availableGeometry();
    const QRect frame = rules->frameGeometry();
    const QString where = "frame " + rectText(frame) + " in " + rectText(area);
    QVERIFY2(area.contains(frame), qPrintable(where));
    QVERIFY2(std::abs(frame.center().x() - area.center().x()) <= 1 &&
                 std::abs(frame.center().y() - area.center().y()) <= 1,
             qPrintable(where));
    // Large enough to read on any screen: at least half the area, or all of
    // it on a small one.
    QVERIFY2(frame.width() >= std::min(area.width() - 10, 500) &&
                 frame.height() >= std::min(area.height() - 10, 400),
             qPrintable(where));
    // Moved by the player, it stays where it was put when opened again.
    rules->close();
    const QPoint moved = rules->pos() + QPoint(-3, -3);
    rules->move(moved);
    QVERIFY(openRules(fx) == rules);
    QCOMPARE(rules->pos(), moved);
}

void RulesWindowTest::aFaultIsOneSentenceAndTheGamePlaysOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder");  // for a path with markup in it
    QTest::newRow("FIFO") << "a FIFO"
                          << "share";
    QTest::newRow("/dev/zero") << "/dev/zero by a link"
                               << "share";
    QTest::newRow("too large") << "1 MiB + 1"
                               << "share";
    QTest::newRow("folder") << "a folder"
                            << "share";
    QTest::newRow("missing, markup in the path") << "missing"
                                                 << "<b>*share*</b>";
    QTest::newRow("not text, %1 in the path") << "invalid UTF-8"
                                              << "%1 &amp; %2";
}

void RulesWindowTest::aFaultIsOneSentenceAndTheGamePlaysOn() {
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(dir.filePath(folder + QStringLiteral("/tovlets"))));
    const QString clean = dir.filePath(folder + QStringLiteral("/tovlets/rules.txt"));
    QVERIFY(make(kind, clean));

    Fixture fx;
    QVERIFY(fx.startHumanGame());
    fx.mainWindow().setRulesFile(dir.path() + QStringLiteral("/bin/../") + folder +
                                 QStringLiteral("/tovlets/rules.txt"));
    // The window opens at once, even on a pipe.
    QElapsedTimer clock;
    clock.start();
    ui::RulesWindow* rules = nullptr;
    {
        const PipeWatch watch(clean);
        rules = openRules(fx);
    }
    QVERIFY2(clock.elapsed() < 4000, "opening the rules waited");
    QVERIFY(rules != nullptr);
    QVERIFY(!rules->loaded());
    const QString shown = rules->text()->toPlainText();
    QVERIFY2(shown.startsWith(
                 QStringLiteral("The rules of the game could not be read from %1: ").arg(clean)),
             qPrintable(shown));
    QVERIFY(shown.endsWith(QLatin1Char('.')));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    // The game goes on: the hand waits for its first flip and takes it.
    QCOMPARE(fx.game().currentSeat, 1);
    QCOMPARE(fx.revealedCount(), 0);
    fx.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.mainWindow()));
    fx.flip(2, Fixture::Route::Key);
    QVERIFY(fx.revealed(2));
}

void RulesWindowTest::readOnceTriedAgainAfterAFault() {
    Install install;
    QVERIFY(install.ready());
    Fixture fx;
    fx.mainWindow().setRulesFile(install.asFound());
    // Missing at first: reported, and looked for again at the next opening.
    ui::RulesWindow* rules = openRules(fx);
    QVERIFY(rules != nullptr);
    QVERIFY(!rules->loaded());
    QVERIFY(write(install.clean(), "# First\n\nThe rules.\n"));
    QVERIFY(openRules(fx) == rules);
    QVERIFY(rules->loaded());
    QCOMPARE(rules->text()->document()->begin().text(), QStringLiteral("First"));
    // Once read, the text is kept: the file is not read again.
    QVERIFY(write(install.clean(), "# Second\n\nOther rules.\n"));
    QVERIFY(openRules(fx) == rules);
    QCOMPARE(rules->text()->document()->begin().text(), QStringLiteral("First"));
}

void RulesWindowTest::closingTheMainWindowClosesIt() {
    // Closing the game's window ends the program with the rules open, and
    // the rules window goes with the program's windows.
    QPointer<ui::RulesWindow> rules;
    {
        Fixture fx;
        rules = openRules(fx);
        QVERIFY(rules != nullptr);
        QTimer::singleShot(0, &fx.mainWindow(), [&fx] { fx.mainWindow().close(); });
        const int code = QApplication::exec();
        loopEnded = true;
        QCOMPARE(code, 0);
        QVERIFY(fx.mainWindow().quitRequested());
        QVERIFY(rules != nullptr);
    }
    QVERIFY(rules.isNull());
}

QTEST_MAIN(RulesWindowTest)
#include "ruleswindow_test.moc"
