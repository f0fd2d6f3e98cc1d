/*
 * Edits the records of the shared planet table, one row at a time, and previews how the row's
 * font, colours and line width look. Bound controls write their columns through the table, while
 * the font and colour buttons store their choice through editRow. The table's signals lead to
 * ShowRow, which redraws the previews from the current row. Closing goes through finish, which
 * posts what is pending and commits the transaction. Table, current row and transaction belong to
 * the global Data object, which must exist before the dialog is made, and changes here reach
 * whatever else uses them.
 */
#include "shell/dialogs/PlanetDlg.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GlyphFont.h"
#include "platform/widgets/DialogRunner.h"
#include "shell/dialogs/DBControls.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 6111;
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 144;
const QString kGlyphFontName = QStringLiteral("Quintara");

QString text(int n) { return DialogCommon::Text(n); }

// A font that shows a text of the given family: the glyph font draws its
// codes as symbols of real fonts.
QFont fontFor(const QString& family, int pointSize, const QWidget* widget)
{
    // A size of zero or less means that none is stored, and 12 points stand in for it.
    const int size = pointSize > 0 ? pointSize : 12;
    // The glyph font is asked for in pixels, so points are converted with the widget's resolution:
    // 12 points at 96 dots per inch give 12 * 96 / 72 = 16. The lower bound of 1 keeps a tiny size
    // from becoming zero in the integer division.
    if (tGlyphFont::IsGlyphFontName(family))
        return tGlyphFont::Font(qMax(1, size * widget->logicalDpiY() / 72));
    QFont font(family);
    font.setPointSize(size);
    return font;
}

// Goes together with fontFor and needs the same family: codes of the glyph font are translated to
// the characters its substitute fonts draw, while text of other families passes unchanged.
QString shownText(const QString& family, const QString& codes)
{
    return tGlyphFont::IsGlyphFontName(family) ? tGlyphFont::ToUnicode(codes) : codes;
}

void paintPanel(QFrame* panel, const QColor& color)
{
    // The selector names the frame by its object name, so the colour stays on this one panel. The
    // name must therefore be set before the first call.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }").arg(panel->objectName(), color.name()));
}

}  // namespace

// --- font chooser -------------------------------------------------------------------

TPointFontDlg::TPointFontDlg(QWidget* owner, const QString& family, int pointSize) : QDialog(owner)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(text(192));
    FontNameCB = new QComboBox(this);
    FontNameCB->setObjectName(QStringLiteral("FontNameCB"));
    // The glyph font is added by hand at index 0, whether or not the system lists it. The
    // fallbacks below rely on that position.
    FontNameCB->addItem(kGlyphFontName);
    FontNameCB->addItems(QFontDatabase::families());
    int at = FontNameCB->findText(family, Qt::MatchFixedString);
    // Covers a spelling that IsGlyphFontName accepts but the text search does not find.
    if (at < 0 && tGlyphFont::IsGlyphFontName(family))
        at = 0;
    if (at < 0 && !family.isEmpty()) {
        // A font the system does not have stays choosable as it is stored.
        FontNameCB->insertItem(1, family);
        at = 1;
    }
    // An empty family is found nowhere and leaves -1 here, so the dialog starts at the glyph font.
    FontNameCB->setCurrentIndex(qMax(0, at));
    FontSizeSE = new QSpinBox(this);
    FontSizeSE->setObjectName(QStringLiteral("FontSizeSE"));
    FontSizeSE->setRange(kMinFontSize, kMaxFontSize);
    // The spin box clamps to its range, so a stored size of 2 shows as 4 and is returned as 4 if
    // the user accepts.
    FontSizeSE->setValue(pointSize > 0 ? pointSize : 12);
    SampleLbl = new QLabel(this);
    SampleLbl->setObjectName(QStringLiteral("SampleLbl"));
    SampleLbl->setMinimumHeight(60);
    // Connected after the lists are filled and the label exists, because showSample uses all three
    // controls. The first sample thus needs its own call at the end of the constructor.
    connect(FontNameCB, &QComboBox::currentIndexChanged, this, &TPointFontDlg::showSample);
    connect(FontSizeSE, &QSpinBox::valueChanged, this, &TPointFontDlg::showSample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text(192), this));
    row->addWidget(FontNameCB, 1);
    row->addWidget(new QLabel(text(320), this));
    row->addWidget(FontSizeSE);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(SampleLbl, 1);
    all->addWidget(buttons);
    setMinimumWidth(360);
    showSample();
}

