// SPDX-License-Identifier: GPL-3.0-or-later
// A phones' module of another version of the program, for the tests of its
// refusal. Built twice: once as such a module is, its metadata naming its
// own version; once claiming this program's version in its metadata while
// its interface is another version's, which only the interface cast
// catches. Any of its code that runs says so in the environment.
#include <QObject>
#include <QtPlugin>
#include <cstdlib>

#include "net/phones.h"

#ifdef TOVLETS_CLAIMS_THIS_VERSION
#define TOVLETS_METADATA_IID TOVLETS_PHONES_IID_OF(TOVLETS_THIS_VERSION)
#else
#define TOVLETS_METADATA_IID TOVLETS_PHONES_IID
#endif

namespace {

const bool ran = [] {
    setenv("TOVLETS_OTHER_MODULE_RAN", "1", 1);
    return true;
}();

class OtherModule : public QObject, public tovlets::net::PhonesModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVLETS_METADATA_IID)
    Q_INTERFACES(tovlets::net::PhonesModule)

public:
    tovlets::net::Phones* makePhones(const tovlets::Table&, tovlets::net::TableRules&) override {
        (void)ran;
        std::abort();  // never asked: the program refuses it first
    }
};

}  // namespace

#include "othermodule.moc"
