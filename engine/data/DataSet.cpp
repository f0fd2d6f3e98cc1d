/*
 * Holds the whole result of a select in memory and turns edits of it into single-row statements.
 * Open has the statement built, runs it in the attached transaction and copies fields and rows;
 * moving, reading and searching then work on rows_ and cur_. Edit, Append and Insert collect
 * changes in buffer_ and assigned_ until Post writes them or Cancel drops them. A move posts a
 * pending edit first and is given up when that fails. The change signals make detail sets reopen
 * as their master moves. Committing is left to the transaction's users.
 */
#include "engine/data/DataSet.h"

#include "engine/data/FilterExpression.h"
#include "engine/data/IBDatabase.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// The server's own message is preferred; Qt's text steps in when the driver gives none.
QString errorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    return text.isEmpty() ? e.text().trimmed() : text;
}

bool isNumeric(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Counts the characters after the point: "0.00" gives 2, and a format without a point gives 0.
int decimalsOf(const QString& format)
{
    const int dot = format.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(format.size() - dot - 1);
}

}  // namespace

bool tFieldDef::IsNumeric() const { return isNumeric(Type); }

bool tFieldDef::IsInteger() const { return isNumeric(Type) && Type != QMetaType::Double && Type != QMetaType::Float; }

tDataSet::tDataSet(QObject* parent) : QObject(parent) {}

tDataSet::~tDataSet()
{
    // The transaction keeps track of its attached sets, so it must not be left with a pointer to
    // this one.
    if (transaction_)
        transaction_->Detach(this);
}

void tDataSet::SetTransaction(tIBTransaction* transaction)
{
    // Setting the same transaction again leaves an open set open.
    if (transaction == transaction_)
        return;
    // The rows came from the old transaction, so the set is closed before it changes over.
    Close();
    if (transaction_)
        transaction_->Detach(this);
    transaction_ = transaction;
    if (transaction_)
        transaction_->Attach(this);
}

tIBDatabase* tDataSet::Database() const { return transaction_ ? transaction_->Database() : nullptr; }

bool tDataSet::Fail(const QString& message)
{
    error_ = message;
    return false;
}

bool tDataSet::BeforeOpen(QString&) { return true; }

