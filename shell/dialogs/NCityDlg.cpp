/*
 * Edits the current CityQuery row through data-bound fields, and adds sign buttons, a longitude
 * typed as a time, and the choice of country and state. Buttons and typed times change the row
 * through setField, and the handlers connected to FieldValueChanged then redraw the side captions
 * and the time from the row. In the row, a positive latitude is north and a positive longitude is
 * west. accept checks the row's values and lets the opener's poster write it before the dialog
 * closes.
 */
#include "shell/dialogs/NCityDlg.h"

#include "engine/chart/TextHelpers.h"
#include "engine/data/Data.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/BirthEntry.h"
#include "shell/dialogs/CountDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/StateDlg.h"
#include "shell/dialogs/xMasks.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 904;
const QString kLatitude = QStringLiteral("LATITUDE");
const QString kLongitude = QStringLiteral("LONGITUDE");

}  // namespace

TNewCityDlg::TNewCityDlg(QWidget* owner) : tStdDialog(owner, "NewCityDlg", kHelpContext), data_(*Data)
{
    // The element type is spelled out because the two pointers have different types, which a plain
    // braced list could not deduce. A data set that fails to open is reported, and the form is
    // built all the same.
    for (tDataSet* ds : std::initializer_list<tDataSet*>{&data_.CityQuery, &data_.StateTable})
        if (!ds->Active() && !ds->Open())
            DialogCommon::ShowDatabaseError(ds->LastError());
    buildForm();
    // The change signals tell of later changes only, so the captions and the time for the starting
    // row are drawn by hand.
    LongDBEdChange();
    LatDBEdChange();
}

void TNewCityDlg::buildForm()
{
    setWindowTitle(DialogCommon::Text(184));
    tIBQuery2* query = &data_.CityQuery;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // QDialog makes its push buttons auto-default. Left so, Enter in a field could press one
        // of these and turn a sign or open a list.
        b->setAutoDefault(false);
        return b;
    };
    CityDBEd = MakeFieldEdit(this, "CityDBEd", query, QStringLiteral("CITY"));
    CityDBEd->setMaxLength(30);
    CountryDBEd = MakeFieldEdit(this, "CountryDBEd", query, QStringLiteral("COUNTRY"));
    CountryBtn = button("CountryBtn", QStringLiteral(">>>"));
    LatDBEd = MakeFieldEdit(this, "LatDBEd", query, kLatitude);
    NSBtn = button("NSBtn", DialogCommon::Text(244));
    LongDBEd = MakeFieldEdit(this, "LongDBEd", query, kLongitude);
    EWBtn = button("EWBtn", DialogCommon::Text(246));
    LongTEd = new tMaskLong(this);
    LongTEd->setObjectName(QStringLiteral("LongTEd"));
    LongTEd->SetEditMask(EditMasks::NewCityLongitudeTime);
    // Tab passes over this field, since it is only a second way to enter the longitude. The event
    // filter takes the typed time when the focus leaves.
    LongTEd->setFocusPolicy(Qt::ClickFocus);
    LongTEd->installEventFilter(this);
    PlusBtn = button("PlusBtn", QStringLiteral("+"));
    DBLookupListBox1 = new TDBLookupListBox(this);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    DBLookupListBox1->SetDataSet(query);
    DBLookupListBox1->SetDataField(QStringLiteral("STATE"));
    DBLookupListBox1->SetListSource(&data_.StateTable, QStringLiteral("STATE"), QStringLiteral("CODE"));
    DBLookupListBox1->SetListFilter(QStringLiteral("COUNTRY"), QStringLiteral("COUNTRY"));
    StateBtn = button("StateBtn", QStringLiteral(">>>"));

    connect(LatDBEd, &TDBEdit::FieldValueChanged, this, &TNewCityDlg::LatDBEdChange);
    connect(LongDBEd, &TDBEdit::FieldValueChanged, this, &TNewCityDlg::LongDBEdChange);
    connect(NSBtn, &QPushButton::clicked, this, &TNewCityDlg::NSBtnClick);
    connect(EWBtn, &QPushButton::clicked, this, &TNewCityDlg::EWBtnClick);
    // Both buttons show the same side, one as a letter caption and one as a sign, so they share a
    // handler.
    connect(PlusBtn, &QPushButton::clicked, this, &TNewCityDlg::EWBtnClick);
    connect(CountryBtn, &QPushButton::clicked, this, &TNewCityDlg::CountryBtnClick);
    connect(StateBtn, &QPushButton::clicked, this, &TNewCityDlg::StateBtnClick);

    auto* grid = new QGridLayout;
    const auto label = [&](int text, int row) { grid->addWidget(new QLabel(DialogCommon::Text(text), this), row, 0); };
    label(242, 0);
    grid->addWidget(CityDBEd, 0, 1, 1, 3);
    label(241, 1);
    grid->addWidget(CountryDBEd, 1, 1);
    grid->addWidget(CountryBtn, 1, 2);
    label(54, 2);
    grid->addWidget(LatDBEd, 2, 1);
    grid->addWidget(NSBtn, 2, 2);
    label(55, 3);
    grid->addWidget(LongDBEd, 3, 1);
    grid->addWidget(EWBtn, 3, 2);
    label(243, 4);
    grid->addWidget(LongTEd, 4, 1);
    grid->addWidget(PlusBtn, 4, 2);
    label(249, 5);
    grid->addWidget(DBLookupListBox1, 5, 1, 1, 2);
    grid->addWidget(StateBtn, 5, 3, Qt::AlignTop);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(ButtonRow());
    resize(420, 380);
}

