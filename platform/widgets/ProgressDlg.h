#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

/// Long work with a progress bar and a Cancel button, on the one thread of
/// the program. The dialog is run like every modal dialog (through
/// DialogRunner, so a test answers it); once it is up, it runs its work,
/// which calls Advance between small slices. Advance moves the bar and lets
/// the program answer (repaints, the Cancel button, the window's close), so
/// the program never freezes; it returns false once the user cancelled,
/// and the work then stops. The dialog closes with Accepted when the work
/// finished, with Rejected when it was cancelled or the work gave up.
class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    /// The work: true when it finished, false when it stopped.
    using tWork = std::function<bool(TProgressDlg& progress)>;

    TProgressDlg(QWidget* owner, const QString& caption, tWork work);

    /// What the work is doing now, above the bar.
    void SetText(const QString& text);
    /// The bar at part (0 to 1) of the work; pending events are processed.
    /// False once the user cancelled.
    bool Advance(double part);
    bool Cancelled() const { return cancelled_; }

    QLabel* Label = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* CancelBtn = nullptr;

    /// Cancel, Escape and the window's close ask the work to stop; the
    /// dialog closes once it has.
    void reject() override;

signals:
    /// After each Advance, with the bar's new value (0 to 1000).
    void Advanced(int value);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run();

    tWork work_;
    bool started_ = false;
    bool running_ = false;
    bool cancelled_ = false;
};