// Text blobs: over a connection with a character set the driver hands them
// over as UTF-8 both ways and Firebird converts to the column's set; without
// one (the texts database) the stored 8-bit bytes pass unchanged.
QVariant tDataSet::blobText(const QVariant& v) const
{
    // A null stays null; converted, it would turn into an empty text and the difference would be
    // lost.
    if (v.isNull())
        return v;
    const QByteArray bytes = v.toByteArray();
    const bool transliterated = Database() && !Database()->CharSet().isEmpty();
    return transliterated ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QVariant tDataSet::blobValue(const QVariant& v) const
{
    if (v.isNull())
        return v;
    // The reverse of blobText, and it must follow the same rule: a string goes to a connection
    // with a character set, plain 8-bit bytes go to one without.
    const bool transliterated = Database() && !Database()->CharSet().isEmpty();
    return transliterated ? QVariant(v.toString()) : QVariant(v.toString().toLatin1());
}

// The kept statement is dropped whichever way the switch is set; the next Open prepares a new one
// if keep is on.
void tDataSet::SetKeepPrepared(bool keep)
{
    keepPrepared_ = keep;
    kept_.reset();
}

// Prepares and runs a statement in a query of its own, starting the transaction if needed. The
// parameters are bound in the order of the question marks, so builders of statements must append
// them in that order.
bool tDataSet::Run(QSqlQuery& query, const sqltext::tSqlFragment& statement, QString& error)
{
    if (!transaction_) {
        error = QStringLiteral("%1: no transaction").arg(objectName());
        return false;
    }
    if (!transaction_->EnsureStarted(error))
        return false;
    query = QSqlQuery(transaction_->Connection());
    // The rows are read once from first to last, so the driver need not hold them for going back.
    query.setForwardOnly(true);
    if (!query.prepare(statement.Sql)) {
        error = Database()->Message(errorText(query.lastError()));
        return false;
    }
    for (const QVariant& p : statement.Params)
        query.addBindValue(p);
    if (!query.exec()) {
        error = Database()->Message(errorText(query.lastError()));
        return false;
    }
    return true;
}

// Runs the statement in kept_ and returns a pointer the set still owns, valid until the next run
// or SetKeepPrepared. This spares the preparation when only parameter values differ between opens.
QSqlQuery* tDataSet::runKept(const sqltext::tSqlFragment& statement, QString& error)
{
    if (!transaction_) {
        error = QStringLiteral("%1: no transaction").arg(objectName());
        return nullptr;
    }
    if (!transaction_->EnsureStarted(error))
        return nullptr;
    const QSqlDatabase connection = transaction_->Connection();
    // The kept statement fits only the same text on the same connection.
    if (kept_ && keptSql_ == statement.Sql && keptConnection_ == connection.connectionName()) {
        // Ends the previous run's cursor before new values are bound.
        kept_->finish();
        for (qsizetype i = 0; i < statement.Params.size(); ++i)
            kept_->bindValue(static_cast<int>(i), statement.Params[i]);
        // A failure here is not reported yet: the statement is prepared anew below, and only a
        // second failure reaches the caller.
        if (kept_->exec())
            return kept_.get();
    }
    // Prepared anew: the first time, for another text, or after the
    // connection was closed under the kept statement.
    kept_ = std::make_unique<QSqlQuery>(connection);
    kept_->setForwardOnly(true);
    keptSql_ = statement.Sql;
    keptConnection_ = connection.connectionName();
    bool ok = kept_->prepare(statement.Sql);
    for (qsizetype i = 0; ok && i < statement.Params.size(); ++i)
        kept_->bindValue(static_cast<int>(i), statement.Params[i]);
    if (ok && kept_->exec())
        return kept_.get();
    error = Database()->Message(errorText(kept_->lastError()));
    // A statement that failed is not kept, so the next call starts from a clean preparation.
    kept_.reset();
    return nullptr;
}

bool tDataSet::Open()
{
    // An open set is not read again; Refresh does that.
    if (Active())
        return true;
    error_.clear();
    QString error;
    // Called before the statement is built, so the handler can still change what goes into it.
    if (beforeOpen_)
        beforeOpen_();
    if (!transaction_)
        return Fail(QStringLiteral("%1: no transaction").arg(objectName()));
    if (!BeforeOpen(error))
        return Fail(error);
    sqltext::tSqlFragment select;
    if (!BuildSelect(select, error))
        return Fail(error);
    // Declared out here because q may point to it until the last row has been read.
    QSqlQuery fresh;
    QSqlQuery* q = &fresh;
    if (keepPrepared_)
        q = runKept(select, error);
    else if (!Run(fresh, select, error))
        q = nullptr;
    if (!q)
        return Fail(error);
    const QSqlRecord rec = q->record();
    fields_.clear();
    for (int i = 0; i < rec.count(); ++i) {
        tFieldDef f;
        f.StoredName = rec.fieldName(i);
        // The upper-case name serves look-ups, labels and formats; StoredName keeps the exact
        // spelling that the quoted names in the statements need.
        f.Name = f.StoredName.toUpper();
        f.Type = QMetaType::Type(rec.field(i).metaType().id());
        // Byte arrays are blobs and are treated as text, with blobText converting their content.
        if (f.Type == QMetaType::QByteArray) {
            f.IsBlob = true;
            f.Type = QMetaType::QString;
        }
        f.IsText = f.Type == QMetaType::QString;
        f.DisplayLabel = f.Name;
        // The field list is built anew at each open, so labels and formats set earlier are applied
        // again from their own lists.
        for (const auto& [name, label] : labels_)
            if (name == f.Name)
                f.DisplayLabel = label;
        for (const auto& [name, format] : formats_)
            if (name == f.Name)
                f.DisplayFormat = format;
        fields_.append(f);
    }
    rows_.clear();
    while (q->next()) {
        QVector<QVariant> row(fields_.size());
        for (int i = 0; i < fields_.size(); ++i) {
            QVariant v = q->value(i);
            if (fields_[i].IsBlob)
                v = blobText(v);
            row[i] = v;
        }
        rows_.append(row);
    }
    // The kept statement stays prepared; its cursor need not stay open.
    if (q == kept_.get())
        q->finish();
    keys_ = KeyFields();
    // With a key from KeyFields a row is identified exactly. Without one, the non-blob columns
    // together stand in for it, and Post and Delete add "rows 1" so that only one of several equal
    // rows is touched.
    keysExact_ = !keys_.isEmpty();
    if (!keysExact_) {
        for (const tFieldDef& f : fields_)
            if (!f.IsBlob)
                keys_ << f.Name;
    }
    setState(tDataSetState::Browse);
    // cur_ is -1 exactly when there is no row to stand on.
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit DataChanged();
    emit CurrentChanged();
    return true;
}

// Drops the rows and a pending edit without posting it. The field list stays, so FieldIndex still
// answers on a closed set.
void tDataSet::Close()
{
    if (!Active())
        return;
    rows_.clear();
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    setState(tDataSetState::Inactive);
    emit DataChanged();
}

bool tDataSet::Refresh()
{
    if (!Active())
        return Open();
    if (!CheckBrowseMode())
        return false;
    // Copied, because Close empties rows_; the keys are copied because Open sets them anew.
    QVector<QVariant> current = cur_ >= 0 ? rows_[cur_] : QVector<QVariant>{};
    const QStringList keys = keys_;
    Close();
    if (!Open())
        return false;
    if (!current.isEmpty()) {
        QVariantList values;
        QStringList found;
        for (const QString& k : keys) {
            const int i = FieldIndex(k);
            if (i >= 0 && i < current.size()) {
                found << k;
                values << current[i];
            }
        }
        // If the row has gone meanwhile, the set stays on the first row, where Open put it.
        const int row = found.isEmpty() ? -1 : FindRow(found, values, 0);
        if (row >= 0)
            MoveTo(row);
    }
    return true;
}

void tDataSet::setState(tDataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit StateChanged();
}

// Moves without a range check and without posting, so callers must pass a valid row and have
// called CheckBrowseMode.
void tDataSet::MoveTo(int row)
{
    cur_ = row;
    bof_ = rows_.isEmpty();
    eof_ = rows_.isEmpty();
    emit CurrentChanged();
}

// Posts a pending edit. When that fails the set stays in edit mode with its values, and the caller
// gives up its move so that nothing typed is lost.
bool tDataSet::CheckBrowseMode()
{
    if (state_ == tDataSetState::Edit || state_ == tDataSetState::Insert)
        return Post();
    return true;
}

void tDataSet::First()
{
    if (!Active() || !CheckBrowseMode())
        return;
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    emit CurrentChanged();
}

void tDataSet::Last()
{
    if (!Active() || !CheckBrowseMode())
        return;
    // On an empty set this gives -1, the same mark for "no row" that Open uses.
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.isEmpty();
    emit CurrentChanged();
}

void tDataSet::Next()
{
    if (!Active() || !CheckBrowseMode())
        return;
    // The end is reported only by a step beyond the last row: with 3 rows and cur_ at 2, Next
    // leaves cur_ alone and sets eof_. A loop that runs until the end flag thus still handles the
    // last row.
    if (cur_ + 1 < rows_.size()) {
        ++cur_;
        bof_ = eof_ = false;
        emit CurrentChanged();
    } else {
        eof_ = true;
    }
}

void tDataSet::Prior()
{
    if (!Active() || !CheckBrowseMode())
        return;
    if (cur_ > 0) {
        --cur_;
        bof_ = eof_ = false;
        emit CurrentChanged();
    } else {
        bof_ = true;
    }
}

bool tDataSet::SetRecNo(int recNo)
{
    // Record numbers run from 1 to the row count. The range is tested before CheckBrowseMode, so a
    // wrong number does not post a pending edit.
    if (!Active() || recNo < 1 || recNo > rows_.size() || !CheckBrowseMode())
        return false;
    MoveTo(recNo - 1);
    return true;
}

int tDataSet::FieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList tDataSet::FieldNames() const
{
    QStringList names;
    for (const tFieldDef& f : fields_)
        names << f.Name;
    return names;
}

QVariant tDataSet::Value(const QString& field) const
{
    const int i = FieldIndex(field);
    if (i < 0)
        return {};
    // While editing, the pending values are returned, not the stored ones.
    if (state_ == tDataSetState::Edit || state_ == tDataSetState::Insert)
        return buffer_[i];
    if (cur_ < 0)
        return {};
    return rows_[cur_][i];
}

// Reads the stored rows, so a pending edit shows here only after Post; an index out of range gives
// a null value.
QVariant tDataSet::ValueAt(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fields_.size())
        return {};
    return rows_[row][column];
}

