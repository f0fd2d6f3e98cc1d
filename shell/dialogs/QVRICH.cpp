#include "shell/dialogs/QVRICH.h"

#include "engine/texts/Markup.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <memory>

// --- TMargin -----------------------------------------------------------------

TMargin::TMargin()
{
    UpdateTwips();
}

void TMargin::set(int32_t& field, int32_t value)
{
    field = value;
    UpdateTwips();
}

void TMargin::SetLeft(int32_t value) { set(left_, value); }
void TMargin::SetTop(int32_t value) { set(top_, value); }
void TMargin::SetRight(int32_t value) { set(right_, value); }
void TMargin::SetBottom(int32_t value) { set(bottom_, value); }

void TMargin::SetUnits(TMeasurementUnits units)
{
    if (units == units_)
        return;
    const auto convert = [units](int32_t v) {
        return units == muMillimeters ? static_cast<int32_t>(int64_t(v) * 254 / 100)
                                      : static_cast<int32_t>(int64_t(v) * 100 / 254);
    };
    left_ = convert(left_);
    top_ = convert(top_);
    right_ = convert(right_);
    bottom_ = convert(bottom_);
    units_ = units;
}

int32_t TMargin::toTwips(int32_t value) const
{
    // 1 mm is 56.7 twips; the margins use the whole-number factor 57.
    return units_ == muMillimeters ? static_cast<int32_t>(int64_t(value) * 57 / 100)
                                   : static_cast<int32_t>(int64_t(value) * 1440 / 1000);
}

void TMargin::UpdateTwips()
{
    LeftTw = toTwips(left_);
    TopTw = toTwips(top_);
    RightTw = toTwips(right_);
    BottomTw = toTwips(bottom_);
}

// --- TQVRichEdit ---------------------------------------------------------------

TQVRichEdit::TQVRichEdit(QWidget* owner) : QTextEdit(owner)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptRichText(true);
}

int TQVRichEdit::Print(const QString& caption)
{
    ProgramPrinter::tJob job(this);
    if (!job.Ready())
        return 0;
    const tPages pages = LayOutPages(job.Printer());
    if (pages.First > pages.Last)
        return 0;  // the range lies beyond the text: no job at all
    QPainter* painter = job.Begin(caption);
    return painter ? PaintPages(*painter, job.Printer(), pages) : 0;
}

QRectF TQVRichEdit::FormatRange(QPrinter& printer)
{
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(printer.resolution());
    const QRect paint = layout.paintRectPixels(printer.resolution());
    const auto twX = [dpiX](int px) { return int64_t(px) * 1440 / dpiX; };
    const auto twY = [dpiY](int px) { return int64_t(px) * 1440 / dpiY; };
    const int64_t offsetX = twX(paint.left() - full.left());
    const int64_t offsetY = twY(paint.top() - full.top());
    const int64_t rightStrip = twX(full.width() - paint.width()) - offsetX;
    const int64_t bottomStrip = twY(full.height() - paint.height()) - offsetY;
    const int64_t pageRight = twX(paint.width());
    const int64_t pageBottom = twY(paint.height());

    int64_t left = 0, top = 0, right = pageRight, bottom = pageBottom;
    if (Margins.LeftTw >= offsetX)
        left = Margins.LeftTw - offsetX;
    else
        Margins.SetLeft(0);
    if (Margins.TopTw >= offsetY)
        top = Margins.TopTw - offsetY;
    else
        Margins.SetTop(0);
    if (Margins.RightTw >= rightStrip)
        right = pageRight - Margins.RightTw + rightStrip;
    else
        Margins.SetRight(0);
    if (Margins.BottomTw >= bottomStrip)
        bottom = pageBottom - Margins.BottomTw + bottomStrip;
    else
        Margins.SetBottom(0);
    // A margin pair wider than the paper leaves a one-pixel column rather
    // than a negative rectangle.
    const double l = left * dpiX / 1440.0, t = top * dpiY / 1440.0;
    const double r = std::max(right * dpiX / 1440.0, l + 1), b = std::max(bottom * dpiY / 1440.0, t + 1);
    return QRectF(QPointF(l, t), QPointF(r, b));
}

