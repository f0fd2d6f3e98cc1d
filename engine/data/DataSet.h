#pragma once

#include "engine/data/SqlText.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class tIBDatabase;
class tIBTransaction;
class QSqlQuery;

/// The state of a data set, as the dialogs' navigators and grids see it.
enum class tDataSetState { Inactive, Browse, Edit, Insert };

/// One column of an open data set. Name as the database gives it (upper
/// case); DisplayLabel and DisplayFormat are what grids show (a Qt date
/// format for dates, "0.00"-style decimals for numbers).
struct tFieldDef {
    QString Name;        // upper-cased, for look-ups by name
    QString StoredName;  // as the database keeps it, for the statements
    QMetaType::Type Type = QMetaType::UnknownType;
    bool IsText = false;  // character column or text blob
    bool IsBlob = false;
    QString DisplayLabel;
    QString DisplayFormat;

    /// A column of integers or floating-point numbers.
    bool IsNumeric() const;
    /// A column of integers.
    bool IsInteger() const;
};

/// The navigational data set under the data module's tables and queries: a
/// thin layer of ours over Qt Sql that reads the rows of one SELECT into
/// memory and offers what the dialogs use of a data set: a current row with
/// First/Next/Prior/Last and Bof/Eof, Locate, a filter, edit/insert/post/
/// cancel/delete with generated statements, and master-detail links.
///
/// Every read and write runs in the data set's transaction (started when
/// needed, never committed here); ending that transaction closes the data
/// set. Every value from a user reaches SQL as a bound parameter; names are
/// checked identifiers. Failures are returned (false) with a message in
/// LastError that names the database file and the cause.
///
/// Integer flag columns: AsBoolean reads "not 0" and SetAsBoolean writes 1
/// or 0, as the data module's integer fields do.
class tDataSet : public QObject {
    Q_OBJECT
public:
    enum tLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

    explicit tDataSet(QObject* parent = nullptr);
    ~tDataSet() override;

    void SetTransaction(tIBTransaction* transaction);
    tIBTransaction* Transaction() const { return transaction_; }

    bool Open();
    void Close();
    bool Active() const { return state_ != tDataSetState::Inactive; }
    /// Reads the rows again and returns to the row with the same key.
    bool Refresh();
    const QString& LastError() const { return error_; }
    tDataSetState State() const { return state_; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return rows_.isEmpty(); }
    int RecordCount() const { return int(rows_.size()); }
    /// 1-based number of the current row, 0 when there is none.
    int RecNo() const { return cur_ + 1; }
    bool SetRecNo(int recNo);

    int FieldCount() const { return int(fields_.size()); }
    const tFieldDef& Field(int index) const { return fields_[index]; }
    /// Index of a field by name in any letter case, -1 when none.
    int FieldIndex(const QString& name) const;
    QStringList FieldNames() const;

    /// Values of the current row (the edit buffer while editing).
    QVariant Value(const QString& field) const;
    QVariant ValueAt(int row, int column) const;
    bool IsNull(const QString& field) const { return Value(field).isNull(); }
    QString AsString(const QString& field) const { return Value(field).toString(); }
    int AsInteger(const QString& field) const { return Value(field).toInt(); }
    double AsFloat(const QString& field) const { return Value(field).toDouble(); }
    bool AsBoolean(const QString& field) const { return Value(field).toInt() != 0; }
    QDate AsDate(const QString& field) const { return Value(field).toDate(); }
    QTime AsTime(const QString& field) const { return Value(field).toTime(); }
    /// Sets a field of the row being edited or inserted; false outside those
    /// states or for an unknown field.
    bool SetValue(const QString& field, const QVariant& value);
    bool SetAsBoolean(const QString& field, bool flag) { return SetValue(field, flag ? 1 : 0); }
    /// The text a grid shows for a cell, by the field's display format.
    QString DisplayText(int row, int column) const;
    /// The same for a field of the current row (the edit buffer while
    /// editing); empty for an unknown field.
    QString FieldText(const QString& field) const;
    /// Labels and formats stay with the data set across openings.
    void SetDisplayLabel(const QString& field, const QString& label);
    void SetDisplayFormat(const QString& field, const QString& format);
    /// Takes the labels and formats of another data set over the same table
    /// (a dialog's own data set shows what the data module's one shows).
    void CopyDisplayTexts(const tDataSet& other);

    bool Edit();
    bool Append();
    bool Insert();
    bool Post();
    void Cancel();
    bool Delete();

    /// A filter expression (see tFilterExpression); takes effect while
    /// Filtered is set. Changing either reopens an open data set.
    void SetFilter(const QString& filter);
    const QString& Filter() const { return filter_; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }
    void SetFilterCaseInsensitive(bool caseInsensitive);

    /// Moves to the first row whose key fields ("A;B") match values; stays
    /// and returns false when none does.
    virtual bool Locate(const QString& keyFields, const QVariantList& values, int options);