QVariant tDataSet::convertTo(int column, const QVariant& value) const
{
    const tFieldDef& f = fields_[column];
    if (value.isNull())
        return {};
    // Blank text for a number, date or time means "no value" and becomes null; in a text column it
    // stays as typed.
    if (!f.IsText && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    if (f.Type == QMetaType::UnknownType || value.typeId() == int(f.Type))
        return value;
    // Truth values are stored as 1 and 0 in numeric columns.
    if (value.typeId() == QMetaType::Bool && isNumeric(f.Type))
        return value.toBool() ? 1 : 0;
    QVariant converted = value;
    // A value that cannot be converted, such as "abc" for a number, is passed on unchanged instead
    // of silently becoming 0.
    if (converted.convert(QMetaType(f.Type)))
        return converted;
    return value;
}

bool tDataSet::SetValue(const QString& field, const QVariant& value)
{
    if (state_ != tDataSetState::Edit && state_ != tDataSetState::Insert)
        return Fail(QStringLiteral("%1: not in edit or insert mode").arg(objectName()));
    const int i = FieldIndex(field);
    if (i < 0)
        return Fail(QStringLiteral("%1: no field %2").arg(objectName(), field));
    buffer_[i] = convertTo(i, value);
    // Marks the column as given, which writes() needs: on insert even a null that was set on
    // purpose goes into the statement.
    assigned_[i] = true;
    emit FieldChanged(fields_[i].Name);
    return true;
}

bool tDataSet::CheckField(const QString& field, const QVariant& value, QString& message) const
{
    const int i = FieldIndex(field);
    // Converts as SetValue does, so the check sees the value Post would see. An unknown field or a
    // set without a check passes.
    return i < 0 || !fieldCheck_ || fieldCheck_(fields_[i], convertTo(i, value), message);
}

QString tDataSet::DisplayText(int row, int column) const { return formatted(column, ValueAt(row, column)); }

QString tDataSet::FieldText(const QString& field) const { return formatted(FieldIndex(field), Value(field)); }

QString tDataSet::formatted(int column, const QVariant& v) const
{
    if (v.isNull() || column < 0 || column >= fields_.size())
        return {};
    const tFieldDef& f = fields_[column];
    // The format is read by value type: as a Qt date pattern for dates, and only for its number of
    // decimals for numbers, so 2.5 with "0.00" shows as 2.50.
    if (!f.DisplayFormat.isEmpty()) {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(f.DisplayFormat);
        if (isNumeric(QMetaType::Type(v.typeId())))
            return QString::number(v.toDouble(), 'f', decimalsOf(f.DisplayFormat));
    }
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("hh:mm"));
    return v.toString();
}

