/*
 * Runs a caller's work function in a modal dialog, on the same thread as the dialog's own event
 * loop. The first show queues run(), which calls the work; the work reports through Advance, whose
 * event processing lets a Cancel click reach reject() in the middle of the work. While the work
 * runs, reject() only sets cancelled_; Advance hands that flag back to the work, and run() closes
 * the dialog once the work has returned.
 */
#include "platform/widgets/ProgressDlg.h"

#include "platform/widgets/WidgetTexts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSteps = 1000;

}  // namespace

TProgressDlg::TProgressDlg(QWidget* owner, const QString& caption, tWork work)
    : QDialog(owner), work_(std::move(work))
{
    setObjectName(QStringLiteral("ProgressDlg"));
    setWindowTitle(caption);
    setModal(true);
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setMinimumWidth(320);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setRange(0, kSteps);
    Bar->setValue(0);
    CancelBtn = new QPushButton(WidgetTexts::Text(223, QStringLiteral("Cancel")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CancelBtn, &QPushButton::clicked, this, &TProgressDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(Bar);
    layout->addLayout(buttons);
}

void TProgressDlg::SetText(const QString& text) { Label->setText(text); }

bool TProgressDlg::Advance(double part)
{
    // The clamp keeps a part outside 0 to 1 on the bar: 0.1234 gives 123, 1.7 gives 1000.
    const int value = int(std::lround(std::clamp(part, 0.0, 1.0) * kSteps));
    if (value != Bar->value())
        Bar->setValue(value);
    emit Advanced(value);
    QCoreApplication::processEvents();
    // Read after the events are processed, so a click handled in this very call already stops the
    // work.
    return !cancelled_;
}

void TProgressDlg::reject()
{
    cancelled_ = true;
    // While the work runs the dialog waits for it to stop (run closes it).
    if (!running_)
        QDialog::reject();
}

void TProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        // Once the dialog's own event loop runs, so that it paints first.
        QTimer::singleShot(0, this, &TProgressDlg::run);
    }
}

void TProgressDlg::run()
{
    running_ = true;
    // A cancel before the start skips the work, an empty work counts as not finished, and a cancel
    // during the last slice rejects even when the work returns true.
    const bool finished = !cancelled_ && work_ && work_(*this) && !cancelled_;
    running_ = false;
    if (finished)
        accept();
    else
        QDialog::reject();
}
