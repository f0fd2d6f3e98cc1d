/*
 * Edits a TPCOptions object on five tabbed pages. FormShow copies the options into the controls
 * and remembers, in shownVisible_ and shownOrbs_, the values it showed; on OK, done has
 * checkNumbers test the typed numbers and applyOk write the controls back. The place, the zoom and
 * the print numbers are written by their handlers as soon as they change, and changedNow_ then
 * makes done save whatever the result. While filling_ is set, these handlers ignore changes made
 * by the code itself. After a points dialog, refreshRecordControls brings in new stored values
 * without losing what the user has edited.
 */
#include "shell/dialogs/OptionsDlg.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "shell/dialogs/CityDlg.h"
#include "shell/dialogs/PlanetDlg.h"
#include "shell/dialogs/RadioGroup.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHelpContext = 601;
constexpr int kPreferencesHelp = 6014;
constexpr int kHousesHelp = 6012;
constexpr int kTransitsHelp = 6010;
constexpr int kMaxPrintLineFactor = 6;
constexpr int kMaxPrintCh = 255;
constexpr int kMinZoomPercent = 10;
constexpr int kMaxZoomPercent = 1000;
// House system codes run from 0 to 8 and double as the item index in HouseSystemRG.
constexpr int kHouseSystems = 9;

// The rows of the points table the planet buttons open, with the text of
// each button's caption.
struct tPointButton {
    int Caption;
    int Row;
};
// Entry n - 1 belongs to button n, so the order here is the order of the buttons on the page.
// Button 2, for example, has caption text 74 and opens row -15.
constexpr tPointButton kPointButtons[13] = {
    {281, 1},   {74, -15},  {26, 0},    {113, -1},  {112, -2}, {111, -3}, {114, 13},
    {383, 37},  {77, -6},   {348, -10}, {347, -39}, {396, -40}, {395, -41},
};

QString text(int n) { return DialogCommon::Text(n); }

QStringList texts(std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << text(n);
    return list;
}

QLineEdit* numberEdit(QWidget* parent, const QString& name, int max)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The edit owns its validator. A QIntValidator lets unfinished input such as an empty field
    // stand, so the text still has to be tested on OK.
    edit->setValidator(new QIntValidator(0, max, edit));
    edit->setMaximumWidth(60);
    return edit;
}

QSpinBox* spinEdit(QWidget* parent, const char* name, int min, int max)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    return spin;
}

}  // namespace

// Dereferences the global Options, which must already point to an object.
TOptionsDlg::TOptionsDlg(QWidget* owner) : TOptionsDlg(owner, *Options) {}

TOptionsDlg::TOptionsDlg(QWidget* owner, TPCOptions& options)
    : tStdDialog(owner, "OptionsDlg", kHelpContext), options_(options)
{
    OkBtn->setText(QStringLiteral("OK"));
    // The form has to exist before SetCaptions, which looks up labels by object name and uses the
    // result of findChild without a test.
    buildForm();
    SetCaptions();
    // F1 shows the topic of the page in front, where it has one.
    auto* pageHelp = new QShortcut(QKeySequence::HelpContents, this);
    // The contexts follow the tab order of buildForm: page 1 gives 6012, while pages 3 and 4 have
    // no entry and fall back to the dialog's own topic, 601.
    connect(pageHelp, &QShortcut::activated, this, [this] {
        static const int contexts[] = {kPreferencesHelp, kHousesHelp, kTransitsHelp};
        const int page = PageControl1->currentIndex();
        DialogCommon::ShowHelp(this, page >= 0 && page < 3 ? contexts[page] : kHelpContext);
    });
    // Data may be null, and the dialog then goes on without opening the points table. A failed
    // opening is reported but does not stop the dialog either.
    if (Data && !Data->PlanetTable.Active() && !Data->PlanetTable.Open())
        DialogCommon::ShowDatabaseError(Data->PlanetTable.LastError());
}

// A number outside 1 to 13 gives 0, which is also the real row of button 3, so callers must check
// n themselves if they need to tell the two apart.
int TOptionsDlg::PointRow(int n) { return n >= 1 && n <= 13 ? kPointButtons[n - 1].Row : 0; }

