/*
 * Answers a chart request by choosing a template, filling it through the page object and adding
 * the result to the response. The error flags of the first chart steer it all: they decide whether
 * the input variant of a template is looked for and whether Run ends in Produce or ProduceError.
 * The natal action also saves the member's chart and leaves cookies from which a later request can
 * fill in its date and time.
 */
#include "web/actions/ChartCGI.h"

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"
#include "engine/chart/TextHelpers.h"
#include "web/actions/WebResponse.h"
#include "web/pages/WebRequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

bool tChartAction::Run()
{
    // The base run reads the chart and calls FindTemplate, which asks NeedsInput. Flags added
    // there, such as NoPlace, therefore already count in the test below.
    tChartCGI::Run();
    return FirstChart->ErrorFlags == 0 ? Produce() : ProduceError();
}

void tChartAction::ChartFromRequest() { tChartCGI::ChartFromRequest(); }

void tChartAction::WriteContent(const QString& text)
{
    if (Response)
        Response->Content += text;
}

bool tChartAction::Produce()
{
    // FindTemplate leaves the path empty when it found no file it may use.
    if (TemplatePath.isEmpty()) {
        LastError = Env.Text(634);
        return false;
    }
    QString page;
    if (!Page->Produce(TemplatePath, page, LastError))
        return false;
    WriteContent(page);
    return true;
}

QString tChartAction::ErrorPage()
{
    QString text = QStringLiteral("<html><head><title>") + Env.Text(650) + QStringLiteral("</title></head><body>");
    if (FirstChart->ErrorFlags & ChartError::BadDate)
        text += QStringLiteral("<h1>") + Env.Text(448) + QStringLiteral("</h1>");
    if (FirstChart->ErrorFlags & ChartError::BadTime)
        text += QStringLiteral("<h1>") + Env.Text(449) + QStringLiteral("</h1>");
    return text + Env.Text(464) + QStringLiteral("</body></html>");
}

QString tChartAction::TemplatesFolder() const
{
    return QDir::cleanPath(Env.CurrentFolder() + QStringLiteral("/../cgi-text")) + QLatin1Char('/');
}

bool tChartAction::InsideRoot(const QString& path) const
{
    // Canonical paths have links and ".." resolved, and are empty for a file that doesn't exist,
    // so a missing file is never inside. The added "/" keeps a root "/srv/www" from matching
    // "/srv/www2/a.html".
    const QString root = QFileInfo(Env.CurrentFolder() + QStringLiteral("/..")).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

QString tChartAction::TemplateFromPathInfo(const QString& fallback) const
{
    const QString name = (Request ? Request->PathInfo.mid(1) : QString()) + QStringLiteral(".html");
    // Only a plain file name of the templates folder.
    if (name.size() > 5 && IsMemberFileName(name) && !name.contains(QLatin1String("..")) &&
        QFileInfo(TemplatesFolder() + name).isFile())
        return name;
    return fallback;
}

void tChartAction::FindTemplate()
{
    const bool need = NeedsInput();
    const QString lang = Env.LanguageCode();
    // The first name of the path info is dropped and the remainder names a template under the
    // parent folder: "/natal/docs/a.html" leaves "docs/a.html". With nothing left, or with ".."
    // anywhere, the default template is used.
    QString rest = Request ? Request->PathInfo.mid(1) : QString();
    if (rest.contains(QLatin1String("..")))
        rest.clear();
    else
        rest = rest.contains(QLatin1Char('/')) ? rest.mid(rest.indexOf(QLatin1Char('/')) + 1) : QString();

    QString first, second;
    if (rest.isEmpty()) {
        const QString name = (need ? QStringLiteral("d") : QString()) + DefaultTemplate();
        first = TemplatesFolder() + lang + QLatin1Char('_') + name;
        second = TemplatesFolder() + name;
    } else {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : rest.left(slash + 1);
        const QString file = slash < 0 ? rest : rest.mid(slash + 1);
        const QString parent = QDir::cleanPath(Env.CurrentFolder() + QStringLiteral("/..")) + QLatin1Char('/');
        // For "docs/a.html" and language "en" the input variants are "docs/en_da.html", then
        // "docs/da.html"; otherwise "docs/en_a.html", then "docs/a.html".
        if (need) {
            first = parent + folder + lang + QStringLiteral("_d") + file;
            second = parent + folder + QLatin1Char('d') + file;
        } else {
            first = parent + folder + lang + QLatin1Char('_') + file;
            second = parent + rest;
        }
    }
    const auto usable = [this](const QString& path) { return QFileInfo(path).isFile() && InsideRoot(path); };
    TemplatePath = usable(first) ? first : second;
    if (!usable(TemplatePath)) {
        WriteContent(Env.Text(633).arg(HtmlEscape(second)));
        // Nothing outside the document root is ever produced.
        if (!InsideRoot(TemplatePath))
            TemplatePath.clear();
    }
}

// Has a side effect: an empty birthplace is recorded as NoPlace, which also sends Run to
// ProduceError.
bool tNatal::NeedsInput()
{
    if (FirstChart->BIRTHPLACE.empty())
        FirstChart->ErrorFlags |= ChartError::NoPlace;
    return FirstChart->ErrorFlags != 0;
}

bool tNatal::Produce()
{
    // Saving and cookies wait for a page that was produced, so a failed one changes neither.
    if (!tChartAction::Produce())
        return false;
    const tChart& c = *FirstChart;
    if (!c.REFERENCE.empty() && Env.Data)
        Env.Data->SaveMemberChart(*FirstChart);
    if (Response) {
        const QDateTime expires = Env.CurrentDateTime().addDays(100);
        const auto cookie = [&](const QString& name, const QString& value) {
            Response->Cookies.append({name, value, QStringLiteral("/"), QString(), expires, false});
        };
        // ChartFromRequest cuts these values at fixed positions, so month, day, hour and minute
        // need two digits: "1987-03-05" and "07-09".
        cookie(QStringLiteral("birthdate"),
               QString::number(c.Year) + QLatin1Char('-') + TwoDigits(c.Month) + QLatin1Char('-') + TwoDigits(c.Day));
        cookie(QStringLiteral("birthtime"), TwoDigits(c.Hour) + QLatin1Char('-') + TwoDigits(c.Minute));
        cookie(QStringLiteral("birthplace"), QString::fromStdString(c.BIRTHPLACE));
    }
    return true;
}

bool tTwoChartAction::NeedsInputWithZone(bool ignoreMissingZone)
{
    // The result can be ignored because a bad date also sets BadDate, which is tested below. The
    // second chart's flags are tested before its own date check; without a second chart the first
    // alone decides.
    CheckDate(*FirstChart);
    if (ignoreMissingZone)
        FirstChart->ErrorFlags &= ~ChartError::NoZone;
    if (FirstChart->ErrorFlags != 0 || (SecondChart && SecondChart->ErrorFlags != 0))
        return true;
    return SecondChart && !CheckDate(*SecondChart);
}