QString TPointFontDlg::Family() const { return FontNameCB->currentText(); }

int TPointFontDlg::PointSize() const { return FontSizeSE->value(); }

// The letters serve as plain text in an ordinary font and as codes in the glyph font, where they
// appear as symbols.
void TPointFontDlg::showSample()
{
    SampleLbl->setFont(fontFor(Family(), PointSize(), this));
    SampleLbl->setText(shownText(Family(), QStringLiteral("ABCDEFGHIJ")));
}

// --- line sample -----------------------------------------------------------------------

tLineSample::tLineSample(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LineSample"));
    setMinimumSize(60, 24);
}

// Only stores the values and asks for a repaint; the drawing itself happens in paintEvent.
void tLineSample::SetLine(const QColor& color, int width)
{
    color_ = color;
    width_ = width;
    update();
}

void tLineSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A record with a line width of zero or less is still drawn one pixel wide, so the sample
    // never vanishes.
    painter.setPen(QPen(color_, qMax(1, width_)));
    const int y = height() / 2;
    painter.drawLine(4, y, width() - 4, y);
}

// --- the dialog ----------------------------------------------------------------------------

TPlanetDlg::TPlanetDlg(QWidget* owner, int32_t num) : QDialog(owner), Num(num), table_(Data->PlanetTable)
{
    setObjectName(QStringLiteral("PlanetDlg"));
    buildForm();
    // A failed open is reported, but the dialog still comes up. The methods below check Active for
    // this case, and value then gives 0.
    if (!table_.Active() && !table_.Open())
        DialogCommon::ShowDatabaseError(table_.LastError());
    // A number at or below KeepRow leaves the table on its current row. A number that is not in
    // the table moves to the last row instead of failing.
    if (Num > KeepRow && table_.Active() && !table_.Locate(QStringLiteral("NUM"), {Num}, 0))
        table_.Last();
    ShowRow();
    // Connected after the row has been located, so the moves above do not redraw a half-prepared
    // dialog. ShowRow reads everything again from the table and needs nothing from the signals.
    for (auto signal : {&tDataSet::CurrentChanged, &tDataSet::DataChanged, &tDataSet::StateChanged})
        connect(&table_, signal, this, &TPlanetDlg::ShowRow);
    connect(&table_, &tDataSet::FieldChanged, this, &TPlanetDlg::ShowRow);
    setCaptions();
}

// Opens the dialog at the row where the caller's table stands. The number is read first because it
// is the key that finds the row again after the refresh.
void TPlanetDlg::EditRowOf(QWidget* owner, TIBTable2& planets)
{
    const int num = planets.AsInteger(QStringLiteral("NUM"));
    {
        // The inner block destroys the dialog before the refresh, so its last post and commit are
        // done by the time the caller's table reads the records again.
        TPlanetDlg dialog(owner, num);
        DialogRunner::Exec(dialog);
    }
    planets.Refresh();
    planets.Locate(QStringLiteral("NUM"), {num}, 0);
}

// finish sets closed_, so nothing happens here after a normal close. Otherwise the dialog ends as
// with Cancel, which still posts a pending edit that can be stored.
TPlanetDlg::~TPlanetDlg()
{
    // A dialog that went without being closed still leaves nothing pending.
    if (!closed_)
        finish(false);
}

// ColorOf and ValueOf must remain inverses: chooseColor reads a column through one and writes the
// choice through the other.
QColor TPlanetDlg::ColorOf(int32_t value) { return ColorFromRef(tColorRef(value)); }

int32_t TPlanetDlg::ValueOf(const QColor& color) { return int32_t(RefFromColor(color)); }

