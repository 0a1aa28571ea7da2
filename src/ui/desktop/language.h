// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program speaks: the first of the desktop's languages
// (QLocale::system().uiLanguages(), which follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG) that the program has a translation for. English, the
// language the program is written in, needs nothing loaded, so a desktop
// that prefers English, or C, costs nothing at start-up.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tovlets::ui {

// Where the translations lie: share/tovlets/translations beside bin/, in
// the build tree as when installed.
QString translationsFolder();

// The language code ("de", "pt_BR") of the first of languages, given as
// BCP 47 tags in order of preference, that has a translation
// (tovlets_<code>.qm) in folder; empty for English. Stops at the first
// English or C entry without looking at any file.
QString chooseLanguage(const QStringList& languages, const QString& folder);

// Loads the program's translation for language from folder and Qt's own
// for the same language (the standard buttons, the text fields' menus), and
// installs both; any earlier ones are removed first. An empty language
// removes them and the program speaks English. Returns false when the
// program's translation cannot be loaded.
bool useLanguage(const QString& language, const QString& folder);

// The desktop's language, from the program's folder: what main() calls
// before it makes a window. Returns the language chosen, empty for English.
QString useDesktopLanguage();

// The language in use: empty for English.
QString currentLanguage();

// The numbers' and dates' format of the language in use, whatever the
// desktop's locale says: the desktop's country's way when its locale is of
// that language (de_AT, en_GB), else the language's own. Every number and
// date the window writes is written in it.
QLocale languageLocale();

// The file in the current language beside path: "rules.de.txt" for
// "rules.txt" when it exists, else path itself.
QString localisedFile(const QString& path);

}  // namespace tovlets::ui