// toInt clears ok for empty text, for anything that is not a number and for a value too large for
// int, so all of these give nullopt, as does a number outside the limits, which are themselves
// allowed. With limits 0 and 10, " 7 " gives 7 and "11" gives nothing.
std::optional<int> TOptionsDlg::WholeNumber(const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// --- form -------------------------------------------------------------------------

void TOptionsDlg::buildForm()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Other methods address the pages by index: SetCaptions for the tab texts, the F1 shortcut for
    // the help topic and checkNumbers for pages 1 and 4. Moving a tab means changing all of them.
    PageControl1->addTab(preferencesPage(), QString());
    PageControl1->addTab(housesPage(), QString());
    PageControl1->addTab(transitsPage(), QString());
    PageControl1->addTab(planetsPage(), QString());
    PageControl1->addTab(orbsPage(), QString());

    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl1, 1);
    all->addLayout(ButtonRow());
    // Wide enough for the five page tabs side by side.
    setMinimumWidth(600);
}

QWidget* TOptionsDlg::preferencesPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Preferences"));
    AspectsRG = new tRadioGroup(page, "AspectsRG");
    // The empty strings only fix the number of choices; SetCaptions supplies the texts.
    AspectsRG->SetItems({QString(), QString()});
    ZodiacRG = new tRadioGroup(page, "ZodiacRG");
    ZodiacRG->SetItems({QString(), QString()});
    SymbolRG = new tRadioGroup(page, "SymbolRG");
    SymbolRG->SetItems({QString(), QString()});
    StartGraphicRG = new tRadioGroup(page, "StartGraphicRG");
    StartGraphicRG->SetItems({QString(), QString(), QString()});
    DegreesRG = new tRadioGroup(page, "DegreesRG");
    DegreesRG->SetItems({QString(), QString()});

    CityED = new QLineEdit(page);
    CityED->setObjectName(QStringLiteral("CityED"));
    // textEdited is emitted for typing but not for setText, so filling the field from the options
    // does not open the locality chooser.
    connect(CityED, &QLineEdit::textEdited, this, &TOptionsDlg::CityEDChange);
    HelpFileBtn = new QPushButton(page);
    HelpFileBtn->setObjectName(QStringLiteral("HelpFileBtn"));
    connect(HelpFileBtn, &QPushButton::clicked, this, &TOptionsDlg::HelpFileBtnClick);
    ZoomSE = spinEdit(page, "ZoomSE", kMinZoomPercent, kMaxZoomPercent);
    ZoomSE->setSuffix(QStringLiteral(" %"));
    // Connected after spinEdit has set the range: raising Qt's starting value 0 to the minimum of
    // 10 emits valueChanged, which would otherwise reach ZoomSEChange before FormShow has filled
    // in the real zoom.
    connect(ZoomSE, &QSpinBox::valueChanged, this, &TOptionsDlg::ZoomSEChange);

    PrintGB = new QGroupBox(page);
    PrintGB->setObjectName(QStringLiteral("PrintGB"));
    bwprintRB = new QCheckBox(PrintGB);
    bwprintRB->setObjectName(QStringLiteral("bwprintRB"));
    PrintSE = spinEdit(PrintGB, "PrintSE", 0, kMaxPrintLineFactor);
    connect(PrintSE, &QSpinBox::valueChanged, this, &TOptionsDlg::PrintSEChange);
    PrintChSE = spinEdit(PrintGB, "PrintChSE", 0, kMaxPrintCh);
    connect(PrintChSE, &QSpinBox::valueChanged, this, &TOptionsDlg::PrintChSEChange);
    auto* print = new QGridLayout(PrintGB);
    print->addWidget(bwprintRB, 0, 0, 1, 2);
    auto* printLabel = new QLabel(PrintGB);
    printLabel->setObjectName(QStringLiteral("PrintLbl"));
    print->addWidget(printLabel, 1, 0);
    print->addWidget(PrintSE, 1, 1);
    print->addWidget(new QLabel(text(543), PrintGB), 2, 0);
    print->addWidget(PrintChSE, 2, 1);

    auto* place = new QGridLayout;
    auto* cityLabel = new QLabel(page);
    cityLabel->setObjectName(QStringLiteral("CityLbl"));
    place->addWidget(cityLabel, 0, 0);
    place->addWidget(CityED, 0, 1);
    place->addWidget(new QLabel(text(45), page), 1, 0);
    place->addWidget(HelpFileBtn, 1, 1);
    place->addWidget(new QLabel(text(207), page), 2, 0);
    place->addWidget(ZoomSE, 2, 1, Qt::AlignLeft);

    auto* grid = new QGridLayout(page);
    grid->addWidget(AspectsRG, 0, 0);
    grid->addWidget(ZodiacRG, 0, 1);
    grid->addWidget(SymbolRG, 0, 2);
    grid->addWidget(StartGraphicRG, 1, 0);
    grid->addWidget(DegreesRG, 1, 1);
    grid->addWidget(PrintGB, 1, 2);
    grid->addLayout(place, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* TOptionsDlg::housesPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Houses"));
    HouseSystemRG = new tRadioGroup(page, "HouseSystemRG", 2);
    QStringList systems;
    for (int code = 0; code < kHouseSystems; ++code)
        systems << QString();
    HouseSystemRG->SetItems(systems);
    HouseOrbEd = numberEdit(page, QStringLiteral("HouseOrbEd"), MaxHouseOrb);
    connect(HouseOrbEd, &QLineEdit::textChanged, this, &TOptionsDlg::HouseOrbEdChange);
    CenteredCB = new QCheckBox(page);
    CenteredCB->setObjectName(QStringLiteral("CenteredCB"));
    // clicked comes only from the user, not from setChecked, so HouseOrbEdChange can clear the box
    // without setting off CenteredCBClick in turn.
    connect(CenteredCB, &QCheckBox::clicked, this, &TOptionsDlg::CenteredCBClick);
    auto* orbLabel = new QLabel(page);
    orbLabel->setObjectName(QStringLiteral("HouseOrbLbl"));

    auto* orb = new QHBoxLayout;
    orb->addWidget(orbLabel);
    orb->addWidget(HouseOrbEd);
    orb->addWidget(CenteredCB);
    orb->addStretch(1);
    auto* all = new QVBoxLayout(page);
    all->addWidget(HouseSystemRG);
    all->addLayout(orb);
    all->addStretch(1);
    return page;
}

