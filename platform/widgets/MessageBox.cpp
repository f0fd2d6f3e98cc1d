/*
 * Sends every message through one replaceable handler: Warning and MayCloseChart build a request
 * and call Show, which runs the handler in current(). Unless SetHandler has put another in place,
 * that is showDialog, which blocks in a QMessageBox until a button is pressed.
 */
#include "platform/widgets/MessageBox.h"

#include "platform/widgets/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>

namespace MessageBox {

namespace {

int showDialog(const tRequest& request)
{
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (request.Icon) {
    case tIcon::Warning: icon = QMessageBox::Warning; break;
    case tIcon::Information: icon = QMessageBox::Information; break;
    case tIcon::Question: icon = QMessageBox::Question; break;
    case tIcon::Error: icon = QMessageBox::Critical; break;
    }
    const QString caption = request.Caption.isEmpty() ? ApplicationTitle::Get() : request.Caption;
    QMessageBox box(icon, caption, request.Text,
                    QMessageBox::StandardButtons(request.Buttons), QApplication::activeWindow());
    if (!request.Detail.isEmpty())
        box.setInformativeText(request.Detail);
    if (request.DefaultButton != 0)
        box.setDefaultButton(QMessageBox::StandardButton(request.DefaultButton));
    return box.exec();
}

tHandler& current()
{
    // Shared by Show and SetHandler, so a replacement takes effect from the next message.
    static tHandler handler = showDialog;
    return handler;
}

}  // namespace

int Show(const tRequest& request) { return current()(request); }

int Warning(const QString& text, const QString& caption)
{
    return Show({text, caption, tIcon::Warning, QMessageBox::Ok});
}

bool MayCloseChart(const QString& question, const QString& caption, const QString& chart,
                   const std::function<bool()>& store)
{
    switch (Show({question, caption.isEmpty() ? chart : caption, tIcon::Question,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, 0, chart})) {
    case QMessageBox::Yes:
        // A chart that could not be stored keeps its window.
        return store();
    case QMessageBox::No:
        return true;
    // Cancel and any other result keep the window open, so only an explicit answer can let it
    // close.
    default:
        return false;
    }
}

tHandler SetHandler(tHandler handler)
{
    // Copied out before the assignment overwrites it, so the caller can hand it back later to
    // restore it.
    tHandler previous = current();
    current() = handler ? std::move(handler) : tHandler(showDialog);
    return previous;
}

}  // namespace MessageBox
