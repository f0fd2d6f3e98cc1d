#include "web/BrowserPrint.h"

#include "engine/settings/Options.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintPreviewDlg.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/DialogCommon.h"
#include "web/Browser.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

tBrowserPrintLayout tBrowserPrintLayout::FromMargins(const tPageMargins& margins)
{
    const auto mm = [](std::int32_t hundredths) { return std::max(0.0, hundredths / 100.0); };
    const QMarginsF edges(mm(margins.Left), std::max(mm(margins.Top), MinEdgeMm), mm(margins.Right),
                          std::max(mm(margins.Bottom), MinEdgeMm));
    tBrowserPrintLayout layout;
    layout.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, edges, QPageLayout::Millimeter);
    return layout;
}

tBrowserPrintLayout tBrowserPrintLayout::FromPrinter()
{
    tBrowserPrintLayout layout;
    layout.Layout = ProgramPrinter::Printer().pageLayout();
    layout.Layout.setUnits(QPageLayout::Millimeter);
    QMarginsF edges = layout.Layout.margins();
    edges.setTop(std::max(edges.top(), MinEdgeMm));
    edges.setBottom(std::max(edges.bottom(), MinEdgeMm));
    layout.Layout.setMinimumMargins(QMarginsF());
    layout.Layout.setMargins(edges);
    return layout;
}

namespace {

/// True when r lies on the line of band: they overlap by half the height
/// of the smaller.
bool OnLine(const QRectF& band, const QRectF& r)
{
    const double overlap = std::min(band.bottom(), r.bottom()) - std::max(band.top(), r.top());
    return overlap >= 0.5 * std::min(band.height(), r.height());
}

/// Draws the text of a page of pdf at its places on target (the page on
/// the device), line by line, each line stretched over its characters.
/// The text of a page comes as lines, the character boxes in the same
/// order; a line takes the boxes that follow on its own line, at most as
/// many as it has visible characters.
void DrawTextLayer(QPainter& painter, QPdfDocument& pdf, int page, const QRectF& target)
{
    const QSizeF points = pdf.pagePointSize(page);
    if (points.isEmpty())
        return;
    const double sx = target.width() / points.width();
    const double sy = target.height() / points.height();
    const QPdfSelection all = pdf.getAllText(page);
    const QList<QPolygonF> boxes = all.bounds();
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    QFont font(QStringLiteral("DejaVu Sans"));
    painter.save();
    painter.setPen(Qt::black);
    qsizetype next = 0;
    for (const QString& raw : all.text().split(lineBreak)) {
        const QString line = raw.simplified();
        if (line.isEmpty() || next >= boxes.size())
            continue;
        const qsizetype visible = line.size() - line.count(QLatin1Char(' '));
        QRectF band = boxes[next++].boundingRect();
        for (qsizetype taken = 1; taken < visible && next < boxes.size(); ++taken) {
            const QRectF box = boxes[next].boundingRect();
            if (!OnLine(band, box))
                break;
            band = band.united(box);
            ++next;
        }
        const QRectF at(target.left() + band.left() * sx, target.top() + band.top() * sy, band.width() * sx,
                        band.height() * sy);
        font.setPixelSize(std::max(1, int(at.height() * 0.8)));
        painter.setFont(font);
        const QFontMetricsF metrics = painter.fontMetrics();
        const double width = metrics.horizontalAdvance(line);
        if (width <= 0 || at.width() <= 0)
            continue;
        painter.save();
        painter.translate(at.left(), at.bottom() - metrics.descent());
        painter.scale(at.width() / width, 1.0);
        painter.drawText(QPointF(0, 0), line);
        painter.restore();
    }
    painter.restore();
}

}  // namespace

QString tBrowserPrint::PageNumberText(int page, int count) { return QStringLiteral("%1/%2").arg(page).arg(count); }

bool tBrowserPrint::PaintPages(QPdfDocument& pdf, QPagedPaintDevice& device, const tBrowserPrintLayout& layout,
                               QString& error)
{
    const int count = pdf.pageCount();
    if (count < 1) {
        error = DialogCommon::Text(631);
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        error = ProgramPrinter::StartFailure(device);
        return false;
    }
    const double dpi = device.logicalDpiX();
    const double dotsPerMm = dpi / 25.4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            device.newPage();
        // The device's page from its paper edge, whatever its own margins.
        const QRectF paper = device.pageLayout().fullRectPixels(static_cast<int>(dpi));
        const QRectF paint = device.pageLayout().paintRectPixels(static_cast<int>(dpi));
        const QPointF origin = -paint.topLeft();
        const QSizeF pointSize = pdf.pagePointSize(i);
        // Rendered at 150 dpi at most: sharp on paper, bounded in memory.
        const double renderDpi = std::min(dpi, 150.0);
        const QSize pixels((pointSize * renderDpi / 72.0).toSize());
        const QImage image = pdf.render(i, pixels);
        const QRectF target(origin, paper.size());
        // The page's text lies under its picture: the picture prints, and
        // a PDF written by the print keeps the page's text for search and
        // copy.
        DrawTextLayer(painter, pdf, i, target);
        painter.fillRect(target, Qt::white);
        painter.drawImage(target, image);
        painter.setFont(font);
        const QMarginsF edges = layout.Layout.margins(QPageLayout::Millimeter);
        const double left = origin.x() + edges.left() * dotsPerMm;
        const double right = origin.x() + paper.width() - edges.right() * dotsPerMm;
        const double headerY = origin.y() + edges.top() * dotsPerMm / 2.0;
        const double footerY = origin.y() + paper.height() - edges.bottom() * dotsPerMm / 2.0;
        const QRectF headerBox(left, headerY - metrics.height() / 2, right - left, metrics.height());
        const QRectF footerBox(left, footerY - metrics.height() / 2, right - left, metrics.height());
        painter.setPen(Qt::black);
        painter.drawText(headerBox, Qt::AlignLeft | Qt::AlignVCenter, layout.Header);
        painter.drawText(footerBox, Qt::AlignLeft | Qt::AlignVCenter, layout.Footer);
        painter.drawText(footerBox, Qt::AlignRight | Qt::AlignVCenter, PageNumberText(i + 1, count));
    }
    painter.end();
    return true;
}

void tBrowserPrint::Preview(TBrowser& window, const tBrowserPrintLayout& layout)
{
    // The printer is chosen before the page is laid out: a cancelled choice
    // prints nothing.
    if (!ProgramPrinter::Ready(&window))
        return;
    QPointer<TBrowser> target(&window);
    window.Page->printToPdf(
        [target, layout](const QByteArray& bytes) {
            if (!target)
                return;
            if (bytes.isEmpty()) {
                MessageBox::Warning(DialogCommon::Text(632), target->windowTitle());
                return;
            }
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(bytes);
            buffer->open(QIODevice::ReadOnly);
            QPdfDocument pdf;
            pdf.load(buffer.get());
            // A printer of this print, going where the program's printer goes.
            QPrinter printer(QPrinter::HighResolution);
            ProgramPrinter::CopyTo(printer);
            printer.setFullPage(true);
            printer.setPageLayout(layout.Layout);
            printer.setDocName(target->windowTitle());
            tPrintPreviewDlg dialog(printer, [&pdf, &layout](QPrinter& device) {
                QString error;
                if (PaintPages(pdf, device, layout, error))
                    return true;
                MessageBox::Warning(error);
                return false;
            }, target);
            DialogRunner::Exec(dialog);
        },
        layout.Layout);
}
