/*
 * Turns a "cgi-bin/astro/" address into an HTML page file and shows it in a window that works on
 * its own charts. Open shows the window and navigates it; TBrowser then calls SetRequest and
 * RunAstroAction, which lets a file action fill Response, writes the content to a new file and
 * leaves its path in PendingAddress for the base class to load. A link to another kind of page, or
 * one that names a date, goes to OpenLinked instead, which reads the moment with LinkMoment and
 * opens another window. Wheels, text requests and pages share FirstChart and SecondChart, and
 * failures travel back in LastError.
 */
#include "web/AstroBrowser.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/TwoChartWindows.h"
#include "graphics/windows/qn_gw.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/dialogs/TechniqueEntry.h"
#include "web/BrowserPrint.h"
#include "web/pages/GeneratedFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>


tAstroBrowser::tAstroBrowser(const tChart& chart, const tBrowserEnv& env, QWidget* parent)
    : TBrowser(parent), FirstChart(std::make_unique<tChart>()), Env(env)
{
    FirstChart->Assign(chart);
    TheCalc().CalcChart(*FirstChart);
    setWindowTitle(ChartTitle(*FirstChart));
    // Without settings no root is set, and InsideDocumentRoot refuses every local file while the
    // root is empty.
    if (Env.Page.Options)
        SetDocumentRoot(Env.Page.Options->GetDocumentRoot());
}

tAstroBrowser::~tAstroBrowser() = default;

QString tAstroBrowser::ChartTitle(const tChart& chart)
{
    const QString names = ChartNames(chart);
    return names.isEmpty() ? QString::fromStdString(FormatMoment(chart)) : names;
}

QString tAstroBrowser::ChartNames(const tChart& chart)
{
    // trimmed() removes the joining space when one of the names is missing, and leaves an empty
    // string when both are, which is what ChartTitle tests for.
    return (QString::fromStdString(WithoutControlChars(chart.FIRSTNAME)) + QLatin1Char(' ')
            + QString::fromStdString(WithoutControlChars(chart.NAME)))
        .trimmed();
}

QString tAstroBrowser::GetTitle() { return ChartTitle(*FirstChart); }

void tAstroBrowser::UpdateMenuItems()
{
    if (MenuRef)
        MenuRef->Reset();
}

QString tAstroBrowser::TemplateNumber() const
{
    const QString number = QString::number(Env.Page.Options ? Env.Page.Options->HtmlTemplate : 1);
    return number.size() < 2 ? QLatin1Char('0') + number : number;
}

void tAstroBrowser::Open(tAstroBrowser* window)
{
    OpenChild(window);
    // Kind address and template number join into one action name: "cgi-bin/astro/natal" and
    // template 1 give "cgi-bin/astro/natal01".
    window->Navigate(window->PageAddress() + window->TemplateNumber());
}

QString tAstroBrowser::PagesFolder() const { return Env.Page.Options->GetDocumentRoot() + QStringLiteral("tmp"); }

void tAstroBrowser::SetRequest(const tBrowserRoute& route)
{
    // RunRoute calls this before the action, so Request already holds the path and query of the
    // new address when RunAstroAction reads its fields.
    Request.SetStringVariable(tFileRequest::PathInfoVariable, route.PathInfo);
    Request.SetStringVariable(tFileRequest::QueryVariable, route.Query);
}

