#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QTextDocument;
class TData;
class tChart;

/// Storing a chart and its report text in the chart file in use (the data
/// module's ChartTable), each as one transaction: every step is checked, a
/// failure rolls the transaction back and returns the database's message,
/// and only a committed row counts as stored. No widgets: the question and
/// the messages belong to the caller.
namespace ChartStore {

/// Asked when the chart's row is found in the chart file: true replaces
/// that row, false stores the chart as a new row.
using tOverwriteQuestion = std::function<bool()>;

/// Stores the chart. A chart with a record id whose row is in the file
/// (located by IDX) asks overwrite: Yes writes over that row; No, no row
/// or a failed search stores a new row with a new record id, which the
/// chart takes. False, with the cause in error, when nothing was stored;
/// the chart then keeps the record id it had. A chart whose texts the file
/// cannot hold (TData::CheckChartTexts) is refused before anything is
/// asked or the file is touched.
bool StoreChart(TData& data, tChart& chart, const tOverwriteQuestion& overwrite, QString& error);

/// Why StoreText refuses a chart that was never stored.
enum class tTextResult { Stored, ChartNotStored, Failed };

/// Writes text into the TEXT column of the chart's stored row. A chart
/// without a record id, or whose row is no longer in the file, stores
/// nothing (ChartNotStored); a database failure gives Failed and error.
tTextResult StoreText(TData& data, const tChart& chart, const QString& text, QString& error);

/// The text stored in the TEXT column of the row whose record id is given,
/// found by that id whatever row the chart table stands on or filter it
/// has; false when there is no such row or its text is empty (null).
bool LoadText(TData& data, std::int32_t recordId, QString& text);

/// The stored form of a window's text: the document as HTML (formats
/// kept), with every character outside ISO 8859-1 written as a numeric
/// character reference, as the TEXT column holds Latin-1.
QString TextOfDocument(const QTextDocument& document);
/// Puts a stored text into a document: HTML as stored by TextOfDocument,
/// anything else as plain text.
void LoadTextIntoDocument(QTextDocument& document, const QString& stored);

}  // namespace ChartStore