QWidget* TOptionsDlg::transitsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Transits"));
    TransitsGB = new QGroupBox(page);
    TransitsGB->setObjectName(QStringLiteral("TransitsGB"));
    auto* grid = new QGridLayout(TransitsGB);
    for (int n = 1; n <= 12; ++n) {
        QCheckBox*& box = CheckBox[n - 1];
        box = new QCheckBox(TransitsGB);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        // Two columns of six: box 6 lands in row 5 of column 0 and box 7 in row 0 of column 1.
        grid->addWidget(box, (n - 1) % 6, (n - 1) / 6);
    }
    auto* all = new QVBoxLayout(page);
    all->addWidget(TransitsGB);
    all->addStretch(1);
    return page;
}

QWidget* TOptionsDlg::planetsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Planets"));
    auto* grid = new QGridLayout(page);
    for (int n = 1; n <= 13; ++n) {
        QPushButton*& button = Button[n - 1];
        button = new QPushButton(page);
        button->setObjectName(QStringLiteral("Button%1").arg(n));
        // n is captured by value, so each button keeps its own number after the loop has moved on.
        connect(button, &QPushButton::clicked, this, [this, n] { PointButtonClick(n); });
        grid->addWidget(button, (n - 1) % 7, (n - 1) / 7);
    }
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TOptionsDlg::orbsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Orbs"));
    auto* grid = new QGridLayout(page);
    const char* labels[] = {"NatalOrbLbl", "TransitOrbLbl", "CompareOrbLbl"};
    for (int c = 0; c < 3; ++c) {
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(labels[c]));
        grid->addWidget(label, 0, c + 1);
    }
    // Row 0 and column 0 of the grid hold the labels, so aspect n sits in grid row n but at index
    // n - 1 of the arrays.
    for (int aspect = 1; aspect <= 5; ++aspect) {
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("OrbRowLbl%1").arg(aspect));
        grid->addWidget(label, aspect, 0);
        OEd[aspect - 1] = numberEdit(page, QStringLiteral("OEd%1").arg(aspect), MaxOrb);
        OtE[aspect - 1] = numberEdit(page, QStringLiteral("OtE%1").arg(aspect), MaxOrb);
        OcE[aspect - 1] = numberEdit(page, QStringLiteral("OcE%1").arg(aspect), MaxOrb);
        grid->addWidget(OEd[aspect - 1], aspect, 1);
        grid->addWidget(OtE[aspect - 1], aspect, 2);
        grid->addWidget(OcE[aspect - 1], aspect, 3);
    }
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

