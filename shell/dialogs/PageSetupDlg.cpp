/*
 * Shows the page margins as centimetres or inches and turns the edited text back into hundredths
 * of a millimetre. The constructor builds the controls, fills them from the settings object and
 * remembers the margin texts as first shown. When the dialog closes, done compares the edits with
 * those texts, converts the ones that differ and hands the settings back to be saved. Both
 * directions use the same factor, so the measure unit must not change while the dialog is open.
 */
#include "shell/dialogs/PageSetupDlg.h"

#include "engine/settings/PCOptions.h"
#include "shell/dialogs/xMasks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kHelpContext = 110;
// Hundredths of a millimetre in one unit of the display.
constexpr double kPerCentimetre = 1000.0;
constexpr double kPerInch = 2540.0;

// A unit other than 1 counts as centimetres, in step with the title that buildForm gives the
// margin group.
double perUnit(int32_t measureUnit) { return measureUnit == 1 ? kPerInch : kPerCentimetre; }

QString text(int n) { return DialogCommon::Text(n); }

}  // namespace

namespace MarginText {

// Two decimals lose precision: 1234 in centimetres is 1.234 and shows as "01.23", which would read
// back as 1230. That loss is why done skips texts that were not edited.
QString Show(int32_t margin, int32_t measureUnit)
{
    // Padded with a zero, not a blank: the edit's mask takes digits only.
    return QStringLiteral("%1").arg(margin / perUnit(measureUnit), 5, 'f', 2, QLatin1Char('0'));
}

std::optional<int32_t> Read(const QString& text, int32_t measureUnit)
{
    bool ok = false;
    // QString::toDouble reads the C notation under every locale.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Rounds before the cast, which would otherwise cut the fraction off: 0.29 inch is 736.6 and
    // becomes 737, not 736.
    return int32_t(std::nearbyint(value * perUnit(measureUnit)));
}

}  // namespace MarginText

// Dereferences the global settings object, so that must exist before the dialog is made.
TPageSetupDlg::TPageSetupDlg(QWidget* owner) : TPageSetupDlg(owner, *Options) {}

TPageSetupDlg::TPageSetupDlg(QWidget* owner, TPCOptions& options)
    : tStdDialog(owner, "PageSetupDlg", kHelpContext), options_(options)
{
    buildForm();
    const int32_t unit = options_.MeasureUnit();
    const tPageMargins& m = options_.Margins;
    // Values, edits and shown_ are paired by index alone. The order left, top, right, bottom must
    // be the same here and in done.
    const std::array<int32_t, 4> margins = {m.Left, m.Top, m.Right, m.Bottom};
    const std::array<tMaskEdit*, 4> edits = {LeftED, TopED, RightED, BottomED};
    for (int i = 0; i < 4; ++i) {
        edits[i]->setText(MarginText::Show(margins[i], unit));
        // Taken back from the edit, not from Show, so that done compares two texts in the form the
        // masked edit gives them.
        shown_[i] = edits[i]->text();
    }
    FooterED->setText(options_.Footer);
    HeaderCB->setChecked(options_.Header);
}

void TPageSetupDlg::buildForm()
{
    const auto margin = [this](const char* name) {
        auto* edit = new tMaskEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetEditMask(EditMasks::Latitude);  // two digits, a point and two digits
        edit->setMaximumWidth(80);
        return edit;
    };
    LeftED = margin("LeftED");
    TopED = margin("TopED");
    RightED = margin("RightED");
    BottomED = margin("BottomED");
    HeaderCB = new QCheckBox(text(271), this);
    HeaderCB->setObjectName(QStringLiteral("HeaderCB"));
    FooterED = new QLineEdit(this);
    FooterED->setObjectName(QStringLiteral("FooterED"));
    GroupBox1 = new QGroupBox(text(273), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    const QString unit = options_.MeasureUnit() == 1 ? text(259) : text(258);
    GroupBox1->setTitle(text(273) + QStringLiteral(" (") + unit + QLatin1Char(')'));

    auto* grid = new QGridLayout(GroupBox1);
    const auto label = [this](const char* name, int n) {
        auto* l = new QLabel(text(n), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label("Label3", 274), 0, 0);
    grid->addWidget(LeftED, 0, 1);
    grid->addWidget(label("Label4", 275), 0, 2);
    grid->addWidget(RightED, 0, 3);
    grid->addWidget(label("Label5", 276), 1, 0);
    grid->addWidget(TopED, 1, 1);
    grid->addWidget(label("Label6", 277), 1, 2);
    grid->addWidget(BottomED, 1, 3);

    auto* footer = new QGridLayout;
    footer->addWidget(HeaderCB, 0, 0, 1, 2);
    footer->addWidget(label("Label1", 272), 1, 0);
    footer->addWidget(FooterED, 1, 1);

    setWindowTitle(text(170));
    auto* all = new QVBoxLayout(this);
    all->addWidget(GroupBox1);
    all->addLayout(footer);
    all->addStretch(1);
    all->addLayout(ButtonRow());
    resize(420, sizeHint().height());
}

void TPageSetupDlg::done(int result)
{
    options_.Footer = FooterED->text();
    options_.Header = HeaderCB->isChecked();
    const int32_t unit = options_.MeasureUnit();
    // Works on a copy that starts with the stored margins, so a side that is skipped or cannot be
    // read goes back with its old value.
    tPageMargins m = options_.Margins;
    const std::array<int32_t*, 4> margins = {&m.Left, &m.Top, &m.Right, &m.Bottom};
    const std::array<tMaskEdit*, 4> edits = {LeftED, TopED, RightED, BottomED};
    for (int i = 0; i < 4; ++i) {
        // An unchanged text keeps the exact margin, so that opening and
        // closing the dialog never moves a margin by a rounding step.
        if (edits[i]->text() == shown_[i])
            continue;
        if (const std::optional<int32_t> read = MarginText::Read(edits[i]->text(), unit))
            *margins[i] = *read;
    }
    options_.SaveMargins(m);
    options_.Save();
    tStdDialog::done(result);
}