// Returns true only when a page file is ready in PendingAddress. False with an empty LastError
// means that OpenLinked opened another window, which RunRoute accepts without a message; false
// with a text is a failure to be told.
bool tAstroBrowser::RunAstroAction(const QString& actionName)
{
    tPageKind kind;
    if (!ActionPageKind(actionName, kind)) {
        LastError = NotServed(actionName);
        return false;
    }
    tPageKind own = tPageKind::Natal;
    // The window's own kind comes from the last part of its address, "compd" for
    // "cgi-bin/astro/compd", so a new kind has to override PageAddress to have its links
    // recognised as its own.
    ActionPageKind(PageAddress().section(QLatin1Char('/'), -1), own);
    const tRequestFields fields = Request.Fields();
    // A date counts as another moment even when the page kind is the same, because this window's
    // charts stay as they are. d2hour or d2min alone do not count.
    const bool namesMoment = fields.Has(QStringLiteral("date2")) || fields.Has(QStringLiteral("d2year")) ||
                             fields.Has(QStringLiteral("d2month")) || fields.Has(QStringLiteral("d2day"));
    if (kind != own || namesMoment) {
        OpenLinked(kind, fields);
        return false;
    }
    if (!Response)
        Response = std::make_unique<tFileResponse>();
    tFileActionInputs inputs;
    // The action borrows the request, the response and the charts by plain pointer and is gone
    // before this method returns. Second is null in a window without a second chart.
    inputs.Request = &Request;
    inputs.Response = Response.get();
    inputs.First = FirstChart.get();
    inputs.Second = SecondChart.get();
    AddActionInputs(inputs);
    std::unique_ptr<tFileAction> action = MakeFileAction(actionName, inputs, Env.Page);
    if (!action) {
        LastError = NotServed(actionName);
        return false;
    }
    if (!action->Run()) {
        LastError = action->LastError.isEmpty() ? T(616) : action->LastError;
        return false;
    }
    // A file of its own for every page: an older page keeps its content.
    if (!QDir().mkpath(PagesFolder())) {
        LastError = T(617).arg(PagesFolder());
        return false;
    }
    QTemporaryFile file(GeneratedFiles::Template(PagesFolder(), QStringLiteral("page"), QStringLiteral("html")));
    // The file has to outlive this object: the engine loads it only after the method has returned.
    // From here on a failure must remove it explicitly, as the error branch below does.
    file.setAutoRemove(false);
    const QByteArray bytes = Response->Content.toUtf8();
    // The length is compared in UTF-8 bytes, not characters, and flush brings out a write error
    // now, before the address is handed on.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        LastError = T(618).arg(file.fileName(), file.errorString());
        file.remove();
        return false;
    }
    PendingAddress = QFileInfo(file.fileName()).absoluteFilePath();
    return true;
}

void tAstroBrowser::DoCommand(int code)
{
    // The operations are virtual, so the window's kind decides what a code does; many base
    // versions are empty. Codes 8 and 21 both open the aspects window, and a code without a case,
    // such as 12, does nothing.
    switch (code) {
    case 0: Print(); break;
    case 1: SaveChart(); break;
    case 2: PrintChart(); break;
    case 3: PrintAnalysis(); break;
    case 4: PrintGraph(); break;
    case 5: PrintAll(); break;
    case 6: SideBySide(); break;
    case 7: SideBySideUS(); break;
    case 8: NewAspects(); break;
    case 9: NewAnalysis(); break;
    case 10: Compare2(); break;
    case 11: SecondChartCommand(); break;
    case 13: ModifyChart(); break;
    case 14: ValuesPie(); break;
    case 15: ValuesBars(); break;
    case 16: Copy(); break;
    case 17: CopyAll(); break;
    case 18: Transits(); break;
    case 19: CompareDay(); break;
    case 20: NewList(); break;
    case 21: NewAspects(); break;
    case 22: Previsions(); break;
    case 23: MoonReturn(); break;
    case 24: SunReturn(); break;
    case 25: Progression(); break;
    case 26: MidPoints(); break;
    default: break;
    }
}

void tAstroBrowser::Print()
{
    // Needs Env.Page.Options to be set: margins, header switch and footer are all read from it.
    TOptions& options = *Env.Page.Options;
    tBrowserPrintLayout layout = tBrowserPrintLayout::FromMargins(options.Margins);
    if (options.Header)
        layout.Header = ChartTitle(*FirstChart);
    layout.Footer = options.Footer;
    tBrowserPrint::Preview(*this, layout);
}

