/*
 * Lets the user copy rows of the star catalogue into the points table and remove them again. Both
 * tables belong to the dialog, but the points table runs in the data module's PlanetTrans, so the
 * commits made here are commits of that shared transaction. Additions and deletions go through
 * commit(), which keeps the transaction going; check box edits wait in the row until PostPending
 * writes them. Closing in any way leads to done(), which commits fully, closes both tables and
 * clears the settings' items once.
 */
#include "shell/dialogs/ChartSetup.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/StarDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 6015;
constexpr int kLastBuiltInPoint = 99;
constexpr int kNameLength = 30;       // PLANETS.NAME
constexpr int kShortNameLength = 5;   // PLANETS.SHORTNAME

// One opener shared by all setup dialogs, created on first use so that it can be installed at any
// point of the program's start.
TChartSetup::tPointDialog& pointDialog()
{
    static TChartSetup::tPointDialog dialog;
    return dialog;
}

}  // namespace

// Has to run before a dialog is constructed, since the constructor alone decides whether SetupBtn
// is enabled.
void TChartSetup::SetPointDialog(tPointDialog dialog) { pointDialog() = std::move(dialog); }

// A null argument falls back to the program's global object. That may be null as well, so later
// uses test the stored pointers again.
TChartSetup::TChartSetup(QWidget* owner, TOptions* options, tLanguage* language)
    : tStdDialog(owner, "ChartSetup", kHelpContext), options_(options ? options : Options),
      language_(language ? language : Language)
{
    using DialogCommon::Text;
    setWindowTitle(Text(190));
    StarCatalogue::OpenStars(StarTable);
    PlanetTable.setObjectName(QStringLiteral("PlanetTable"));
    // Name, sort order and transaction are taken over from the data module's table, so both tables
    // show the same rows in the same order and an edit made here is covered by a commit of
    // PlanetTrans.
    PlanetTable.SetTableName(Data->PlanetTable.TableName());
    PlanetTable.SetIndexFieldNames(Data->PlanetTable.IndexFieldNames());
    PlanetTable.SetTransaction(Data->PlanetTrans);
    PlanetTable.CopyDisplayTexts(Data->PlanetTable);
    if (!PlanetTable.Open())
        DialogCommon::ShowDatabaseError(PlanetTable.LastError());
    PlanetTable.Last();

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&StarTable);
    DBGrid1->SetColumns({{QStringLiteral("NAME"), 160}, {QStringLiteral("NUM"), 50}, {QStringLiteral("TYP"), 40}});
    DBGrid1->SetReadOnly(true);
    DBGrid2 = new TDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSet(&PlanetTable);
    DBGrid2->SetColumns({{QStringLiteral("NUM"), 50}, {QStringLiteral("NAME"), 160}, {QStringLiteral("SHORTNAME"), 70}});
    DBGrid2->SetReadOnly(true);
    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));
    FindEd->setAccessibleName(DialogCommon::Text(208));
    TypeRG = StarCatalogue::MakeTypeRG(this, TypeButtons);
    AddBtn = new QPushButton(QStringLiteral(">>"), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    RemoveBtn = new QPushButton(QStringLiteral("<<"), this);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    VisibleCB = new TDBCheckBox(this);
    VisibleCB->setObjectName(QStringLiteral("VisibleCB"));
    VisibleCB->setText(Text(254));
    VisibleCB->SetDataSet(&PlanetTable);
    VisibleCB->SetDataField(QStringLiteral("VISIBLE"));
    AspectCB = new TDBCheckBox(this);
    AspectCB->setObjectName(QStringLiteral("AspectCB"));
    AspectCB->setText(Text(74));
    AspectCB->SetDataSet(&PlanetTable);
    AspectCB->SetDataField(QStringLiteral("ASPECTS"));
    SetupBtn = new QPushButton(Text(357), this);
    SetupBtn->setObjectName(QStringLiteral("SetupBtn"));
    SetupBtn->setEnabled(bool(pointDialog()));
    // Push buttons in a QDialog are auto-default, so without this Enter in FindEd could press one
    // of them and add or remove a point.
    for (QPushButton* b : {AddBtn, RemoveBtn, SetupBtn})
        b->setAutoDefault(false);

    connect(TypeButtons, &QButtonGroup::idClicked, this, &TChartSetup::TypeRGClick);
    connect(FindEd, &QLineEdit::textChanged, this, &TChartSetup::FindEdChange);
    connect(AddBtn, &QPushButton::clicked, this, &TChartSetup::AddBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TChartSetup::RemoveBtnClick);
    connect(SetupBtn, &QPushButton::clicked, this, &TChartSetup::SetupBtnClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TChartSetup::AddBtnClick);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TChartSetup::SetupBtnClick);

    auto* stars = new QVBoxLayout;
    stars->addWidget(FindEd);
    stars->addWidget(DBGrid1, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(TypeRG);
    middle->addStretch(1);
    middle->addWidget(AddBtn);
    middle->addWidget(RemoveBtn);
    middle->addStretch(1);
    auto* points = new QVBoxLayout;
    points->addWidget(DBGrid2, 1);
    points->addWidget(VisibleCB);
    points->addWidget(AspectCB);
    points->addWidget(SetupBtn);
    auto* body = new QHBoxLayout;
    body->addLayout(stars, 1);
    body->addLayout(middle);
    body->addLayout(points, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(ButtonRow());
    resize(880, 520);
}

// Covers a dialog destroyed without having been closed: the commit and the clean-up still take
// place. Inside a destructor the call reaches this class's own done().
TChartSetup::~TChartSetup()
{
    if (!closed_)
        done(QDialog::Rejected);
}

void TChartSetup::TypeRGClick(int item)
{
    // The table may be closed once the filter is applied, so it is opened again when needed.
    StarCatalogue::ApplyTypeFilter(StarTable, item);
    if (!StarTable.Active() && !StarTable.Open())
        DialogCommon::ShowDatabaseError(StarTable.LastError());
}

void TChartSetup::FindEdChange(const QString& text)
{
    // Goes to a name that begins with the text, in either case; clearing the field leaves the
    // current row where it is.
    if (!text.isEmpty() && StarTable.Active())
        StarTable.Locate(QStringLiteral("NAME"), {text}, tDataSet::loPartialKey | tDataSet::loCaseInsensitive);
}

// Having no transaction open counts as success, as there is nothing to write. A retaining commit
// keeps the transaction going, so the grids need not be reopened after each addition or removal.
bool TChartSetup::commit(QString& error)
{
    return !Data->PlanetTrans->InTransaction() || Data->PlanetTrans->CommitRetaining(&error);
}

bool TChartSetup::AddBtnClick()
{
    // A pending check box edit is posted first, because the search and the append below both leave
    // the row it belongs to.
    if (!StarTable.Active() || StarTable.IsEmpty() || !PlanetTable.Active() || !PostPending(&PlanetTable))
        return false;
    const int num = StarTable.AsInteger(QStringLiteral("NUM"));
    // A point the chart already has is left as it is, without a word.
    if (PlanetTable.Locate(QStringLiteral("NUM"), {num}, 0))
        return false;
    // The name is the language's full name, else its short name, else the catalogue's own NAME, so
    // a point is not left nameless merely because the language lacks it.
    QString name = language_ ? language_->PlanetName(num) : QString();
    if (name.isEmpty() && language_)
        name = language_->PlanetShortName(num);
    if (name.isEmpty())
        name = StarTable.AsString(QStringLiteral("NAME"));
    name = name.left(kNameLength);
    // The short-name column holds five characters: the language's
    // abbreviation when it has one that fits, else the name cut short.
    QString shortName = language_ ? language_->PlanetShortName(num) : QString();
    // Without an abbreviation "Regulus" becomes "Regul"; an abbreviation of six characters is
    // passed over, not cut.
    if (shortName.isEmpty() || shortName.size() > kShortNameLength)
        shortName = name.left(kShortNameLength);

    const auto star = [this](const char* field) { return StarTable.Value(QString::fromLatin1(field)); };
    // The chain stops at the first step that fails, so LastError() below tells of that step. A new
    // point starts out visible and without aspects.
    bool ok = PlanetTable.Append() && PlanetTable.SetValue(QStringLiteral("NUM"), num)
              && PlanetTable.SetValue(QStringLiteral("NAME"), name)
              && PlanetTable.SetValue(QStringLiteral("SHORTNAME"), shortName)
              && PlanetTable.SetValue(QStringLiteral("VISIBLE"), 1) && PlanetTable.SetValue(QStringLiteral("ASPECTS"), 0);
    for (const char* field : {"TYP", "PLUS1", "PLUS2", "MINUS", "DIVIDER", "VAL", "OFFSET", "LONGITUDE", "LATITUDE"})
        ok = ok && PlanetTable.SetValue(QString::fromLatin1(field), star(field));
    ok = ok && PlanetTable.Post();
    QString error;
    if (!ok) {
        // The message is fetched before Cancel drops the unfinished row, so that it is the failed
        // step's own.
        error = PlanetTable.LastError();
        PlanetTable.Cancel();
    } else if (commit(error)) {
        // Reports and wheels name points through the language: one it has
        // no name for would be listed without a name.
        if (language_ && language_->PlanetName(num).isEmpty()) {
            language_->SetPlanetName(num, name);
            language_->SetPlanetShortName(num, shortName);
        }
        return true;
    }
    DialogCommon::ShowDatabaseError(error);
    return false;
}

bool TChartSetup::RemoveBtnClick()
{
    if (!PlanetTable.Active() || PlanetTable.IsEmpty() || !PostPending(&PlanetTable))
        return false;
    // Refused without a message: point 99 stays, point 100 can go.
    if (PlanetTable.AsInteger(QStringLiteral("NUM")) <= kLastBuiltInPoint)
        return false;
    QString error;
    if (PlanetTable.Delete() && commit(error))
        return true;
    // commit() fills the error text, so an empty one points to a failed Delete, whose reason the
    // table holds.
    DialogCommon::ShowDatabaseError(error.isEmpty() ? PlanetTable.LastError() : error);
    return false;
}

void TChartSetup::SetupBtnClick()
{
    // The opener is tested again although SetupBtn is disabled without one, because a double click
    // on DBGrid2 also ends up here. Posting first lets the opened dialog start from the stored
    // row.
    if (!pointDialog() || !PlanetTable.Active() || PlanetTable.IsEmpty() || !PostPending(&PlanetTable))
        return;
    pointDialog()(this, PlanetTable);
}

void TChartSetup::done(int result)
{
    if (!closed_) {
        // On screen, a row that cannot be posted keeps the dialog open for correction; once it is
        // hidden, as when it is being destroyed, closing goes on regardless.
        if (!PostPending(&PlanetTable) && isVisible())
            return;
        closed_ = true;
        // A full commit also closes the data module's points table, so the
        // next chart reads the points as they are now.
        if (Data->PlanetTrans->InTransaction()) {
            QString error;
            // A failed commit is reported but does not stop the closing.
            if (!Data->PlanetTrans->Commit(&error))
                DialogCommon::ShowDatabaseError(error);
        }
        StarTable.Close();
        PlanetTable.Close();
        if (options_)
            options_->ClearItems();
    }
    // A dialog rejected while hidden, the destructor's case, has no window to close and skips the
    // base class.
    if (isVisible() || result != QDialog::Rejected)
        QDialog::done(result);
}
