#pragma once

#include "engine/data/DataSet.h"
#include "platform/widgets/AccessibleNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <array>

class QToolButton;
class tDataSetModel;

/// The data-aware controls of the database dialogs, over the data layer's
/// data sets (tDataSet): a navigator, field edits, 1/0 check boxes, data
/// labels, lookup lists and grids. Each shows the current row of its data
/// set and follows it; what the user changes goes into the row (the data
/// set enters edit mode on the first change); posting happens when the row
/// is left, by the navigator, or by the dialog's OK. A failure of the
/// database is shown with the database's own message. The data sets are
/// not owned.

/// Posts the row being edited or inserted; shows the database's message and
/// returns false when that fails (the row stays in edit mode).
bool PostPending(tDataSet* dataSet);

/// The ten-button data navigator.
class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum tButton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    explicit TDBNavigator(QWidget* parent = nullptr);

    void SetDataSet(tDataSet* dataSet);
    tDataSet* DataSet() const { return dataSet_; }
    /// Which buttons show (all ten by default).
    void SetVisibleButtons(const QList<tButton>& buttons);
    /// Tool tips of the ten buttons, in button order.
    void SetHints(const QStringList& hints);
    /// Asks before deleting (default).
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    QToolButton* Button(tButton button) const { return buttons_[button]; }
    /// Does what the button does (enabled or not: the data set decides).
    void BtnClick(tButton button);

private:
    void updateButtons();

    QPointer<tDataSet> dataSet_;
    std::array<QToolButton*, ButtonCount> buttons_{};
    bool confirmDelete_ = true;
};

/// The display label of a field of a data set (its caption in the current
/// language), empty while the data set is closed or has no such field.
QString FieldCaption(const tDataSet* dataSet, const QString& field);

/// What a control bound to one field of a data set shares: the data set
/// and the field, and a reload of the control whenever the data set moves,
/// reads its rows again, changes state or sets that field. Where no label
/// names it, the control is named after its field's display label.
template <typename Widget>
class tFieldControl : public Widget, public tAccessibleCaption {
public:
    using Widget::Widget;

    QString AccessibleCaption() const override { return FieldCaption(dataSet_, field_); }

    void SetDataSet(tDataSet* dataSet)
    {
        if (dataSet_)
            QObject::disconnect(dataSet_, nullptr, this, nullptr);
        dataSet_ = dataSet;
        if (dataSet) {
            const auto reload = [this] { Reload(); };
            QObject::connect(dataSet, &tDataSet::CurrentChanged, this, reload);
            QObject::connect(dataSet, &tDataSet::DataChanged, this, reload);
            QObject::connect(dataSet, &tDataSet::StateChanged, this, reload);
            QObject::connect(dataSet, &tDataSet::FieldChanged, this, [this](const QString& field) {
                if (field.compare(field_, Qt::CaseInsensitive) == 0)
                    Reload();
            });
        }
        Reload();
    }
    tDataSet* DataSet() const { return dataSet_; }
    void SetDataField(const QString& field)
    {
        field_ = field;
        Reload();
    }
    const QString& DataField() const { return field_; }
    /// Shows the field of the current row again.
    virtual void Reload() = 0;

protected:
    bool Bound() const { return dataSet_ && dataSet_->Active(); }
    /// The field's value, null when the data set is closed.
    QVariant FieldValue() const { return Bound() ? dataSet_->Value(field_) : QVariant(); }
    /// Sets the field for a user's change, entering edit mode first;
    /// false, with the message shown, when the data set refuses.
    bool SetFieldValue(const QVariant& value);

    QPointer<tDataSet> dataSet_;
    QString field_;
    bool loading_ = false;  // the control itself is writing the field
};

/// A line edit bound to one field, showing it as the grids do (by its
/// display format). Text columns take the text; number columns take a
/// number written with "." and date columns a date in the display format,
/// time columns "h:mm" (an empty field is null). A text that is none of
/// these, or a value the data set's field check refuses, is refused with a
/// message when the edit is left, and the field keeps the value it had
/// before the typing.
class TDBEdit : public tFieldControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    void Reload() override;

signals:
    /// The field's value changed, by the user or by the program.
    void FieldValueChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void userEdited(const QString& text);

    QString refused_;  // why the typed text is refused, or empty
    bool typing_ = false;  // the user has typed since the field was shown
    QVariant before_;      // the field's value when the typing began
};

/// A check box bound to an integer flag column: ticked is 1, unticked 0.
class TDBCheckBox : public tFieldControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    void Reload() override;
};

/// A label showing one field of the current row, as the grids show it.
class TDBText : public tFieldControl<QLabel> {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr) : tFieldControl<QLabel>(parent) {}
    void Reload() override;
};

/// A list of the rows of a list data set, shown by one of its columns and
/// keyed by another; the entry whose key equals the bound field is chosen,
/// and choosing an entry writes its key into the field. With a list filter,
/// only the rows whose filter column equals a field of the bound row are
/// listed (the states of the locality's country).
class TDBLookupListBox : public QListWidget, public tAccessibleCaption {
    Q_OBJECT
public:
    explicit TDBLookupListBox(QWidget* parent = nullptr);
    QString AccessibleCaption() const override { return FieldCaption(dataSet_, field_); }
    void SetDataSet(tDataSet* dataSet);
    void SetDataField(const QString& field);
    void SetListSource(tDataSet* list, const QString& listField, const QString& keyField);
    void SetListFilter(const QString& listColumn, const QString& dataField);

private:
    void refill();
    void select();
    void userChose(QListWidgetItem* item);

    QPointer<tDataSet> dataSet_;
    QPointer<tDataSet> list_;
    QString field_, listField_, keyField_, filterColumn_, filterField_;
    QVariant filterValue_;
    bool loading_ = false;
};

/// A grid over a data set: one row per row read, the columns chosen (all
/// by default). The grid's current row is the data set's; leaving a row
/// posts it (a failure keeps the grid on it, with the message). A cell takes
/// what a field edit takes: a value that is none for its column, or that
/// the data set's field check refuses, is refused with a message once the
/// cell's editor has closed, and the cell shows the row's value again.
class TDBGrid : public QTableView, public tAccessibleCaption {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    /// Where no label names it, a grid is the table its dialog is named
    /// after ("Localities").
    QString AccessibleCaption() const override;
    void SetDataSet(tDataSet* dataSet);
    tDataSet* DataSet() const { return dataSet_; }
    /// Columns shown, with their widths in pixels; empty: every column.
    void SetColumns(const QList<QPair<QString, int>>& columns);
    void SetReadOnly(bool readOnly);
    tDataSetModel* Model() const { return model_; }

private:
    void applyColumns();
    void followDataSet();
    void rowChosen(const QModelIndex& current, const QModelIndex& previous);

    QPointer<tDataSet> dataSet_;
    tDataSetModel* model_ = nullptr;
    QList<QPair<QString, int>> columns_;
    bool readOnly_ = false;
    bool syncing_ = false;
};

/// A field edit named name on a field of a data set.
TDBEdit* MakeFieldEdit(QWidget* parent, const char* name, tDataSet* dataSet, const QString& field);