namespace {

/// Where the layout puts the pages of doc: it counts in 1/64 pixel and
/// cuts the page height to that, so that its pages start at multiples of
/// this (which parts from the page size by a pixel every hundred pages).
double LaidOutPageHeight(const QTextDocument& doc)
{
    return std::floor(doc.pageSize().height() * 64) / 64;
}

}  // namespace

void TQVRichEdit::LayOut(QTextDocument& doc, QPrinter& printer, const QRectF& textRect) const
{
    doc.setDocumentMargin(0);
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setPageSize(textRect.size());
}

TQVRichEdit::tPages TQVRichEdit::LayOutPages(QPrinter& printer)
{
    tPages pages;
    if (PrintRange == TPrintRange::Selection) {
        pages.Doc = std::make_unique<QTextDocument>();
        pages.Doc->setDefaultFont(document()->defaultFont());
        QTextCursor(pages.Doc.get()).insertFragment(textCursor().selection());
    } else {
        pages.Doc.reset(document()->clone());
    }
    pages.TextRect = FormatRange(printer);
    LayOut(*pages.Doc, printer, pages.TextRect);
    const int pageCount = pages.Doc->pageCount();
    pages.First = 1;
    pages.Last = pageCount;
    if (PrintRange == TPrintRange::PageNums) {
        pages.First = std::max(1, FromPage);
        pages.Last = std::min(pageCount, ToPage);
    }
    return pages;
}

int TQVRichEdit::PrintTo(QPrinter& printer, const QString& caption)
{
    printer.setDocName(caption);
    const tPages pages = LayOutPages(printer);
    if (pages.First > pages.Last)
        return 0;  // the range lies beyond the text: no job at all
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const int printed = PaintPages(painter, printer, pages);
    painter.end();
    return printed;
}

int TQVRichEdit::PaintPages(QPainter& painter, QPrinter& printer, const tPages& pages)
{
    const double pageHeight = LaidOutPageHeight(*pages.Doc);
    for (int page = pages.First; page <= pages.Last; ++page)
        PaintPage(painter, printer, *pages.Doc, pages.TextRect, page, pageHeight, page, page > pages.First);
    return pages.Last - pages.First + 1;
}

void TQVRichEdit::PaintPage(QPainter& painter, QPrinter& printer, QTextDocument& doc, const QRectF& textRect,
                            int page, double height, int number, bool newSheet)
{
    if (newSheet)
        printer.newPage();
    canvas_ = &painter;
    printer_ = &printer;
    const double top = (page - 1) * LaidOutPageHeight(doc);
    painter.save();
    painter.translate(textRect.left(), textRect.top() - top);
    doc.drawContents(&painter, QRectF(0, top, textRect.width(), height));
    painter.restore();
    pageNumber_ = number;
    painter.save();
    if (OnHeader)
        OnHeader(this);
    painter.restore();
    painter.save();
    if (OnFooter)
        OnFooter(this);
    painter.restore();
    canvas_ = nullptr;
    printer_ = nullptr;
    pageNumber_ = 0;
}

// --- TQVRichEdit::tPieces --------------------------------------------------------

TQVRichEdit::tPieces::tPieces(TQVRichEdit& edit, QPrinter& printer, QPainter& painter)
    : edit_(edit), printer_(printer), painter_(painter), textRect_(edit.FormatRange(printer))
{
}

