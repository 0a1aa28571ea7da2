// SPDX-License-Identifier: GPL-3.0-or-later
// The phones' module as a Qt plugin: its root object, whose metadata and
// interface carry the protocol's and the program's version (phones.h).
#pragma once

#include <QObject>
#include <QtPlugin>

#include "net/phones.h"

namespace tovlets::net {

class PhonesPlugin : public QObject, public PhonesModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOVLETS_PHONES_IID)
    Q_INTERFACES(tovlets::net::PhonesModule)

public:
    Phones* makePhones(const Table& table, TableRules& rules) override;
};

}  // namespace tovlets::net
