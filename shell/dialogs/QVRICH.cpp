#include "shell/dialogs/QVRICH.h"

#include "engine/texts/Markup.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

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

int TQVRichEdit::Print(const QString& caption, const QString& cancelText)
{
    ProgramPrinter::tJob job(this);
    if (!job.Ready())
        return 0;
    return PrintOn(&job, job.Printer(), caption, cancelText);
}

int TQVRichEdit::PrintTo(QPrinter& printer, const QString& caption, const QString& cancelText)
{
    return PrintOn(nullptr, printer, caption, cancelText);
}

int TQVRichEdit::PrintOn(ProgramPrinter::tJob* job, QPrinter& device, const QString& caption,
                         const QString& cancelText)
{
    const bool whole = PrintRange == TPrintRange::AllPages;
    if (whole && IsLong())
        return InPieces(job, device, caption, {}, false, cancelText);
    device.setDocName(caption);
    const tPages pages = LayOutPages(device);
    if (!pages.LaidOut) {
        if (whole)
            return InPieces(job, device, caption, {}, false, cancelText);
        MessageBox::Warning(DialogCommon::Text(660) + QLatin1Char('\n') + DialogCommon::Text(665));
        return 0;
    }
    if (pages.First > pages.Last)
        return 0;  // the range lies beyond the text: no job at all
    if (job) {
        QPainter* painter = job->Begin(caption);
        if (!painter)
            return 0;
        const int printed = PaintPages(*painter, device, pages);
        return job->End() ? printed : 0;  // written whole, or said why not
    }
    ProgramPrinter::tOutput output(device);
    QPainter painter;
    if (!output.Open() || !painter.begin(&device)) {
        MessageBox::Warning(output.Error.isEmpty() ? ProgramPrinter::StartFailure(device) : output.Error);
        return 0;
    }
    const int printed = PaintPages(painter, device, pages);
    if (output.Close(painter.end()))
        return printed;
    MessageBox::Warning(output.Error);
    return 0;
}

bool TQVRichEdit::IsLong() const
{
    // Up to two pieces are laid out at once in little time; a full line of
    // a report holds about a hundred characters.
    const QTextDocument& text = *document();
    const int64_t lines = int64_t(PieceLines) * 2;
    return text.blockCount() > lines || text.characterCount() > lines * 100;
}

int TQVRichEdit::PrintInPieces(const QString& caption, QPrinter* printer, const tWriter& write, bool consume,
                               const QString& cancelText)
{
    // The printer is asked for first: the pages go out as they are written.
    ProgramPrinter::tJob job(this);
    if (!printer && !job.Ready())
        return 0;
    return InPieces(printer ? nullptr : &job, printer ? *printer : job.Printer(), caption, write, consume,
                    cancelText);
}

