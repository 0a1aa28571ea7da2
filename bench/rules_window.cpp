// SPDX-License-Identifier: GPL-3.0-or-later
// The rules window's opening on the texts that are hardest to lay out, each
// filled up to the size limit: from the menu command to the page painted at
// its start and at its end. Medians of RUNS openings (5 unless set) in a new
// window each time, in milliseconds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "windows/rulesfile.h"
#include "windows/ruleswindow.h"

namespace {

struct Case {
    const char* name;
    const char* head;   // once
    const char* piece;  // repeated up to the limit
};

const Case kCases[] = {
    {"the installed rules", nullptr, nullptr},
    {"one word of 1 MiB", "", "a"},
    {"a million [", "", "["},
    {"a table, 10 columns", "|a|a|a|a|a|a|a|a|a|a\n|-|-|-|-|-|-|-|-|-|-\n",
     "|a|a|a|a|a|a|a|a|a|a\n"},
    {"a table, 300 columns", "", "|a"},
    {"short lines of HTML", "", "<b>x</b>\n"},
    {"emphasis line by line", "", "x *b* x\n"},
    {"images in one paragraph", "", "![a](p.png) "},
    {"images, one a paragraph", "", "![a](p.png)\n\n"},
    {"nested quotes", "", "> "},
    {"nested lists", "", "- "},
    {"words", "", "flip a disk "},
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = std::max(
        1, qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 5);
    QTemporaryDir dir;
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tovlets/rules.txt");
    std::printf("%-28s %10s %8s\n", "text", "bytes", "ms");
    for (const Case& c : kCases) {
        QString path = installed;
        qint64 size = QFileInfo(installed).size();
        if (c.piece != nullptr) {
            QByteArray text = c.head;
            const QByteArray piece = c.piece;
            while (text.size() + piece.size() <= tovlets::ui::kRulesFileLimit) text += piece;
            path = dir.filePath(QStringLiteral("rules.txt"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(text) != text.size())
                return 1;
            size = text.size();
        }
        std::vector<qint64> times;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            tovlets::ui::RulesWindow window;
            window.load(path);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) return 1;
            (void)window.text()->grab();
            QTest::keyClick(&window, Qt::Key_End);
            (void)window.text()->grab();
            times.push_back(clock.elapsed());
        }
        std::sort(times.begin(), times.end());
        std::printf("%-28s %10lld %8lld\n", c.name, static_cast<long long>(size),
                    static_cast<long long>(times[times.size() / 2]));
    }
    return 0;
}