void tDataSet::setDisplayText(QList<QPair<QString, QString>>& texts, QString tFieldDef::*member,
                              const QString& field, const QString& value)
{
    // The text is remembered under the upper-case name, replacing an earlier one, and also put
    // into the field if it exists now. It can therefore be set before the first open.
    const QString name = field.toUpper();
    texts.removeIf([&](const auto& p) { return p.first == name; });
    texts.append({name, value});
    const int i = FieldIndex(name);
    if (i >= 0)
        fields_[i].*member = value;
}

void tDataSet::SetDisplayLabel(const QString& field, const QString& label)
{
    setDisplayText(labels_, &tFieldDef::DisplayLabel, field, label);
}

void tDataSet::SetDisplayFormat(const QString& field, const QString& format)
{
    setDisplayText(formats_, &tFieldDef::DisplayFormat, field, format);
}

void tDataSet::CopyDisplayTexts(const tDataSet& other)
{
    for (const auto& [field, label] : other.labels_)
        SetDisplayLabel(field, label);
    for (const auto& [field, format] : other.formats_)
        SetDisplayFormat(field, format);
}

bool tDataSet::Edit()
{
    // A second call keeps the values entered so far instead of starting over from the stored row.
    if (state_ == tDataSetState::Edit || state_ == tDataSetState::Insert)
        return true;
    if (!Active())
        return Fail(QStringLiteral("%1: data set is closed").arg(objectName()));
    if (UpdateTableName().isEmpty())
        return Fail(QStringLiteral("%1: data set is read-only").arg(objectName()));
    // With no row to edit, editing starts a new one.
    if (cur_ < 0)
        return Append();
    // A copy, because Post needs the untouched row to find the changed columns and to locate the
    // row in the table.
    buffer_ = rows_[cur_];
    assigned_ = QVector<bool>(fields_.size(), false);
    setState(tDataSetState::Edit);
    return true;
}