bool TNewCityDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LongTEd && event->type() == QEvent::FocusOut)
        LongTEdChange();
    // The event is passed on, because the field still needs its own handling of the lost focus.
    return QDialog::eventFilter(watched, event);
}

void TNewCityDlg::showSide(bool west)
{
    west_ = west;
    EWBtn->setText(DialogCommon::Text(west ? 246 : 247));
    PlusBtn->setText(west ? QStringLiteral("+") : QStringLiteral("-"));
}

void TNewCityDlg::LatDBEdChange()
{
    // Latitude 0 is shown as north.
    NSBtn->setText(DialogCommon::Text(data_.CityQuery.AsFloat(kLatitude) >= 0 ? 244 : 245));
}

void TNewCityDlg::LongDBEdChange()
{
    const double l = data_.CityQuery.AsFloat(kLongitude);
    // Setting the text also clears the modified flag, so a time shown from the row is not mistaken
    // for a typed one.
    LongTEd->setText(BirthEntry::LongitudeTime(l));
    // At 0 the side the user turned to stays: it signs the next time typed.
    if (l != 0)
        showSide(l > 0);
}

void TNewCityDlg::LongTEdChange()
{
    // Only a time the user typed is taken: converting the shown one back
    // would round the longitude to whole minutes of time.
    if (!LongTEd->isModified())
        return;
    // Cleared before the checks, so a refused text is not converted and reported again at the next
    // loss of focus.
    LongTEd->setModified(false);
    const QString typed = LongTEd->text();
    const QString converted = QString::fromStdString(TimeTextToLongitude(typed.toStdString())).trimmed();
    bool ok = !converted.isEmpty();
    double v = ok ? converted.toDouble(&ok) : 0;
    // The value is packed as degrees and minutes: 22.30 means 22 degrees 30 minutes, not 22.3
    // degrees.
    if (!ok || !BirthEntry::IsPackedAngle(v, 180)) {
        MessageBox::Warning(DialogCommon::Text(527).arg(typed));
        // Puts the time of the row's own longitude back in place of the refused one.
        LongDBEdChange();
        return;
    }
    // The side on the button gives the sign: with "+" shown 22.30 is stored as it is, with "-" as
    // -22.30.
    if (!west_)
        v = -v;
    const tIBQuery2& query = data_.CityQuery;
    // An empty field also reads as 0, so the null test is needed for a typed 0 to reach a row that
    // has no longitude yet.
    if (query.Value(kLongitude).toDouble() == v && !query.IsNull(kLongitude))
        return;
    setField(kLongitude, v);
}

void TNewCityDlg::setField(const QString& field, const QVariant& value)
{
    tIBQuery2& query = data_.CityQuery;
    if (!query.Edit() || !query.SetValue(field, value))
        DialogCommon::ShowDatabaseError(query.LastError());
}

void TNewCityDlg::EWBtnClick()
{
    const double l = data_.CityQuery.AsFloat(kLongitude);
    // Turning the sign of 0 would change nothing, so only the side shown is turned. LongTEdChange
    // uses it for the next time typed.
    if (l == 0) {
        showSide(!west_);
        return;
    }
    // The captions are not touched here; LongDBEdChange sets them from the new value, for example
    // when 2.20 becomes -2.20.
    setField(kLongitude, -l);
}

void TNewCityDlg::NSBtnClick()
{
    const double l = data_.CityQuery.AsFloat(kLatitude);
    if (l == 0) {
        // The latitude has no counterpart to west_, so at 0 the caption itself tells which side is
        // shown.
        const bool north = NSBtn->text() == DialogCommon::Text(244);
        NSBtn->setText(DialogCommon::Text(north ? 245 : 244));
        return;
    }
    setField(kLatitude, -l);
}

void TNewCityDlg::CountryBtnClick()
{
    TCountryDlg countries(this);
    if (DialogRunner::Exec(countries) != QDialog::Accepted || !countries.HasChoice())
        return;
    setField(QStringLiteral("COUNTRY"), countries.ChosenCode());
}

void TNewCityDlg::StateBtnClick()
{
    TStateFileDlg states(this);
    if (DialogRunner::Exec(states) != QDialog::Accepted || !states.HasChoice())
        return;
    // The choice is the row StateTable stands on when the dialog closes, so the table must not be
    // moved before CODE is read.
    setField(QStringLiteral("STATE"), data_.StateTable.Value(QStringLiteral("CODE")));
}

void TNewCityDlg::accept()
{
    const tIBQuery2& query = data_.CityQuery;
    QString message;
    if (!BirthEntry::CheckLocality(query.AsString(QStringLiteral("CITY")), query.Value(QStringLiteral("COUNTRY")),
                                   query.Value(kLatitude), query.Value(kLongitude), message)) {
        MessageBox::Warning(message);
        return;
    }
    // Without a poster the dialog simply closes. When the poster returns false it has already
    // shown its message, and the dialog stays open for another try.
    if (poster_ && !poster_())
        return;
    QDialog::accept();
}