// aspect must lie between 1 and 5; it is used as an index without a test.
QLineEdit* TOptionsDlg::orbEdit(tOrbColumn column, int aspect)
{
    switch (column) {
    case Natal: return OEd[aspect - 1];
    case Transit: return OtE[aspect - 1];
    case Compare: return OcE[aspect - 1];
    }
    return nullptr;
}

// Runs once after the form is built and again after each points dialog, because the body and
// aspect names come from options_ and may have changed there. It sets captions only and leaves the
// users' entries alone.
void TOptionsDlg::SetCaptions()
{
    setWindowTitle(text(189));
    PageControl1->setTabText(0, text(189));
    PageControl1->setTabText(1, text(114));
    PageControl1->setTabText(2, text(75));
    PageControl1->setTabText(3, text(286) + QLatin1Char('/') + text(284));
    PageControl1->setTabText(4, text(652));

    AspectsRG->setTitle(text(74));
    AspectsRG->SetCaptions(texts({91, 92}));
    ZodiacRG->setTitle(text(103));
    ZodiacRG->SetCaptions(texts({104, 105}));
    SymbolRG->setTitle(text(109));
    SymbolRG->SetCaptions(texts({106, 107}));
    StartGraphicRG->setTitle(text(118));
    // The wheel starts at Aries, at the Ascendant or at the node.
    StartGraphicRG->SetCaptions({text(1), options_.BodyItem(13).NAME, options_.BodyItem(12).NAME});
    DegreesRG->setTitle(text(119));
    DegreesRG->SetCaptions(texts({126, 127}));
    findChild<QLabel*>(QStringLiteral("CityLbl"))->setText(text(128));
    PrintGB->setTitle(text(171));
    bwprintRB->setText(text(542));
    findChild<QLabel*>(QStringLiteral("PrintLbl"))->setText(text(171) + QLatin1Char('+'));

    HouseSystemRG->setTitle(text(25));
    QStringList systems;
    // Texts 16 to 24 name the systems with codes 0 to 8 and must stay consecutive in the same
    // order as the codes.
    for (int code = 0; code < kHouseSystems; ++code)
        systems << text(16 + code);
    HouseSystemRG->SetCaptions(systems);
    findChild<QLabel*>(QStringLiteral("HouseOrbLbl"))->setText(text(95));
    CenteredCB->setText(text(110));

    TransitsGB->setTitle(text(75));
    for (int n = 1; n <= 12; ++n)
        CheckBox[n - 1]->setText(options_.AspectItem(n).NAME);

    for (int n = 1; n <= 13; ++n)
        Button[n - 1]->setText(text(kPointButtons[n - 1].Caption));

    findChild<QLabel*>(QStringLiteral("NatalOrbLbl"))->setText(text(216));
    findChild<QLabel*>(QStringLiteral("TransitOrbLbl"))->setText(text(75));
    findChild<QLabel*>(QStringLiteral("CompareOrbLbl"))->setText(text(541));
    for (int aspect = 1; aspect <= 5; ++aspect)
        findChild<QLabel*>(QStringLiteral("OrbRowLbl%1").arg(aspect))->setText(text(140 + aspect));
    CancelBtn->setText(text(223));
    HelpBtn->setText(text(45));
}

// --- filling ------------------------------------------------------------------------

void TOptionsDlg::showEvent(QShowEvent* event)
{
    FormShow();
    tStdDialog::showEvent(event);
}

