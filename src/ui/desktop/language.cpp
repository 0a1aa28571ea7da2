// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#ifndef TOVLETS_TRANSLATIONS_RELATIVE_PATH
// Used only when the build defines no path of its own; it is relative to the executable's folder,
// not the working directory.
#define TOVLETS_TRANSLATIONS_RELATIVE_PATH "../share/tovlets/translations"
#endif

namespace tovlets::ui {

namespace {

// Owns the installed translators, since QCoreApplication keeps only plain pointers to them.
struct Installed {
    QString language;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> toolkit;
};

Installed& installed() {
    static Installed state;
    return state;
}

QString qmFile(const QString& folder, const QString& code) {
    return folder + QLatin1String("/tovlets_") + code + QLatin1String(".qm");
}

}  // namespace

QString translationsFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(TOVLETS_TRANSLATIONS_RELATIVE_PATH);
}

// For "pt-BR", "de" the codes tried are pt_BR, pt and de, and the first with a file wins.
QString chooseLanguage(const QStringList& languages, const QString& folder) {
    QStringList tried;
    for (const QString& tag : languages) {
        // "de-Latn-DE" names the language "de"; "C" and "POSIX" ask for the
        // program as written.
        const QStringList parts = tag.split(QLatin1Char('-'));
        const QString language = parts.first().toLower();
        // English ends the search even when a later language has a translation: "en", "de" gives
        // an empty code.
        if (language.isEmpty() || language == QLatin1String("c") ||
            language == QLatin1String("posix") || language == QLatin1String("en")) {
            return {};
        }
        // A region's own translation before its language's: pt_BR, then pt.
        QStringList codes;
        if (parts.size() == 2) codes << language + QLatin1Char('_') + parts.at(1).toUpper();
        codes << language;
        for (const QString& code : codes) {
            // "de-AT", "de-DE" would reach "de" twice; its file is looked for once.
            if (tried.contains(code)) continue;
            tried << code;
            if (QFileInfo::exists(qmFile(folder, code))) return code;
        }
    }
    return {};
}

// The old state is cleared before anything is loaded, so a failed load leaves the program in
// English, not in the previous language.
bool useLanguage(const QString& language, const QString& folder) {
    Installed& state = installed();
    for (auto* translator : {state.program.get(), state.toolkit.get()}) {
        if (translator != nullptr) QCoreApplication::removeTranslator(translator);
    }
    state.program.reset();
    state.toolkit.reset();
    state.language.clear();
    if (language.isEmpty()) return true;

    auto program = std::make_unique<QTranslator>();
    if (!program->load(QLatin1String("tovlets_") + language, folder)) return false;
    // Qt's own texts in the same language, when Qt has them: without them
    // the standard buttons stay English.
    auto toolkit = std::make_unique<QTranslator>();
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase_pt_BR", else "qtbase_pt".
    if (toolkit->load(QLatin1String("qtbase_") + language, qtFolder)) {
        QCoreApplication::installTranslator(toolkit.get());
        state.toolkit = std::move(toolkit);
    }
    // Qt asks the translator installed last first, so the program's own texts take precedence over
    // Qt's.
    QCoreApplication::installTranslator(program.get());
    // Moving the pointer leaves the translator at the same address, so the one just installed
    // stays valid.
    state.program = std::move(program);
    state.language = language;
    return true;
}

QString useDesktopLanguage() {
    const QString folder = translationsFolder();
    const QString language = chooseLanguage(QLocale::system().uiLanguages(), folder);
    // The result can be ignored: after a failed load currentLanguage() is empty, which is what the
    // caller then gets.
    if (!language.isEmpty()) useLanguage(language, folder);
    return currentLanguage();
}

QString currentLanguage() {
    return installed().language;
}

QLocale languageLocale() {
    const QString language = currentLanguage();
    const QLocale spoken = language.isEmpty() ? QLocale(QLocale::English) : QLocale(language);
    // The named locale's own data, not the system locale object: under
    // LC_ALL=C with LANGUAGE=de that one says German but writes its numbers
    // and dates as C does (LC_NUMERIC, LC_TIME).
    const QLocale desktop(QLocale::system().name());
    return desktop.language() == spoken.language() ? desktop : spoken;
}

QString localisedFile(const QString& path) {
    const QString language = currentLanguage();
    if (language.isEmpty()) return path;
    // rules.txt: rules.pt_BR.txt, else rules.pt.txt.
    const QString suffix = QFileInfo(path).suffix();
    const QString base = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    const QString dotSuffix = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    for (const QString& code : {language, language.section(QLatin1Char('_'), 0, 0)}) {
        QString candidate = base + QLatin1Char('.') + code + dotSuffix;
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return path;
}

}  // namespace tovlets::ui