int TQVRichEdit::InPieces(ProgramPrinter::tJob* job, QPrinter& device, const QString& caption,
                          const tWriter& write, bool consume, const QString& cancelText)
{
    QPainter own;
    std::optional<ProgramPrinter::tOutput> output;
    bool begun = false;
    int pages = 0;
    QString error;
    TProgressDlg progress(QApplication::activeWindow(), caption, [&](TProgressDlg& dialog) {
        QPainter* painter = nullptr;
        if (job) {
            painter = job->Begin(caption);  // says why when it cannot
        } else {
            device.setDocName(caption);
            output.emplace(device);
            if (output->Open() && own.begin(&device))
                painter = &own;
            else
                error = output->Error.isEmpty() ? ProgramPrinter::StartFailure(device) : output->Error;
        }
        if (!painter)
            return false;
        begun = true;
        const auto label = [](int page) { return DialogCommon::Text(661).arg(page); };
        dialog.SetText(label(1));
        tPieces pieces(*this, device, *painter, consume);
        pieces.Progress = [&] {
            dialog.SetText(label(std::max(1, pieces.Pages())));
            return dialog.Advance(pieces.Done());
        };
        const bool finished = (!write || write(pieces)) && pieces.Finish();
        pages = pieces.Pages();
        error = pieces.Error;
        return finished;
    });
    if (!cancelText.isEmpty())
        progress.CancelBtn->setText(cancelText);
    if (DialogRunner::Exec(progress) == QDialog::Accepted) {
        // The document counts once it is written whole; a failure is told.
        if (job)
            return job->End() ? pages : 0;
        if (!own.isActive() || own.end()) {
            if (output->Close(true))
                return pages;
            error = output->Error;
        } else {
            error = DialogCommon::Text(662);
        }
    }
    // Cancelled, or stopped: nothing of it is printed, and a file it was to
    // replace stays as it was.
    if (begun) {
        if (!job) {
            if (own.isActive())
                own.end();
        } else {
            job->Discard();
        }
    }
    if (!error.isEmpty())
        MessageBox::Warning(error);
    return 0;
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

/// Whether the layout of doc holds: it counts in 1/64 pixel in 32 bits,
/// and a taller text wraps round to any height. The heights of the
/// paragraphs, each counted on its own, add up to what the layout should
/// hold; half of its range is the bound, leaving room for the page breaks.
bool LaidOut(QTextDocument& doc)
{
    constexpr double Bound = double(1u << 31) / 64 / 2;
    if (doc.pageCount() < 1)
        return false;
    double height = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (const QTextLayout* layout = block.layout())
            height += layout->boundingRect().height();
    return height < Bound;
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
    pages.LaidOut = LaidOut(*pages.Doc);
    const int pageCount = pages.LaidOut ? pages.Doc->pageCount() : 0;
    pages.First = 1;
    pages.Last = pageCount;
    if (PrintRange == TPrintRange::PageNums) {
        pages.First = std::max(1, FromPage);
        pages.Last = std::min(pageCount, ToPage);
    }
    return pages;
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
    // The layout draws every line that touches the clip: the first line of
    // the next page starts right at its foot, and would be written (clipped
    // away, but in the page's text all the same) twice.
    doc.drawContents(&painter, QRectF(0, top, textRect.width(), std::max(0.0, height - 0.5)));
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

namespace {

/// The paragraphs of text from position from (a paragraph's start) to to
/// (a paragraph's end) as a document of their own, with their formats; its
/// positions are those of text less from.
std::unique_ptr<QTextDocument> CopyOf(QTextDocument& text, int from, int to)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->rootFrame()->setFrameFormat(text.rootFrame()->frameFormat());
    doc->setDefaultFont(text.defaultFont());
    doc->setDefaultTextOption(text.defaultTextOption());
    QTextCursor source(&text);
    source.setPosition(from);
    source.setPosition(to, QTextCursor::KeepAnchor);
    QTextCursor target(doc.get());
    target.insertFragment(source.selection());
    // The copy's first paragraph keeps the format of the empty one it went
    // into: its tab stops come back from the original.
    target.setPosition(0);
    target.setBlockFormat(text.findBlock(from).blockFormat());
    return doc;
}

/// Where a piece is cut after its full pages: the pages printed whole, the
/// height of a part page printed after them (0 when none), and the position
/// from which its text waits for the next piece.
struct tCut {
    int Whole = 0;
    double PartTop = 0;
    int KeepFrom = 0;
};

/// The cut of a laid-out piece of count pages before its last page, which
/// the text to come may fill on. Where a paragraph begins a page (the page
/// breaks between paragraphs) the next piece starts there on a new page,
/// as the whole layout would go on. Without such a page, the paragraphs
/// that end on the last page wait, and the text above them on their page
/// is printed as a part page.
tCut CutBeforeLastPage(QTextDocument& doc, double pageHeight, int count)
{
    const auto pageOf = [pageHeight](double top) { return int(std::floor(top / pageHeight)); };
    const auto lineTop = [](const QTextBlock& block, int line) {
        return block.layout()->position().y() + block.layout()->lineAt(line).y();
    };
    const auto lines = [](const QTextBlock& block) { return block.layout() ? block.layout()->lineCount() : 0; };
    tCut cut;
    for (QTextBlock block = doc.lastBlock(); block.isValid() && block.previous().isValid(); block = block.previous()) {
        QTextBlock before = block.previous();
        while (before.isValid() && lines(before) == 0)
            before = before.previous();
        if (lines(block) == 0 || !before.isValid())
            continue;
        const int page = pageOf(lineTop(block, 0));
        if (page > pageOf(lineTop(before, lines(before) - 1))) {
            cut.Whole = page;
            cut.KeepFrom = block.position();
            return cut;
        }
    }
    // No page begins with a paragraph. (A line that does not fit at the
    // foot of a page starts the next one; the paragraph's bounding
    // rectangle does not show that, its lines do.)
    QTextBlock kept = doc.lastBlock();
    while (kept.previous().isValid()) {
        const QTextBlock before = kept.previous();
        if (lines(before) > 0 && pageOf(lineTop(before, lines(before) - 1)) < count - 1)
            break;
        kept = before;
    }
    const double top = lines(kept) > 0 ? lineTop(kept, 0) : kept.layout()->position().y();
    cut.Whole = pageOf(top);
    const QTextBlock before = kept.previous();
    if (before.isValid() && lines(before) > 0 && pageOf(lineTop(before, lines(before) - 1)) == cut.Whole)
        cut.PartTop = top - cut.Whole * pageHeight;  // text above it on its page
    cut.KeepFrom = kept.position();
    return cut;
}

}  // namespace

TQVRichEdit::tPieces::tPieces(TQVRichEdit& edit, QPrinter& printer, QPainter& painter, bool consume)
    : edit_(edit), printer_(printer), painter_(painter), textRect_(edit.FormatRange(printer)), consume_(consume)
{
}

bool TQVRichEdit::tPieces::Written(double part)
{
    writes_ = true;
    written_ = std::clamp(part, 0.0, 1.0);
    if (edit_.document()->blockCount() > edit_.PieceLines && !PrintFullPages())
        return false;
    return moved();
}

double TQVRichEdit::tPieces::Done() const
{
    // A text written for the print takes most of the work in its writing.
    constexpr double WritingPart = 0.9;
    const double finished =
        finishFrom_ < 0 || finishTotal_ <= 0 ? 0 : std::clamp((printed_ - finishFrom_) / finishTotal_, 0.0, 1.0);
    return writes_ ? WritingPart * written_ + (1 - WritingPart) * finished : finished;
}

bool TQVRichEdit::tPieces::print(bool all)
{
    QTextDocument& text = *edit_.document();
    if (from_ >= text.characterCount())
        return true;  // printed to its end
    if (all && finishFrom_ < 0) {
        finishFrom_ = printed_;
        finishTotal_ = text.characterCount() - from_;
    }
    int budget = std::max(1, edit_.PieceLines);
    bool overflowed = false;
    for (;;) {
        // The piece: at most budget paragraphs, and no more characters than
        // that many full lines hold.
        const QTextBlock first = text.findBlock(from_);
        QTextBlock last = first;
        int64_t chars = last.length();
        int blocks = 1;
        for (; last.next().isValid() && blocks < budget && chars < int64_t(budget) * 100; ++blocks) {
            last = last.next();
            chars += last.length();
        }
        const bool toEnd = !last.next().isValid();
        const int start = first.position();
        const std::unique_ptr<QTextDocument> doc = CopyOf(text, start, last.position() + last.length() - 1);
        edit_.LayOut(*doc, printer_, textRect_);
        if (!LaidOut(*doc)) {
            if (first == last) {
                Error = DialogCommon::Text(663);
                return false;
            }
            budget = std::max(1, blocks / 2);
            overflowed = true;
            continue;
        }
        const double pageHeight = LaidOutPageHeight(*doc);
        const int count = doc->pageCount();
        const bool rest = all && toEnd;  // everything left goes now
        tCut cut;
        if (rest)
            cut.Whole = count;
        else if (count > 1)
            cut = CutBeforeLastPage(*doc, pageHeight, count);
        if (!rest && cut.Whole == 0 && cut.PartTop <= 0) {
            // Nothing fills a page yet: the text to come goes with it, or
            // a larger piece is laid out.
            if (toEnd)
                return true;
            if (overflowed) {
                Error = DialogCommon::Text(664);
                return false;
            }
            budget = budget > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : budget * 2;
            continue;
        }
        // The characters printed as the pages go (for the progress): those
        // above the top of the next page.
        const double base = printed_;
        const int pieceChars = doc->characterCount();
        const auto printedTo = [&](int page) {
            const int at = doc->documentLayout()->hitTest(QPointF(0, page * pageHeight), Qt::FuzzyHit);
            return at < 0 ? pieceChars : at;
        };
        for (int page = 1; page <= cut.Whole; ++page) {
            edit_.PaintPage(painter_, printer_, *doc, textRect_, page, pageHeight, pages_ + 1, pages_ > 0);
            ++pages_;
            printed_ = base + printedTo(page);
            if (!moved())
                return false;
        }
        if (cut.PartTop > 0) {
            // A paragraph that runs on from the middle of a page starts the
            // next piece on a page of its own.
            edit_.PaintPage(painter_, printer_, *doc, textRect_, cut.Whole + 1, cut.PartTop, pages_ + 1, pages_ > 0);
            ++pages_;
            printed_ = base + cut.KeepFrom;
            if (!moved())
                return false;
        }
        if (rest) {
            printed_ = base + pieceChars;
            from_ = text.characterCount();
            return true;
        }
        printed_ = base + cut.KeepFrom;
        from_ = start + cut.KeepFrom;
        if (consume_ && from_ > 0) {
            // The text before goes; the first paragraph kept keeps its own
            // tab stops (a removal leaves the first paragraph's format in
            // place).
            const QTextBlockFormat format = text.findBlock(from_).blockFormat();
            QTextCursor cursor(&text);
            cursor.setPosition(from_, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.setBlockFormat(format);
            from_ = 0;
        }
        if (toEnd)
            return true;
        budget = std::max(1, edit_.PieceLines);
        overflowed = false;
    }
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
