#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class tIBTransaction;
class tDataSet;

/// One Firebird database file opened in embedded mode through Qt's QIBASE
/// driver (no server: the engine of libfbclient runs in this process).
///
/// Qt gives one transaction per connection, so every named transaction of
/// the data module is a connection of its own to the same file
/// (tIBTransaction); this object holds the file name, the connection
/// character set and the list of those transactions. Embedded mode needs
/// read and write access to the database file and to Firebird's lock folder
/// (/tmp/firebird, or the folder named by FIREBIRD_LOCK); the user name is
/// SYSDBA and the password is ignored. Only one process can have a file open
/// at a time.
///
/// Errors are returned as text that names the file and the cause.
class tIBDatabase {
public:
    /// name: component name for messages; charSet: the connection character
    /// set ("ISO8859_1"), empty for none.
    tIBDatabase(QString name, QString charSet);
    ~tIBDatabase();
    tIBDatabase(const tIBDatabase&) = delete;
    tIBDatabase& operator=(const tIBDatabase&) = delete;

    const QString& Name() const { return name_; }
    const QString& CharSet() const { return charSet_; }
    /// Changes the file; closes the connections first.
    void SetFileName(const QString& fileName);
    const QString& FileName() const { return fileName_; }

    /// Opens the default connection: false and a message naming the file when
    /// the file is missing or no Firebird database. Other transactions
    /// connect at their first use.
    bool Open(QString& error);
    /// Rolls back active transactions, closes every data set and connection.
    void Close();
    bool Connected() const { return connected_; }

    /// The user tables of the database (system tables excluded), upper case,
    /// in alphabetical order.
    QStringList TableNames(QString* error = nullptr);
    /// Whether a table of that name (any letter case) exists.
    bool HasTable(const QString& name);
    /// The columns of a table in their order, upper case; empty when none.
    QStringList ColumnNames(const QString& table);
    /// The character and text-blob columns of a table, upper case.
    QStringList TextColumns(const QString& table);
    /// Columns of the primary key, else of the first unique constraint.
    QStringList KeyColumns(const QString& table);

    /// A new named transaction of this database, owned by it.
    tIBTransaction* NewTransaction(const QString& name);
    /// Forgets the cached table and column lists (after creating or dropping
    /// a table).
    void InvalidateMetadata();
    /// The transaction used for metadata and one-off statements.
    tIBTransaction* DefaultTransaction() const { return default_; }
    /// "file: cause", the form of every message about this database.
    QString Message(const QString& cause) const;

private:
    QStringList cachedColumns(const QString& kind, const QString& table, const QString& sql);

    QString name_;
    QString charSet_;
    QString fileName_;
    bool connected_ = false;
    QList<tIBTransaction*> transactions_;
    QStringList tableCache_;
    QHash<QString, QStringList> columnCache_;  // "kind:table" -> names
    tIBTransaction* default_ = nullptr;
};

/// A named transaction: its own connection to the database's file, started
/// on first use (as the data sets do before reading or writing) and ended by
/// Commit or Rollback, which close the data sets attached to it, so that they
/// read again at their next opening. CommitRetaining keeps them open.
class tIBTransaction {
public:
    ~tIBTransaction();
    tIBTransaction(const tIBTransaction&) = delete;
    tIBTransaction& operator=(const tIBTransaction&) = delete;

    const QString& Name() const { return name_; }
    tIBDatabase* Database() const { return database_; }

    /// The connection, opened when needed; false and a message on failure.
    bool Connect(QString& error);
    QSqlDatabase Connection() const;
    void Disconnect();

    /// Starts the transaction unless it is active.
    bool EnsureStarted(QString& error);
    bool InTransaction() const { return active_; }
    bool Commit(QString* error = nullptr);
    bool CommitRetaining(QString* error = nullptr);
    bool Rollback(QString* error = nullptr);
    /// Counts the ends of the transaction (commit, rollback, disconnect), so
    /// that a holder of a savepoint can tell whether it still exists.
    int Generation() const { return generation_; }

    /// Savepoints inside the running transaction (started when needed):
    /// rolling back to one undoes only what was done after it. The data
    /// sets keep their rows; the caller reads them again. name: a plain
    /// identifier.
    bool Savepoint(const QString& name, QString* error = nullptr);
    bool RollbackToSavepoint(const QString& name, QString* error = nullptr);
    bool ReleaseSavepoint(const QString& name, QString* error = nullptr);

    /// The data sets reading and writing through this transaction.
    const QList<tDataSet*>& DataSets() const { return dataSets_; }

    void Attach(tDataSet* dataSet);
    void Detach(tDataSet* dataSet);

private:
    friend class tIBDatabase;
    tIBTransaction(tIBDatabase* database, QString name);
    bool end(bool commit, bool closeDataSets, QString* error);
    bool runSavepointStatement(const QString& statement, const QString& name, QString* error);

    tIBDatabase* database_;
    QString name_;
    QString connectionName_;
    bool active_ = false;
    int generation_ = 0;
    QList<tDataSet*> dataSets_;
};
