// SPDX-License-Identifier: GPL-3.0-or-later
// The words the window makes of what the rules name: the seats' default
// names, the status line and the message boxes, with the 255-character cut
// of the table's texts and a long name that never hides the points.
#include <QTest>

#include "table/tabletexts.h"

using namespace tovlets;

namespace {

// Repeats by whole units, so a unit of two UTF-16 units is never split; n of 0 gives an empty
// string.
QString repeat(const QString& unit, int n) {
    QString out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

// Counts code points: the UTF-32 form holds a surrogate pair as one element, where QString::size()
// would count two.
int characters(const QString& text) {
    return static_cast<int>(text.toStdU32String().size());
}

const QString kEllipsis(QChar(0x2026));
const QString kDie = QString::fromUtf8("\xF0\x9F\x8E\xB2");  // one character, two UTF-16 units

}  // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its rows by name: the _data slot must be called exactly like the
    // test plus "_data".
    void turnNamesTheSeatCutAt255_data();
    void turnNamesTheSeatCutAt255();
    void endOfHandAlwaysTellsThePoints_data();
    void endOfHandAlwaysTellsThePoints();
    void theOtherMessagesAndStatuses();
};

void TextsTest::turnNamesTheSeatCutAt255_data() {
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    // Each of these letters is a single UTF-16 unit, so left(250) below keeps 250 characters.
    const QString accented = repeat(QStringLiteral("\u00e9"), 300);
    QTest::newRow("the computer") << 0 << false << QString() << "It's Computer's turn...";
    QTest::newRow("a seat never named") << 4 << false << QString() << "It's Player 4's turn...";
    QTest::newRow("a name") << 1 << true << "Ann"
                            << "It's Ann's turn...";
    // A name set to empty counts as a name: no "Player 2" steps in, unlike for the seat never
    // named.
    QTest::newRow("an empty name") << 2 << true << QString() << "It's 's turn...";
    // "It's " takes 5 of the 255 characters, which leaves 250 for the name; the rest of the
    // sentence is lost and no ellipsis marks the cut.
    QTest::newRow("300 characters") << 3 << true << repeat("x", 300) << "It's " + repeat("x", 250);
    // The cut can fall inside the closing words: 5 + 247 = 252, so just the three characters "'s "
    // still fit.
    QTest::newRow("247 characters")
        << 4 << true << repeat("y", 247) << "It's " + repeat("y", 247) + "'s ";
    QTest::newRow("300 two-byte characters")
        << 5 << true << accented << "It's " + accented.left(250);
    // Built with repeat because left(250) would count UTF-16 units and keep only 125 dice.
    QTest::newRow("300 four-byte characters")
        << 5 << true << repeat(kDie, 300) << "It's " + repeat(kDie, 250);
    QTest::newRow("markup stays text") << 1 << true << "<b>x</b>"
                                       << "It's <b>x</b>'s turn...";
}

void TextsTest::turnNamesTheSeatCutAt255() {
    QFETCH(int, seat);
    QFETCH(bool, named);
    QFETCH(QString, name);
    QFETCH(QString, status);
    Table table;
    // The flag tells a seat never named from one named with an empty string, which the name alone
    // could not.
    if (named) table.setSeatName(seat, name.toStdString());
    QCOMPARE(ui::statusText(table, {StatusKind::Turn, seat}), status);
}

void TextsTest::endOfHandAlwaysTellsThePoints_data() {
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");
    // Shared by the rows with 12 points; a one-digit score makes it 38 characters long.
    const QString tail =
        QStringLiteral(" your hand is over. \nYou get 12 points.");  // 39 characters
    QTest::newRow("the computer") << 0 << QString() << 5 << "My hand is over. \nI got 5 points.";
    QTest::newRow("no points") << 0 << QString() << 0 << "My hand is over. \nI got 0 points.";
    QTest::newRow("a seat never named")
        << 2 << QString() << 3 << "Player 2 your hand is over. \nYou get 3 points.";
    QTest::newRow("a name") << 1 << "Ann" << 12 << "Ann" + tail;
    // 216 + 39 = 255: the longest name that stays whole beside two-digit points.
    QTest::newRow("255 characters in all")
        << 1 << repeat("a", 216) << 12 << repeat("a", 216) + tail;
    // 217 + 39 = 256 is one too many. The ellipsis needs a place too, so two letters go: 215 + 1 +
    // 39 = 255.
    QTest::newRow("one more") << 1 << repeat("a", 217) << 12 << repeat("a", 215) + kEllipsis + tail;
    QTest::newRow("300 characters")
        << 3 << repeat("n", 300) << 12 << repeat("n", 215) + kEllipsis + tail;
    QTest::newRow("300 four-byte characters")
        << 4 << repeat(kDie, 300) << 12 << repeat(kDie, 215) + kEllipsis + tail;
    // One digit fewer in the points leaves one more letter of the name: 216 + 1 + 38 = 255.
    QTest::newRow("300 characters, one-digit points")
        << 5 << repeat("m", 300) << 7
        << repeat("m", 216) + kEllipsis + " your hand is over. \nYou get 7 points.";
}

void TextsTest::endOfHandAlwaysTellsThePoints() {
    QFETCH(int, seat);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QString, message);
    Table table;
    // An empty name in a row means the seat is left unnamed, so the default name is expected.
    if (!name.isEmpty()) table.setSeatName(seat, clipText(name.toStdString()));
    const QString text = ui::messageText(table, Message::handOver(seat, points));
    QCOMPARE(text, message);
    // Has to count characters: the message with 215 dice has 255 of them but 470 UTF-16 units.
    QVERIFY(characters(text) <= 255);
}

void TextsTest::theOtherMessagesAndStatuses() {
    Table table;
    QCOMPARE(ui::messageText(table, {Message::Subject::GameOver}),
             QStringLiteral("Game Over YOU BUY THE BEER !"));
    QCOMPARE(ui::messageText(table, {Message::Subject::PlayToMissing}),
             QStringLiteral("Specify the play to value first."));
    QCOMPARE(ui::messageText(table, {Message::Subject::NoTakers}),
             QStringLiteral("No Takers... Computer plays alone !"));
    const std::vector<std::pair<StatusKind, QString>> statuses = {
        {StatusKind::GameOver, "Game Over"},   {StatusKind::Randomizing, "Randomizing"},
        {StatusKind::Dealing, "Dealing..."},   {StatusKind::Computing, "Computing..."},
        {StatusKind::Guessing, "Guessing..."}, {StatusKind::Sleeping, "Sleeping..."},
        {StatusKind::Flipping, "Flipping..."},
    };
    // These statuses name no seat, so the kind alone is given.
    for (const auto& [kind, words] : statuses) QCOMPARE(ui::statusText(table, {kind}), words);
    // No name was set on this table, so both calls return the defaults.
    QCOMPARE(ui::seatName(table, 0), QStringLiteral("Computer"));
    QCOMPARE(ui::seatName(table, 5), QStringLiteral("Player 5"));
}

QTEST_MAIN(TextsTest)
#include "texts_test.moc"
