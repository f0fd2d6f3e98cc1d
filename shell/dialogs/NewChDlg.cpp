/*
 * Collects the birth data of one chart: SetupWindow fills the fields from FChart, and accept
 * checks them and writes them back. The place is either looked up, with the current CityQuery row
 * as the shared state, or typed with its own coordinates. FindCity and openChooser move that row,
 * followRow copies it into the place fields, and accept reads it again. FNorth and FWest hold the
 * sides apart from the angle texts. filling_ and FLookupEnabled keep the change handlers from
 * searching while the code itself sets the place, and FChart stays unchanged until all checks have
 * passed.
 */
#include "shell/dialogs/NewChDlg.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/BirthEntry.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/xMasks.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 101;
constexpr int kNameLength = 40;
constexpr int kReferenceLength = 10;
constexpr int kCityLength = 30;
// Stands in the zone field while the zone is to be worked out from the date, time and place.
const QString kAuto = QStringLiteral("auto");

// One opener serves all dialogs of this class. As a local static it is made on first use, so it
// can be set at any moment of the program's start.
TNewChartDlg::tOptionsOpener& optionsOpener()
{
    static TNewChartDlg::tOptionsOpener opener;
    return opener;
}

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// Pads both parts to two digits: 7 and 5 give "07:05".
QString timeText(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

void TNewChartDlg::SetOptionsOpener(tOptionsOpener opener) { optionsOpener() = std::move(opener); }

// chart must not be null: SetupWindow reads it at once and accept writes into it. The widgets have
// to exist before the captions are set and the chart's data is filled in.
TNewChartDlg::TNewChartDlg(QWidget* owner, tChart* chart) : tStdDialog(owner, "NewChartDlg", kHelpContext), data_(*Data), FChart(chart)
{
    for (tDataSet* ds : std::initializer_list<tDataSet*>{&data_.CityQuery, &data_.CountryTable, &data_.StateTable})
        if (!ds->Active() && !ds->Open())
            DialogCommon::ShowDatabaseError(ds->LastError());
    buildForm();
    TranslateTexts();
    SetupWindow();
}

TNewChartDlg::~TNewChartDlg() = default;

void TNewChartDlg::buildForm()
{
    const auto line = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // A length of 0 leaves the line edit's own limit in place, as the zone field uses it.
        if (length > 0)
            e->setMaxLength(length);
        return e;
    };
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto check = [this](const char* name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Name1 = line("Name1", kNameLength);
    FirstName1 = line("FirstName1", kNameLength);
    Comment1 = line("Comment1", kNameLength);
    Ref1 = line("Ref1", kReferenceLength);
    MaleBtn = new QRadioButton(this);
    MaleBtn->setObjectName(QStringLiteral("MaleBtn"));
    FemaleBtn = new QRadioButton(this);
    FemaleBtn->setObjectName(QStringLiteral("FemaleBtn"));
    MaleBtn->setChecked(true);

    CityEd = line("CityEd", kCityLength);
    CityEd->installEventFilter(this);
    CityBtn = button("CityBtn", QStringLiteral(">>>"));
    Button1 = button("Button1", QStringLiteral(">>>"));
    LookupCB = check("LookupCB");
    LookupCB->setChecked(true);
    CityLbl = label("CityLbl");
    CItyLbl2 = label("CItyLbl2");
    CityL = label("CityL");
    CountryDBLbl = new TDBText(this);
    CountryDBLbl->setObjectName(QStringLiteral("CountryDBLbl"));
    // The label shows whichever row CountryTable stands on, so positionCountry changes the country
    // shown just by moving the table.
    CountryDBLbl->SetDataSet(&data_.CountryTable);
    CountryDBLbl->SetDataField(QStringLiteral("COUNTRY"));

    DateEd = new tMaskDate(this);
    DateEd->setObjectName(QStringLiteral("DateEd"));
    DateEd->SetEditMask(EditMasks::ChartDate);
    TimeEd = new tMaskTime(this);
    TimeEd->setObjectName(QStringLiteral("TimeEd"));
    TimeEd->SetEditMask(EditMasks::Time);
    NoTimeBtn = check("NoTimeBtn");
    JulienCB = check("JulienCB");
    AdjustEd = line("AdjustEd", 0);
    AdjustEd->setText(kAuto);

    LatEd = new tMaskLat(this);
    LatEd->setObjectName(QStringLiteral("LatEd"));
    LatEd->SetEditMask(EditMasks::Latitude);
    NSBtn = button("NSBtn", QString());
    LongEd = new tMaskLong(this);
    LongEd->setObjectName(QStringLiteral("LongEd"));
    LongEd->SetEditMask(EditMasks::Longitude);
    LongEd->installEventFilter(this);
    EWBtn = button("EWBtn", QString());
    PlusBtn = button("PlusBtn", QString());
    LongTEd = new tMaskEdit(this);
    LongTEd->setObjectName(QStringLiteral("LongTEd"));
    LongTEd->SetEditMask(EditMasks::LongitudeTime);
    LongTEd->installEventFilter(this);

    OptionsBtn = button("OptionsBtn", QString());
    // Decided once, while the form is built: an opener set later does not enable the button of a
    // dialog that already exists.
    OptionsBtn->setEnabled(bool(optionsOpener()));

    // textChanged also fires when the code sets the text, unlike textEdited. That is why
    // CityEdChange has to look at filling_ and FLookupEnabled.
    connect(CityEd, &QLineEdit::textChanged, this, &TNewChartDlg::CityEdChange);
    connect(CityBtn, &QPushButton::clicked, this, &TNewChartDlg::CityBtnClick);
    connect(Button1, &QPushButton::clicked, this, &TNewChartDlg::CityBtnClick);
    connect(LookupCB, &QCheckBox::clicked, this, &TNewChartDlg::LookupCBClick);
    connect(NSBtn, &QPushButton::clicked, this, &TNewChartDlg::NSBtnClick);
    connect(EWBtn, &QPushButton::clicked, this, &TNewChartDlg::EWBtnClick);
    connect(PlusBtn, &QPushButton::clicked, this, &TNewChartDlg::EWBtnClick);
    connect(NoTimeBtn, &QCheckBox::clicked, this, &TNewChartDlg::NoTimeBtnClick);
    connect(OptionsBtn, &QPushButton::clicked, this, &TNewChartDlg::OptionsBtnClick);
    // A stored zone belongs to the date, time and place it was found for.
    connect(DateEd, &QLineEdit::textEdited, this, &TNewChartDlg::zoneBackToAuto);
    // textEdited leaves out texts set by the code, so filling in the date or time from the chart
    // does not throw away its stored zone.
    connect(TimeEd, &QLineEdit::textEdited, this, &TNewChartDlg::zoneBackToAuto);
    connect(JulienCB, &QCheckBox::clicked, this, [this](bool julian) {
        DateEd->SetJulian(julian);
        zoneBackToAuto();
    });

    NameLbl = label("NameLbl");
    auto* names = new QGridLayout;
    const auto row = [&](QGridLayout* g, int r, QLabel* l, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
    };
    const auto text = [&](int n) {
        auto* l = new QLabel(DialogCommon::Text(n), this);
        return l;
    };
    row(names, 0, NameLbl, Name1);
    row(names, 1, text(262), FirstName1);
    row(names, 2, text(263), Comment1);
    row(names, 3, text(264), Ref1);
    auto* sex = new QHBoxLayout;
    sex->addWidget(MaleBtn);
    sex->addWidget(FemaleBtn);
    sex->addStretch(1);
    names->addLayout(sex, 4, 1);

    auto* place = new QGridLayout;
    row(place, 0, CityLbl, CityEd, CityBtn);
    place->addWidget(LookupCB, 1, 1);
    // The country beside the locality found: which Paris it is shows at once.
    auto* found = new QHBoxLayout;
    found->addWidget(CityL);
    found->addSpacing(12);
    found->addWidget(CountryDBLbl);
    found->addStretch(1);
    place->addWidget(CItyLbl2, 2, 0);
    place->addLayout(found, 2, 1);
    place->addWidget(Button1, 2, 2);
    row(place, 3, text(54), LatEd, NSBtn);
    row(place, 4, text(55), LongEd, EWBtn);
    row(place, 5, text(243), LongTEd, PlusBtn);

    auto* when = new QGridLayout;
    row(when, 0, text(265), DateEd, JulienCB);
    row(when, 1, text(266), TimeEd, NoTimeBtn);
    row(when, 2, text(267), AdjustEd);

    auto* right = new QVBoxLayout;
    right->addLayout(when);
    right->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(names, 1);
    top->addLayout(right);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(OptionsBtn);
    bottom->addLayout(ButtonRow(), 1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(place);
    all->addStretch(1);
    all->addLayout(bottom);
    setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

void TNewChartDlg::TranslateTexts()
{
    setWindowTitle(DialogCommon::Text(260));
    NameLbl->setText(DialogCommon::Text(261));
    MaleBtn->setText(DialogCommon::Text(36));
    FemaleBtn->setText(DialogCommon::Text(37));
    CityLbl->setText(DialogCommon::Text(242));
    CItyLbl2->setText(DialogCommon::Text(242));
    LookupCB->setText(DialogCommon::Text(268));
    NoTimeBtn->setText(DialogCommon::Text(15));
    JulienCB->setText(DialogCommon::Text(355));
    OkBtn->setText(DialogCommon::Text(222));
    CancelBtn->setText(DialogCommon::Text(223));
    HelpBtn->setText(DialogCommon::Text(45));
    OptionsBtn->setText(DialogCommon::Text(189));
    // The side captions come from the numbered texts too, so they are renewed together with the
    // rest.
    showSides();
}

void TNewChartDlg::SetupWindow()
{
    // Until this is cleared at the end, setting the place text starts no search, and a zone taken
    // from the chart is not put back to auto.
    filling_ = true;
    FCancelled = false;
    const tChart& c = *FChart;
    Name1->setText(fromStd(c.NAME));
    FirstName1->setText(fromStd(c.FIRSTNAME));
    Comment1->setText(fromStd(c.COMMENT));
    Ref1->setText(fromStd(c.REFERENCE));
    (c.SEX == 0 ? FemaleBtn : MaleBtn)->setChecked(true);

    QString placeName = fromStd(c.BIRTHPLACE);
    // A chart without a place starts from the birthplace in the options. Options may be null, and
    // then the field stays empty.
    if (placeName.isEmpty() && Options)
        placeName = Options->GetBirthplace();
    CityEd->setText(placeName);

    DateEd->SetJulian(c.Calendar != 0);
    DateEd->SetDateRec(c);
    TimeEd->setText(timeText(c.Hour, c.Minute));
    JulienCB->setChecked(c.Calendar != 0);
    // A zone of 0 is shown as auto, so the zone is worked out again on OK.
    AdjustEd->setText(c.Zone != 0 ? BirthEntry::ZoneText(c.Zone) : kAuto);

    tIBQuery2& query = data_.CityQuery;
    query.SetFilter(QStringLiteral("COUNTRY=%1").arg(c.Country));
    // The country filter is prepared but left off, so the first search covers the localities of
    // all countries.
    query.SetFiltered(false);
    if (!query.Active() && !query.Open())
        DialogCommon::ShowDatabaseError(query.LastError());
    positionCountry(c.Country);

    bool found = FindCity();
    if (found && !placeName.isEmpty()) {
        // Of the localities of that name, the chart's own: Paris in France
        // before Paris in Ontario.
        const QString keys = QStringLiteral("CITY;COUNTRY");
        // The state is tried first because a country can hold several places of one name. Only if
        // that fails is the match made on name and country alone.
        if (!query.Locate(QStringLiteral("CITY;COUNTRY;STATE"), {placeName, c.Country, c.State}, tDataSet::loCaseInsensitive))
            query.Locate(keys, {placeName, c.Country}, tDataSet::loCaseInsensitive);
    }
    if (found) {
        followRow();
    } else {
        // A place that is not among the localities keeps the chart's own
        // coordinates: they are typed, not looked up.
        LookupCB->setChecked(false);
        FNorth = c.Latitude >= 0;
        FWest = c.Longitude >= 0;
        LatEd->setText(BirthEntry::AngleText(c.Latitude, 5));
        LongEd->setText(BirthEntry::AngleText(c.Longitude, 6));
        LongTEd->setText(BirthEntry::LongitudeTime(c.Longitude));
        showSides();
    }
    // Only an empty default place is filled, so a default the user already has is not replaced by
    // this chart's place.
    if (Options && Options->Birthplace.isEmpty())
        Options->Birthplace = CityEd->text();
    // setChecked does not emit clicked, so LookupCBClick has not run. The button and the
    // coordinate fields are brought in line with the check box here.
    CityBtn->setEnabled(LookupCB->isChecked());
    coordinatesEditable();
    filling_ = false;
}

void TNewChartDlg::positionCountry(int code)
{
    TIBTable2& countries = data_.CountryTable;
    if (!countries.Active() && !countries.Open())
        return;
    // Without a language object the number 1 is used.
    const int language = Language ? Language->LanguageNumber() : 1;
    const QString keys = QStringLiteral("CODE;LANGUAGE");
    // Tries the country's row in the current language, then in language 0, then in 1, and at last
    // any row with that code. The chain stops at the first hit, and each try moves the table that
    // the country label shows.
    if (!countries.Locate(keys, {code, language}, 0) && !countries.Locate(keys, {code, 0}, 0)
        && !countries.Locate(keys, {code, 1}, 0))
        countries.Locate(QStringLiteral("CODE"), {code}, 0);
}

bool TNewChartDlg::FindCity()
{
    tIBQuery2& query = data_.CityQuery;
    // An empty field is searched as "A", so the query is still placed on some locality.
    const QString name = CityEd->text().isEmpty() ? QStringLiteral("A") : CityEd->text();
    // The place the user means: of the same name first, then of the
    // default place's country, then the larger one.
    const int country = Options ? Options->Country : FChart->Country;
    bool found = data_.LocateCity(name, country);
    // A miss is tried once more over all countries, but only if a filter had narrowed the search
    // and no database error occurred. The filter then stays off.
    if (!found && data_.LastError().isEmpty() && query.Filtered()) {
        query.SetFiltered(false);
        found = data_.LocateCity(name, country);
    }
    if (!found && !data_.LastError().isEmpty())
        DialogCommon::ShowDatabaseError(data_.LastError());
    if (!found)
        QApplication::beep();
    return found;
}

void TNewChartDlg::followRow()
{
    const tIBQuery2& query = data_.CityQuery;
    // Without a current row just the locality label is cleared; coordinates already in the fields
    // stay.
    if (!query.Active() || query.RecNo() < 1) {
        CityL->clear();
        return;
    }
    positionCountry(query.AsInteger(QStringLiteral("COUNTRY")));
    const double lat = query.AsFloat(QStringLiteral("LATITUDE"));
    const double lon = query.AsFloat(QStringLiteral("LONGITUDE"));
    LatEd->setText(BirthEntry::AngleText(lat, 5));
    LongEd->setText(BirthEntry::AngleText(lon, 6));
    LongTEd->setText(BirthEntry::LongitudeTime(lon));
    FNorth = lat >= 0;
    // Exactly 0 is shown as east, as the locality tables write Greenwich.
    FWest = lon > 0;
    // Must come after both flags are set, since the captions are drawn from them and not from the
    // coordinates.
    showSides();
    CityL->setText(query.AsString(QStringLiteral("CITY")));
}

void TNewChartDlg::showSides()
{
    NSBtn->setText(DialogCommon::Text(FNorth ? 244 : 245));
    EWBtn->setText(DialogCommon::Text(FWest ? 246 : 247));
    PlusBtn->setText(FWest ? QStringLiteral("+") : QStringLiteral("-"));
}

void TNewChartDlg::coordinatesEditable()
{
    // Looked up, the coordinates are the locality's; typed, they are the
    // user's.
    const bool typed = !LookupCB->isChecked();
    // The sign buttons are switched together with the fields, as turning a side would also change
    // a looked-up coordinate.
    for (QWidget* w : std::initializer_list<QWidget*>{LatEd, NSBtn, LongEd, EWBtn, LongTEd, PlusBtn})
        w->setEnabled(typed);
}

void TNewChartDlg::setCityText(const QString& text)
{
    // This still fires textChanged and so runs CityEdChange, which does not search while
    // FLookupEnabled is off.
    CityEd->setText(text);
    // A text put in by the code needs no lookup when the focus leaves, and CityEdExit goes by this
    // flag.
    CityEd->setModified(false);
}

void TNewChartDlg::zoneBackToAuto()
{
    if (!filling_)
        AdjustEd->setText(kAuto);
}

void TNewChartDlg::CityEdChange()
{
    if (filling_)
        return;
    if (LookupCB->isChecked() && FLookupEnabled) {
        // With lookup on, each change of the text is searched at once, and a miss opens the
        // chooser. The focus then goes back so that typing can continue.
        if (!FindCity()) {
            openChooser();
            CityEd->setFocus();
        }
        // The text has just been looked up, so leaving the field does not repeat the search.
        CityEd->setModified(false);
    }
    // Outside the search block on purpose of order: the row may just have been moved by FindCity
    // or the chooser, and the fields are refreshed from where it stands now.
    if (LookupCB->isChecked())
        followRow();
    zoneBackToAuto();
}

void TNewChartDlg::CityEdExit()
{
    // Nothing is searched when the coordinates are typed, the text is unchanged, the dialog is
    // being cancelled, or the chooser is at work.
    if (!LookupCB->isChecked() || !CityEd->isModified() || FCancelled || !FLookupEnabled)
        return;
    if (FindCity()) {
        // The typed text gives way to the name as the row spells it.
        setCityText(data_.CityQuery.AsString(QStringLiteral("CITY")));
        followRow();
    } else {
        openChooser();
        OkBtn->setFocus();
    }
    CityEd->setModified(false);
}

void TNewChartDlg::CityBtnClick() { openChooser(); }

void TNewChartDlg::openChooser()
{
    tIBQuery2& query = data_.CityQuery;
    // Stays off until the end of this method. Otherwise setting the chosen name would start a new
    // search by name and could move the query to another place of the same name.
    FLookupEnabled = false;
    // The row is remembered by its key, so it can be found again even if the query has been
    // reopened in between. An empty list means there was no row to return to.
    const QVariantList before = query.RecNo() > 0 ? CityKey(query) : QVariantList();
    bool chosen = false;
    {
        // The inner block destroys the chooser before the query is looked at again, so whatever
        // its end does to the query has already happened.
        TCityFileDlg chooser(this, CityEd->text());
        chosen = DialogRunner::Exec(chooser) == QDialog::Accepted;
    }
    if (!query.Active() && !query.Open())
        DialogCommon::ShowDatabaseError(query.LastError());
    if (!data_.CountryTable.Active())
        data_.CountryTable.Open();
    // A cancelled choice leaves the locality as it was.
    if (!chosen && !before.isEmpty())
        RelocateCity(query, before);
    // Runs after a cancelled choice too: the field then shows the name of the row returned to, not
    // a typed text that matched nothing.
    if (query.RecNo() > 0)
        setCityText(query.AsString(QStringLiteral("CITY")));
    followRow();
    zoneBackToAuto();
    FLookupEnabled = true;
}

void TNewChartDlg::LookupCBClick(bool checked)
{
    CityBtn->setEnabled(checked);
    Button1->setEnabled(checked);
    coordinatesEditable();
    // Switching lookup on takes the coordinates from the place found. If nothing is found, or
    // lookup is switched off, the values in the fields stay.
    if (checked && FindCity())
        followRow();
    zoneBackToAuto();
}

void TNewChartDlg::NSBtnClick()
{
    // The text in LatEd is not touched. accept passes the side on separately from the angle.
    FNorth = !FNorth;
    showSides();
}

void TNewChartDlg::EWBtnClick()
{
    FWest = !FWest;
    showSides();
}

void TNewChartDlg::LongEdExit()
{
    if (!LongEd->isModified())
        return;
    LongEd->setModified(false);
    // A text that is not a number reads as 0, and the time shown is then that of longitude 0.
    LongTEd->setText(BirthEntry::LongitudeTime(LongEd->text().toDouble()));
}

void TNewChartDlg::LongTEdExit()
{
    // Only a time the user typed is taken: converting the shown one back
    // would round the longitude to whole minutes of time.
    if (!LongTEd->isModified())
        return;
    // A minute of time is 15 minutes of arc. A longitude of 2 degrees 20 minutes is 9 minutes 20
    // seconds of time, and cut to 9 minutes it would come back as 2 degrees 15 minutes.
    LongTEd->setModified(false);
    const QString converted = fromStd(TimeTextToLongitude(LongTEd->text().toStdString())).trimmed();
    double lon = 0;
    if (converted.isEmpty() || !BirthEntry::ParseAngle(converted, 180, lon)) {
        MessageBox::Warning(DialogCommon::Text(527).arg(LongTEd->text()));
        // The refused time is replaced by the one that fits the longitude still in LongEd.
        LongTEd->setText(BirthEntry::LongitudeTime(LongEd->text().toDouble()));
        return;
    }
    // Setting the text leaves LongEd unmodified, so LongEdExit does not convert it back later. The
    // side stays as the buttons show it.
    LongEd->setText(BirthEntry::AngleText(lon, 6));
}

void TNewChartDlg::NoTimeBtnClick(bool checked)
{
    // An unknown time is entered as noon and locked. Clearing the box unlocks the field but leaves
    // 12:00 in it.
    if (checked)
        TimeEd->setText(timeText(12, 0));
    TimeEd->setEnabled(!checked);
    zoneBackToAuto();
}

void TNewChartDlg::OptionsBtnClick()
{
    if (optionsOpener())
        optionsOpener()(this);
}

bool TNewChartDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only a focus event may be cast to QFocusEvent; for other events the reason is a filler that
    // is not used.
    const auto reason = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event)->reason()
                                                          : Qt::OtherFocusReason;
    // Leaving a field for another one of this dialog, not for another window.
    if (event->type() == QEvent::FocusOut && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // Leaving for Cancel is no request to look anything up.
        const bool cancelling = QApplication::focusWidget() == CancelBtn;
        if (watched == CityEd && !cancelling)
            CityEdExit();
        else if (watched == LongEd)
            LongEdExit();
        else if (watched == LongTEd)
            LongTEdExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TNewChartDlg::accept()
{
    const tIBQuery2& query = data_.CityQuery;
    BirthEntry::tEntry entry;
    entry.Name = Name1->text();
    entry.FirstName = FirstName1->text();
    entry.Comment = Comment1->text();
    entry.Reference = Ref1->text();
    entry.Male = MaleBtn->isChecked();
    entry.Lookup = LookupCB->isChecked();
    // Record numbers start at 1, so anything lower means no current row, and the row's values are
    // then not read.
    entry.HasRow = query.Active() && query.RecNo() > 0;
    if (entry.HasRow) {
        entry.RowCity = query.AsString(QStringLiteral("CITY"));
        entry.RowCountry = query.AsInteger(QStringLiteral("COUNTRY"));
        entry.RowState = query.AsInteger(QStringLiteral("STATE"));
        entry.RowLatitude = query.AsFloat(QStringLiteral("LATITUDE"));
        entry.RowLongitude = query.AsFloat(QStringLiteral("LONGITUDE"));
    }
    entry.CityText = CityEd->text();
    entry.LatitudeText = LatEd->text();
    entry.LongitudeText = LongEd->text();
    entry.North = FNorth;
    entry.West = FWest;
    entry.DateFormat = DateEd->ShortDateFormat();
    entry.DateText = DateEd->text();
    entry.Today = tMaskDate::Today();
    entry.Julian = JulienCB->isChecked();
    entry.TimeText = TimeEd->text();
    entry.NoTime = NoTimeBtn->isChecked();
    entry.ZoneText = AdjustEd->text();

    BirthEntry::tResult result;
    BirthEntry::tField field = BirthEntry::tField::None;
    QString message;
    if (!BirthEntry::Check(entry, result, field, message)) {
        MessageBox::Warning(message);
        // The focus goes to the place field for any result that has no case of its own below.
        QWidget* focus = CityEd;
        switch (field) {
        case BirthEntry::tField::Date: focus = DateEd; break;
        case BirthEntry::tField::Time: focus = TimeEd; break;
        case BirthEntry::tField::Latitude: focus = LatEd; break;
        case BirthEntry::tField::Longitude: focus = LongEd; break;
        case BirthEntry::tField::Zone: focus = AdjustEd; break;
        default: break;
        }
        focus->setFocus();
        return;
    }
    // Puts the date back as the check understood it, so the user sees it even if the zone step
    // below keeps the dialog open.
    DateEd->SetDate(result.Date);

    if (result.AutoZone) {
        // The zone is looked up on a copy that carries the new data. FChart must stay as it was,
        // since this step can still send the user back to the form.
        tChart probe;
        probe.Assign(*FChart);
        BirthEntry::Apply(result, probe);
        const bool sure = data_.GetTimeAdjust(probe);
        // Asked before sure, because after a failed lookup there is no zone worth offering.
        if (!data_.LastError().isEmpty()) {
            DialogCommon::ShowDatabaseError(data_.LastError());
            return;
        }
        if (!sure) {
            // Shown for the user to accept or correct with a second OK.
            MessageBox::Warning(DialogCommon::Text(269));
            // The field now holds a zone instead of "auto", so the next OK takes it as entered and
            // does not ask again.
            AdjustEd->setText(BirthEntry::ZoneText(probe.Zone));
            AdjustEd->setFocus();
            return;
        }
        // The result takes over the zone found, so Apply can treat it like one that was typed.
        result.Zone = probe.Zone;
        result.AutoZone = false;
    }
    // The chart changes here for the first time, with no early return after it.
    BirthEntry::Apply(result, *FChart);
    if (result.PlaceFromRow)
        CityL->setText(result.Birthplace);
    // The query belongs to the data module and outlives this dialog, so it is handed back without
    // a country filter.
    data_.CityQuery.SetFiltered(false);
    QDialog::accept();
}

void TNewChartDlg::reject()
{
    // Set before the dialog closes, because closing can take the focus from the place field, and
    // CityEdExit must not start a search then.
    FCancelled = true;
    QDialog::reject();
}
