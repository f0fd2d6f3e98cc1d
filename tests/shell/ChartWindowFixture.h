#pragma once

// Helpers of the chart window tests: the windows the commands open are
// collected instead of shown, and modal dialogs are answered with OK.

#include "platform/widgets/DialogRunner.h"
#include "shell/qn_w2.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace chartwindows {

/// Collects the windows the commands open (and frees them at the end).
struct tOpened {
    QList<QPointer<QWidget>> Windows;
    tOpened()
    {
        ChartWindowHost() = [this](QWidget* window) { Windows << window; };
    }
    ~tOpened()
    {
        ChartWindowHost() = {};
        for (const QPointer<QWidget>& window : Windows)
            delete window.data();
    }
    tOpened(const tOpened&) = delete;
    tOpened& operator=(const tOpened&) = delete;
    template <class W>
    W* Last() const
    {
        return Windows.isEmpty() ? nullptr : dynamic_cast<W*>(Windows.last().data());
    }
};

/// Every dialog run while it lives is shown and confirmed with OK as it
/// stands (a dialog that refuses OK answers Cancel).
struct tAcceptDialogs {
    DialogRunner::tScopedHandler Handler{[](QDialog& dialog) {
        dialog.show();
        dialog.accept();
        return dialog.result();
    }};
};

}  // namespace chartwindows
