// SPDX-License-Identifier: GPL-3.0-or-later
// The words the window makes of what the rules name: the seats' default
// names, the status line and the message boxes, with the 255-character cut
// of the table's texts and a long name that never hides the points.
#include <QTest>
#include <QTextLayout>

#include "words/tabletexts.h"

using namespace tovlets;

namespace {

// Counts copies of the unit, not UTF-16 units: 300 copies of kDie are 300 characters but 600
// places in the QString.
QString repeat(const QString& unit, int n) {
    QString out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

// Counts code points, since the limit of 255 is one of characters. QString::size() would count
// kDie twice.
int characters(const QString& text) {
    return static_cast<int>(text.toStdU32String().size());
}

// One character, which takes a place of its own within the limit: a name cut to 240 keeps 239
// characters and this one.
const QString kEllipsis(QChar(0x2026));

// The name between a first-strong isolate and its end, written out here.
QString isolated(const QString& name) {
    // Puts on the two outer marks and balances nothing, unlike ui::isolated, so a row whose name
    // holds direction marks of its own spells out the extra ones.
    return QChar(0x2068) + name + QChar(0x2069);
}
const QString kDie = QString::fromUtf8("\xF0\x9F\x8E\xB2");  // one character, two UTF-16 units

}  // namespace

// Qt Test runs each test slot once for every row of the slot with the same name and _data. Each
// test builds its own Table, so no seat name or hand carries over from one row to the next.
class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void turnNamesTheSeatCutAt255_data();
    void turnNamesTheSeatCutAt255();
    void endOfHandAlwaysTellsThePoints_data();
    void endOfHandAlwaysTellsThePoints();
    void theOtherMessagesAndStatuses();
    void aHandKeepsTheNameItBeganWith_data();
    void aHandKeepsTheNameItBeganWith();
    void aNameCannotReorderTheSentence_data();
    void aNameCannotReorderTheSentence();
};

// The words around the name take 15 characters, "It's " being 5 and "'s turn..." 10, which leaves
// 240 for the name. The two isolate marks are not counted. A name of 241 is therefore cut to 239
// and an ellipsis.
void TextsTest::turnNamesTheSeatCutAt255_data() {
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    const QString accented = repeat(QStringLiteral("\u00e9"), 300);
    // The sentence is whole: a name too long for 255 characters in all is
    // shortened with an ellipsis, and every name is isolated.
    QTest::newRow("the computer") << 0 << false << QString() << "It's Computer's turn...";
    QTest::newRow("a seat never named")
        << 4 << false << QString() << "It's " + isolated("Player 4") + "'s turn...";
    QTest::newRow("a name") << 1 << true << "Ann"
                            << "It's " + isolated("Ann") + "'s turn...";
    // A name set to nothing is not the same as no name set: the first shows as empty, the second
    // as "Player 2".
    QTest::newRow("an empty name")
        << 2 << true << QString() << "It's " + isolated("") + "'s turn...";
    QTest::newRow("240 characters, 255 in all")
        << 3 << true << repeat("x", 240) << "It's " + isolated(repeat("x", 240)) + "'s turn...";
    QTest::newRow("241 characters")
        << 3 << true << repeat("x", 241)
        << "It's " + isolated(repeat("x", 239) + kEllipsis) + "'s turn...";
    // Each letter is two bytes in UTF-8 but one UTF-16 unit, so left(239) keeps 239 characters
    // here. A cut that counted bytes would fail this row.
    QTest::newRow("300 two-byte characters")
        << 5 << true << accented
        << "It's " + isolated(accented.left(239) + kEllipsis) + "'s turn...";
    // Here left() would count two units for each character, so the expected name is built by
    // repeat instead.
    QTest::newRow("300 four-byte characters")
        << 5 << true << repeat(kDie, 300)
        << "It's " + isolated(repeat(kDie, 239) + kEllipsis) + "'s turn...";
    QTest::newRow("markup stays text") << 1 << true << "<b>x</b>"
                                       << "It's " + isolated("<b>x</b>") + "'s turn...";
}

void TextsTest::turnNamesTheSeatCutAt255() {
    QFETCH(int, seat);
    QFETCH(bool, named);
    QFETCH(QString, name);
    QFETCH(QString, status);
    Table table;
    if (named) table.setSeatName(seat, name.toStdString());
    QCOMPARE(ui::statusText(table, {StatusKind::Turn, seat}), status);
}

