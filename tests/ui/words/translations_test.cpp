// SPDX-License-Identifier: GPL-3.0-or-later
// The translations are complete and keep what the program puts into them.
// lupdate is run over the sources into copies of the .ts files, so a text
// added to the program and not yet translated shows as unfinished, and one
// taken out of it as vanished; lrelease must find nothing unfinished. Every
// translation keeps its source's placeholders (%1, %n) and its one
// underlined letter. The phones' page says the desktop's sentences from the
// desktop's own entries, and its words (words.js, which the build writes)
// are the translations the desktop loads, each plural form where Qt puts it.
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <set>

namespace {

struct Entry {
    QString context;
    QString source;
    QString type;              // unfinished, vanished, obsolete or empty
    QStringList translations;  // one, or one per plural form
    bool numerus = false;
};

std::vector<Entry> readTs(const QString& path, QString* language) {
    std::vector<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = Entry{};
            entry.context = context;
            entry.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            if (entry.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("numerusform")) {
                        entry.translations << xml.readElementText();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else {
                entry.translations << xml.readElementText();
            }
            entries.push_back(entry);
        }
    }
    if (xml.hasError()) entries.clear();
    return entries;
}

// %1 .. %99 and %n, sorted, each as often as it stands.
QStringList placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured();
    found.sort();
    return found;
}

// The letters marked with a single '&' ("&&" is an ampersand shown).
int mnemonics(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) continue;
        if (text.at(i + 1) != QLatin1Char('&')) ++n;
        ++i;
    }
    return n;
}

QString run(const QString& program, const QStringList& arguments, int* status) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        *status = -1;
        return process.errorString();
    }
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

// What lupdate finds in the sources a list names (or in one file).
std::vector<Entry> extracted(const QTemporaryDir& dir, const QString& sources, const QString& name,
                             QString* output) {
    const QString ts = dir.filePath(name);
    int status = 0;
    *output = run(QStringLiteral(TOVLETS_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   sources, QStringLiteral("-ts"), ts},
                  &status);
    if (status != 0) return {};
    QString language;
    return readTs(ts, &language);
}

// words.js: one object literal, which is JSON, after "window.tovletsWords =".
QJsonObject pageWords() {
    QFile file(QStringLiteral(TOVLETS_PAGE_WORDS));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray script = file.readAll();
    const qsizetype start = script.indexOf('{', script.indexOf("window.tovletsWords"));
    const qsizetype end = script.lastIndexOf('}');
    if (start < 0 || end < start) return {};
    return QJsonDocument::fromJson(script.mid(start, end - start + 1)).object();
}

// The Unicode plural category of n in language, as a browser's
// Intl.PluralRules names it.
QString pluralCategory(const QString& language, int n) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale(language.toLatin1().constData()), status));
    if (U_FAILURE(status) || !rules) return {};
    std::string category;
    rules->select(static_cast<int32_t>(n)).toUTF8String(category);
    return QString::fromStdString(category);
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void complete_data();
    void complete();
    void lreleaseFindsNothingUnfinished_data();
    void lreleaseFindsNothingUnfinished();
    void placeholdersAndLetters_data();
    void placeholdersAndLetters();
    void pageSaysTheDesktopsSentences();
    void pageWordsAreTheTranslations_data();
    void pageWordsAreTheTranslations();

private:
    QTemporaryDir updated_;
    QStringList committed_;              // the .ts files of the source tree
    std::map<QString, QString> updated;  // language code -> the updated copy
};

void TranslationsTest::initTestCase() {
    QVERIFY(updated_.isValid());
    committed_ = QString::fromUtf8(TOVLETS_TS_FILES).split(u'|', Qt::SkipEmptyParts);
    QVERIFY(!committed_.isEmpty());
    QStringList copies;
    for (const QString& ts : committed_) {
        const QString copy = updated_.filePath(QFileInfo(ts).fileName());
        QVERIFY2(QFile::copy(ts, copy), qPrintable(ts));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        copies << copy;
        const QString code = QFileInfo(ts).completeBaseName().section(u'_', 1);
        updated[code] = copy;
    }
    // No -no-obsolete: a text the sources no longer have stays, marked.
    int status = 0;
    const QString output = run(
        QStringLiteral(TOVLETS_LUPDATE),
        QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                    QStringLiteral("@" TOVLETS_SOURCES_LIST), QStringLiteral("-ts")} +
            copies,
        &status);
    QVERIFY2(status == 0, qPrintable(output));
    // A tr() that lupdate cannot place in its context would never be translated.
    QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
}

void TranslationsTest::complete_data() {
    QTest::addColumn<QString>("language");
    for (const auto& [code, path] : updated) QTest::newRow(qPrintable(code)) << code;
}

void TranslationsTest::complete() {
    QFETCH(QString, language);
    QString declared;
    const std::vector<Entry> entries = readTs(updated.at(language), &declared);
    QVERIFY(!entries.empty());
    QVERIFY2(declared.startsWith(language), qPrintable(declared));  // "it", or lupdate's "it_IT"
    QStringList faults;
    for (const Entry& e : entries) {
        if (!e.type.isEmpty())
            faults << e.type + QStringLiteral(": ") + e.context + u' ' + e.source;
    }
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("run `make translations-update` and translate:\n") +
                        faults.join(u'\n')));
}

void TranslationsTest::lreleaseFindsNothingUnfinished_data() {
    QTest::addColumn<QString>("ts");
    for (const QString& ts : committed_) QTest::newRow(qPrintable(QFileInfo(ts).fileName())) << ts;
}

