/*
 * Shows the rows a data set holds in memory as a Qt table and turns cell edits into edits of its
 * current row. Nothing is cached here: each read goes to the data set, whose DataChanged signal
 * resets the whole model and whose StateChanged repaints just the current row. setData leaves the
 * new value in the edit buffer, and posting it is left to other code.
 */
#include "engine/data/DataSetModel.h"

#include "engine/data/DataSet.h"

tDataSetModel::tDataSetModel(tDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), dataSet_(dataSet)
{
    connect(dataSet, &tDataSet::DataChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataSet, &tDataSet::StateChanged, this, &tDataSetModel::rowChanged);
}

void tDataSetModel::rowChanged()
{
    // RecNo is 0 without a current row, and without columns the last index below would be invalid.
    if (!dataSet_ || dataSet_->RecNo() < 1 || columnCount() == 0)
        return;
    const int row = dataSet_->RecNo() - 1;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int tDataSetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->RecordCount();
}

int tDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->FieldCount();
}

QVariant tDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!dataSet_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const bool editing = dataSet_->State() == tDataSetState::Edit && index.row() == dataSet_->RecNo() - 1;
    const QString field = dataSet_->Field(index.column()).Name;
    if (role == Qt::EditRole)
        return editing ? dataSet_->Value(field) : dataSet_->ValueAt(index.row(), index.column());
    // The row being edited shows its buffered value as plain text, without the field's display
    // format.
    if (editing)
        return dataSet_->Value(field).toString();
    return dataSet_->DisplayText(index.row(), index.column());
}

QVariant tDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!dataSet_ || role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < dataSet_->FieldCount() ? QVariant(dataSet_->Field(section).DisplayLabel) : QVariant();
    return section + 1;
}

Qt::ItemFlags tDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!readOnly_ && index.isValid() && !fieldReadOnly(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool tDataSetModel::fieldReadOnly(int column) const
{
    return dataSet_ && column < dataSet_->FieldCount()
           && readOnlyFields_.contains(dataSet_->Field(column).Name, Qt::CaseInsensitive);
}

bool tDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!dataSet_ || readOnly_ || !index.isValid() || role != Qt::EditRole || fieldReadOnly(index.column()))
        return false;
    // Edit works on the current row, so the data set must first move there: model row 4 is record
    // 5. If it can't, nothing is changed.
    if (dataSet_->RecNo() != index.row() + 1 && !dataSet_->SetRecNo(index.row() + 1))
        return false;
    if (!dataSet_->Edit() || !dataSet_->SetValue(dataSet_->Field(index.column()).Name, value))
        return false;
    emit dataChanged(index, index);
    return true;
}
