#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class tDataSet;

/// A Qt table model over a data set, for the dialogs' grids: one row per row
/// the data set holds, one column per field, headers from the fields'
/// display labels, cells as their display text (the value for editing).
/// Editing a cell moves the data set to that row (posting a row left in
/// edit mode) and sets the value in edit mode; the caller posts. The data
/// set is not owned.
class tDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit tDataSetModel(tDataSet* dataSet, QObject* parent = nullptr);

    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    /// Fields shown but never edited here (a record id), in any letter case.
    void SetReadOnlyFields(const QStringList& fields) { readOnlyFields_ = fields; }
    tDataSet* DataSet() const { return dataSet_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rowChanged();

    QPointer<tDataSet> dataSet_;
    bool fieldReadOnly(int column) const;

    bool readOnly_ = false;
    QStringList readOnlyFields_;
};