bool tDataSet::Append()
{
    // A pending edit is posted first; if that fails its message stays and no new row is begun.
    if (!Active() || !CheckBrowseMode())
        return Active() ? false : Fail(QStringLiteral("%1: data set is closed").arg(objectName()));
    if (UpdateTableName().isEmpty())
        return Fail(QStringLiteral("%1: data set is read-only").arg(objectName()));
    buffer_ = QVector<QVariant>(fields_.size());
    assigned_ = QVector<bool>(fields_.size(), false);
    // Only the place for the new row is noted; cur_ stays where it was, so Cancel leaves the set
    // on the former row.
    insertAt_ = int(rows_.size());
    setState(tDataSetState::Insert);
    return true;
}

bool tDataSet::Insert()
{
    if (!Append())
        return false;
    // The new row goes before the current one, or to the start of an empty set.
    insertAt_ = cur_ < 0 ? 0 : cur_;
    return true;
}

void tDataSet::Cancel()
{
    if (state_ != tDataSetState::Edit && state_ != tDataSetState::Insert)
        return;
    buffer_.clear();
    setState(tDataSetState::Browse);
    emit CurrentChanged();
}

// Builds the condition that finds a row by its key values, for instance "NUM" = ? and "NAME" is
// null for a row with NUM 5 and no name, with 5 as the one parameter.
bool tDataSet::keyCondition(const QVector<QVariant>& row, sqltext::tSqlFragment& condition) const
{
    condition = {};
    QStringList parts;
    for (const QString& k : keys_) {
        const int i = FieldIndex(k);
        if (i < 0 || fields_[i].IsBlob)
            continue;
        // In SQL a comparison with null by "=" is not true for any row, so nulls need a test of
        // their own.
        if (row[i].isNull()) {
            parts << sqltext::QuotedAsStored(fields_[i].StoredName) + QStringLiteral(" is null");
        } else {
            parts << sqltext::QuotedAsStored(fields_[i].StoredName) + QStringLiteral(" = ?");
            condition.Params << row[i];
        }
    }
    // Without any condition an update or delete would touch the whole table, so the callers stop
    // here.
    if (parts.isEmpty())
        return false;
    condition.Sql = parts.join(QStringLiteral(" and "));
    return true;
}