    /// Makes this a detail of master: it shows the rows whose detailFields
    /// equal the masterFields of master's current row, following it.
    void SetMasterSource(tDataSet* master, const QString& masterFields, const QString& detailFields = {});

    /// A check of the values a field may take, for a dialog that lets the
    /// user type them: Post runs it on every field the row changes (every
    /// field given to a new row) and, when it refuses one, fails with its
    /// message and leaves the row being edited. Empty: no check.
    using tFieldCheck = std::function<bool(const tFieldDef& field, const QVariant& value, QString& message)>;
    void SetFieldCheck(tFieldCheck check) { fieldCheck_ = std::move(check); }
    /// The check in force (empty when none): a dialog adds its own rules to
    /// it and puts it back when it goes.
    const tFieldCheck& FieldCheck() const { return fieldCheck_; }
    /// Runs that check on a value for a field, as Post would store it; true
    /// without a check or for an unknown field.
    bool CheckField(const QString& field, const QVariant& value, QString& message) const;

    /// Runs at the start of each opening (the chart table takes the name of
    /// the chart file in use here).
    void SetBeforeOpen(std::function<void()> handler) { beforeOpen_ = std::move(handler); }

    /// Keeps the statement of the last opening prepared and runs it again,
    /// with the new values, when the next opening has the same text: for
    /// the lookups repeated many times for one page or report (preparing
    /// costs more than running them).
    void SetKeepPrepared(bool keep);

signals:
    void DataChanged();
    void CurrentChanged();
    void StateChanged();
    /// A field of the row being edited or inserted took a value.
    void FieldChanged(const QString& field);

protected:
    /// The SELECT of this data set.
    virtual bool BuildSelect(sqltext::tSqlFragment& select, QString& error) = 0;
    /// The table edits go to; empty makes the data set read-only.
    virtual QString UpdateTableName() const = 0;
    /// Columns that identify a row for updates; default: the table's primary
    /// key or first unique constraint. Without one, rows are identified by
    /// every column that is not a blob, and one row at most is changed.
    virtual QStringList KeyFields() const;
    /// Called before each opening.
    virtual bool BeforeOpen(QString& error);

    /// The filter as a condition, empty when off; false on a bad filter.
    bool FilterCondition(sqltext::tSqlFragment& condition, QString& error) const;
    /// The master link as a condition, empty without a master.
    sqltext::tSqlFragment MasterCondition() const;
    /// Runs a statement in the transaction; false and a message on failure.
    bool Run(QSqlQuery& query, const sqltext::tSqlFragment& statement, QString& error);
    tIBDatabase* Database() const;
    bool Fail(const QString& message);
    /// Local search over the rows read; the row index or -1.
    int FindRow(const QStringList& keys, const QVariantList& values, int options) const;
    void MoveTo(int row);
    bool CheckBrowseMode();
    /// Closes and opens again an open data set when condition holds.
    void reopenIf(bool condition);

private:
    /// Runs the statement through the kept prepared query; null and a
    /// message on failure.
    QSqlQuery* runKept(const sqltext::tSqlFragment& statement, QString& error);
    bool keyCondition(const QVector<QVariant>& row, sqltext::tSqlFragment& condition) const;
    bool refetchRow(const QVector<QVariant>& row, QVector<QVariant>& fresh);
    void setState(tDataSetState state);
    /// Whether Post writes that field of the row: one given to a new row,
    /// or one the edit changed.
    bool writes(int column) const;
    void masterMoved();
    QVariant convertTo(int column, const QVariant& value) const;
    QString formatted(int column, const QVariant& value) const;
    QVariant blobText(const QVariant& fromDatabase) const;
    QVariant blobValue(const QVariant& text) const;
    /// Keeps value as one display text (label or format, per member) of a
    /// field, for the open columns and for every later opening.
    void setDisplayText(QList<QPair<QString, QString>>& texts, QString tFieldDef::*member, const QString& field,
                        const QString& value);

    tIBTransaction* transaction_ = nullptr;
    tDataSetState state_ = tDataSetState::Inactive;
    QString error_;
    QVector<tFieldDef> fields_;
    QVector<QVector<QVariant>> rows_;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    QVector<QVariant> buffer_;
    QVector<bool> assigned_;
    int insertAt_ = -1;
    QString filter_;
    bool filtered_ = false;
    bool filterCaseInsensitive_ = false;
    QList<QPair<QString, QString>> labels_;
    QList<QPair<QString, QString>> formats_;
    QStringList keys_;       // identify a row, read at opening
    bool keysExact_ = false; // keys_ is a real key of the table
    std::function<void()> beforeOpen_;
    tFieldCheck fieldCheck_;
    bool keepPrepared_ = false;
    std::unique_ptr<QSqlQuery> kept_;  // prepared statement of the last opening
    QString keptSql_;
    QString keptConnection_;
    QPointer<tDataSet> master_;
    QStringList masterFields_;
    QStringList detailFields_;
};
