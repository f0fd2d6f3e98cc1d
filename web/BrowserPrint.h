#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPdfDocument;
class QPrinter;
class TBrowser;
struct tPageMargins;

/// The page of a browser print: paper and margins for the page's layout,
/// and the header and footer painted on every printed page. The header is
/// written at the top left; the footer at the bottom left, followed on the
/// right by the page number and the page count ("1/2").
struct tBrowserPrintLayout {
    QPageLayout Layout;
    QString Header;
    QString Footer;

    /// A4 portrait with margins in hundredths of a millimetre; top and
    /// bottom keep at least MinEdgeMm for the header and the footer.
    static tBrowserPrintLayout FromMargins(const tPageMargins& margins);
    /// The program printer's paper and margins, no header or footer.
    static tBrowserPrintLayout FromPrinter();
    static constexpr double MinEdgeMm = 10.0;
};

/// Printing of a browser's page: Chromium lays the page out into a PDF of
/// the layout's paper and margins (it prints no header or footer of ours),
/// the PDF's pages are drawn on the printer page by page and the header and
/// footer painted on the same painter, for print and preview alike. The
/// program's settings are never changed for a print.
namespace tBrowserPrint {

/// Lays the page out and opens the print preview on it (asynchronous: the
/// preview opens once the page's PDF is ready). A failure is a message.
void Preview(TBrowser& window, const tBrowserPrintLayout& layout);

/// Draws every page of pdf on device, one device page each, with header
/// and footer; false with a message when the document has no pages or the
/// device cannot be painted on.
bool PaintPages(QPdfDocument& pdf, QPagedPaintDevice& device, const tBrowserPrintLayout& layout, QString& error);

/// The footer's page text: "page/count".
QString PageNumberText(int page, int count);

}  // namespace tBrowserPrint
