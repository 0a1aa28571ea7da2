// SPDX-License-Identifier: GPL-3.0-or-later
// The table's own widgets paint themselves, so they tell screen readers what
// they are through interface factories of their own.
#pragma once

#include <QAccessible>

namespace tovlets::ui {

// Installs the factory once, before the first widget it serves is asked for
// its interface: each of those widgets calls this as it is made.
template <QAccessible::InterfaceFactory factory>
void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace tovlets::ui
