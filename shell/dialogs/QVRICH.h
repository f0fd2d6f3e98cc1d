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

namespace ProgramPrinter {
class tJob;
}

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

    class tPieces;

    /// Prints on the program's printer with the caption as document title
    /// (asking for a printer first when none is known, and at every print
    /// to a file; a printer that cannot start is reported); returns the
    /// number of pages printed, 0 when nothing was. A long text (IsLong) is
    /// printed a piece at a time behind a progress dialog whose Cancel
    /// button reads cancelText ("Cancel" when empty).
    int Print(const QString& caption, const QString& cancelText = QString());
    /// The same on the given printer as a job of its own.
    int PrintTo(QPrinter& printer, const QString& caption, const QString& cancelText = QString());

    /// Paragraphs laid out at a time when printing in pieces. The layout
    /// counts in 1/64 pixel: laid out whole at printer resolution, a text
    /// of some thousand pages overflows it (and holds every page in
    /// memory).
    int PieceLines = 6000;
    /// A whole-text print of more than two pieces' paragraphs, or of more
    /// characters than that many full lines hold, goes in pieces.
    bool IsLong() const;

    /// Writes the text of a print in pieces into the control, telling
    /// pieces.Written as it goes (nothing for a text already whole); false
    /// once it stopped.
    using tWriter = std::function<bool(tPieces& pieces)>;
    /// A print in pieces behind a progress dialog titled caption with
    /// Cancel: the program's printer is asked for first (or printer is
    /// given), the job starts once the dialog shows, write runs and then
    /// the rest is printed. consume: the printed text is taken out of the
    /// control as it goes (a printout written for the print); otherwise the
    /// control keeps it. Returns the pages printed; 0 when the user
    /// cancelled (the file written goes, and nothing is said) or when the
    /// print could not start or go on (a message says why).
    int PrintInPieces(const QString& caption, QPrinter* printer, const tWriter& write, bool consume,
                      const QString& cancelText = QString());

    /// The text printed a piece at a time on an active painter: each piece,
    /// a bounded number of paragraphs, is laid out on its own and its full
    /// pages printed; the text from the last page on waits for the next
    /// piece, which starts on a new page where the whole layout would (at
    /// the last page break between two paragraphs). PrintFullPages prints
    /// every page but the one the text reaches so far; Finish prints the
    /// rest. The pages are numbered on from piece to piece and get the
    /// header and footer hooks.
    class tPieces {
    public:
        /// consume: see PrintInPieces.
        tPieces(TQVRichEdit& edit, QPrinter& printer, QPainter& painter, bool consume = true);
        tPieces(const tPieces&) = delete;
        tPieces& operator=(const tPieces&) = delete;
        /// False when Progress stopped the print or it failed (Error).
        bool PrintFullPages() { return print(false); }
        bool Finish() { return print(true); }
        /// After a slice of text was written, part (0 to 1) of the whole:
        /// once the control holds more than a piece, the pages filled are
        /// printed. False once the print stopped.
        bool Written(double part);
        int Pages() const { return pages_; }
        /// The part of the work done (0 to 1): the writing, as Written was
        /// told, then the printing of what was left.
        double Done() const;
        /// Told after each page printed and each slice written; answering
        /// false stops the print.
        std::function<bool()> Progress;
        /// Why the print stopped when it could not go on; empty otherwise.
        QString Error;

    private:
        bool print(bool all);
        bool moved() { return !Progress || Progress(); }

        TQVRichEdit& edit_;
        QPrinter& printer_;
        QPainter& painter_;
        QRectF textRect_;
        bool consume_;
        int pages_ = 0;
        int from_ = 0;            // where the text not printed yet starts
        bool writes_ = false;     // Written was told
        double written_ = 0;      // as Written was told
        double finishFrom_ = -1;  // characters printed when Finish began
        double finishTotal_ = 0;  // and left then
        double printed_ = 0;      // characters printed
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
        bool LaidOut = true;  // false when the layout overflowed
    };
    tPages LayOutPages(QPrinter& printer);
    /// Print and PrintTo: on the job's printer when job is given, else on
    /// device as a job of its own. The whole text goes in pieces when it is
    /// long or its layout overflowed; another range whose layout overflowed
    /// is a message.
    int PrintOn(ProgramPrinter::tJob* job, QPrinter& device, const QString& caption, const QString& cancelText);
    /// PrintInPieces, on the job's printer or device likewise.
    int InPieces(ProgramPrinter::tJob* job, QPrinter& device, const QString& caption, const tWriter& write,
                 bool consume, const QString& cancelText);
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
