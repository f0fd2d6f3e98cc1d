/*
 * Ties Qt widgets to the current row of a tDataSet in both directions. Signals of the data set
 * make the controls show the row again, while a user's change enters edit mode through startEdit
 * and is then written with SetValue. Since such a write signals back to the control that made it,
 * the controls raise loading_ or syncing_ around their own work, and handlers that find the flag
 * set return at once. Text typed into a field edit or grid cell passes typedValue and the data
 * set's CheckField before the row may keep it.
 */
#include "shell/dialogs/DBControls.h"

#include "engine/data/DataSet.h"
#include "engine/data/DataSetModel.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/DialogCommon.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

bool editing(const tDataSet* ds)
{
    return ds && (ds->State() == tDataSetState::Edit || ds->State() == tDataSetState::Insert);
}

// Keys are compared as numbers when both are, else as texts.
bool sameKey(const QVariant& a, const QVariant& b)
{
    // Null matches only null; otherwise a missing key could pass for an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    // The number 7 and the text "007" are the same key here, while "A1" and "a1" differ, as the
    // text comparison minds case.
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

// Puts the data set into edit mode for a user's change; false (with the
// message shown) when it cannot.
bool startEdit(tDataSet* ds)
{
    // ds must not be null: editing() answers false for null, and the next step calls ds->Edit().
    if (editing(ds))
        return true;
    if (ds->Edit())
        return true;
    DialogCommon::ShowDatabaseError(ds->LastError());
    return false;
}

// The control is the context of each connection, so Qt drops them when the control dies, and
// disconnect(ds, nullptr, control, nullptr) removes them all. FieldChanged is not among them; a
// control that needs it connects it itself.
template <typename Control, typename Slot>
void followRows(tDataSet* ds, Control* control, Slot slot)
{
    QObject::connect(ds, &tDataSet::CurrentChanged, control, slot);
    QObject::connect(ds, &tDataSet::DataChanged, control, slot);
    QObject::connect(ds, &tDataSet::StateChanged, control, slot);
}

}  // namespace

QString FieldCaption(const tDataSet* dataSet, const QString& field)
{
    const int index = dataSet != nullptr && !field.isEmpty() ? dataSet->FieldIndex(field) : -1;
    return index >= 0 ? dataSet->Field(index).DisplayLabel : QString();
}

bool PostPending(tDataSet* dataSet)
{
    // No data set, or no row being edited, counts as success, so callers need not check the state
    // first.
    if (!editing(dataSet))
        return true;
    if (dataSet->Post())
        return true;
    DialogCommon::ShowDatabaseError(dataSet->LastError());
    return false;
}

// --- navigator -------------------------------------------------------------

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent)
{
    // Names and glyphs must stay in the order of tButton: the loop index is cast to tButton for
    // BtnClick, and buttons_ is indexed by the enum elsewhere.
    static const char* const names[ButtonCount] = {"First", "Prior", "Next", "Last", "Insert",
                                                   "Delete", "Edit", "Post", "Cancel", "Refresh"};
    static const char16_t* const glyphs[ButtonCount] = {u"|\u25C0", u"\u25C0", u"\u25B6", u"\u25B6|", u"+",
                                                        u"\u2212", u"\u270E", u"\u2714", u"\u2718", u"\u21BB"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setText(QString::fromUtf16(glyphs[i]));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(tButton(i)); });
        layout->addWidget(b);
        buttons_[i] = b;
    }
    // Both calls index buttons_, so they must come after the loop that fills it. With no data set
    // yet, updateButtons disables every button.
    SetHints(DialogCommon::NavigatorHints());
    updateButtons();
}

void TDBNavigator::SetDataSet(tDataSet* dataSet)
{
    // Without this the former data set would go on driving the buttons, and setting the same one
    // twice would double its connections.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet)
        followRows(dataSet, this, &TDBNavigator::updateButtons);
    updateButtons();
}

void TDBNavigator::SetVisibleButtons(const QList<tButton>& buttons)
{
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[i]->setVisible(buttons.contains(tButton(i)));
}

void TDBNavigator::SetHints(const QStringList& hints)
{
    // A list shorter than ten leaves the remaining tool tips as they were; surplus hints are
    // ignored.
    for (int i = 0; i < ButtonCount && i < hints.size(); ++i)
        buttons_[i]->setToolTip(hints[i]);
}

