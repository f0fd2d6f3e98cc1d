/*
 * Asks for the parameters of astrological techniques and writes them into a record that the caller
 * owns. The constructors propose values, many of them from the record or from NowAt. On OK the
 * base accept runs Check, which parses the fields into dialog members, and then Write, which
 * copies those members into the record. A new place goes through CityEDChange into place_ and
 * reaches the record by WritePlace. AskClockStart wraps the clock dialog: it works on a tParms of
 * its own and turns the result into a computed chart.
 */
#include "shell/dialogs/TechniqueDlg.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/data/Data.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "platform/core/SystemClock.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/BirthEntry.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/TechniqueEntry.h"
#include "shell/dialogs/xMasks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLocalityText = 242;
constexpr int kDateText = 265;
constexpr int kTimeText = 266;

QString hhmm(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

void setDateTime(tDateTimeRec& target, const tDateTimeRec& source)
{
    // Copies only year to minute, so whatever else a larger record such as tParms carries stays as
    // it was.
    target.Year = source.Year;
    target.Month = source.Month;
    target.Day = source.Day;
    target.Hour = source.Hour;
    target.Minute = source.Minute;
}

// The rows of label and field, in a grid under an optional part at the top.
QVBoxLayout* arrange(tStdDialog* dialog, const QList<QPair<QString, QWidget*>>& rows, QLayout* top = nullptr)
{
    auto* grid = new QGridLayout;
    DialogCommon::AddFieldRows(grid, rows);
    auto* all = new QVBoxLayout(dialog);
    if (top)
        all->addLayout(top);
    all->addLayout(grid);
    // The stretch takes the spare height, so the buttons, which callers add to the returned
    // layout, end up at the bottom.
    all->addStretch(1);
    return all;
}

}  // namespace

// --- shared part ------------------------------------------------------------------

tTechniqueDlg::tTechniqueDlg(QWidget* owner, const char* name, int helpContext, int caption, tParms* parms)
    : tStdDialog(owner, name, helpContext), FParms(parms)
{
    setWindowTitle(DialogCommon::Text(caption));
}

tTechniqueDlg::~tTechniqueDlg() = default;

tDateTimeRec tTechniqueDlg::NowAt(const tParms& place)
{
    const QDateTime now = SystemClock::Now();
    // A scratch chart carries the place into SetLocalMoment, which fills in the local date and
    // time; only its tDateTimeRec part is returned.
    tChart local;
    local.Country = place.Country;
    local.State = place.State;
    local.Latitude = place.Latitude;
    local.Longitude = place.Longitude;
    if (Data != nullptr) {
        Data->SetLocalMoment(local, now);
        if (Data->LastError().isEmpty())
            return local;
    }
    tDateTimeRec ut{};
    ut.Year = std::uint16_t(now.date().year());
    ut.Month = std::uint16_t(now.date().month());
    ut.Day = std::uint16_t(now.date().day());
    ut.Hour = std::uint16_t(now.time().hour());
    ut.Minute = std::uint16_t(now.time().minute());
    return ut;
}

QLineEdit* tTechniqueDlg::MakeCityEd()
{
    CityED = new QLineEdit(QString::fromStdString(FParms->Place), this);
    CityED->setObjectName(QStringLiteral("CityED"));
    // textEdited is emitted for the user's edits only, so the setText calls in CityEDChange do not
    // start another lookup.
    connect(CityED, &QLineEdit::textEdited, this, &tTechniqueDlg::CityEDChange);
    return CityED;
}

tMaskDate* tTechniqueDlg::MakeDateEd(const char* name, const tDateTimeRec& date)
{
    auto* field = new tMaskDate(this);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEditMask(EditMasks::TechniqueDate);
    field->SetDateRec(date);
    return field;
}

tMaskTime* tTechniqueDlg::MakeTimeEd(const char* name, int hour, int minute)
{
    auto* field = new tMaskTime(this);
    field->setObjectName(QString::fromLatin1(name));
    field->SetEditMask(EditMasks::Time);
    field->setText(hhmm(hour, minute));
    return field;
}

QLabel* tTechniqueDlg::Label(int n) { return new QLabel(DialogCommon::Text(n), this); }