void TOptionsDlg::FormShow()
{
    // Without this flag, filling the form could count as an edit. A stored PrintLineFactor of 9,
    // for example, is cut to 6 by the spin box, and PrintSEChange would write the 6 back and mark
    // the options for saving.
    filling_ = true;
    // Aspect families are bit values: 3 the major aspects, 15 (with the
    // value 4) all of them.
    AspectsRG->SetItemIndex((options_.AspectTypes & 4) != 0 ? 1 : 0);
    ZodiacRG->SetItemIndex(options_.Zodiac != 0 ? 1 : 0);
    SymbolRG->SetItemIndex(options_.ShowSymbol ? 1 : 0);
    StartGraphicRG->SetItemIndex(options_.StartGraphic);
    DegreesRG->SetItemIndex(options_.ShowDegree ? 1 : 0);
    CityED->setText(options_.Birthplace);
    bwprintRB->setChecked(options_.bw);
    PrintChSE->setValue(options_.PrintCh);
    PrintSE->setValue(options_.PrintLineFactor);
    // Rounding is needed because a product can fall just short of the whole percentage: 0.29 * 100
    // gives 28.999999999999996, which a plain conversion to int would show as 28.
    ZoomSE->setValue(int(std::nearbyint(options_.Zoom * 100)));
    showHelpFileName();
    HouseSystemRG->SetItemIndex(options_.HouseType);
    HouseOrbEd->setText(QString::number(options_.HouseOrb));
    // Has to follow the house orb. Setting a non-zero orb runs HouseOrbEdChange, which clears this
    // box whether filling_ is set or not; coming second, the stored value wins.
    CenteredCB->setChecked(options_.HouseCentered);
    for (int n = 1; n <= 12; ++n) {
        // The value shown is kept as the baseline against which refreshRecordControls and applyOk
        // recognise a box the user has changed.
        shownVisible_[n - 1] = options_.AspectVisible(n);
        CheckBox[n - 1]->setChecked(shownVisible_[n - 1]);
    }
    for (int aspect = 1; aspect <= 5; ++aspect)
        for (tOrbColumn column : {Natal, Transit, Compare}) {
            const int orb = storedOrb(column, aspect);
            shownOrbs_[column][aspect - 1] = orb;
            orbEdit(column, aspect)->setText(QString::number(orb));
        }
    filling_ = false;
}

// Rereads names, visibility and orbs after a points dialog. A control that still shows its
// baseline takes the stored value; one the user has changed keeps both its content and its old
// baseline, so it still counts as edited later. If 8 was shown and 7 is now stored, an untouched
// field becomes 7, while a field where 6 was typed stays at 6.
void TOptionsDlg::refreshRecordControls()
{
    filling_ = true;
    for (int n = 1; n <= 12; ++n) {
        QCheckBox* box = CheckBox[n - 1];
        box->setText(options_.AspectItem(n).NAME);
        if (box->isChecked() != shownVisible_[n - 1])
            continue;
        shownVisible_[n - 1] = options_.AspectVisible(n);
        box->setChecked(shownVisible_[n - 1]);
    }
    for (int aspect = 1; aspect <= 5; ++aspect)
        for (tOrbColumn column : {Natal, Transit, Compare}) {
            QLineEdit* edit = orbEdit(column, aspect);
            if (edit->text() != QString::number(shownOrbs_[column][aspect - 1]))
                continue;
            shownOrbs_[column][aspect - 1] = storedOrb(column, aspect);
            edit->setText(QString::number(shownOrbs_[column][aspect - 1]));
        }
    filling_ = false;
}

// The first argument is 0 in all three calls, as it is for the setters in storeEditedOrbs; the two
// must agree, or the orbs shown would not be the orbs written.
int TOptionsDlg::storedOrb(tOrbColumn column, int aspect)
{
    switch (column) {
    case Natal: return options_.GetOrb(0, aspect);
    case Transit: return options_.GetTransitOrb(0, aspect);
    case Compare: return options_.GetCompareOrb(0, aspect);
    }
    return 0;
}

void TOptionsDlg::showHelpFileName()
{
    HelpFileBtn->setText(QFileInfo(options_.ApplicationHelpFile).fileName());
}

