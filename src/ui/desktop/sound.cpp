// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/sound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <dlfcn.h>
#include <link.h>

#include <QApplication>
#include <QByteArray>
#include <QLoggingCategory>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The sound library's own messages; shown with
// QT_LOGGING_RULES="tovlets.sound.debug=true".
Q_LOGGING_CATEGORY(soundLog, "tovlets.sound", QtWarningMsg)

namespace tovlets::ui {

namespace {

// ALSA writes every failure to find a card or device to stderr: eight lines
// at the first beep on a machine without sound. That failure is answered by
// the toolkit's beep already, so the messages go to the log instead.
extern "C" void alsaMessage(const char* file, int line, const char* function, int error,
                            const char* format, ...) {
    if (!soundLog().isDebugEnabled()) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (error != 0) {
        qCDebug(soundLog, "ALSA %s:%d (%s): %s (error %d)", file, line, function, text, error);
    } else {
        qCDebug(soundLog, "ALSA %s:%d (%s): %s", file, line, function, text);
    }
}

// The sound driver loads ALSA when the first beep opens it; ALSA is loaded
// here first, and stays loaded, so that the driver finds it with the handler
// in place. Loading it only then keeps it out of the program's start-up.
void quietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;  // no ALSA, no messages from it
    auto* setHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(
        dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(alsaMessage);
}

// One context for the whole run: opening one loads the sound driver and may
// reach a sound server, which is not a cost to pay at every beep.
ca_context* context = nullptr;
EventSound state = EventSound::Untried;
bool played = false;  // a sound has started since the context was opened
bool closeRegistered = false;
BeepHook hook;

// Platforms no one listens at: the tests' offscreen one and the minimal one.
// The library is not opened there, so test runs stay quiet and fast.
bool someoneListens() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The sound library, loaded at the first beep rather than linked: linked,
// it and the six libraries it brings are loaded at every start, before the
// window can appear, for a beep that may never come. It stays loaded.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
};

const Canberra* canberra() {
    static const Canberra loaded = [] {
        Canberra c;
        void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return c;  // no library: the toolkit's beep
        auto symbol = [library](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        if (!symbol(c.create, "ca_context_create") ||
            !symbol(c.changeProps, "ca_context_change_props") ||
            !symbol(c.open, "ca_context_open") || !symbol(c.play, "ca_context_play") ||
            !symbol(c.destroy, "ca_context_destroy")) {
            return Canberra{};
        }
        return c;
    }();
    return loaded.create != nullptr ? &loaded : nullptr;
}

// The library's driver plays each sound on a thread of its own. Closing the
// context waits for that thread only until it lets go of the context, not
// until it has returned, and then unloads the driver: the thread's last
// instructions can run in code no longer there. That crashes the program at
// quit while a beep still sounds, and whenever the library is opened again
// as the last sound ends. So every driver the library has loaded (they live
// in its own folder, "libcanberra-<version>/") stays loaded for the run.
void keepDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const std::string_view path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const auto folder = path.find("/libcanberra-");
            if (folder != std::string_view::npos &&
                path.find('/', folder + 1) != std::string_view::npos) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(path);
            }
            return 0;
        },
        &drivers);
    // Outside the walk, which holds the loader's lock. The handles are
    // never closed: NODELETE already keeps each driver for the run.
    for (const std::string& driver : drivers) {
        (void)dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

bool openContext() {
    quietenAlsa();
    const Canberra* ca = canberra();
    if (ca == nullptr) return false;
    ca_context* c = nullptr;
    if (ca->create(&c) < 0) return false;
    // Lets the desktop's sound settings tell this program's sounds apart.
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    ca->changeProps(c, CA_PROP_APPLICATION_NAME, name.isEmpty() ? "Tovlets" : name.constData(),
                    CA_PROP_APPLICATION_ID, "tovlets", CA_PROP_APPLICATION_ICON_NAME,
                    "io.github.tovlets.Tovlets", nullptr);
    if (ca->open(c) < 0) {
        ca->destroy(c);
        return false;
    }
    keepDriversLoaded();
    context = c;
    if (!closeRegistered && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(closeEventSound);
        closeRegistered = true;
    }
    return true;
}

}  // namespace

void defaultBeep() {
    if (hook) {
        hook();
        return;
    }
    if (someoneListens() && playEventSound()) return;
    QApplication::beep();
}

BeepHook setBeepHook(BeepHook newHook) {
    BeepHook old = std::move(hook);
    hook = std::move(newHook);
    return old;
}

bool playEventSound() {
    if (state == EventSound::Unavailable) return false;
    if (context == nullptr) {
        if (!openContext()) {
            state = EventSound::Unavailable;
            return false;
        }
        state = EventSound::Ready;
        played = false;
    }
    // ca_context_play starts the sound and returns; the driver plays it on a
    // thread of its own. No completion callback: nothing here waits for it.
    const int result = canberra()->play(context, 0, CA_PROP_EVENT_ID, "bell",
                                        CA_PROP_EVENT_DESCRIPTION, "Beep", nullptr);
    if (result >= 0) {
        played = true;
        return true;
    }
    // Failing before the first sound means no theme, no device or no server
    // for this run. A later failure (the device busy with the last beep) is
    // only this one beep's.
    if (!played) {
        closeEventSound();
        state = EventSound::Unavailable;
    }
    return false;
}

EventSound eventSoundState() {
    return state;
}

void closeEventSound() {
    if (context != nullptr) canberra()->destroy(context);
    context = nullptr;
    played = false;
    state = EventSound::Untried;
}

}  // namespace tovlets::ui
