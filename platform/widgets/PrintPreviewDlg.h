#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

/// A print preview: the pages as they will print, paging and zoom, a Print
/// button that prints them on the preview's printer and a Close button. The
/// pages are painted by the caller's function, for the preview and for the
/// print alike; it answers false when it could not paint them, having said
/// why. A print whose document cannot be written whole is told with its
/// cause. Print closes the dialog with Accepted, Close with Rejected.
/// Unlike Qt's own preview dialog, printing asks no second question: the
/// printer is the one the program has already chosen.
class tPrintPreviewDlg : public QDialog {
public:
    using tPaint = std::function<bool(QPrinter& device)>;

    /// printer: the printer the pages are for (kept by the caller).
    tPrintPreviewDlg(QPrinter& printer, tPaint paint, QWidget* parent = nullptr);

    QPrintPreviewWidget* Preview;
    QPushButton* PrintBtn;
    QPushButton* CloseBtn;
    QPushButton* PreviousBtn;
    QPushButton* NextBtn;
    QPushButton* ZoomInBtn;
    QPushButton* ZoomOutBtn;
    QLabel* PageLabel;

    /// Prints the pages on the printer and closes the dialog.
    void PrintClick();

private:
    void UpdatePage();

    QPrinter& printer_;
    tPaint paint_;
};