// Notes that an option has already been written outside applyOk, so that done saves it even when
// the dialog is cancelled.
void TOptionsDlg::changedNow()
{
    if (!filling_)
        changedNow_ = true;
}

// --- immediate handlers ----------------------------------------------------------------

void TOptionsDlg::CenteredCBClick(bool checked)
{
    // A centred house setting and a non-zero orb exclude each other: ticking the box sets the orb
    // to 0, and HouseOrbEdChange clears the box for any other valid orb. Unticking leaves the orb
    // as it is.
    if (checked)
        HouseOrbEd->setText(QStringLiteral("0"));
}

void TOptionsDlg::HouseOrbEdChange(const QString& text)
{
    const std::optional<int> orb = WholeNumber(text, 0, MaxHouseOrb);
    // Text that is not a valid number, such as the empty field in the middle of typing, leaves the
    // box alone.
    if (orb && *orb != 0)
        CenteredCB->setChecked(false);
}

void TOptionsDlg::CityEDChange(const QString& text)
{
    // The field is not free text: the first edit that differs from the stored place opens the
    // chooser with what has been typed so far. Afterwards the field shows the place held by the
    // options, whether one was chosen or not.
    if (filling_ || text == options_.Birthplace)
        return;
    tPlaceChoice choice;
    if (ChooseLocality(this, text, choice)) {
        options_.SetDefaultPlace(choice);
        changedNow();
    }
    // A cancelled chooser leaves the place as it was.
    filling_ = true;
    CityED->setText(options_.Birthplace);
    filling_ = false;
}

void TOptionsDlg::HelpFileBtnClick()
{
    const QString current = options_.ApplicationHelpFile;
    OpenFileDialog::tRequest request;
    request.Title = text(536);
    request.InitialDir = DocumentsFolder::ProgramFolder() + QStringLiteral("help/");
    request.FileName = current;
    request.Filter = text(537);
    request.DefaultSuffix = QStringLiteral("html");
    const QString chosen = OpenFileDialog::Execute(request);
    if (chosen.isEmpty() || chosen == current)
        return;
    // isFile is false for a missing path and for a folder, so neither gets as far as SetHelpFile.
    if (!QFileInfo(chosen).isFile()) {
        MessageBox::Warning(text(538).arg(chosen));
        return;
    }
    options_.SetHelpFile(chosen);
    showHelpFileName();
}

void TOptionsDlg::PrintSEChange(int value)
{
    if (filling_)
        return;
    // Repeats the range of the spin box, so a direct call cannot store more either: 9 becomes 6.
    options_.PrintLineFactor = std::clamp(value, 0, kMaxPrintLineFactor);
    changedNow();
}

void TOptionsDlg::ZoomSEChange(int value)
{
    if (filling_)
        return;
    // The options hold the zoom as a factor, so 150 % is stored as 1.5; FormShow converts it back.
    options_.Zoom = value / 100.0;
    changedNow();
}

void TOptionsDlg::PrintChSEChange(int value)
{
    if (filling_)
        return;
    options_.PrintCh = value;
    changedNow();
}

void TOptionsDlg::PointButtonClick(int n)
{
    // Tested here because PointRow would answer a wrong number with row 0 and the dialog would
    // open on a real point.
    if (n < 1 || n > 13)
        return;
    {
        // The enclosing block destroys the planet dialog before the controls are read again. Its
        // result is not looked at, so the refresh happens after a cancel as well.
        TPlanetDlg dialog(this, PointRow(n));
        DialogRunner::Exec(dialog);
    }
    refreshRecordControls();
    SetCaptions();
}

// --- closing -------------------------------------------------------------------------------

