#pragma once

#include <QList>
#include <QPrinter>
#include <QString>
#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QTextDocument;

/// Unit of the published margin values.
enum TMeasurementUnits { muInches = 0, muMillimeters = 1 };

/// Page margins of a printout measured from the paper's edges: the published
/// values in thousandths of an inch (muInches) or hundredths of a millimetre
/// (muMillimeters), and the same distances in twips (1/1440 inch), derived
/// on every change. Owned by its TQVRichEdit.
class TMargin {
public:
    TMargin();

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Right() const { return right_; }
    int32_t Bottom() const { return bottom_; }
    TMeasurementUnits Units() const { return units_; }
    void SetLeft(int32_t value);
    void SetTop(int32_t value);
    void SetRight(int32_t value);
    void SetBottom(int32_t value);
    /// Converts the four stored values (truncating); the twips stay as
    /// they were, as they describe the same distances.
    void SetUnits(TMeasurementUnits units);

    int32_t LeftTw = 0;
    int32_t TopTw = 0;
    int32_t RightTw = 0;
    int32_t BottomTw = 0;

private:
    void UpdateTwips();
    void set(int32_t& field, int32_t value);
    int32_t toTwips(int32_t value) const;

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
    TMeasurementUnits units_ = muMillimeters;
};

/// Which part of the text a print takes.
enum class TPrintRange { AllPages, Selection, PageNums };

/// The rich edit in which every text chart window and printout lays out its
/// text: a QTextEdit with page margins from the paper's edge, paged printing
/// with a page range and a header and footer hook per page, an RTF copy on
/// the clipboard and RTF saving (Qt has none; see RtfWriter).
///
/// Printing works on a copy of the document laid out on the printer at the
/// printer's resolution; the hooks draw on the same painter after each
/// page's text, in device pixels with the origin at the printable area's
/// top-left corner.
class TQVRichEdit : public QTextEdit {
public:
    explicit TQVRichEdit(QWidget* owner = nullptr);

    TMargin Margins;
    TPrintRange PrintRange = TPrintRange::AllPages;
    int FromPage = 1;
    int ToPage = 1;
    std::function<void(TQVRichEdit*)> OnHeader;
    std::function<void(TQVRichEdit*)> OnFooter;

    /// Prints on the program's printer with the caption as document title
    /// (asking for a printer first when none is known; a printer that
    /// cannot start is reported); returns the number of pages printed.
    int Print(const QString& caption);
    /// Prints on the given printer as a job of its own; returns the number
    /// of pages printed (0 when it could not start).
    int PrintTo(QPrinter& printer, const QString& caption);

    /// A print of a text too long to lay out whole (a layout of some
    /// thousand pages at printer resolution overflows, and holds every page
    /// in memory): the text is written a piece at a time into the control
    /// and printed as it comes, on an active painter. PrintFullPages prints
    /// the pages the text fills so far, all but the page where its last
    /// paragraph reaches, and takes their text out of the control; Finish
    /// prints what is left. The pages are numbered on from piece to piece
    /// and get the header and footer hooks.
    class tPieces {
    public:
        tPieces(TQVRichEdit& edit, QPrinter& printer, QPainter& painter);
        tPieces(const tPieces&) = delete;
        tPieces& operator=(const tPieces&) = delete;
        /// False when PagePrinted stopped the print.
        bool PrintFullPages() { return print(false); }
        bool Finish() { return print(true); }
        int Pages() const { return pages_; }
        /// Told after each page with the number of pages printed; answering
        /// false stops the print.
        std::function<bool(int pages)> PagePrinted;

    private:
        bool print(bool all);

        TQVRichEdit& edit_;
        QPrinter& printer_;
        QPainter& painter_;
        QRectF textRect_;
        int pages_ = 0;
    };

    // --- valid while a print runs (for the hooks) ---------------------------
    QPainter* Canvas() const { return canvas_; }
    QPrinter* Printer() const { return printer_; }
    int PageNumber() const { return pageNumber_; }

    /// The text rectangle of a page in device pixels (origin at the printable
    /// area) after the margins; margins narrower than the unprintable border
    /// are dropped to zero for good, as the published property is cleared.
    QRectF FormatRange(QPrinter& printer);

    /// The whole text (or the selection) as an RTF document.
    QByteArray ToRtf(bool selectionOnly = false) const;
    /// Writes the whole text as RTF; false when the file cannot be written.
    bool SaveRtf(const QString& fileName) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    /// The text as printed pages: a copy of the document laid out on the
    /// printer, its text rectangle and the pages to print (none when first
    /// is beyond last).
    struct tPages {
        std::unique_ptr<QTextDocument> Doc;
        QRectF TextRect;
        int First = 1;
        int Last = 0;
    };
    tPages LayOutPages(QPrinter& printer);
    /// Lays doc out in pages of the printer's text rectangle.
    void LayOut(QTextDocument& doc, QPrinter& printer, const QRectF& textRect) const;
    /// Paints the pages with painter, active on printer.
    int PaintPages(QPainter& painter, QPrinter& printer, const tPages& pages);
    /// Paints page (from 1) of a laid-out doc, down to height of it, as page
    /// number of the print, with the header and footer; a page after the
    /// print's first starts a new sheet.
    void PaintPage(QPainter& painter, QPrinter& printer, QTextDocument& doc, const QRectF& textRect, int page,
                   double height, int number, bool newSheet);

    QPainter* canvas_ = nullptr;
    QPrinter* printer_ = nullptr;
    int pageNumber_ = 0;
};

// Appending to a rich-text document the way the reports build their text:
// every line a paragraph of its own in the document's default font, tab
// stops carried by the paragraph format into the lines that follow.
namespace RichText {

/// Appends text as one paragraph (an empty text gives an empty line),
/// after a line break when formatted text left the last paragraph open.
void AppendLine(QTextDocument& doc, const QString& text);
/// Appends the program's markup as formatted text (bold, italic,
/// underline, line breaks), continuing the document's last paragraph.
void AppendMarkup(QTextDocument& doc, const QString& markup);
/// Tab stops (pixels of the screen) for the paragraph being written and
/// those after it.
void SetTabStops(QTextDocument& doc, const QList<qreal>& positionsPx);

}  // namespace RichText

/// Appends a fragment of markup to the control's content as formatted text.
void AppendRtf(TQVRichEdit& edit, const QString& markup);
