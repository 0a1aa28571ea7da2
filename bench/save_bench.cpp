// SPDX-License-Identifier: GPL-3.0-or-later
// What one save of the game under way costs: the file written whole
// (QSaveFile: a new file, flushed to the disk, renamed over the old one) as
// the program writes it after a step, for a game early on and for a long
// one. Prints the median and the worst of many saves, and the cost of the
// text alone. The save runs from the main loop after the step, never in a
// flip's pause; these numbers say how long the table waits for it at most.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "kept/savedgame.h"

using tovlets::GameSnapshot;
using tovlets::SavedHand;

namespace {

// Ann, Bob and the computer, hands hands into the game each, Ann's hand
// under way with two disks flipped.
GameSnapshot gameOf(int hands) {
    GameSnapshot g;
    g.playTo = 1000;
    g.seatsInRotation = 3;
    g.turn = 1;
    g.seats.at(1) = {"Ann", true, true, {}, 0};
    g.seats.at(2) = {"Bob", true, true, {}, 0};
    for (int s = 3; s < 6; ++s) g.seats.at(static_cast<std::size_t>(s)) = {"", true, false, {}, 0};
    for (int s = 0; s < 3; ++s) {
        auto& seat = g.seats.at(static_cast<std::size_t>(s));
        for (int h = 0; h < hands; ++h) seat.scores.push_back((h * 7 + s) % 15);
        int sum = 0;
        for (const int score : seat.scores) sum += score;
        seat.total = sum;
    }
    g.hand = SavedHand{{2, 5, 1, 3, 4}, {4, 3}};
    return g;
}

struct Times {
    double median = 0;
    double worst = 0;
};

template <typename F>
Times measure(int runs, F&& once) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        once();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    QTemporaryDir folder;
    tovlets::ui::SavedGame saved(folder.path());
    if (!saved.claim()) return 1;
    QTextStream out(stdout);
    out << "one save of the game under way, " << runs << " saves each, ms\n";
    out << "| game | bytes | text median | text worst | save median | save worst |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const int hands : {1, 20, 200}) {
        const GameSnapshot game = gameOf(hands);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto bytes = tovlets::ui::SavedGame::encode(game, now).size();
        const Times text = measure(runs, [&] { (void)tovlets::ui::SavedGame::encode(game, now); });
        bool ok = true;
        const Times save = measure(runs, [&] { ok = saved.write(game) && ok; });
        if (!ok) return 2;
        out << "| " << hands << " hands a seat | " << bytes << " | "
            << QString::number(text.median, 'f', 3) << " | " << QString::number(text.worst, 'f', 3)
            << " | " << QString::number(save.median, 'f', 3) << " | "
            << QString::number(save.worst, 'f', 3) << " |\n";
    }
    return 0;
}