bool TOptionsDlg::checkNumbers()
{
    // The page is brought to the front before the field takes the focus, as the field may be on a
    // page the user cannot see. The false returned here is passed on by checkNumbers and keeps the
    // dialog open.
    const auto refuse = [this](QLineEdit* edit, int page, const QString& message) {
        PageControl1->setCurrentIndex(page);
        edit->setFocus();
        edit->selectAll();
        MessageBox::Warning(message, text(189));
        return false;
    };
    if (!WholeNumber(HouseOrbEd->text(), 0, MaxHouseOrb))
        return refuse(HouseOrbEd, 1,
                      text(539).arg(MaxHouseOrb));
    // Indexed by tOrbColumn, like shownOrbs_, so Natal, Transit and Compare must have the values
    // 0, 1 and 2 in this order.
    const QString columns[] = {text(216), text(75), text(541)};
    for (tOrbColumn column : {Natal, Transit, Compare})
        for (int aspect = 1; aspect <= 5; ++aspect)
            if (!WholeNumber(orbEdit(column, aspect)->text(), 0, MaxOrb))
                return refuse(orbEdit(column, aspect), 4,
                              text(540).arg(text(140 + aspect), columns[column]).arg(MaxOrb));
    return true;
}

// Call it only after checkNumbers has returned true: the house orb is taken from the optional
// further down without a test, and that is undefined for text that is not a valid number.
void TOptionsDlg::applyOk()
{
    options_.AspectTypes = AspectsRG->ItemIndex() == 0 ? 3 : 15;
    // Any sidereal value other than 1 stays while the choice is sidereal.
    if (ZodiacRG->ItemIndex() != (options_.Zodiac != 0 ? 1 : 0))
        options_.Zodiac = ZodiacRG->ItemIndex() == 1 ? 1 : 0;
    options_.ShowSymbol = SymbolRG->ItemIndex() == 1;
    const int start = StartGraphicRG->ItemIndex();
    // Any index other than 1 or 2, including a negative one for no selection, is stored as 0.
    options_.StartGraphic = start == 1 || start == 2 ? start : 0;
    options_.ShowDegree = DegreesRG->ItemIndex() == 1;
    options_.bw = bwprintRB->isChecked();
    options_.PrintCh = PrintChSE->value();
    // Only boxes that differ from their baseline are written, so an aspect the user did not touch
    // here keeps the visibility it has in the options.
    for (int n = 1; n <= 12; ++n)
        if (CheckBox[n - 1]->isChecked() != shownVisible_[n - 1])
            options_.SetAspectVisible(n, CheckBox[n - 1]->isChecked());
    // A chart without houses keeps its "no houses" mark until a system is chosen.
    if (HouseSystemRG->ItemIndex() >= 0)
        options_.HouseType = HouseSystemRG->ItemIndex();
    options_.HouseOrb = *WholeNumber(HouseOrbEd->text(), 0, MaxHouseOrb);
    options_.HouseCentered = CenteredCB->isChecked();
}

void TOptionsDlg::storeEditedOrbs()
{
    for (int aspect = 1; aspect <= 5; ++aspect)
        for (tOrbColumn column : {Natal, Transit, Compare}) {
            const std::optional<int> orb = WholeNumber(orbEdit(column, aspect)->text(), 0, MaxOrb);
            // done calls this for either result, and after a cancel the fields have not been
            // through checkNumbers, so a text that is not a valid orb is passed over. Orbs equal
            // to the baseline are skipped too, which avoids needless writes.
            if (!orb || *orb == shownOrbs_[column][aspect - 1])
                continue;
            switch (column) {
            case Natal: options_.SetOrb(0, aspect, *orb); break;
            case Transit: options_.SetTransitOrb(0, aspect, *orb); break;
            case Compare: options_.SetCompareOrb(0, aspect, *orb); break;
            }
            // With the baseline moved along, another call does not store the same orb again.
            shownOrbs_[column][aspect - 1] = *orb;
        }
}

void TOptionsDlg::done(int result)
{
    const bool ok = result == QDialog::Accepted;
    // Returning without the base class's done leaves the dialog open, with nothing written yet,
    // since the check comes before applyOk.
    if (ok && !checkNumbers())
        return;
    if (ok)
        applyOk();
    // A cancelled dialog saves too if a handler has already changed the options, so that the
    // stored settings match those in use.
    if (ok || changedNow_)
        options_.Save();
    storeEditedOrbs();
    // Cleared so that a change from this showing does not cause a save if the same dialog object
    // is shown and closed again.
    changedNow_ = false;
    tStdDialog::done(result);
}
