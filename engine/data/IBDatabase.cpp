/*
 * Manages the connections to one database file and the transactions that run on them. The database
 * object creates and owns the transactions, and the default one also serves the cached metadata
 * queries. Connections open lazily: EnsureStarted calls Connect, which refuses until the database
 * has been marked as connected by Open. Ending a transaction or disconnecting closes the attached
 * data sets before touching the connection, and raises a generation count if a transaction was
 * active. Closing the database rolls back and disconnects all its transactions and drops the
 * metadata caches.
 */
#include "engine/data/IBDatabase.h"

#include "engine/data/DataSet.h"
#include "engine/data/SqlText.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QAtomicInt connectionCounter;

// Prefers the database's own message and falls back to Qt's combined text when the driver supplied
// none.
QString errorText(const QSqlError& e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}
}  // namespace

tIBDatabase::tIBDatabase(QString name, QString charSet)
    : name_(std::move(name)), charSet_(std::move(charSet))
{
    default_ = NewTransaction(QStringLiteral("default"));
}

tIBTransaction* tIBDatabase::NewTransaction(const QString& name)
{
    auto* t = new tIBTransaction(this, name_ + QLatin1Char('.') + name);
    transactions_.append(t);
    return t;
}

// Close runs while the transactions still exist; each of them points back to this object, so they
// are deleted before its members go.
tIBDatabase::~tIBDatabase()
{
    Close();
    qDeleteAll(transactions_);
}

void tIBDatabase::SetFileName(const QString& fileName)
{
    if (fileName == fileName_)
        return;
    // An open connection keeps the file it was opened with, since Connect returns early for it.
    // Closing first makes the next Connect pick up the new name.
    Close();
    fileName_ = fileName;
}

QString tIBDatabase::Message(const QString& cause) const
{
    return QStringLiteral("%1: %2").arg(fileName_.isEmpty() ? name_ : fileName_, cause);
}

bool tIBDatabase::Open(QString& error)
{
    error.clear();
    if (connected_)
        return true;
    if (fileName_.isEmpty()) {
        error = Message(QStringLiteral("no database file given"));
        return false;
    }
    if (!QFileInfo::exists(fileName_)) {
        error = Message(QStringLiteral("file not found"));
        return false;
    }
    // Set before connecting because Connect refuses while Connected() is false; taken back if the
    // connection fails.
    connected_ = true;
    if (!default_->Connect(error)) {
        connected_ = false;
        return false;
    }
    return true;
}

void tIBDatabase::Close()
{
    const auto all = transactions_;
    for (tIBTransaction* t : all) {
        if (t->InTransaction())
            t->Rollback();
        t->Disconnect();
    }
    connected_ = false;
    InvalidateMetadata();
}

void tIBDatabase::InvalidateMetadata()
{
    tableCache_.clear();
    columnCache_.clear();
}

QStringList tIBDatabase::TableNames(QString* error)
{
    // An empty list counts as not cached, so a database without user tables is queried again at
    // each call.
    if (!tableCache_.isEmpty())
        return tableCache_;
    QStringList names;
    QString err;
    if (!default_->Connect(err)) {
        if (error)
            *error = err;
        return names;
    }
    QSqlQuery q(default_->Connection());
    // The system tables pad names with blanks, hence the trim; without it, lookups by plain name
    // would miss.
    if (!q.exec(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                               "order by RDB$RELATION_NAME"))) {
        if (error)
            *error = Message(errorText(q.lastError()));
        return names;
    }
    while (q.next())
        names << q.value(0).toString();
    tableCache_ = names;
    return names;
}

bool tIBDatabase::HasTable(const QString& name)
{
    if (!sqltext::IsIdentifier(name))
        return false;
    return TableNames().contains(name.toUpper());
}

// Runs a metadata query with the table name as its one parameter and caches the first column under
// a key such as "text:ORDERS". Failures are not cached, so a later call tries again. A successful
// query without rows is cached, which is why a table created afterwards needs InvalidateMetadata.
QStringList tIBDatabase::cachedColumns(const QString& kind, const QString& table, const QString& sql)
{
    const QString key = kind + QLatin1Char(':') + table.toUpper();
    const auto hit = columnCache_.constFind(key);
    if (hit != columnCache_.constEnd())
        return *hit;
    QStringList names;
    QString err;
    if (!sqltext::IsIdentifier(table) || !default_->Connect(err))
        return names;
    QSqlQuery q(default_->Connection());
    q.prepare(sql);
    q.addBindValue(table.toUpper());
    if (!q.exec())
        return names;
    QString firstGroup;
    // A second result column, if selected, names the group a row belongs to, and reading stops
    // when it changes. With rows A/PK1, B/PK1, C/UQ1 the result is A, B. Queries with one column
    // have a null group throughout and are read to the end.
    while (q.next()) {
        const QString group = q.record().count() > 1 ? q.value(1).toString() : QString();
        if (firstGroup.isNull())
            firstGroup = group;
        if (group != firstGroup)
            break;
        names << q.value(0).toString();
    }
    columnCache_.insert(key, names);
    return names;
}

QStringList tIBDatabase::ColumnNames(const QString& table)
{
    return cachedColumns(QStringLiteral("columns"), table,
                         QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                        "where RDB$RELATION_NAME = ? order by RDB$FIELD_POSITION"));
}

// The query has no "order by", so the order of these names is not defined, unlike that of
// ColumnNames.
QStringList tIBDatabase::TextColumns(const QString& table)
{
    return cachedColumns(QStringLiteral("text"), table,
                         QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r "
                                        "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                        "where r.RDB$RELATION_NAME = ? and (f.RDB$FIELD_TYPE in (14, 37) "
                                        "or (f.RDB$FIELD_TYPE = 261 and f.RDB$FIELD_SUB_TYPE = 1))"));
}