void TDBNavigator::BtnClick(tButton button)
{
    tDataSet* ds = dataSet_;
    if (!ds || !ds->Active())
        return;
    // Judges a move by the state it leaves behind, not by a return value: a row still in edit or
    // insert state afterwards means that its post was refused.
    const auto moved = [ds] {
        // A move posts the row being edited first; a refused post stays.
        if (editing(ds))
            DialogCommon::ShowDatabaseError(ds->LastError());
    };
    switch (button) {
    case nbFirst: ds->First(); moved(); break;
    case nbPrior: ds->Prior(); moved(); break;
    case nbNext: ds->Next(); moved(); break;
    case nbLast: ds->Last(); moved(); break;
    case nbInsert:
        if (!ds->Insert())
            DialogCommon::ShowDatabaseError(ds->LastError());
        break;
    case nbDelete: {
        // An empty data set has nothing to delete unless a row is just being inserted;
        // updateButtons enables the button by the same rule.
        if (ds->IsEmpty() && !editing(ds))
            break;
        if (confirmDelete_) {
            MessageBox::tRequest ask;
            ask.Text = DialogCommon::Text(43);
            ask.Icon = MessageBox::tIcon::Question;
            ask.Buttons = QMessageBox::Yes | QMessageBox::No;
            // Closing the box without an answer also leaves the row alone, since only Yes goes on.
            if (MessageBox::Show(ask) != QMessageBox::Yes)
                break;
        }
        if (!ds->Delete())
            DialogCommon::ShowDatabaseError(ds->LastError());
        break;
    }
    case nbEdit: startEdit(ds); break;
    case nbPost: PostPending(ds); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh:
        // Passed over without a message while a row is being edited.
        if (!editing(ds) && !ds->Refresh())
            DialogCommon::ShowDatabaseError(ds->LastError());
        break;
    }
    // Done here as well as on signals, so that the buttons are right even after an operation that
    // changed nothing.
    updateButtons();
}

void TDBNavigator::updateButtons()
{
    const tDataSet* ds = dataSet_;
    const bool active = ds && ds->Active();
    const bool edit = editing(ds);
    // RecNo counts from 1. On row 1 of 5, First and Prior are off and Next and Last on; on row 5
    // it is the reverse. A closed data set gives 0 and 0, and active switches everything off.
    const int rec = active ? ds->RecNo() : 0;
    const int count = active ? ds->RecordCount() : 0;
    buttons_[nbFirst]->setEnabled(active && rec > 1);
    buttons_[nbPrior]->setEnabled(active && rec > 1);
    buttons_[nbNext]->setEnabled(active && rec < count);
    buttons_[nbLast]->setEnabled(active && rec < count);
    buttons_[nbInsert]->setEnabled(active);
    buttons_[nbDelete]->setEnabled(active && (count > 0 || edit));
    buttons_[nbEdit]->setEnabled(active && !edit && count > 0);
    buttons_[nbPost]->setEnabled(edit);
    buttons_[nbCancel]->setEnabled(edit);
    buttons_[nbRefresh]->setEnabled(active && !edit);
}

// --- field controls -----------------------------------------------------------

template <typename Widget>
bool tFieldControl<Widget>::SetFieldValue(const QVariant& value)
{
    tDataSet* ds = dataSet_;
    // Entering edit mode and setting the field both signal, and a Reload in between would replace
    // the text the user is still typing.
    loading_ = true;
    const bool ok = startEdit(ds) && ds->SetValue(field_, value);
    loading_ = false;
    // loading_ must be false again by now, or Reload would return without showing the row's value.
    if (!ok)
        Reload();
    return ok;
}

