/*
 * Previews pages drawn by a caller's paint function and prints them with that same function. The
 * preview widget calls it through paintRequested, PrintClick calls it directly, and both use the
 * one printer. UpdatePage brings the label and buttons into line after each page step and whenever
 * the preview reports a change.
 */
#include "platform/widgets/PrintPreviewDlg.h"

#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/WidgetTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

// The printer is held by reference and must outlive the dialog.
tPrintPreviewDlg::tPrintPreviewDlg(QPrinter& printer, tPaint paint, QWidget* parent)
    : QDialog(parent), printer_(printer), paint_(std::move(paint))
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(WidgetTexts::Text(647, QStringLiteral("Print preview")));
    Preview = new QPrintPreviewWidget(&printer_, this);
    Preview->setObjectName(QStringLiteral("Preview"));
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter could press one of these buttons, Print among them, as buttons in a
        // QDialog are auto-default.
        b->setAutoDefault(false);
        return b;
    };
    PrintBtn = button("PrintBtn", WidgetTexts::Text(171, QStringLiteral("Print")));
    PreviousBtn = button("PreviousBtn", WidgetTexts::Text(648, QStringLiteral("Previous page")));
    NextBtn = button("NextBtn", WidgetTexts::Text(649, QStringLiteral("Next page")));
    ZoomOutBtn = button("ZoomOutBtn", WidgetTexts::Text(59, QStringLiteral("Zoom out")));
    ZoomInBtn = button("ZoomInBtn", WidgetTexts::Text(58, QStringLiteral("Zoom in")));
    CloseBtn = button("CloseBtn", WidgetTexts::Text(166, QStringLiteral("Close")));
    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{PrintBtn, PreviousBtn, PageLabel, NextBtn, ZoomOutBtn, ZoomInBtn})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(Preview, 1);
    resize(800, 900);

    // The paint function's answer is dropped here; only PrintClick acts on it.
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* device) { paint_(*device); });
    connect(Preview, &QPrintPreviewWidget::previewChanged, this, [this] { UpdatePage(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PreviousBtn, &QPushButton::clicked, this, [this] {
        Preview->setCurrentPage(Preview->currentPage() - 1);
        UpdatePage();
    });
    connect(NextBtn, &QPushButton::clicked, this, [this] {
        Preview->setCurrentPage(Preview->currentPage() + 1);
        UpdatePage();
    });
    connect(ZoomInBtn, &QPushButton::clicked, Preview, [this] { Preview->zoomIn(); });
    connect(ZoomOutBtn, &QPushButton::clicked, Preview, [this] { Preview->zoomOut(); });
    // The pages are painted when the preview is first shown.
    Preview->updatePreview();
    UpdatePage();
}

// Pages count from 1: on page 1 of 3 the label reads "1 / 3", with Previous off and Next on. These
// limits keep the click handlers from stepping outside the pages. With no pages, Print is off.
void tPrintPreviewDlg::UpdatePage()
{
    const int count = Preview->pageCount();
    const int page = Preview->currentPage();
    PageLabel->setText(QStringLiteral("%1 / %2").arg(page).arg(count));
    PreviousBtn->setEnabled(page > 1);
    NextBtn->setEnabled(page < count);
    PrintBtn->setEnabled(count > 0);
}

// Open must come before painting, as it may point the printer at a temporary file, which Close
// then copies to the real target. If painting answers false, Close is skipped and no message is
// added, since the paint function has already given the cause; the destructor of output then gives
// the printer its file name back. The dialog is accepted in every case, failures included.
void tPrintPreviewDlg::PrintClick()
{
    ProgramPrinter::tOutput output(printer_);
    if (!output.Open())
        MessageBox::Warning(output.Error);
    else if (paint_(printer_) && !output.Close(true))
        MessageBox::Warning(output.Error);
    accept();
}
