// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that makes its controls at its first show, or at the first ask for
// one: a box that may never open costs nothing at start-up.
#pragma once

#include <QDialog>

namespace tovlets::ui {

class BuiltAtFirstShow : public QDialog {
public:
    using QDialog::QDialog;

    void setVisible(bool visible) override {
        if (visible) built();
        QDialog::setVisible(visible);
    }

protected:
    // Makes the controls, once; every accessor of a control asks for this
    // first.
    void built() {
        if (built_) return;
        built_ = true;
        build();
    }
    // One of the controls, made first if need be.
    template <typename Control>
    Control* control(Control* const& member) {
        built();
        return member;
    }
    virtual void build() = 0;

private:
    bool built_ = false;
};

}  // namespace tovlets::ui
