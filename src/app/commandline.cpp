// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

#ifndef TOVLETS_VERSION
#error "TOVLETS_VERSION must be defined by the build"
#endif

namespace tovlets::app {

// Decides from the arguments alone whether the program starts or ends at once. The parser is told
// of the program's two options and of the toolkit's, then reads a copy of the arguments, so argv
// stays whole for QApplication. The outcome is tested in a fixed order: parse error, stray
// argument, help, version. Errors go to standard error with status 2, answers to standard output
// with status 0.
const char* const helpText =
    "Usage: tovlets [OPTION]...\n"
    "A table game of flipping numbered disks for the computer and up to five\n"
    "human players.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The options of the Qt toolkit work as well, among them -platform NAME,\n"
    "-display DISPLAY, -style STYLE, -geometry WIDTHxHEIGHT+X+Y and -reverse.\n";

const char* const usageLine = "Usage: tovlets [-h | --help] [--version] [Qt options]\n";

namespace {

// The options QGuiApplication, QApplication and the X11 platform plugin take
// from the command line themselves: known here only so that they are not
// refused. Each is also accepted with two dashes, as the toolkit accepts it.
const char* const toolkitOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "geometry",
                                               "qwindowtitle",
                                               "title",
                                               "qwindowicon",
                                               "icon",
                                               "session",
                                               "style",
                                               "stylesheet",
                                               "qdevicepixelratio",
                                               "qmljsdebugger",
                                               "display",
                                               "name",
                                               "visual"};
// These take no value; listed above instead, -reverse would swallow the argument after it.
const char* const toolkitFlags[] = {"reverse", "testability", "widgetcount",
                                    "nograb",  "dograb",      "sync"};

}  // namespace

std::optional<int> answerCommandLine(int argc, char* argv[]) {
    // The parser expects the program's name as the first element, so an empty list would count as
    // a usage error.
    if (argc < 1) return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // -platform and its kind are single-dash words, not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : toolkitOptionsWithValue) {
        // The value name makes the parser take a value: in "-platform xcb" the word xcb belongs to
        // the option and is not left over as a stray argument.
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : toolkitFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() only reports, where process() would print and exit by itself. It fails on an unknown
    // option and on a missing value, as with -style at the end.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "tovlets: %s\n%s", qPrintable(parser.errorText()), usageLine);
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tovlets: unexpected argument '%s'\n%s",
                     qPrintable(parser.positionalArguments().constFirst()), usageLine);
        return 2;
    }
    // Tested after the errors and before the version: "--help x" is refused with 2, and "--version
    // --help" prints the help alone.
    if (parser.isSet(help)) {
        std::fputs(helpText, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        // The literals are joined at compile time, so TOVLETS_VERSION has to be a quoted string.
        std::fputs("tovlets " TOVLETS_VERSION "\n", stdout);
        return 0;
    }
    return std::nullopt;
}

}  // namespace tovlets::app