namespace {

// The value text typed for field f stands for, as the grids show the field:
// text columns take the text; number columns a number written with ".",
// date columns a date in the display format, time columns "h:mm" (nothing
// typed is null). False, with why, for a text that is none of these.
bool typedValue(const tFieldDef& f, const QString& text, QVariant& value, QString& refused)
{
    // Columns that are neither number, date nor time keep this untrimmed text as their value.
    value = text;
    const QString t = text.trimmed();
    // TDBEdit passes its refused_ member here, so each keystroke starts without the refusal of the
    // one before.
    refused.clear();
    bool ok = true;
    // The C locale fixes "." as the decimal sign whatever the system's language. For a 32-bit
    // column, 3000000000 parses as a 64-bit number, but toInt gives another value, so the text is
    // refused.
    if (f.IsNumeric()) {
        if (t.isEmpty())
            value = QVariant();
        else if (f.IsInteger())
            value = QLocale::c().toLongLong(t, &ok);
        else
            value = QLocale::c().toDouble(t, &ok);
        // A 32-bit column must not take a number cut to fit it.
        if (ok && f.Type == QMetaType::Int && value.toLongLong() != value.toInt())
            ok = false;
    } else if (f.Type == QMetaType::QDate) {
        // Typed as shown: the field's display format, one-digit day and
        // month allowed.
        QString format = f.DisplayFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : f.DisplayFormat;
        // A format "dd.MM.yyyy" becomes "d.M.yyyy", so that "3.7.2024" is accepted.
        format.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
        const QDate date = QDate::fromString(t, format);
        value = t.isEmpty() ? QVariant() : QVariant(date);
        ok = t.isEmpty() || date.isValid();
    } else if (f.Type == QMetaType::QTime) {
        // "9:05" fits the first format; "9:05:30" fails it and is read by the second.
        QTime time = QTime::fromString(t, QStringLiteral("h:mm"));
        if (!time.isValid())
            time = QTime::fromString(t, QStringLiteral("h:mm:ss"));
        value = t.isEmpty() ? QVariant() : QVariant(time);
        ok = t.isEmpty() || time.isValid();
    }
    if (!ok) {
        // Only the number, date and time branches can clear ok, so the last text is the one for
        // times.
        refused = DialogCommon::Text(f.IsNumeric() ? 596 : f.Type == QMetaType::QDate ? 525 : 526).arg(t);
    }
    return ok;
}

// The grid's model: a cell takes a value only when it stands for one the
// field can hold and the data set's field check lets through. A refused
// value never reaches the row, so that the cell goes back to the value
// the row holds and no later post stumbles on it; refused hears why.
class tCheckedModel : public tDataSetModel {
public:
    tCheckedModel(tDataSet* dataSet, QObject* parent, std::function<void(const QString&)> refused)
        : tDataSetModel(dataSet, parent), refused_(std::move(refused))
    {
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        tDataSet* ds = DataSet();
        if (!ds || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return tDataSetModel::setData(index, value, role);
        const tFieldDef& f = ds->Field(index.column());
        QVariant checked = value;
        QString why;
        // Text columns and values that are not strings skip the parsing. When typedValue fails it
        // has already filled why, and CheckField is not called; otherwise CheckField may fill it.
        // An empty why is what lets the value through.
        if (f.IsText || value.typeId() != QMetaType::QString || typedValue(f, value.toString(), checked, why))
            ds->CheckField(f.Name, checked, why);
        if (why.isEmpty())
            return tDataSetModel::setData(index, checked, role);
        // Nothing in the row changed; the signal makes the view read the cell again and drop the
        // refused text.
        emit dataChanged(index, index);
        refused_(why);
        return false;
    }

private:
    std::function<void(const QString&)> refused_;
};

}  // namespace

TDBEdit::TDBEdit(QWidget* parent) : tFieldControl<QLineEdit>(parent)
{
    // textEdited fires for typing only, so the setText in Reload does not come back as a user's
    // change.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
}

void TDBEdit::Reload()
{
    if (loading_)
        return;
    loading_ = true;
    // Showing the row's value ends the typing: the next keystroke takes a new before_.
    refused_.clear();
    typing_ = false;
    setText(Bound() ? dataSet_->FieldText(field_) : QString());
    loading_ = false;
    emit FieldValueChanged();
}

void TDBEdit::userEdited(const QString& text)
{
    const int i = Bound() ? dataSet_->FieldIndex(field_) : -1;
    if (i < 0)
        return;
    // before_ is taken at the first keystroke and survives the edit's own writes, which do not
    // reload. With 12 in the field, typing "125" puts 125 into the row; going on to "125x" is
    // refused and puts 12 back, while the typed text stays visible for correction.
    if (!typing_) {
        before_ = FieldValue();
        typing_ = true;
    }
    QVariant value;
    if (typedValue(dataSet_->Field(i), text, value, refused_))
        dataSet_->CheckField(field_, value, refused_);
    if (!refused_.isEmpty()) {
        // Nothing typed into this field since it was shown stays in the
        // row until the text is valid again.
        if (dataSet_->Value(field_) != before_)
            SetFieldValue(before_);
        return;
    }
    // The edit's own write suppresses Reload, which would otherwise send this signal.
    if (SetFieldValue(value))
        emit FieldValueChanged();
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (refused_.isEmpty())
        return;
    // Copied because Reload clears refused_. Reloading before the box opens also means that a
    // further loss of focus finds nothing to refuse.
    const QString message = refused_;
    Reload();
    MessageBox::Warning(message);
}

TDBCheckBox::TDBCheckBox(QWidget* parent) : tFieldControl<QCheckBox>(parent)
{
    // clicked is sent for the user's clicks but not for setChecked, so Reload never writes to the
    // row.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (Bound())
            SetFieldValue(checked ? 1 : 0);
    });
}

