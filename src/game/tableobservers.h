// SPDX-License-Identifier: GPL-3.0-or-later
// The table announces each change to one observer; when more than the window
// follows it (the phones at the table), this one passes every announcement on
// to each of them, in the order they were added.
#pragma once

#include <algorithm>
#include <vector>

#include "table.h"

namespace tovlets {

class TableObservers : public TableObserver {
public:
    void add(TableObserver* observer) {
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
            observers_.push_back(observer);
    }
    void remove(TableObserver* observer) { std::erase(observers_, observer); }

    void tableChanged(TablePart part, int index) override {
        // A copy: an observer may add or remove one while it is told.
        const std::vector<TableObserver*> told = observers_;
        for (TableObserver* observer : told) {
            if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
                observer->tableChanged(part, index);
        }
    }

private:
    std::vector<TableObserver*> observers_;
};

}  // namespace tovlets