void tAstroBrowser::SecondChartCommand()
{
    if (!SecondChart)
        return;
    // The new window makes its own copy of the second chart and deletes itself on close, so this
    // window keeps no pointer to it.
    Open(new tNatalBrowser(*SecondChart, Env));
}

void tAstroBrowser::DisplayGraph(int kind)
{
    // The graphic window copies the charts it is given.
    if (TAstroGraphicWindow* window = NewWheelWindow(kind, nullptr, *FirstChart, SecondChart.get()))
        OpenChild(window);
}

void tAstroBrowser::LineGraph()
{
    tChart start;
    int days = 0;
    if (!AskClockStart(this, *FirstChart, true, start, days))
        return;
    // The dialog asks for the step in days and the graph takes it in hours: 3 days become 72.
    if (TLineGraphWindow* window = NewLineGraphWindow(nullptr, start, nullptr, days * 24))
        OpenChild(window);
}

void tAstroBrowser::SideBySide()
{
    if (SecondChart)
        OpenChild(new TSideBySideWindow(nullptr, *FirstChart, *SecondChart));
}

void tAstroBrowser::SideBySideUS()
{
    if (SecondChart)
        OpenChild(new TUSSideBySideWindow(nullptr, *FirstChart, *SecondChart));
}

void tAstroBrowser::NotAvailable()
{
    MessageBox::Warning(T(619), windowTitle());
}

void tAstroBrowser::NoPrintout()
{
    MessageBox::Warning(T(620), windowTitle());
}

void tAstroBrowser::Ask(const tTextRequest& request)
{
    if (Env.TextSide)
        Env.TextSide(request);
    else
        NotAvailable();
}

// The request points at this window's charts without owning them, so it must not be kept beyond
// the window's life. Second is null without a second chart, which is why MidPoints tests for one
// first.
tTextRequest tAstroBrowser::Request2(tTextRequest::tKind kind, tTextRequest::tReport report) const
{
    tTextRequest request;
    request.Kind = kind;
    request.Report = report;
    request.First = FirstChart.get();
    request.Second = SecondChart.get();
    return request;
}

// The empty braces give the report its zero value, Chart, and Second stays null: these three
// windows look at the first chart alone.
void tAstroBrowser::NewList() { Ask({tTextRequest::ListWindow, {}, FirstChart.get()}); }

void tAstroBrowser::NewAspects() { Ask({tTextRequest::AspectsWindow, {}, FirstChart.get()}); }

void tAstroBrowser::NewAnalysis() { Ask({tTextRequest::AnalysisWindow, {}, FirstChart.get()}); }

void tAstroBrowser::MidPoints()
{
    if (SecondChart)
        Ask(Request2(tTextRequest::MidpointsWindow));
}

void tAstroBrowser::LinkParms(tParms& parms) const { BirthChart().GetWhenWhere(parms); }

void tAstroBrowser::OpenLinked(tPageKind kind, const tRequestFields& fields)
{
    // In a return or progression window this is the second chart, so links from those pages lead
    // back to the person's birth chart and not to the computed one.
    const tChart& natal = BirthChart();
    switch (kind) {
    case tPageKind::Natal:
        Open(new tNatalBrowser(natal, Env));
        return;
    case tPageKind::CompareDay: {
        tParms parms;
        // Birth time and place are the starting values. For a birth at 14:30 and a form date of 5
        // March 2024 without a time, the day chart is cast for 14:30 on that date at the birth
        // place.
        natal.GetWhenWhere(parms);
        if (!LinkMoment(fields, parms, LastError))
            return;
        tChart day;
        day.SetWhenWhere(parms);
        Open(new tCompDayBrowser(natal, day, Env));
        return;
    }
    case tPageKind::Previsions: {
        // What the previsions command proposes, from the link's moment.
        tParms parms;
        if (!LinkMoment(fields, parms, LastError))
            return;
        parms.Step = TechniqueEntry::DefaultPrevisionStepHours;
        parms.Steps = TechniqueEntry::DefaultPrevisionSteps;
        Open(new tPrevBrowser(natal, parms, Env));
        return;
    }
    case tPageKind::Progression: {
        tParms parms;
        // Virtual: a progression window starts from its own moment and place, other windows from
        // the birth chart's. LinkMoment then replaces the date.
        LinkParms(parms);
        if (!LinkMoment(fields, parms, LastError))
            return;
        Open(new tProgressBrowser(natal, parms, Env));
        return;
    }
    case tPageKind::Transits:
    case tPageKind::Synastry:
    case tPageKind::MoonReturn:
    case tPageKind::SunReturn:
        break;
    }
    // These need what only their dialogs ask for (a period, a partner, a
    // return's date): they open from the birth chart's Chart 2 menu.
    LastError = T(621).arg(T(217));
}