void TDBCheckBox::Reload()
{
    // Any number other than 0 shows as ticked; null converts to 0 and shows unticked.
    if (!loading_)
        setChecked(FieldValue().toInt() != 0);
}

void TDBText::Reload() { setText(Bound() ? dataSet_->FieldText(field_) : QString()); }

// SetFieldValue is defined in this source and only declared in the header, so each widget type
// used with tFieldControl needs its instantiation here, after the definition.
template class tFieldControl<QLineEdit>;
template class tFieldControl<QCheckBox>;
template class tFieldControl<QLabel>;

// --- lookup list -------------------------------------------------------------

TDBLookupListBox::TDBLookupListBox(QWidget* parent) : QListWidget(parent)
{
    // This signal also comes when the program clears the list or sets the row; userChose tells
    // those cases apart by loading_.
    connect(this, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item, QListWidgetItem*) { userChose(item); });
}

void TDBLookupListBox::SetDataSet(tDataSet* dataSet)
{
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet) {
        followRows(dataSet, this, &TDBLookupListBox::select);
        // Connected without regard to which field changed, because select must notice the filter
        // field as well as the bound one.
        connect(dataSet, &tDataSet::FieldChanged, this, &TDBLookupListBox::select);
    }
    refill();
}

void TDBLookupListBox::SetDataField(const QString& field)
{
    field_ = field;
    select();
}

void TDBLookupListBox::SetListSource(tDataSet* list, const QString& listField, const QString& keyField)
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    listField_ = listField;
    keyField_ = keyField;
    // Only the list's rows matter here, not which of them is current, so its other signals are not
    // followed.
    if (list)
        connect(list, &tDataSet::DataChanged, this, &TDBLookupListBox::refill);
    refill();
}

void TDBLookupListBox::SetListFilter(const QString& listColumn, const QString& dataField)
{
    filterColumn_ = listColumn;
    filterField_ = dataField;
    refill();
}

void TDBLookupListBox::refill()
{
    // Clearing and filling can change the current item, which without the flag would be written to
    // the row as a choice.
    loading_ = true;
    clear();
    filterValue_ = dataSet_ && dataSet_->Active() && !filterField_.isEmpty() ? dataSet_->Value(filterField_) : QVariant();
    if (list_ && list_->Active()) {
        const int show = list_->FieldIndex(listField_);
        const int key = list_->FieldIndex(keyField_);
        // With no filter column, or one the list does not have, the index is -1 and every row is
        // listed. An unknown show or key column lists none.
        const int filter = filterColumn_.isEmpty() ? -1 : list_->FieldIndex(filterColumn_);
        for (int r = 0; r < list_->RecordCount() && show >= 0 && key >= 0; ++r) {
            if (filter >= 0 && !sameKey(list_->ValueAt(r, filter), filterValue_))
                continue;
            auto* item = new QListWidgetItem(list_->ValueAt(r, show).toString(), this);
            item->setData(Qt::UserRole, list_->ValueAt(r, key));
        }
    }
    loading_ = false;
    // Needs loading_ down, or it returns at once. It does not refill again, because filterValue_
    // has just been taken from the same row.
    select();
}

void TDBLookupListBox::select()
{
    if (loading_)
        return;
    // When the bound row's filter field goes from 49 to 33, the entries listed belong to the wrong
    // value; refill builds them anew and calls select itself.
    if (!filterField_.isEmpty() && dataSet_ && dataSet_->Active()
        && !sameKey(dataSet_->Value(filterField_), filterValue_)) {
        refill();
        return;
    }
    loading_ = true;
    const QVariant value = dataSet_ && dataSet_->Active() ? dataSet_->Value(field_) : QVariant();
    int found = -1;
    // Stops at the first match, so of several entries with the same key the topmost is chosen.
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(item(i)->data(Qt::UserRole), value))
            found = i;
    setCurrentRow(found);
    if (found < 0)
        clearSelection();
    loading_ = false;
}

