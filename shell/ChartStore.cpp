#include "shell/ChartStore.h"

#include "engine/chart/Chart.h"
#include "engine/data/Data.h"

#include <QTextDocument>

namespace ChartStore {

namespace {

constexpr int kLocateExact = 0;

/// Ends a failed store: the row is given up and the transaction rolled
/// back, so that nothing of it reaches the file.
bool giveUp(TData& data, const QString& cause, QString& error)
{
    error = cause;
    data.ChartTable.Cancel();
    data.ChartTrans->Rollback();
    return false;
}

/// A stored chart is found by its record id whatever a browse filter of
/// the chart table shows (the chart editor's filters stay in force while
/// it is open): the filter is off while the chart is stored and back on
/// afterwards.
class tFilterPause {
public:
    explicit tFilterPause(TData& data) : table_(data.ChartTable), filtered_(table_.Filtered())
    {
        if (!filtered_)
            return;
        if (table_.State() == tDataSetState::Edit || table_.State() == tDataSetState::Insert)
            table_.Post();
        table_.SetFiltered(false);
    }
    ~tFilterPause() { table_.SetFiltered(filtered_); }
    tFilterPause(const tFilterPause&) = delete;
    tFilterPause& operator=(const tFilterPause&) = delete;

private:
    TIBTable2& table_;
    bool filtered_;
};

bool openTable(TData& data, QString& error)
{
    if (data.ChartTable.Active() || data.ChartTable.Open())
        return true;
    error = data.ChartTable.LastError();
    return false;
}

/// Posts the row and commits the chart transaction.
bool postAndCommit(TData& data, QString& error)
{
    if (!data.ChartTable.Post())
        return giveUp(data, data.ChartTable.LastError(), error);
    QString commitError;
    if (!data.ChartTrans->Commit(&commitError))
        return giveUp(data, commitError, error);
    return true;
}

}  // namespace

bool StoreChart(TData& data, tChart& chart, const tOverwriteQuestion& overwrite, QString& error)
{
    error.clear();
    // Texts the chart file cannot hold are refused before the file is
    // touched: no question, no row, nothing rolled back.
    if (!data.CheckChartTexts(chart, error))
        return false;
    const std::int32_t recordId = chart.RecordId;
    const tFilterPause unfiltered(data);
    if (!openTable(data, error))
        return false;
    bool found = false;
    if (chart.RecordId >= 1)
        found = data.ChartTable.Locate(QStringLiteral("IDX"), {chart.RecordId}, kLocateExact);
    if (found && overwrite && overwrite()) {
        if (!data.ChartTable.Edit()) {
            giveUp(data, data.ChartTable.LastError(), error);
            return false;
        }
    } else {
        chart.RecordId = -1;
    }
    if (!data.SaveChart(chart) || !postAndCommit(data, error)) {
        if (error.isEmpty())
            giveUp(data, data.LastError(), error);
        chart.RecordId = recordId;
        return false;
    }
    return true;
}

tTextResult StoreText(TData& data, const tChart& chart, const QString& text, QString& error)
{
    error.clear();
    if (chart.RecordId < 1)
        return tTextResult::ChartNotStored;
    const tFilterPause unfiltered(data);
    if (!openTable(data, error))
        return tTextResult::Failed;
    if (!data.ChartTable.Locate(QStringLiteral("IDX"), {chart.RecordId}, kLocateExact)) {
        if (data.ChartTable.LastError().isEmpty())
            return tTextResult::ChartNotStored;
        error = data.ChartTable.LastError();
        return tTextResult::Failed;
    }
    if (!data.ChartTable.Edit()) {
        giveUp(data, data.ChartTable.LastError(), error);
        return tTextResult::Failed;
    }
    if (!data.SaveChartText(text)) {
        giveUp(data, data.LastError(), error);
        return tTextResult::Failed;
    }
    return postAndCommit(data, error) ? tTextResult::Stored : tTextResult::Failed;
}

bool LoadText(TData& data, std::int32_t recordId, QString& text)
{
    text.clear();
    if (recordId < 1)
        return false;
    const tFilterPause unfiltered(data);
    QString error;
    if (!openTable(data, error))
        return false;
    if (!data.ChartTable.Locate(QStringLiteral("IDX"), {recordId}, kLocateExact))
        return false;
    text = data.LoadChartText();
    return !text.isEmpty();
}

QString TextOfDocument(const QTextDocument& document)
{
    const QString html = document.toHtml();
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c.unicode() < 256) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, html.at(i + 1));
            ++i;
        }
        out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

void LoadTextIntoDocument(QTextDocument& document, const QString& stored)
{
    if (stored.trimmed().startsWith(QLatin1String("<!DOCTYPE")) || stored.trimmed().startsWith(QLatin1String("<html")))
        document.setHtml(stored);
    else
        document.setPlainText(stored);
}

}  // namespace ChartStore
