/*
 * Browses and edits the localities through the shared CityQuery, whose current row is also the
 * dialog's result. Edits made in the grid belong to work_, which accept keeps and reject undoes,
 * while adding or modifying a row runs under a tDialogWork of its own in editRow. Handlers that
 * search, filter or edit first post the pending row and stop if that is refused. Committing or
 * reading again can lose the current row, so its CITY, COUNTRY and STATE are taken beforehand and
 * RelocateCity finds it afterwards.
 */
#include "shell/dialogs/CityDlg.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/CountDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/NCityDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 1081;
const QString kCityKey = QStringLiteral("CITY;COUNTRY;STATE");

}  // namespace

QVariantList CityKey(const tIBQuery2& query)
{
    return {query.Value(QStringLiteral("CITY")), query.Value(QStringLiteral("COUNTRY")),
            query.Value(QStringLiteral("STATE"))};
}

bool RelocateCity(tIBQuery2& query, const QVariantList& key)
{
    // The key must have the three parts CityKey returns, and without a city name there is nothing
    // to search by.
    if (key.size() != 3 || key[0].isNull())
        return false;
    if (!query.Active() && !query.Open())
        return false;
    if (query.Locate(kCityKey, key, 0))
        return true;
    if (!query.LocatePrefix(QStringLiteral("CITY"), key[0].toString(), tDataSet::loPartialKey))
        return false;
    // The prefix search looks at the name alone and may stop on a namesake in another country or
    // state, so the full key is tried again on the rows now read.
    return query.Locate(kCityKey, key, 0);
}

bool ChooseLocality(QWidget* owner, const QString& name, tPlaceChoice& choice)
{
    if (!Data)
        return false;
    tIBQuery2& query = Data->CityQuery;
    if (!query.Active() && !query.Open()) {
        DialogCommon::ShowDatabaseError(query.LastError());
        return false;
    }
    TCityFileDlg dialog(owner, name);
    // The result is read from the query after the dialog has closed, so it must still be open and
    // on a row; choice is written only once that is certain.
    if (DialogRunner::Exec(dialog) != QDialog::Accepted || !query.Active() || query.RecNo() < 1)
        return false;
    choice.City = query.AsString(QStringLiteral("CITY"));
    choice.Country = query.AsInteger(QStringLiteral("COUNTRY"));
    choice.State = query.AsInteger(QStringLiteral("STATE"));
    choice.Latitude = query.AsFloat(QStringLiteral("LATITUDE"));
    choice.Longitude = query.AsFloat(QStringLiteral("LONGITUDE"));
    return true;
}

void InstallBirthplaceChooser(TPCOptions& options)
{
    // The owner is looked up at each call, so the chooser opens over whichever window is active
    // then, with an empty search.
    options.SetBirthplaceChooser(
        [](tPlaceChoice& choice) { return ChooseLocality(QApplication::activeWindow(), QString(), choice); });
}

TCityFileDlg::TCityFileDlg(QWidget* owner, const QString& name)
    : tStdDialog(owner, "CityFileDlg", kHelpContext), data_(*Data), work_({Data->CityTrans})
{
    QString error;
    // Each data set is tried even after one has failed, but only the first error is kept for the
    // message; work_ begins only when there was none.
    for (tDataSet* ds : std::initializer_list<tDataSet*>{&data_.CityQuery, &data_.CountryTable, &data_.StateTable})
        if (!ds->Active() && !ds->Open() && error.isEmpty())
            error = ds->LastError();
    if (error.isEmpty())
        work_.Begin(error);
    buildForm();
    if (!error.isEmpty())
        DialogCommon::ShowDatabaseError(error);
    // buildForm has already connected textChanged, so setting the text runs the search: "Lond"
    // searches for "Lon". An empty name leaves the field unchanged and starts no search.
    FindEd->setText(name.left(name.size() - 1));
    // The query keeps its filter switch between uses, so the box is set from it: ticked means
    // unfiltered.
    AllCB->setChecked(!data_.CityQuery.Filtered());
    connect(AllCB, &QCheckBox::clicked, this, &TCityFileDlg::AllCBClick);
}

TCityFileDlg::~TCityFileDlg()
{
    // Covers a dialog destroyed without accept or reject; after either of them closed_ is set and
    // nothing is undone twice.
    if (!closed_)
        work_.Undo();
}