// Form fields win over a "date2" text, and the current moment is used when neither gives a date.
// The parameter when is written only after all tests have passed, so it is unchanged on false.
bool tAstroBrowser::LinkMoment(const tRequestFields& fields, tDateTimeRec& when, QString& error) const
{
    // An empty or absent field takes the fallback and is no error. Text that is not a number
    // clears ok, which stays false whatever the later fields hold.
    const auto number = [&fields](const char* name, int fallback, bool& ok) {
        const QString text = fields.Value(QString::fromLatin1(name)).trimmed();
        if (text.isEmpty())
            return fallback;
        bool read = false;
        const int value = text.toInt(&read);
        ok = ok && read;
        return value;
    };
    const QDateTime now = Env.Page.CurrentDateTime();
    const QString date2 = fields.Value(QStringLiteral("date2")).trimmed();
    bool ok = true;
    QDate date;
    int hour = when.Hour, minute = when.Minute;
    if (fields.Has(QStringLiteral("d2year")) || fields.Has(QStringLiteral("d2month")) ||
        fields.Has(QStringLiteral("d2day"))) {
        // A missing month or day becomes 1, so a year of 1990 alone means 1 January 1990. A
        // missing year becomes 0, which QDate holds invalid, so the test below refuses it.
        date = QDate(number("d2year", 0, ok), number("d2month", 1, ok), number("d2day", 1, ok));
        hour = number("d2hour", hour, ok);
        minute = number("d2min", minute, ok);
    } else if (!date2.isEmpty() && date2.compare(QLatin1String("now"), Qt::CaseInsensitive) != 0) {
        // Three numbers in the order of the settings' date format.
        const QStringList parts = date2.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        ok = parts.size() == 3;
        if (ok) {
            const int a = parts[0].toInt(), b = parts[1].toInt(), c = parts[2].toInt();
            const int format = Env.Page.Options ? Env.Page.Options->DateFormat() : 0;
            // "5.3.2024" is 5 March in format 1 and 3 May in the default order of month, day,
            // year; format 2 expects the year first. A number too large for an int reads as 0 and
            // makes the date invalid.
            date = format == 1 ? QDate(c, b, a) : format == 2 ? QDate(a, b, c) : QDate(c, a, b);
        }
    } else {
        // Unlike the other two branches this one replaces the time as well. Date and time come
        // from one reading of the clock, so they agree even around midnight.
        date = now.date();
        hour = now.time().hour();
        minute = now.time().minute();
    }
    if (!ok || !date.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        error = T(622);
        return false;
    }
    // The year is checked while it is still a full int, before the casts to 16 bits below.
    if (!TechniqueEntry::CheckYear(date.year(), error))
        return false;
    when.Year = static_cast<std::uint16_t>(date.year());
    when.Month = static_cast<std::uint16_t>(date.month());
    when.Day = static_cast<std::uint16_t>(date.day());
    when.Hour = static_cast<std::uint16_t>(hour);
    when.Minute = static_cast<std::uint16_t>(minute);
    return true;
}

tChart& tAstroBrowser::OwnSecondChart()
{
    // Later calls return the same chart, so a caller that wants a fresh one has to overwrite its
    // contents.
    if (!SecondChart)
        SecondChart = std::make_shared<tChart>();
    return *SecondChart;
}