void TextsTest::endOfHandAlwaysTellsThePoints_data() {
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");
    const QString tail =
        QStringLiteral(" your hand is over. \nYou get 12 points.");  // 39 characters
    // Seat 0 speaks in the first person and its message holds no name, hence no isolate marks.
    QTest::newRow("the computer") << 0 << QString() << 5 << "My hand is over. \nI got 5 points.";
    QTest::newRow("no points") << 0 << QString() << 0 << "My hand is over. \nI got 0 points.";
    QTest::newRow("a seat never named")
        << 2 << QString() << 3 << isolated("Player 2") + " your hand is over. \nYou get 3 points.";
    QTest::newRow("a name") << 1 << "Ann" << 12 << isolated("Ann") + tail;
    // 255 less the 39 characters of the tail leaves 216 for the name, so this one fits whole and
    // the next row's is cut to 215 and an ellipsis.
    QTest::newRow("255 characters in all")
        << 1 << repeat("a", 216) << 12 << isolated(repeat("a", 216)) + tail;
    QTest::newRow("one more") << 1 << repeat("a", 217) << 12
                              << isolated(repeat("a", 215) + kEllipsis) + tail;
    QTest::newRow("300 characters")
        << 3 << repeat("n", 300) << 12 << isolated(repeat("n", 215) + kEllipsis) + tail;
    QTest::newRow("300 four-byte characters")
        << 4 << repeat(kDie, 300) << 12 << isolated(repeat(kDie, 215) + kEllipsis) + tail;
    // With one digit fewer the tail is 38 characters, so the name gets 217 places: 216 letters and
    // the ellipsis.
    QTest::newRow("300 characters, one-digit points")
        << 5 << repeat("m", 300) << 7
        << isolated(repeat("m", 216) + kEllipsis) + " your hand is over. \nYou get 7 points.";
}

void TextsTest::endOfHandAlwaysTellsThePoints() {
    QFETCH(int, seat);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QString, message);
    Table table;
    // An empty name column means a seat never named: setting it would make the seat's name empty
    // in place of "Player 2".
    if (!name.isEmpty()) table.setSeatName(seat, clipText(name.toStdString()));
    const QString text = ui::messageText(table, Message::handOver(seat, points));
    QCOMPARE(text, message);
    // For 300 dice this is 215 + 1 + 39 + 2 = 257 characters, though the string holds 472 UTF-16
    // units.
    QVERIFY(characters(text) <= 255 + 2);  // the isolate's two marks aside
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
    for (const auto& [kind, words] : statuses) QCOMPARE(ui::statusText(table, {kind}), words);
    // seatName gives the bare name; the isolate marks come only with the sentences.
    QCOMPARE(ui::seatName(table, 0), QStringLiteral("Computer"));
    QCOMPARE(ui::seatName(table, 5), QStringLiteral("Player 5"));
}

void TextsTest::aHandKeepsTheNameItBeganWith_data() {
    QTest::addColumn<int>("handSeat");  // whose hand is under way
    QTest::addColumn<bool>("dealtNamed");
    QTest::addColumn<QString>("dealtName");
    QTest::addColumn<int>("seat");      // the seat told of
    QTest::addColumn<QString>("name");  // its name now, after the players dialog
    QTest::addColumn<QString>("told");
    // The players dialog emptied the name of the seat whose hand is under
    // way: its status line and message keep the name the hand began with.
    QTest::newRow("emptied") << 1 << true << "Ann" << 1 << QString() << "Ann";
    QTest::newRow("emptied, never named before")
        << 2 << false << QString() << 2 << QString() << "Player 2";
    // Everything else is the seat's name as it stands.
    QTest::newRow("renamed") << 1 << true << "Ann" << 1 << "Bob"
                             << "Bob";
    // The hand began with a name that was set and empty, so the text stays empty and does not turn
    // to "Player 3".
    QTest::newRow("dealt empty, still empty") << 3 << true << QString() << 3 << QString() << "";
    // The name kept from the deal serves only the seat whose hand it is: seat 4 is told of by its
    // empty name while seat 1 plays.
    QTest::newRow("another seat emptied") << 1 << true << "Ann" << 4 << QString() << "";
}