void TCityFileDlg::buildForm()
{
    setWindowTitle(DialogCommon::Text(184));
    tIBQuery2* query = &data_.CityQuery;

    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    FindEd->setAccessibleName(DialogCommon::Text(208));
    connect(FindEd, &QLineEdit::textChanged, this, &TCityFileDlg::FindEdChange);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(query);
    DBGrid1->SetColumns({{QStringLiteral("CITY"), 200},
                         {QStringLiteral("COUNTRY"), 70},
                         {QStringLiteral("STATE"), 60},
                         {QStringLiteral("LATITUDE"), 80},
                         {QStringLiteral("LONGITUDE"), 80}});

    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // The set has no insert button; a new row comes from AddBtn, which opens the new locality
    // dialog.
    DBNavigator1->SetVisibleButtons({TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext,
                                     TDBNavigator::nbLast, TDBNavigator::nbDelete, TDBNavigator::nbEdit,
                                     TDBNavigator::nbPost});
    DBNavigator1->SetDataSet(query);

    AllCB = new QCheckBox(DialogCommon::Text(240), this);
    AllCB->setObjectName(QStringLiteral("AllCB"));
    FilterBtn = new QPushButton(DialogCommon::Text(241) + QStringLiteral(" >>"), this);
    FilterBtn->setObjectName(QStringLiteral("FilterBtn"));
    connect(FilterBtn, &QPushButton::clicked, this, &TCityFileDlg::FilterBtnClick);
    AddBtn = new QPushButton(DialogCommon::Text(218), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    connect(AddBtn, &QPushButton::clicked, this, &TCityFileDlg::AddBtnClick);
    ModifyBtn = new QPushButton(DialogCommon::Text(165), this);
    ModifyBtn->setObjectName(QStringLiteral("ModifyBtn"));
    connect(ModifyBtn, &QPushButton::clicked, this, &TCityFileDlg::ModifyBtnClick);


    auto* top = new QHBoxLayout;
    top->addWidget(FindEd, 1);
    top->addWidget(AllCB);
    top->addWidget(FilterBtn);

    auto* tools = new QHBoxLayout;
    tools->addWidget(DBNavigator1);
    tools->addStretch(1);
    tools->addWidget(AddBtn);
    tools->addWidget(ModifyBtn);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(DBGrid1, 1);
    all->addLayout(tools);
    all->addLayout(ButtonRow());
    resize(620, 460);
}

void TCityFileDlg::FindEdChange(const QString& text)
{
    tIBQuery2& query = data_.CityQuery;
    if (!PostPending(&query))
        return;
    if (text.isEmpty() && !query.Maker().BaseCondition.IsEmpty()) {
        // An empty search shows the localities from the first again, not
        // those of the last name searched.
        query.Close();
        query.ClearBaseCondition();
        if (!query.Open())
            DialogCommon::ShowDatabaseError(query.LastError());
        return;
    }
    // A failed search with no error text just means that no name begins this way, and typing goes
    // on without a message.
    if (!query.LocatePrefix(QStringLiteral("CITY"), text, tDataSet::loCaseInsensitive | tDataSet::loPartialKey)
        && !query.LastError().isEmpty())
        DialogCommon::ShowDatabaseError(query.LastError());
}

// Ticked means all localities, hence the inverted value for the filter switch. When the pending
// row can't be posted, the box is set back to what the query really does; setChecked doesn't emit
// clicked, so this handler isn't run again.
void TCityFileDlg::AllCBClick(bool checked)
{
    tIBQuery2& query = data_.CityQuery;
    if (!PostPending(&query)) {
        AllCB->setChecked(!query.Filtered());
        return;
    }
    query.SetFiltered(!checked);
    if (!query.Active() && !query.Open())
        DialogCommon::ShowDatabaseError(query.LastError());
}

void TCityFileDlg::FilterBtnClick()
{
    // Language 0 has the country dialog open without putting a language filter of its own on the
    // table.
    TCountryDlg countries(this, 0);
    if (DialogRunner::Exec(countries) != QDialog::Accepted || !countries.HasChoice())
        return;
    tIBQuery2& query = data_.CityQuery;
    if (!PostPending(&query))
        return;
    // The code chosen goes into the filter text, so 49 gives "COUNTRY=49". The call below then
    // applies the box as it stands: while it is ticked, the filter is stored but not in force.
    query.SetFilter(QStringLiteral("COUNTRY=%1").arg(countries.ChosenCode()));
    AllCBClick(AllCB->isChecked());
}

void TCityFileDlg::AddBtnClick() { editRow(true); }

void TCityFileDlg::ModifyBtnClick() { editRow(false); }

// Opens the query's row for insert or edit, lets TNewCityDlg fill it, then keeps or undoes it as a
// unit. Modifying needs a current row; appending doesn't.
void TCityFileDlg::editRow(bool append)
{
    tIBQuery2& query = data_.CityQuery;
    if (!PostPending(&query))
        return;
    if (!append && query.RecNo() < 1)
        return;
    // Both keys are needed: a kept row may have been renamed and is found by the key taken after
    // the dialog, while a dropped one leaves the user on the row left here.
    const QVariantList before = CityKey(query);
    // The row's own savepoint: a cancelled or refused row leaves nothing,
    // and the edits made here before it stay as they were.
    tDialogWork row({data_.CityTrans});
    QString error;
    if (!row.Begin(error) || !(append ? query.Append() : query.Edit())) {
        DialogCommon::ShowDatabaseError(error.isEmpty() ? query.LastError() : error);
        return;
    }
    TNewCityDlg city(this);
    city.SetPoster([&query] { return PostPending(&query); });
    const bool confirmed = DialogRunner::Exec(city) == QDialog::Accepted;
    const QVariantList after = CityKey(query);
    bool kept = false;
    if (confirmed) {
        kept = row.Keep(error);
        if (!kept)
            DialogCommon::ShowDatabaseError(error);
    }
    if (!kept) {
        query.Cancel();
        row.Undo();
    } else if (!work_.Begin(error)) {
        DialogCommon::ShowDatabaseError(error);
    }
    // Read the localities again and stand on the row that was edited.
    query.Close();
    if (!query.Open()) {
        DialogCommon::ShowDatabaseError(query.LastError());
        return;
    }
    RelocateCity(query, kept ? after : before);
}

void TCityFileDlg::accept()
{
    tIBQuery2& query = data_.CityQuery;
    if (!PostPending(&query))
        return;
    // Taken before Keep, because the commit may close the query and the row would then be gone.
    // Callers read the chosen row after closing, so the query is opened again on it below.
    const QVariantList chosen = CityKey(query);
    QString error;
    // If the commit fails the dialog stays open with closed_ still false, so the user can try
    // again or cancel.
    if (!work_.Keep(error)) {
        DialogCommon::ShowDatabaseError(error);
        return;
    }
    if (!query.Active())
        RelocateCity(query, chosen);
    closed_ = true;
    QDialog::accept();
}

void TCityFileDlg::reject()
{
    work_.Undo();
    closed_ = true;
    QDialog::reject();
}