void TranslationsTest::lreleaseFindsNothingUnfinished() {
    QFETCH(QString, ts);
    int status = 0;
    const QString output = run(QStringLiteral(TOVLETS_LRELEASE),
                               {ts, QStringLiteral("-qm"), updated_.filePath("check.qm")}, &status);
    QCOMPARE(status, 0);
    static const QRegularExpression counts(QStringLiteral(
        "Generated (\\d+) translation\\(s\\) \\((\\d+) finished and (\\d+) unfinished\\)"));
    const QRegularExpressionMatch match = counts.match(output);
    QVERIFY2(match.hasMatch(), qPrintable(output));
    QVERIFY2(match.captured(1).toInt() > 0, qPrintable(output));
    QCOMPARE(match.captured(3), QStringLiteral("0"));
    QVERIFY2(!output.contains(QLatin1String("untranslated")), qPrintable(output));
}

void TranslationsTest::placeholdersAndLetters_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<bool>("numerus");
    for (const auto& [code, path] : updated) {
        QString declared;
        for (const Entry& e : readTs(path, &declared)) {
            QTest::addRow("%s %s %s", qPrintable(code), qPrintable(e.context.section(u':', -1)),
                          qPrintable(e.source.left(40).replace(u'\n', u' ')))
                << e.source << e.translations << e.numerus;
        }
    }
}

void TranslationsTest::placeholdersAndLetters() {
    QFETCH(QString, source);
    QFETCH(QStringList, translations);
    QFETCH(bool, numerus);
    QVERIFY(!translations.isEmpty());
    if (numerus) QVERIFY2(translations.size() >= 2, "a plural text needs its forms");
    for (const QString& t : translations) {
        QVERIFY2(!t.isEmpty() || source.isEmpty(), "empty translation");
        // Numbers and names go in where the source puts them, each once.
        QCOMPARE(placeholders(t), placeholders(source));
        // One underlined letter where the source has one, none where it has none.
        QCOMPARE(mnemonics(t), mnemonics(source));
        QCOMPARE(t.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    }
}

void TranslationsTest::pageSaysTheDesktopsSentences() {
    // The page's texts as lupdate reads page.js, and the desktop's without it.
    QString output;
    const std::vector<Entry> page = extracted(updated_, QStringLiteral(TOVLETS_PAGE_SCRIPT),
                                              QStringLiteral("page.ts"), &output);
    QVERIFY2(!page.empty(), qPrintable(output));
    const std::vector<Entry> desktop =
        extracted(updated_, QStringLiteral("@" TOVLETS_DESKTOP_SOURCES_LIST),
                  QStringLiteral("desktop.ts"), &output);
    QVERIFY2(!desktop.empty(), qPrintable(output));
    std::set<std::tuple<QString, QString, bool>> said;
    for (const Entry& e : desktop) said.insert({e.context, e.source, e.numerus});
    const QJsonObject words = pageWords();
    QVERIFY2(!words.isEmpty(), TOVLETS_PAGE_WORDS);
    QStringList faults;
    for (const Entry& e : page) {
        const QString text = e.context + u' ' + e.source;
        // A sentence only the phones say stands apart; any other is one of
        // the desktop's, word for word, under its context.
        if (e.context != QLatin1String("tovlets::net::Page") &&
            said.count({e.context, e.source, e.numerus}) == 0) {
            faults << QStringLiteral("the desktop does not say ") + text;
        }
        // Translated in every language's words, which the page is served.
        for (auto it = words.begin(); it != words.end(); ++it) {
            const QJsonObject texts = it.value().toObject().value(u"texts").toObject();
            const QJsonValue word = texts.value(e.context).toObject().value(e.source);
            if (word.isUndefined() || word.isArray() != e.numerus)
                faults << it.key() + QStringLiteral(" words lack ") + text;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TranslationsTest::pageWordsAreTheTranslations_data() {
    QTest::addColumn<QString>("language");
    for (const auto& [code, path] : updated) QTest::newRow(qPrintable(code)) << code;
}

void TranslationsTest::pageWordsAreTheTranslations() {
    QFETCH(QString, language);
    // The desktop's translation, as lrelease compiled it for the program.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(TOVLETS_QM_DIR "/tovlets_") + language +
                            QStringLiteral(".qm")));
    const QJsonObject words = pageWords().value(language).toObject();
    QVERIFY2(!words.isEmpty(), qPrintable(language));
    QStringList plurals;
    for (const QJsonValue& category : words.value(u"plurals").toArray())
        plurals << category.toString();
    const QJsonObject texts = words.value(u"texts").toObject();
    QVERIFY(!texts.isEmpty());
    int checked = 0;
    QStringList faults;
    for (auto context = texts.begin(); context != texts.end(); ++context) {
        const QByteArray contextName = context.key().toUtf8();
        const QJsonObject entries = context.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            const QByteArray source = entry.key().toUtf8();
            ++checked;
            if (!entry.value().isArray()) {
                const QString desktop = translator.translate(contextName, source);
                if (desktop != entry.value().toString())
                    faults << entry.key() + QStringLiteral(": desktop ") + desktop +
                                  QStringLiteral(", page ") + entry.value().toString();
                continue;
            }
            // The page picks the form of n's category in plurals, the last
            // for one it lacks: the very form Qt picks for n.
            const QJsonArray forms = entry.value().toArray();
            for (int n = 0; n <= 1000; ++n) {
                const qsizetype index = plurals.indexOf(pluralCategory(language, n));
                const QString page =
                    forms.at(index >= 0 && index < forms.size() ? index : forms.size() - 1)
                        .toString();
                const QString desktop = translator.translate(contextName, source, nullptr, n);
                if (desktop != page) {
                    faults << QStringLiteral("%1 for %2: desktop %3, page %4")
                                  .arg(entry.key(), QString::number(n), desktop, page);
                    break;
                }
            }
        }
    }
    QVERIFY(checked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translations_test.moc"