void tTechniqueDlg::CityEDChange(const QString& text)
{
    // The place the field showed before this edit: the last one chosen here, or else the record's.
    // Cancel restores it, and an edit that ends in the same text opens nothing.
    const QString current = place_.Chosen ? place_.City : QString::fromStdString(FParms->Place);
    if (looking_ || text == current)
        return;
    // Set until the lookup is over, so an edit arriving meanwhile cannot open a second chooser.
    looking_ = true;
    tIBQuery2& query = Data->CityQuery;
    bool chosen = false;
    if (!query.Active() && !query.Open()) {
        DialogCommon::ShowDatabaseError(query.LastError());
    } else {
        // Tries to put the query on a matching row before the chooser opens. Finding none is no
        // error: a message appears only when LastError is set, and the chooser opens in either
        // case.
        if (!query.LocatePrefix(QStringLiteral("CITY"), text, tDataSet::loCaseInsensitive | tDataSet::loPartialKey)
            && !query.LastError().isEmpty())
            DialogCommon::ShowDatabaseError(query.LastError());
        TCityFileDlg chooser(this, text);
        // The choice is the row CityQuery stands on after OK, so OK without a current row counts
        // as no choice.
        chosen = DialogRunner::Exec(chooser) == QDialog::Accepted && query.Active() && query.RecNo() > 0;
    }
    if (chosen) {
        place_ = {true,
                  query.AsString(QStringLiteral("CITY")),
                  query.AsInteger(QStringLiteral("COUNTRY")),
                  query.AsInteger(QStringLiteral("STATE")),
                  query.AsFloat(QStringLiteral("LATITUDE")),
                  query.AsFloat(QStringLiteral("LONGITUDE"))};
        CityED->setText(place_.City);
    } else {
        CityED->setText(current);
    }
    looking_ = false;
}

void tTechniqueDlg::WritePlace()
{
    // Without a choice the record keeps its place. With one, name, codes and coordinates are
    // replaced together, so they describe the same locality.
    if (!place_.Chosen)
        return;
    FParms->Place = place_.City.toStdString();
    FParms->Country = place_.Country;
    FParms->State = place_.State;
    FParms->Latitude = place_.Latitude;
    FParms->Longitude = place_.Longitude;
}

bool tTechniqueDlg::Refuse(QWidget* field, const QString& message)
{
    MessageBox::Warning(message, windowTitle());
    field->setFocus();
    return false;
}

bool tTechniqueDlg::ReadDate(tMaskDate* field, tDateTimeRec& date)
{
    // Read into a temporary, so a refused date leaves the caller's record alone. Only year, month
    // and day are copied, which lets ReadTime fill the same record.
    tDateTimeRec read{};
    if (!field->GetDateRec(read))
        return Refuse(field, DialogCommon::Text(528).arg(field->text(), field->ShortDateFormat()));
    QString message;
    if (!TechniqueEntry::CheckYear(read.Year, message))
        return Refuse(field, message);
    date.Year = read.Year;
    date.Month = read.Month;
    date.Day = read.Day;
    return true;
}

bool tTechniqueDlg::ReadTime(tMaskTime* field, tDateTimeRec& date)
{
    int hour = 0, minute = 0;
    if (!BirthEntry::ParseTime(field->text(), hour, minute))
        return Refuse(field, DialogCommon::Text(529).arg(field->text()));
    date.Hour = std::uint16_t(hour);
    date.Minute = std::uint16_t(minute);
    return true;
}

void tTechniqueDlg::accept()
{
    // Write runs only after the whole check has passed, so a refused field cannot leave the record
    // half changed.
    if (!Check())
        return;
    Write();
    QDialog::accept();
}

// --- transits -------------------------------------------------------------------

TTransitsDlg::TTransitsDlg(QWidget* owner, tTransitParms* parms)
    : tTechniqueDlg(owner, "TransitsDlg", 501, 75, parms), parms_(parms)
{
    PlanetsLB = new QListWidget(this);
    PlanetsLB->setObjectName(QStringLiteral("PlanetsLB"));
    PlanetsLB->setAccessibleName(DialogCommon::Text(530));
    PlanetsLB->setSelectionMode(QAbstractItemView::MultiSelection);
    // Point id 1 is row 0 and id 10 is row 9; Write relies on this offset.
    for (int id = 1; id <= 10; ++id)
        PlanetsLB->addItem(TechniqueEntry::PointName(id));
    DateED = MakeDateEd("DateED", NowAt(*parms));
    StepED = new QLineEdit(QStringLiteral("1"), this);
    StepED->setObjectName(QStringLiteral("StepED"));
    auto* top = new QHBoxLayout;
    top->addWidget(PlanetsLB);
    arrange(this, {{DialogCommon::Text(kLocalityText), MakeCityEd()},
                   {DialogCommon::Text(kDateText), DateED},
                   {DialogCommon::Text(282), StepED}},
            top)
        ->addLayout(ButtonRow());
}

void TTransitsDlg::accept()
{
    // Without a planet there is nothing to search: the dialog closes as
    // cancelled.
    if (PlanetsLB->selectedItems().isEmpty()) {
        QDialog::reject();
        return;
    }
    tTechniqueDlg::accept();
}

