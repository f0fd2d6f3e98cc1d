#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

/// Shows the busy cursor while a GIF file is read or written, and restores
/// it however the operation ends (an exception included). Does nothing
/// without a GUI application or off the GUI thread.
class TGifBusyCursor {
public:
    TGifBusyCursor()
    {
        active_ = qGuiApp != nullptr && QThread::currentThread() == qGuiApp->thread();
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TGifBusyCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    TGifBusyCursor(const TGifBusyCursor&) = delete;
    TGifBusyCursor& operator=(const TGifBusyCursor&) = delete;

private:
    bool active_ = false;
};
