/*
 * Carries SIGTERM and SIGINT out of the signal handler to the GUI thread. Install makes the pipe
 * and sets onSignal, which writes one byte per signal; the notifier made by SetHandler then lets
 * the event loop call readPipe, which passes each number to the function set. The pipe, the
 * notifier and that function are shared by the whole process until Uninstall takes them down.
 * EndModalWindows works apart from this path, on the dialogs and message boxes.
 */
#include "platform/widgets/QuitSignals.h"

#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace QuitSignals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// Read end [0] and write end [1]; -1 while closed. Written by the signal
// handler, so only async-signal-safe calls touch the write end.
int pipeFds[2] = {-1, -1};

// A QPointer, because the application object owns the notifier and deletes it when it goes; the
// pointer then reads null instead of dangling.
QPointer<QSocketNotifier>& notifier()
{
    static QPointer<QSocketNotifier> instance;
    return instance;
}

std::function<void(int)>& handler()
{
    static std::function<void(int)> instance;
    return instance;
}

void onSignal(int signalNumber)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The write end is non-blocking, so a full pipe loses the byte rather than hanging the
    // handler.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

void readPipe()
{
    unsigned char bytes[16];
    ssize_t count = 0;
    // Reads until the pipe is empty, where the non-blocking read returns -1 instead of waiting.
    // SIGINT and SIGTERM both pending come as bytes 2 and 15 and give two calls.
    while ((count = ::read(pipeFds[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            if (handler())
                handler()(bytes[i]);
    }
}

}  // namespace

bool Install()
{
    // A second call keeps the open pipe, so the notifier's descriptor stays valid and waiting
    // bytes are not lost.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    // ok stands last in the expression, so the second signal is still set after the first one
    // failed.
    for (const int signalNumber : kSignals)
        ok = ::sigaction(signalNumber, &action, nullptr) == 0 && ok;
    return ok;
}

void SetHandler(std::function<void(int signalNumber)> newHandler)
{
    handler() = std::move(newHandler);
    // The function is replaced in every case, but the notifier is made once, and only when both
    // pipe and application exist.
    if (notifier() || pipeFds[0] < 0 || QCoreApplication::instance() == nullptr)
        return;
    auto* created = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(created, &QSocketNotifier::activated, created, [] { readPipe(); });
    notifier() = created;
}

void EndModalWindows()
{
    // The automatic answers are set before any window is closed, so that a question raised by the
    // closing is answered at once.
    MessageBox::SetHandler([](const MessageBox::tRequest& request) {
        for (const QMessageBox::StandardButton button : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
            if (request.Buttons & button)
                return int(button);
        return int(QMessageBox::NoButton);
    });
    DialogRunner::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
    OpenFileDialog::SetHandler([](const OpenFileDialog::tRequest& request) { return request.FileName; });
    // Every modal window of a nested stack, so that none waits behind another.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || !widget->isModal())
            continue;
        // reject() is virtual, so the dialog's own override decides: a TProgressDlg whose work is
        // running notes the cancel and closes later.
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }
}

void Uninstall()
{
    // The default actions come back first, so that onSignal no longer writes once the pipe is
    // closed; the notifier likewise goes before its descriptor.
    for (const int signalNumber : kSignals)
        ::signal(signalNumber, SIG_DFL);
    delete notifier().data();
    handler() = {};
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

}  // namespace QuitSignals