void TDBLookupListBox::userChose(QListWidgetItem* chosen)
{
    tDataSet* ds = dataSet_;
    // chosen is null when the list loses its current item, which is not a choice.
    if (loading_ || !chosen || !ds || !ds->Active())
        return;
    loading_ = true;
    const bool ok = startEdit(ds) && ds->SetValue(field_, chosen->data(Qt::UserRole));
    loading_ = false;
    if (!ok)
        select();
}

// --- grid --------------------------------------------------------------------

QString TDBGrid::AccessibleCaption() const { return window() != this ? window()->windowTitle() : QString(); }

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
}

void TDBGrid::SetDataSet(tDataSet* dataSet)
{
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    // The model belongs to one data set, so a change of data set needs a new one.
    delete model_;
    model_ = nullptr;
    if (!dataSet)
        return;
    // The message of a refused cell once its editor has closed and the
    // cell shows the row's value again.
    model_ = new tCheckedModel(dataSet, this, [this](const QString& why) {
        QTimer::singleShot(0, this, [why] { MessageBox::Warning(why); });
    });
    model_->SetReadOnly(readOnly_);
    setModel(model_);
    // Connected after setModel, so the view handles a reset before these steps choose columns and
    // row again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        followDataSet();
    });
    connect(dataSet, &tDataSet::CurrentChanged, this, &TDBGrid::followDataSet);
    // setModel gives the view a new selection model, so this connection must be made after it and
    // again for each data set.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TDBGrid::rowChosen);
    // Columns come first, since followDataSet looks for one that is not hidden.
    applyColumns();
    followDataSet();
}

void TDBGrid::SetColumns(const QList<QPair<QString, int>>& columns)
{
    columns_ = columns;
    applyColumns();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->SetReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void TDBGrid::applyColumns()
{
    if (!model_ || !dataSet_)
        return;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString name = dataSet_->Field(c).Name;
        // -1 stands for a column not in the list. With NAME at 120 and CODE at 0, NAME gets 120
        // pixels, CODE is shown at the width it has, and the others are hidden; an empty list
        // shows them all.
        int width = -1;
        for (const auto& [field, w] : columns_)
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                width = w;
        const bool shown = columns_.isEmpty() || width >= 0;
        setColumnHidden(c, !shown);
        if (shown && width > 0)
            setColumnWidth(c, width);
    }
}

void TDBGrid::followDataSet()
{
    if (syncing_ || !model_ || !dataSet_)
        return;
    // Record 1 is model row 0; a RecNo of 0 gives -1, and the grid is left as it is.
    const int row = dataSet_->RecNo() - 1;
    if (row < 0 || row >= model_->rowCount())
        return;
    // Keeps the user's column where there is one, and otherwise moves right from column 0 past
    // hidden columns.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < model_->columnCount() - 1 && isColumnHidden(column))
        ++column;
    // Keeps rowChosen from answering the grid's own move.
    syncing_ = true;
    const QModelIndex at = model_->index(row, column);
    setCurrentIndex(at);
    scrollTo(at, QAbstractItemView::PositionAtCenter);
    syncing_ = false;
}

void TDBGrid::rowChosen(const QModelIndex& current, const QModelIndex&)
{
    if (syncing_ || !dataSet_ || !current.isValid() || current.row() == dataSet_->RecNo() - 1)
        return;
    // Holds followDataSet back while the data set moves; the call at the end then lines up the
    // grid once.
    syncing_ = true;
    const bool moved = dataSet_->SetRecNo(current.row() + 1);
    syncing_ = false;
    if (!moved && editing(dataSet_))
        DialogCommon::ShowDatabaseError(dataSet_->LastError());
    // After a refused move this takes the grid back to the row the data set is still on.
    followDataSet();
}

// --- dialog parts -------------------------------------------------------------

TDBEdit* MakeFieldEdit(QWidget* parent, const char* name, tDataSet* dataSet, const QString& field)
{
    // The parent widget owns the edit. Both setters below reload it, so it shows its field on
    // return if the data set is open.
    auto* e = new TDBEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDataSet(dataSet);
    e->SetDataField(field);
    return e;
}
