#pragma once

#include <QString>

#include <memory>

class QFileDevice;
class QPagedPaintDevice;
class QPageLayout;
class QPainter;
class QPrinter;
class QTemporaryFile;
class QWidget;

/// The one printer of the run, which every print of the program uses. It is
/// chosen the desktop way, in the system's print dialog (the print server's
/// printers and "Print to File (PDF)" with its output file): by File >
/// Printer setup, or by the first print of the run when the system has no
/// default printer. The choice holds until the program ends. A printer that
/// writes a file asks again at every print, proposing a name no file has
/// yet, so that no earlier file is replaced unless the user chooses it. A
/// print that cannot start says so in a message box; a cancelled dialog
/// prints nothing and says nothing. A print whose document cannot be
/// written whole says so with its cause and leaves the file as it was; the
/// printer that wrote it is then made anew, so that the next print starts
/// clean.
///
/// The dialog runs through DialogRunner and the messages through
/// MessageBox, so tests answer both as a user would.
namespace ProgramPrinter {

/// The printer (600 dpi): the system's default printer, or a PDF writer
/// without a file until the user chooses.
QPrinter& Printer();

/// True when a printer is chosen: the user chose one this run, or the
/// system has a default printer.
bool Known();

/// True when the printer writes a PDF file rather than printing on paper.
bool WritesFile();

/// The name a print to file proposes after one to name: name itself while
/// no file has it (or it names a device), else the first free of
/// "name (2)", "name (3)" and so on (counting on from a number the name
/// already ends with).
QString FreeFileName(const QString& name);

/// The system's print dialog on the program printer, titled caption (Qt's
/// own title when empty) and with acceptText on its OK button (Qt's when
/// empty). A printer that writes a file proposes a name no file has yet
/// (FreeFileName). True when the user confirmed a printer, which then holds
/// for the rest of the run; on Cancel the printer stays as it was.
bool Choose(QWidget* parent, const QString& caption = QString(), const QString& acceptText = QString());

/// Before a print: asks for a printer when none is known, and at every
/// print to a file. False when the user cancelled, so that nothing is
/// printed and nothing said.
bool Ready(QWidget* parent);

/// The message of a print that could not start on device, with its cause
/// as far as it is known (the file that cannot be written, the printer).
QString StartFailure(const QPagedPaintDevice& device);

/// Gives printer the program printer's destination (printer or PDF file),
/// resolution, paper and copies, for a print that needs a printer of its
/// own (a print preview).
void CopyTo(QPrinter& printer);

/// Forgets the printer chosen: as at the start of a run on a system
/// without a default printer (for tests).
void Forget();

/// The document of one print on printer, written whole or not at all.
/// While the object lives a printer that writes a PDF file writes into a
/// temporary file of its own; Close then checks that the document is whole
/// and puts it where the printer was to write it: the file chosen (which a
/// failure leaves as it was) or a device such as /dev/full. A printer on
/// paper prints as it does.
class tOutput {
public:
    explicit tOutput(QPrinter& printer);
    /// The printer's own file name back; a document not closed is dropped.
    ~tOutput();
    tOutput(const tOutput&) = delete;
    tOutput& operator=(const tOutput&) = delete;

    /// Before the job starts: false, with Error, when the file cannot be
    /// written or no temporary file can be made (the printer is then as it
    /// was).
    bool Open();
    /// After the painter ended, ended being its answer: true when the whole
    /// document is in place; false, with Error, when it could not be
    /// written.
    bool Close(bool ended);
    /// Why Open or Close failed.
    QString Error;

private:
    void RestoreName();

    QPrinter& printer_;
    QString target_;
    bool redirected_ = false;
    std::unique_ptr<QTemporaryFile> document_;  // what the printer writes
    std::unique_ptr<QFileDevice> file_;         // where it goes, open from the start
    bool existed_ = false;                      // file_ replaces an earlier file
};

class tCommand;

/// One print on the program printer: Ready() asks for a printer when none
/// is known or the printer writes a file (once for the job, and once for
/// all the jobs of a command), Begin() starts the job and gives the painter
/// of its pages. The
/// job ends with the object, and the printer's paper and page mode are
/// restored. Inside a tCommand the print's pages join the command's job.
class tJob {
public:
    /// parent: the window whose print this is (the print dialog's owner).
    explicit tJob(QWidget* parent);
    ~tJob();
    tJob(const tJob&) = delete;
    tJob& operator=(const tJob&) = delete;

    /// False when the user cancelled the print dialog, or an earlier print
    /// of the same command was cancelled or could not start.
    bool Ready();
    QPrinter& Printer() const;
    /// Starts the job titled title, or the next page of the command's job,
    /// with the page layout given (the printer's own when null) and, when
    /// fullPage, the origin at the paper's corner. Null when the printer
    /// could not start; a message box has said so.
    QPainter* Begin(const QString& title, const QPageLayout* layout = nullptr, bool fullPage = false);
    /// Ends a job of its own and writes its document out: false (a message
    /// has said why) when it could not be written whole or did not begin.
    /// A job that joined a command's document ends with the command. The
    /// object calls it when it goes, if not called before.
    bool End();
    /// The user stopped the print after its pages began: nothing of it is
    /// to be printed. A PDF file is not written, and an earlier file of its
    /// name stays (a command's job stops the command's later prints too).
    /// A print server's printer receives a job only when it ends, but Qt
    /// cannot withdraw one that has begun: it gets the pages painted.
    void Discard();

private:
    QWidget* parent_;
    tCommand* command_;
    std::unique_ptr<QPainter> own_;
    std::unique_ptr<tOutput> output_;
    QPainter* painter_ = nullptr;
    std::unique_ptr<QPageLayout> savedLayout_;
    bool savedFullPage_ = false;
    bool discard_ = false;
    bool ready_ = false;
    bool failed_ = false;
};

/// The prints of one command as one job while the object lives: Print >
/// All gives one document with its report and then its wheel. The print
/// dialog asks once for the command; a print of it that is cancelled or
/// cannot start stops the others (one question, one message). The document
/// is written out when the command ends, and a failure told then. A command
/// opened inside another joins it.
class tCommand {
public:
    tCommand();
    ~tCommand();
    tCommand(const tCommand&) = delete;
    tCommand& operator=(const tCommand&) = delete;

private:
    friend class tJob;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<tOutput> output_;
    bool stopped_ = false;
    bool ready_ = false;
    bool outer_ = false;
    bool discard_ = false;
};

}  // namespace ProgramPrinter