bool TTransitsDlg::Check()
{
    QString message;
    // ReadDate sets only year, month and day, so the hour and minute that Write stores come from
    // this reset and not from the moment NowAt proposed.
    date_ = {};
    if (!ReadDate(DateED, date_))
        return false;
    if (!TechniqueEntry::ParseRounded(StepED->text(), 1, TechniqueEntry::MaxTransitMonths, DialogCommon::Text(282),
                                      months_, message))
        return Refuse(StepED, message);
    return true;
}

void TTransitsDlg::Write()
{
    // Ids 1 to 10 each get a value, 0 included, so a selection left in the record from an earlier
    // run is cleared.
    for (int id = 1; id <= 10; ++id)
        parms_->Selection[id] = PlanetsLB->item(id - 1)->isSelected() ? 1 : 0;
    parms_->Months = months_;
    setDateTime(*parms_, date_);
    WritePlace();
}

// --- city, date and time ----------------------------------------------------------

TDateTimeDlg::TDateTimeDlg(QWidget* owner, tParms* parms) : tTechniqueDlg(owner, "DateTimeDlg", 903, 251, parms)
{
    const tDateTimeRec now = NowAt(*parms);
    DateEd = MakeDateEd("DateEd", now);
    TimeED = MakeTimeEd("TimeED", now.Hour, now.Minute);
    arrange(this, {{DialogCommon::Text(kLocalityText), MakeCityEd()},
                   {DialogCommon::Text(kDateText), DateEd},
                   {DialogCommon::Text(kTimeText), TimeED}})
        ->addLayout(ButtonRow());
}

// The time is looked at only once the date holds, so one message appears at a time. After a
// refused time when_ already has the new date, but Write does not run then.
bool TDateTimeDlg::Check() { return ReadDate(DateEd, when_) && ReadTime(TimeED, when_); }

void TDateTimeDlg::Write()
{
    setDateTime(*FParms, when_);
    WritePlace();
}

// --- previsions -------------------------------------------------------------------

TPrevisionsDlg::TPrevisionsDlg(QWidget* owner, tParms* parms, const tChart* natal)
    : tTechniqueDlg(owner, "PrevisionsDlg", 503, 77, parms)
{
    tParms birthplace;
    if (natal != nullptr)
        natal->GetWhenWhere(birthplace);
    const tDateTimeRec now = NowAt(natal != nullptr ? birthplace : *parms);
    DateED = MakeDateEd("DateED", now);
    TimeED = MakeTimeEd("TimeED", now.Hour, now.Minute);
    // StepDaysText pads with blanks to five characters; trimmed takes them off for the edit field.
    StepED = new QLineEdit(TechniqueEntry::StepDaysText(TechniqueEntry::DefaultPrevisionStepHours).trimmed(), this);
    StepED->setObjectName(QStringLiteral("StepED"));
    NumED = new QLineEdit(QString::number(TechniqueEntry::DefaultPrevisionSteps), this);
    NumED->setObjectName(QStringLiteral("NumED"));
    arrange(this, {{DialogCommon::Text(kDateText), DateED},
                   {DialogCommon::Text(kTimeText), TimeED},
                   {DialogCommon::Text(278), StepED},
                   {DialogCommon::Text(279), NumED}})
        ->addLayout(ButtonRow());
}

bool TPrevisionsDlg::Check()
{
    QString message;
    if (!ReadDate(DateED, when_) || !ReadTime(TimeED, when_))
        return false;
    if (!TechniqueEntry::ParseStepDays(StepED->text(), step_, message))
        return Refuse(StepED, message);
    if (!TechniqueEntry::ParseCount(NumED->text(), 1, TechniqueEntry::MaxPrevisionSteps, DialogCommon::Text(279),
                                    steps_, message))
        return Refuse(NumED, message);
    return true;
}

void TPrevisionsDlg::Write()
{
    // There is no place field here, so the record's place is left as it is.
    setDateTime(*FParms, when_);
    FParms->Step = step_;
    FParms->Steps = steps_;
}

// --- sun return -------------------------------------------------------------------

TSunReturnDlg::TSunReturnDlg(QWidget* owner, tParms* parms)
    : tTechniqueDlg(owner, "SunReturnDlg", 507, 83, parms),
      maxAge_(std::max(0, TechniqueEntry::LastYear - int(parms->Year)))
{
    AgeEd = new QLineEdit(QString::number(parms->Months), this);
    AgeEd->setObjectName(QStringLiteral("AgeEd"));
    arrange(this, {{DialogCommon::Text(kLocalityText), MakeCityEd()}, {DialogCommon::Text(280), AgeEd}})
        ->addLayout(ButtonRow());
}