// Reads a row just inserted back from the table, to pick up what defaults or triggers filled in.
// False means only that the row could not be found again; Post then keeps the values as entered.
bool tDataSet::refetchRow(const QVector<QVariant>& row, QVector<QVariant>& fresh)
{
    sqltext::tSqlFragment where;
    if (!keysExact_ || !keyCondition(row, where))
        return false;
    QStringList columns;
    for (const tFieldDef& f : fields_)
        columns << sqltext::QuotedAsStored(f.StoredName);
    sqltext::tSqlFragment select{QStringLiteral("select %1 from %2 where %3")
                                     .arg(columns.join(QStringLiteral(", ")), sqltext::Quoted(UpdateTableName()), where.Sql),
                                 where.Params};
    QSqlQuery q;
    QString error;
    if (!Run(q, select, error) || !q.next())
        return false;
    fresh = QVector<QVariant>(fields_.size());
    for (int i = 0; i < fields_.size(); ++i) {
        QVariant v = q.value(i);
        if (fields_[i].IsBlob)
            v = blobText(v);
        fresh[i] = v;
    }
    return true;
}

bool tDataSet::writes(int column) const
{
    // An insert writes the assigned columns; an edit writes those that also differ from the stored
    // row. The state is tested first because an insert into an empty set has cur_ at -1.
    return assigned_[column] && (state_ == tDataSetState::Insert || buffer_[column] != rows_[cur_][column]);
}