// Sorting primary keys ahead of unique constraints puts the preferred key in the first group, the
// one cachedColumns keeps. Sorting by constraint name then holds the columns of one key together.
QStringList tIBDatabase::KeyColumns(const QString& table)
{
    return cachedColumns(
        QStringLiteral("key"), table,
        QStringLiteral("select trim(s.RDB$FIELD_NAME), trim(c.RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS c "
                       "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                       "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') "
                       "order by case when c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' then 0 else 1 end, "
                       "c.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION"));
}

tIBTransaction::tIBTransaction(tIBDatabase* database, QString name)
    : database_(database), name_(std::move(name))
{
    // Qt registers connections by name across the whole process, and adding a name twice replaces
    // the earlier connection. The counter keeps names distinct even when two transactions are
    // called the same.
    connectionName_ = QStringLiteral("quintara.%1.%2").arg(name_).arg(connectionCounter.fetchAndAddRelaxed(1));
}

tIBTransaction::~tIBTransaction()
{
    Disconnect();
    // Iterates over a copy, so the loop stays valid if a data set detaches itself meanwhile.
    const auto attached = dataSets_;
    for (tDataSet* ds : attached)
        ds->SetTransaction(nullptr);
}

bool tIBTransaction::Connect(QString& error)
{
    error.clear();
    if (!database_->Connected()) {
        error = database_->Message(QStringLiteral("database is not open"));
        return false;
    }
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            return true;
    }
    // A connection left registered but closed, as after a failed open, is reused and given its
    // settings again.
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName_);
    if (!db.isValid()) {
        error = database_->Message(QStringLiteral("the Firebird driver of Qt (QIBASE) is not installed"));
        return false;
    }
    db.setDatabaseName(database_->FileName());
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QStringLiteral("quillbarn"));
    if (!database_->CharSet().isEmpty())
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + database_->CharSet());
    if (!db.open()) {
        error = database_->Message(errorText(db.lastError()));
        return false;
    }
    return true;
}

QSqlDatabase tIBTransaction::Connection() const
{
    return QSqlDatabase::database(connectionName_, false);
}

void tIBTransaction::Disconnect()
{
    const auto attached = dataSets_;
    for (tDataSet* ds : attached)
        ds->Close();
    if (QSqlDatabase::contains(connectionName_)) {
        {
            // The inner block destroys this handle before removeDatabase, which requires that no
            // QSqlDatabase object still refers to the connection.
            QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
            if (active_)
                db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    if (active_)
        ++generation_;
    active_ = false;
}

bool tIBTransaction::EnsureStarted(QString& error)
{
    if (active_)
        return true;
    if (!Connect(error))
        return false;
    QSqlDatabase db = Connection();
    if (!db.transaction()) {
        error = database_->Message(errorText(db.lastError()));
        return false;
    }
    active_ = true;
    return true;
}

// Shared by Commit, Rollback and CommitRetaining. Data sets are closed even if no transaction is
// active, and that case counts as success. If the database refuses, active_ and the generation
// stay as they were, so InTransaction still reports true.
bool tIBTransaction::end(bool commit, bool closeDataSets, QString* error)
{
    if (closeDataSets) {
        const auto attached = dataSets_;
        for (tDataSet* ds : attached)
            ds->Close();
    }
    if (!active_)
        return true;
    QSqlDatabase db = Connection();
    const bool ok = commit ? db.commit() : db.rollback();
    if (!ok) {
        if (error)
            *error = database_->Message(errorText(db.lastError()));
        return false;
    }
    active_ = false;
    ++generation_;
    return true;
}

bool tIBTransaction::Commit(QString* error) { return end(true, true, error); }

bool tIBTransaction::Rollback(QString* error) { return end(false, true, error); }

bool tIBTransaction::CommitRetaining(QString* error)
{
    // A real commit followed by a new start, not a retaining commit of the database: the
    // generation rises and earlier savepoints are gone, though the data sets stay open.
    if (!end(true, false, error))
        return false;
    QString err;
    if (!EnsureStarted(err)) {
        if (error)
            *error = err;
        return false;
    }
    return true;
}

bool tIBTransaction::runSavepointStatement(const QString& statement, const QString& name, QString* error)
{
    QString err;
    // The name becomes part of the statement text, as a savepoint name cannot be a bound
    // parameter, so it must be a plain identifier.
    if (!sqltext::IsIdentifier(name))
        err = database_->Message(QStringLiteral("invalid savepoint name \"%1\"").arg(name));
    else if (EnsureStarted(err)) {
        QSqlQuery q(Connection());
        if (q.exec(statement + name))
            return true;
        err = database_->Message(errorText(q.lastError()));
    }
    if (error)
        *error = err;
    return false;
}

bool tIBTransaction::Savepoint(const QString& name, QString* error)
{
    return runSavepointStatement(QStringLiteral("savepoint "), name, error);
}

bool tIBTransaction::RollbackToSavepoint(const QString& name, QString* error)
{
    return runSavepointStatement(QStringLiteral("rollback to savepoint "), name, error);
}

bool tIBTransaction::ReleaseSavepoint(const QString& name, QString* error)
{
    return runSavepointStatement(QStringLiteral("release savepoint "), name, error);
}

void tIBTransaction::Attach(tDataSet* dataSet)
{
    // Attaching twice has no further effect, so a data set is closed once per pass.
    if (!dataSets_.contains(dataSet))
        dataSets_.append(dataSet);
}

void tIBTransaction::Detach(tDataSet* dataSet) { dataSets_.removeAll(dataSet); }