bool TQVRichEdit::tPieces::print(bool all)
{
    std::unique_ptr<QTextDocument> doc(edit_.document()->clone());
    edit_.LayOut(*doc, printer_, textRect_);
    const double pageHeight = LaidOutPageHeight(*doc);
    const int count = doc->pageCount();
    if (!all && count <= 1)
        return true;  // the one page may fill on
    int whole = count;   // pages printed whole
    double partTop = 0;  // and the text of the page after them above this
    int keepFrom = -1;   // the position the text kept starts at
    if (!all) {
        // The last paragraph may go on in the next piece: the text from the
        // first paragraph with a line on the last page waits for it. (A
        // line that does not fit at the foot of a page starts the next one;
        // the paragraph's bounding rectangle does not show that, its lines
        // do.)
        const auto lineTop = [](const QTextBlock& block, int line) {
            return block.layout()->position().y() + block.layout()->lineAt(line).y();
        };
        const auto pageOf = [pageHeight](double top) { return int(std::floor(top / pageHeight)); };
        QTextBlock kept = doc->lastBlock();
        while (kept.previous().isValid()) {
            const QTextBlock before = kept.previous();
            const int lines = before.layout()->lineCount();
            if (lines > 0 && pageOf(lineTop(before, lines - 1)) < count - 1)
                break;
            kept = before;
        }
        const double top = kept.layout()->lineCount() > 0 ? lineTop(kept, 0) : kept.layout()->position().y();
        whole = pageOf(top);
        const QTextBlock before = kept.previous();
        if (before.isValid() && before.layout()->lineCount() > 0 &&
            pageOf(lineTop(before, before.layout()->lineCount() - 1)) == whole)
            partTop = top - whole * pageHeight;  // text above it on its page
        keepFrom = kept.position();
    }
    const auto printed = [this] { return !PagePrinted || PagePrinted(pages_); };
    for (int page = 1; page <= whole; ++page) {
        edit_.PaintPage(painter_, printer_, *doc, textRect_, page, pageHeight, pages_ + 1, pages_ > 0);
        ++pages_;
        if (!printed())
            return false;
    }
    if (partTop > 0) {
        // A paragraph that runs on from the middle of a page starts the
        // next piece on a page of its own.
        edit_.PaintPage(painter_, printer_, *doc, textRect_, whole + 1, partTop, pages_ + 1, pages_ > 0);
        ++pages_;
        if (!printed())
            return false;
    }
    if (keepFrom > 0) {
        // The text before goes; the first paragraph kept keeps its own tab
        // stops (a removal leaves the first paragraph's format in place).
        QTextDocument& text = *edit_.document();
        const QTextBlockFormat format = text.findBlock(keepFrom).blockFormat();
        QTextCursor cursor(&text);
        cursor.setPosition(keepFrom, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setBlockFormat(format);
    }
    return true;
}

QByteArray TQVRichEdit::ToRtf(bool selectionOnly) const
{
    if (!selectionOnly)
        return RtfWriter::Write(*document());
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    QTextCursor(&part).insertFragment(textCursor().selection());
    return RtfWriter::Write(part);
}

bool TQVRichEdit::SaveRtf(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray rtf = ToRtf();
    return file.write(rtf) == rtf.size();
}

QMimeData* TQVRichEdit::createMimeDataFromSelection() const
{
    // Qt's own mime data lists a fixed set of formats; copy them over.
    std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : own->formats())
        data->setData(format, own->data(format));
    const QByteArray rtf = ToRtf(true);
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    return data;
}

// --- appending -------------------------------------------------------------------

namespace RichText {

namespace {
QTextCursor endCursor(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    return cursor;
}
}  // namespace

void AppendLine(QTextDocument& doc, const QString& text)
{
    QTextCursor cursor = endCursor(doc);
    const QTextCharFormat plain;
    // Formatted text may have left its last paragraph open: a line always
    // starts on a line of its own.
    if (cursor.block().length() > 1)
        cursor.insertBlock(cursor.blockFormat(), plain);
    cursor.insertText(text, plain);
    cursor.insertBlock(cursor.blockFormat(), plain);
}

void AppendMarkup(QTextDocument& doc, const QString& markup)
{
    QTextCursor cursor = endCursor(doc);
    for (const tMarkupRun& run : MarkupToRuns(markup)) {
        QTextCharFormat format;
        if (run.bold)
            format.setFontWeight(QFont::Bold);
        if (run.italic)
            format.setFontItalic(true);
        if (run.underline)
            format.setFontUnderline(true);
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock(cursor.blockFormat(), format);
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], format);
        }
    }
}

void SetTabStops(QTextDocument& doc, const QList<qreal>& positionsPx)
{
    QTextCursor cursor = endCursor(doc);
    QTextBlockFormat format = cursor.blockFormat();
    QList<QTextOption::Tab> tabs;
    for (qreal px : positionsPx)
        tabs.append(QTextOption::Tab(px, QTextOption::LeftTab));
    format.setTabPositions(tabs);
    cursor.setBlockFormat(format);
}

}  // namespace RichText

void AppendRtf(TQVRichEdit& edit, const QString& markup)
{
    RichText::AppendMarkup(*edit.document(), markup);
}