// Each failure returns with the state and buffer_ untouched, so the user can correct the value and
// post again, or cancel.
bool tDataSet::Post()
{
    if (state_ != tDataSetState::Edit && state_ != tDataSetState::Insert)
        return true;
    error_.clear();
    const QString table = UpdateTableName();
    if (!sqltext::IsIdentifier(table))
        return Fail(QStringLiteral("%1: invalid table name \"%2\"").arg(objectName(), table));
    QString error;
    // Only columns about to be written are checked, so old content that would fail the check does
    // not block a change elsewhere in the row.
    for (int i = 0; fieldCheck_ && i < fields_.size(); ++i)
        if (writes(i) && !fieldCheck_(fields_[i], buffer_[i], error))
            return Fail(error);
    QSqlQuery q;
    if (state_ == tDataSetState::Insert) {
        QStringList columns, marks;
        sqltext::tSqlFragment stmt;
        for (int i = 0; i < fields_.size(); ++i) {
            if (!writes(i))
                continue;
            columns << sqltext::QuotedAsStored(fields_[i].StoredName);
            marks << QStringLiteral("?");
            stmt.Params << (fields_[i].IsBlob ? blobValue(buffer_[i]) : buffer_[i]);
        }
        if (columns.isEmpty())
            return Fail(Database()->Message(QStringLiteral("no value given for the new row of %1").arg(table)));
        stmt.Sql = QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(sqltext::Quoted(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        if (!Run(q, stmt, error))
            return Fail(error);
        QVector<QVariant> row = buffer_;
        QVector<QVariant> fresh;
        if (refetchRow(row, fresh))
            row = fresh;
        rows_.insert(insertAt_, row);
        cur_ = insertAt_;
    } else {
        QStringList sets;
        sqltext::tSqlFragment stmt;
        for (int i = 0; i < fields_.size(); ++i) {
            if (!writes(i))
                continue;
            sets << sqltext::QuotedAsStored(fields_[i].StoredName) + QStringLiteral(" = ?");
            stmt.Params << (fields_[i].IsBlob ? blobValue(buffer_[i]) : buffer_[i]);
        }
        // An edit that changed nothing sends no statement and simply ends.
        if (!sets.isEmpty()) {
            sqltext::tSqlFragment where;
            // The condition uses the old values, so a changed key works too: NUM from 5 to 6
            // becomes set NUM = 6 where NUM = 5.
            if (!keyCondition(rows_[cur_], where))
                return Fail(Database()->Message(QStringLiteral("the row of %1 cannot be identified").arg(table)));
            stmt.Sql = QStringLiteral("update %1 set %2 where %3%4")
                           .arg(sqltext::Quoted(table), sets.join(QStringLiteral(", ")), where.Sql,
                                keysExact_ ? QString() : QStringLiteral(" rows 1"));
            // The key values follow the new values, as their question marks do in the statement.
            stmt.Params += where.Params;
            if (!Run(q, stmt, error))
                return Fail(error);
            // Zero rows means the row no longer has the key values read at Open, so the edit is
            // refused and kept pending.
            if (q.numRowsAffected() == 0)
                return Fail(Database()->Message(QStringLiteral("the row of %1 was changed or deleted meanwhile").arg(table)));
            rows_[cur_] = buffer_;
        }
    }
    buffer_.clear();
    setState(tDataSetState::Browse);
    bof_ = eof_ = false;
    emit DataChanged();
    emit CurrentChanged();
    return true;
}

bool tDataSet::Delete()
{
    // A row not yet posted exists only in the buffer, so cancelling it is the whole deletion.
    if (state_ == tDataSetState::Insert) {
        Cancel();
        return true;
    }
    // Changes to a row about to go are dropped, not posted.
    if (state_ == tDataSetState::Edit)
        Cancel();
    if (!Active() || cur_ < 0)
        return Fail(QStringLiteral("%1: no row to delete").arg(objectName()));
    const QString table = UpdateTableName();
    if (!sqltext::IsIdentifier(table))
        return Fail(QStringLiteral("%1: data set is read-only").arg(objectName()));
    sqltext::tSqlFragment where;
    if (!keyCondition(rows_[cur_], where))
        return Fail(Database()->Message(QStringLiteral("the row of %1 cannot be identified").arg(table)));
    sqltext::tSqlFragment stmt{QStringLiteral("delete from %1 where %2%3")
                                   .arg(sqltext::Quoted(table), where.Sql, keysExact_ ? QString() : QStringLiteral(" rows 1")),
                               where.Params};
    QSqlQuery q;
    QString error;
    if (!Run(q, stmt, error))
        return Fail(error);
    rows_.removeAt(cur_);
    // The next row moves up into the gap. Deleting the last of 3 rows takes cur_ from 2 to 1, and
    // deleting the only row takes it to -1.
    if (cur_ >= rows_.size())
        cur_ = int(rows_.size()) - 1;
    bof_ = eof_ = rows_.isEmpty();
    emit DataChanged();
    emit CurrentChanged();
    return true;
}

QStringList tDataSet::KeyFields() const
{
    return Database() ? Database()->KeyColumns(UpdateTableName()) : QStringList{};
}

void tDataSet::SetFilter(const QString& filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    // A new filter text matters only while filtering is on; otherwise it waits for SetFiltered.
    reopenIf(filtered_);
}

void tDataSet::SetFiltered(bool filtered)
{
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    reopenIf(true);
}

void tDataSet::SetFilterCaseInsensitive(bool caseInsensitive)
{
    if (caseInsensitive == filterCaseInsensitive_)
        return;
    filterCaseInsensitive_ = caseInsensitive;
    reopenIf(filtered_);
}

// Runs the select again if the set is open. This goes through Close, so a pending edit is dropped
// and the set starts on its first row.
void tDataSet::reopenIf(bool condition)
{
    if (Active() && condition) {
        Close();
        Open();
    }
}

bool tDataSet::FilterCondition(sqltext::tSqlFragment& condition, QString& error) const
{
    condition = {};
    // Filtering switched off gives an empty condition and counts as success.
    if (!filtered_)
        return true;
    if (!tFilterExpression::Parse(filter_, filterCaseInsensitive_, condition, error)) {
        if (Database())
            error = Database()->Message(error);
        return false;
    }
    return true;
}

void tDataSet::SetMasterSource(tDataSet* master, const QString& masterFields, const QString& detailFields)
{
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterFields_.clear();
    detailFields_.clear();
    if (!master)
        return;
    sqltext::SplitFieldList(masterFields, masterFields_);
    // Without names of its own the detail side uses the master's field names.
    if (!sqltext::SplitFieldList(detailFields.isEmpty() ? masterFields : detailFields, detailFields_))
        detailFields_.clear();
    connect(master, &tDataSet::CurrentChanged, this, &tDataSet::masterMoved);
    // Needed besides CurrentChanged because Close emits DataChanged alone.
    connect(master, &tDataSet::DataChanged, this, &tDataSet::masterMoved);
}

void tDataSet::masterMoved()
{
    // A closed detail set stays closed, and one being edited is not reopened, as that would drop
    // the edit.
    reopenIf(state_ == tDataSetState::Browse);
}

sqltext::tSqlFragment tDataSet::MasterCondition() const
{
    sqltext::tSqlFragment c;
    // Field lists that do not pair up give an empty condition, which the caller must tell from a
    // real one by its empty Sql.
    if (!master_ || detailFields_.size() != masterFields_.size() || masterFields_.isEmpty())
        return c;
    QStringList parts;
    for (int i = 0; i < masterFields_.size(); ++i) {
        parts << sqltext::Quoted(detailFields_[i]) + QStringLiteral(" = ?");
        // A master without a current row gives null here, and "= ?" with null matches nothing, so
        // the detail set comes out empty.
        c.Params << master_->Value(masterFields_[i]);
    }
    c.Sql = QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
    return c;
}

// Searches the rows in memory and returns the first match or -1. An unknown field or a differing
// number of keys and values also gives -1.
int tDataSet::FindRow(const QStringList& keys, const QVariantList& values, int options) const
{
    QVector<int> columns;
    for (const QString& k : keys) {
        const int i = FieldIndex(k);
        if (i < 0)
            return -1;
        columns << i;
    }
    if (columns.size() != values.size())
        return -1;
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    for (int r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k) {
            const QVariant& have = rows_[r][columns[k]];
            const QVariant& want = values[k];
            // Null matches null here, unlike in SQL, so that Refresh can find a row again whose
            // key columns are partly empty.
            if (want.isNull() || have.isNull()) {
                all = want.isNull() && have.isNull();
            } else if (fields_[columns[k]].IsText) {
                const QString a = have.toString(), b = want.toString();
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // With loPartialKey the wanted text need only begin the stored one: "Par" finds
                // "Paris".
                all = partial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else if (isNumeric(fields_[columns[k]].Type)) {
                bool ok = false;
                // Numbers are compared as doubles, so the text "5" finds an integer 5, while text
                // that is no number matches nothing.
                const double w = want.toDouble(&ok);
                all = ok && have.toDouble() == w;
            } else {
                QVariant w = want;
                all = w.convert(have.metaType()) && w == have;
            }
        }
        if (all)
            return r;
    }
    return -1;
}

bool tDataSet::Locate(const QString& keyFields, const QVariantList& values, int options)
{
    // A pending edit is posted before the search, even if the search then finds nothing.
    if (!Active() || !CheckBrowseMode())
        return false;
    QStringList keys;
    if (!sqltext::SplitFieldList(keyFields, keys))
        return Fail(QStringLiteral("%1: invalid key fields \"%2\"").arg(objectName(), keyFields));
    const int row = FindRow(keys, values, options);
    // A miss leaves the current row in place and sets no error.
    if (row < 0)
        return false;
    MoveTo(row);
    return true;
}