// Creates the controls without captions, which setCaptions and ShowRow add later. The object names
// given here matter beyond styling, as setCaptions finds the field labels by them.
void TPlanetDlg::buildForm()
{
    const auto field = [this](const char* name, const char* column) {
        return MakeFieldEdit(this, name, &table_, QString::fromLatin1(column));
    };
    // Gives a data control its name, table and column in one step and returns it with its own
    // type, so one helper serves both texts and check boxes.
    const auto bound = [this]<typename Control>(Control* control, const char* name, const char* column) {
        control->setObjectName(QString::fromLatin1(name));
        control->SetDataSet(&table_);
        control->SetDataField(QString::fromLatin1(column));
        return control;
    };
    const auto dataText = [&](const char* name, const char* column) { return bound(new TDBText(this), name, column); };
    const auto check = [&](const char* name, const char* column) { return bound(new TDBCheckBox(this), name, column); };
    const auto button = [this](const char* name, void (TPlanetDlg::*slot)()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    const auto panel = [this](const char* name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::Box);
        frame->setMinimumSize(36, 24);
        return frame;
    };

    DBText1 = dataText("DBText1", "NUM");
    VisibleCB = check("VisibleCB", "VISIBLE");
    AspectsCB = check("AspectsCB", "ASPECTS");
    NameDBE = field("NameDBE", "NAME");
    ShortNameDBE = field("ShortNameDBE", "SHORTNAME");
    FontCharDBE = field("FontCharDBE", "FONTCHAR");
    LineWidthDBE = field("LineWidthDBE", "LINEWIDTH");
    OrbDBE = field("OrbDBE", "ORB");
    TransitorbDBE = field("TransitorbDBE", "TRANSITORB");
    CompareOrbDBE = field("CompareOrbDBE", "COMPAREORB");
    NameDBT = dataText("NameDBT", "NAME");
    SNameDBT = dataText("SNameDBT", "SHORTNAME");
    ChDBT = new QLabel(this);
    ChDBT->setObjectName(QStringLiteral("ChDBT"));
    ChDBT->setMinimumHeight(40);
    LineSample = new tLineSample(this);
    FontBtn = button("FontBtn", &TPlanetDlg::FontBtnClick);
    PanelN = panel("PanelN");
    PanelU = panel("PanelU");
    PanelL = panel("PanelL");
    ColorNBtn = button("ColorNBtn", &TPlanetDlg::ColorNBtnClick);
    ColorUBtn = button("ColorUBtn", &TPlanetDlg::ColorUBtnClick);
    ColorLBtn = button("ColorLBtn", &TPlanetDlg::ColorLBtnClick);
    DBNavigator1 = new TDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // Offers movement between rows only, so the navigator gives no button for adding or deleting
    // records.
    DBNavigator1->SetVisibleButtons(
        {TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext, TDBNavigator::nbLast});
    DBNavigator1->SetDataSet(&table_);
    OkBtn = new QPushButton(this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    DialogCommon::BindHelpButton(HelpBtn, this, kHelpContext);

    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(DBText1, 0, 0);
    fields->addWidget(VisibleCB, 0, 1);
    fields->addWidget(AspectsCB, 0, 2);
    const QList<QPair<QLabel*, QWidget*>> rows = {
        {label("NameLbl"), NameDBE},           {label("ShortNameLbl"), ShortNameDBE},
        {label("GraphicCharLbl"), FontCharDBE}, {label("LineWidthLbl"), LineWidthDBE},
        {label("OrbLbl"), OrbDBE},             {label("TransitOrbLbl"), TransitorbDBE},
        {label("CompareOrbLbl"), CompareOrbDBE},
    };
    // Row 0 holds the number and the two check boxes, so the labelled fields start at row 1. Each
    // edit spans the two columns that the boxes take up above it.
    for (int r = 0; r < rows.size(); ++r) {
        fields->addWidget(rows[r].first, r + 1, 0);
        fields->addWidget(rows[r].second, r + 1, 1, 1, 2);
    }

    auto* samples = new QVBoxLayout;
    samples->addWidget(NameDBT);
    samples->addWidget(SNameDBT);
    samples->addWidget(ChDBT);
    samples->addWidget(LineSample);
    samples->addWidget(FontBtn);
    auto* colours = new QGridLayout;
    const QList<QPair<QFrame*, QPushButton*>> colourRows = {{PanelN, ColorNBtn}, {PanelU, ColorUBtn}, {PanelL, ColorLBtn}};
    for (int r = 0; r < colourRows.size(); ++r) {
        colours->addWidget(colourRows[r].first, r, 0);
        colours->addWidget(colourRows[r].second, r, 1);
    }
    samples->addLayout(colours);
    samples->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(samples);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(body, 1);
    all->addLayout(buttons);
}

// Must run after buildForm: findChild returns null for a label that does not exist yet, and the
// result is used unchecked. VisibleCB gets no caption here because its text depends on the row and
// comes from ShowRow.
void TPlanetDlg::setCaptions()
{
    setWindowTitle(text(190));
    AspectsCB->setText(text(74));
    findChild<QLabel*>(QStringLiteral("NameLbl"))->setText(text(359));
    findChild<QLabel*>(QStringLiteral("ShortNameLbl"))->setText(text(360));
    findChild<QLabel*>(QStringLiteral("GraphicCharLbl"))->setText(text(361));
    findChild<QLabel*>(QStringLiteral("LineWidthLbl"))->setText(text(285));
    findChild<QLabel*>(QStringLiteral("OrbLbl"))->setText(text(95));
    findChild<QLabel*>(QStringLiteral("TransitOrbLbl"))->setText(text(611));
    findChild<QLabel*>(QStringLiteral("CompareOrbLbl"))->setText(text(612));
    FontBtn->setText(text(192));
    ColorNBtn->setText(text(356) + QStringLiteral(" 1"));
    ColorUBtn->setText(text(356) + QStringLiteral(" 2"));
    ColorLBtn->setText(text(356) + QStringLiteral(" 3"));
    OkBtn->setText(text(222));
    CancelBtn->setText(text(223));
    HelpBtn->setText(text(45));
}

// Gives 0 while the table is closed, so ShowRow can run without a record and falls back to its
// default sizes.
int32_t TPlanetDlg::value(const char* column) const
{
    return table_.Active() ? table_.AsInteger(QString::fromLatin1(column)) : 0;
}

void TPlanetDlg::ShowRow()
{
    // A record being inserted may have no record number yet, but its values should still be shown.
    const bool onRow = table_.Active() && (table_.RecNo() > 0 || table_.State() == tDataSetState::Insert);
    const int32_t num = onRow ? value("NUM") : 0;
    // Life domains, value bars and the fixed styles have no visibility; the
    // aspect kinds are searched in transits or not.
    const bool aspectKind = num >= -31 && num <= -11;
    // Without a row num is 0, which falls in the second range. Examples: -40 and -5 hide the box,
    // while -15 and 5 show it.
    const bool noVisibility = (num >= -100 && num <= -32) || (num >= -10 && num <= 0);
    VisibleCB->setVisible(onRow && !noVisibility);
    // The same column has two meanings, so the caption follows the row: text 75 for number -15,
    // text 254 for number 5.
    VisibleCB->setText(text(aspectKind ? 75 : 254));

    const QColor natal = ColorOf(value("COLORNATAL"));
    LineSample->SetLine(natal, value("LINEWIDTH"));

    // The settings object may be absent; a default font description then takes its place, and a
    // size of zero or less becomes 11 points.
    const tFontSpec textFont = Options ? Options->GetFont() : tFontSpec();
    QFont font(textFont.Name);
    font.setPointSize(textFont.Size > 0 ? textFont.Size : 11);
    NameDBT->setFont(font);
    // Reuses the text font for the short name but with the record's own size. The full name above
    // keeps the size from the settings.
    font.setPointSize(value("FONTSIZE") > 0 ? value("FONTSIZE") : 11);
    SNameDBT->setFont(font);
    const QString colour = QStringLiteral("color: %1;").arg(natal.name());
    SNameDBT->setStyleSheet(colour);
    const QString family = onRow ? table_.AsString(QStringLiteral("FONTNAME")) : QString();
    // Font and text must be chosen by the same family, otherwise untranslated codes would be drawn
    // in the glyph font or translated ones in an ordinary font.
    ChDBT->setFont(fontFor(family, value("FONTSIZE"), this));
    ChDBT->setStyleSheet(colour);
    ChDBT->setText(onRow ? shownText(family, table_.AsString(QStringLiteral("FONTCHAR"))) : QString());

    paintPanel(PanelN, natal);
    paintPanel(PanelU, ColorOf(value("COLORUPPER")));
    paintPanel(PanelL, ColorOf(value("COLORLOWER")));
}

// Stores a set of column values in the current record as one post, so a font name and its size are
// saved together or not at all. Returns false if nothing was stored.
bool TPlanetDlg::editRow(const QList<QPair<QString, QVariant>>& values)
{
    // Edits already pending in the bound controls are posted first. If the new values then fail,
    // the Cancel below drops those alone and not what the user typed before.
    if (!table_.Active() || table_.RecNo() < 1 || !PostPending(&table_))
        return false;
    QString error;
    if (table_.Edit()) {
        for (const auto& [column, v] : values)
            if (!table_.SetValue(column, v)) {
                // The first column refused ends the loop, and a filled error text keeps Post from
                // running on a partly changed record.
                error = table_.LastError();
                break;
            }
        if (error.isEmpty() && table_.Post())
            return true;
        if (error.isEmpty())
            error = table_.LastError();
    } else {
        error = table_.LastError();
    }
    // The error text is taken before this call, so the message still describes the step that
    // failed. Cancelling first also means the table is out of edit mode while the message is open.
    table_.Cancel();
    DialogCommon::ShowDatabaseError(error);
    return false;
}

void TPlanetDlg::FontBtnClick()
{
    if (!table_.Active() || table_.RecNo() < 1)
        return;
    TPointFontDlg dialog(this, table_.AsString(QStringLiteral("FONTNAME")), value("FONTSIZE"));
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    // The result can be ignored, because editRow has already restored the record and reported a
    // failure of its own steps.
    editRow({{QStringLiteral("FONTNAME"), dialog.Family()}, {QStringLiteral("FONTSIZE"), dialog.PointSize()}});
}

// One column name serves for both reading the starting colour and storing the choice, so the three
// buttons differ only in the name they pass.
void TPlanetDlg::chooseColor(const char* column)
{
    if (!table_.Active() || table_.RecNo() < 1)
        return;
    QColorDialog dialog(ColorOf(value(column)), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    editRow({{QString::fromLatin1(column), ValueOf(dialog.selectedColor())}});
}

void TPlanetDlg::ColorNBtnClick() { chooseColor("COLORNATAL"); }

void TPlanetDlg::ColorUBtnClick() { chooseColor("COLORUPPER"); }

void TPlanetDlg::ColorLBtnClick() { chooseColor("COLORLOWER"); }

// Ends the editing and returns false only if the dialog has to stay open. Cancel is no undo: for
// either result a pending edit is posted and the open transaction committed, including rows and
// colours stored earlier. The flag matters only when the post fails.
bool TPlanetDlg::finish(bool ok)
{
    if (!PostPending(&table_)) {
        // OK keeps the dialog open for a correction; Cancel drops the one
        // change that cannot be stored.
        if (ok)
            return false;
        table_.Cancel();
    }
    QString error;
    // Commits only when a transaction is open. A failed commit is reported but does not keep the
    // dialog open, unlike a failed post under OK.
    if (Data->PlanetTrans->InTransaction() && !Data->PlanetTrans->CommitRetaining(&error))
        DialogCommon::ShowDatabaseError(error);
    // Set only past the early return, so after a refused OK the next attempt to close runs finish
    // again.
    closed_ = true;
    // The table outlives the dialog; without this, later moves or edits elsewhere would go on
    // redrawing a closed form until it is destroyed.
    disconnect(&table_, nullptr, this, nullptr);
    if (Options)
        Options->ClearItems();
    return true;
}

// Accept and reject both arrive here. When finish refuses, QDialog::done is not called, so the
// modal loop continues and the user can correct the value. A second call after a successful finish
// skips the post and commit.
void TPlanetDlg::done(int result)
{
    if (!closed_ && !finish(result == QDialog::Accepted))
        return;
    QDialog::done(result);
}