void TextsTest::aHandKeepsTheNameItBeganWith() {
    QFETCH(int, handSeat);
    QFETCH(bool, dealtNamed);
    QFETCH(QString, dealtName);
    QFETCH(int, seat);
    QFETCH(QString, name);
    QFETCH(QString, told);
    Table table;
    table.setHandSeat({handSeat, dealtName.toStdString(), dealtNamed});
    table.setSeatName(seat, name.toStdString());
    QCOMPARE(ui::statusText(table, {StatusKind::Turn, seat}),
             "It's " + isolated(told) + "'s turn...");
    QCOMPARE(ui::messageText(table, Message::handOver(seat, 4)),
             isolated(told) + " your hand is over. \nYou get 4 points.");
    // The header shows the name as typed.
    QCOMPARE(ui::seatName(table, seat), name);
}

void TextsTest::aNameCannotReorderTheSentence_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("isolatedAs");
    const QChar rlo(0x202E), pdi(0x2069), fsi(0x2068), rli(0x2067), pdf(0x202C);
    QTest::newRow("a right-to-left override")
        << QString(rlo) + "evil" << isolated(QString(rlo) + "evil");
    // The name's own closing mark would end the outer isolate and let the override loose on the
    // sentence. One more opening mark in front gives it a partner, so the last mark still closes
    // the outer isolate.
    QTest::newRow("an isolate closed early")
        << "a" + QString(pdi) + rlo + "evil"
        << QString(fsi) + isolated("a" + QString(pdi) + rlo + "evil");
    // The first closing mark ends the name's own isolate and the second the outer one. An override
    // left open needs no such addition, as the end of the isolate around it ends it too.
    QTest::newRow("an isolate left open")
        << QString(rli) + "evil" << isolated(QString(rli) + "evil") + pdi;
    QTest::newRow("an override closed")
        << QString(rlo) + "evil" + pdf << isolated(QString(rlo) + "evil" + pdf);
    QTest::newRow("Hebrew") << QString::fromUtf8("\u05d0\u05d1\u05d2")
                            << isolated(QString::fromUtf8("\u05d0\u05d1\u05d2"));
}

void TextsTest::aNameCannotReorderTheSentence() {
    // Whatever direction marks a name holds, they end with it: the words
    // after the name are laid out after it, left to right.
    QFETCH(QString, name);
    QFETCH(QString, isolatedAs);
    QCOMPARE(ui::isolated(name), isolatedAs);
    Table table;
    table.setSeatName(1, name.toStdString());
    const QString status = ui::statusText(table, {StatusKind::Turn, 1});
    QCOMPARE(status, "It's " + isolatedAs + "'s turn...");
    const QString message = ui::messageText(table, Message::handOver(1, 7));
    QCOMPARE(message, isolatedAs + " your hand is over. \nYou get 7 points.");
    // Only the first line of the message holds the name, so the second is left out of the layout.
    for (const QString& text : {status, message.section(QLatin1Char('\n'), 0, 0)}) {
        QTextLayout layout(text, QFont());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough to keep the text on one line, where x positions can be compared.
        line.setLineWidth(100000);
        layout.endLayout();
        auto x = [&](const QString& word) {
            return line.cursorToX(static_cast<int>(text.indexOf(word)));
        };
        const QString after =
            text.startsWith(QStringLiteral("It")) ? QStringLiteral("turn") : QStringLiteral("hand");
        const int end = static_cast<int>(text.indexOf(after));
        // Every character of the name lies left of the words after it.
        for (int i = 0; i < end - 4; ++i) {
            // Direction marks are not shown, so their place says nothing about the order of the
            // words.
            if (text.at(i).category() == QChar::Other_Format) continue;
            QVERIFY2(line.cursorToX(i) < x(after), qPrintable(text));
        }
        // Each text meets one of the two conditions. Words it lacks are both looked up at -1 and
        // get the same x, so the other condition is false.
        QVERIFY2(x(QStringLiteral("over")) > x(QStringLiteral("hand")) ||
                     x(QStringLiteral("turn")) > x(QStringLiteral("It")),
                 qPrintable(text));
    }
}

// QFont and QTextLayout need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TextsTest)
#include "texts_test.moc"