bool TSunReturnDlg::Check()
{
    QString message;
    // For a record year at or beyond LastYear maxAge_ is 0, never negative, so age 0 is then the
    // one value accepted.
    if (!TechniqueEntry::ParseCount(AgeEd->text(), 0, maxAge_, DialogCommon::Text(280), age_, message))
        return Refuse(AgeEd, message);
    return true;
}

void TSunReturnDlg::Write()
{
    FParms->Months = age_;
    WritePlace();
}

void TSunReturnDlg::reject()
{
    QString message;
    // ParseCount sets age_ only on success and its message is dropped, so a bad age cancels
    // quietly. A place chosen in the dialog is not written.
    if (TechniqueEntry::ParseCount(AgeEd->text(), 0, maxAge_, QString(), age_, message))
        FParms->Months = age_;
    QDialog::reject();
}

// --- clock ------------------------------------------------------------------------

void SetLineGraphStepLabel(TClockDlg& dialog)
{
    // No pointer to the label is kept, so it is found by its text. The constructor must go on
    // using text 252 for the step row, or this loop changes nothing.
    const QString clockStep = DialogCommon::Text(252);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == clockStep)
            label->setText(DialogCommon::Text(253));
}

bool AskClockStart(QWidget* owner, const tChart& chart, bool lineGraph, tChart& start, int& step)
{
    tParms parms;
    chart.GetWhenWhere(parms);
    parms.Step = lineGraph ? 7 : 1;
    {
        // The dialog keeps a pointer to parms, so parms is declared outside this block and
        // outlives it. On Cancel start and step are not touched.
        TClockDlg dialog(owner, &parms);
        if (lineGraph)
            SetLineGraphStepLabel(dialog);
        if (DialogRunner::Exec(dialog) != QDialog::Accepted)
            return false;
    }
    // A fresh copy of the chart's moment and place to compare with, since the dialog has written
    // into parms. A changed step alone does not count as moved.
    tParms before;
    chart.GetWhenWhere(before);
    const bool moved = parms.Year != before.Year || parms.Month != before.Month || parms.Day != before.Day ||
                       parms.Hour != before.Hour || parms.Minute != before.Minute || parms.Place != before.Place || parms.Country != before.Country ||
                       parms.State != before.State || parms.Latitude != before.Latitude ||
                       parms.Longitude != before.Longitude;
    // Assign brings over the chart first and SetWhenWhere then replaces moment and place; the
    // reverse order would lose what the user entered.
    start.Assign(chart);
    start.SetWhenWhere(parms);
    // The chart's own zone holds for its own moment and place only.
    if (moved && Data != nullptr) {
        const bool sure = Data->GetTimeAdjust(start);
        // A database error takes precedence over the warning about an unsure zone, and neither
        // stops the calculation.
        if (!Data->LastError().isEmpty())
            DialogCommon::ShowDatabaseError(Data->LastError());
        else if (!sure)
            MessageBox::Warning(DialogCommon::Text(269));
    }
    TheCalc().CalcChart(start);
    step = parms.Step;
    return true;
}

TClockDlg::TClockDlg(QWidget* owner, tParms* parms) : tTechniqueDlg(owner, "ClockDlg", 306, 251, parms)
{
    constexpr int kDefaultStepHours = 2;
    // Unlike the other dialogs with a date, the clock proposes the record's own moment, not the
    // current one.
    DateED = MakeDateEd("DateED", *parms);
    TimeED = MakeTimeEd("TimeED", parms->Hour, parms->Minute);
    // A step of 0 stands for none. AskClockStart always passes 7 or 1, so the fallback does not
    // apply there.
    StepEd = new QLineEdit(QString::number(parms->Step != 0 ? parms->Step : kDefaultStepHours), this);
    StepEd->setObjectName(QStringLiteral("StepEd"));
    arrange(this, {{DialogCommon::Text(kLocalityText), MakeCityEd()},
                   {DialogCommon::Text(kDateText), DateED},
                   {DialogCommon::Text(kTimeText), TimeED},
                   {DialogCommon::Text(252), StepEd}})
        ->addLayout(ButtonRow());
}

bool TClockDlg::Check()
{
    QString message;
    if (!ReadDate(DateED, when_) || !ReadTime(TimeED, when_))
        return false;
    if (!TechniqueEntry::ParseRounded(StepEd->text(), 1, TechniqueEntry::MaxClockStepHours, DialogCommon::Text(252),
                                      step_, message))
        return Refuse(StepEd, message);
    return true;
}

void TClockDlg::Write()
{
    setDateTime(*FParms, when_);
    FParms->Step = step_;
    WritePlace();
}
