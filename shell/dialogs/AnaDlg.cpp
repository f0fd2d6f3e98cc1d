/*
 * Lets the user choose which text section each module reads, and edit, export or import that
 * section. Choosing a module selects its stored section in the list, and choosing a list row
 * writes that section to the options for the checked module. Both leave the number in current_,
 * which the editors, export and import work on. The list is read again from the table after an
 * editor closes or an import has run. Closing the dialog commits what is still pending in the
 * transaction that the tables share.
 */
#include "shell/dialogs/AnaDlg.h"

#include "engine/data/AnalysisTexts.h"
#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/Markup.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/AnaEdDlg.h"
#include "shell/dialogs/DialogCommon.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 107;

}  // namespace

// The position in this list is the module number: buildForm uses it as the button id, and the
// options store sections under that id. Reordering the list would attach stored sections to other
// modules.
const QList<int>& TAnalyseDlg::ModuleTexts()
{
    static const QList<int> texts = {90, 75, 76, 78, 77, 80, 81, 83, 84, 82, 96, 85};
    return texts;
}

TAnalyseDlg::TAnalyseDlg(QWidget* owner, TOptions* options)
    : QDialog(owner), options_(options ? options : Options), language_(AnalysisLanguage())
{
    setObjectName(QStringLiteral("AnalyseDlg"));
    buildForm();
    // A button has to be checked before FillSections, which ends by selecting the section of the
    // checked module. setChecked does not send idClicked, so ModuleChosen does not run here.
    ModuleButtons->button(0)->setChecked(true);
    FillSections();
}

TAnalyseDlg::~TAnalyseDlg()
{
    // A dialog deleted without having been closed still commits its texts.
    if (!closed_)
        done(QDialog::Rejected);
}

void TAnalyseDlg::buildForm()
{
    using DialogCommon::Text;
    setWindowTitle(Text(168));
    ModuleRG = new QGroupBox(Text(318), this);
    ModuleRG->setObjectName(QStringLiteral("ModuleRG"));
    ModuleButtons = new QButtonGroup(this);
    auto* modules = new QVBoxLayout(ModuleRG);
    for (int m = 0; m < ModuleTexts().size(); ++m) {
        auto* b = new QRadioButton(Text(ModuleTexts()[m]), ModuleRG);
        ModuleButtons->addButton(b, m);
        modules->addWidget(b);
    }
    SectionLB = new QListWidget(this);
    SectionLB->setObjectName(QStringLiteral("SectionLB"));
    SectionLB->setAccessibleName(Text(168));
    const auto button = [this](const char* name, int text) {
        auto* b = new QPushButton(Text(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // A focused auto-default button would take over the Enter key, which is meant to stay with
        // OkBtn.
        b->setAutoDefault(false);
        return b;
    };
    OkBtn = button("OkBtn", 222);
    EditBtn = button("EditBtn", 133);
    Edit2btn = button("Edit2btn", 427);
    HelpBtn = button("HelpBtn", 45);
    OkBtn->setDefault(true);
    DialogCommon::BindHelpButton(HelpBtn, this, kHelpContext);

    MenuBar = new QMenuBar(this);
    File1 = MenuBar->addMenu(Text(120));
    File1->setObjectName(QStringLiteral("File1"));
    Import1 = File1->addAction(Text(317));
    Import1->setObjectName(QStringLiteral("Import1"));
    Export1 = File1->addAction(Text(169));
    Export1->setObjectName(QStringLiteral("Export1"));
    Edit1 = File1->addAction(Text(133));
    Edit1->setObjectName(QStringLiteral("Edit1"));

    connect(ModuleButtons, &QButtonGroup::idClicked, this, &TAnalyseDlg::ModuleChosen);
    connect(SectionLB, &QListWidget::currentRowChanged, this, &TAnalyseDlg::SectionChosen);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(EditBtn, &QPushButton::clicked, this, &TAnalyseDlg::EditBtnClick);
    connect(Edit1, &QAction::triggered, this, &TAnalyseDlg::EditBtnClick);
    connect(Edit2btn, &QPushButton::clicked, this, &TAnalyseDlg::Edit2btnClick);
    connect(Import1, &QAction::triggered, this, &TAnalyseDlg::Import1Click);
    connect(Export1, &QAction::triggered, this, &TAnalyseDlg::Export1Click);

    auto* side = new QVBoxLayout;
    side->addWidget(EditBtn);
    side->addWidget(Edit2btn);
    side->addStretch(1);
    side->addWidget(OkBtn);
    side->addWidget(HelpBtn);
    auto* body = new QHBoxLayout;
    body->addWidget(ModuleRG);
    body->addWidget(SectionLB, 1);
    body->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(MenuBar);
    all->addLayout(body);
    resize(620, 420);
}

// checkedId is -1 when no button is checked, which counts as module 0.
int TAnalyseDlg::module() const { return std::max(0, ModuleButtons->checkedId()); }

QString TAnalyseDlg::SectionName(std::int32_t n)
{
    QString text;
    if (!tAnalysisTexts(*Data, options_).QueryText(language_, n, 0, 0, 0, 0, text))
        return QString();
    QString name = MarkupToText(BrToLineBreaks(text));
    // Trailing control characters go first, so a text made up of line ends alone counts as empty
    // and gets the substitute name. The rest is cut to 40 characters and then before its first
    // carriage return.
    while (!name.isEmpty() && name.back() < QLatin1Char(' '))
        name.chop(1);
    name = name.left(40);
    const qsizetype cr = name.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        name.truncate(cr);
    return name.isEmpty() ? DialogCommon::Text(580) : name;
}

void TAnalyseDlg::FillSections()
{
    // Clearing and adding items can move the current row. filling_ makes SectionChosen ignore
    // that, as it would otherwise overwrite the module's stored section.
    filling_ = true;
    SectionLB->clear();
    sections_ = tAnalysisTexts(*Data, options_).Sections(language_);
    for (std::int32_t n : sections_) {
        const QString name = SectionName(n);
        SectionLB->addItem(name.isEmpty() ? DialogCommon::Text(580) : name);
    }
    SectionLB->addItem(QStringLiteral("<>"));
    filling_ = false;
    selectSectionOf(module());
}

void TAnalyseDlg::selectSectionOf(int m)
{
    const std::int32_t section = options_ ? options_->AnalysisSection(m) : 0;
    filling_ = true;
    // A stored section without rows is missing from sections_, so indexOf gives -1 and no row
    // becomes current. current_ still takes its number, so the section can be edited or imported
    // into.
    SectionLB->setCurrentRow(int(sections_.indexOf(section)));
    filling_ = false;
    current_ = section;
}

void TAnalyseDlg::ModuleChosen(int m) { selectSectionOf(m); }

void TAnalyseDlg::SectionChosen(int row)
{
    if (filling_ || row < 0)
        return;
    // With three sections, rows 0 to 2 index sections_, and row 3, the "<>" entry, gets its number
    // from NextFreeSection. That number is stored for the module although the section has no rows
    // yet.
    current_ = row < sections_.size() ? sections_[row] : tAnalysisTexts::NextFreeSection(sections_);
    if (options_)
        options_->SetAnalysisSection(module(), current_);
}

void TAnalyseDlg::EditBtnClick()
{
    TAnaEditDlg editor(this, current_, options_);
    DialogRunner::Exec(editor);
    // The editor may have added the first row of a section, removed its last one or changed its
    // name, so numbers and names are both read again.
    FillSections();
}

void TAnalyseDlg::Edit2btnClick()
{
    // TAnalysisTable posts and commits as it closes, so the list is rebuilt whatever result it
    // returns.
    TAnalysisTable table(this, current_);
    DialogRunner::Exec(table);
    FillSections();
}

void TAnalyseDlg::Export1Click()
{
    QFileDialog save(this, DialogCommon::Text(581));
    save.setObjectName(QStringLiteral("SaveDlg"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(QStringLiteral("txt"));
    save.setNameFilter(DialogCommon::Text(582));
    if (DialogRunner::Exec(save) != QDialog::Accepted || save.selectedFiles().isEmpty())
        return;
    ExportText(save.selectedFiles().first());
}

bool TAnalyseDlg::ExportText(const QString& fileName)
{
    TIBTable2 table;
    // This failure needs no message here, because OpenAnalysisSection has already shown the
    // database error.
    if (!OpenAnalysisSection(table, language_, current_, options_))
        return false;
    const QByteArray bytes = WriteAnalysisExchange(AnalysisSectionIO::Records(table));
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        MessageBox::Warning(DialogCommon::Text(583).arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

void TAnalyseDlg::Import1Click()
{
    // The question is asked only when the section had rows at the last fill; a new section goes
    // straight to the file dialog.
    if (sections_.contains(current_)) {
        MessageBox::tRequest ask;
        ask.Text = DialogCommon::Text(316);
        ask.Caption = DialogCommon::Text(41);
        ask.Icon = MessageBox::tIcon::Question;
        ask.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (MessageBox::Show(ask) != QMessageBox::Ok)
            return;
    }
    QFileDialog open(this);
    open.setObjectName(QStringLiteral("OpenDlg"));
    open.setFileMode(QFileDialog::ExistingFile);
    open.setDefaultSuffix(QStringLiteral("txt"));
    open.setNameFilter(DialogCommon::Text(584));
    if (DialogRunner::Exec(open) != QDialog::Accepted || open.selectedFiles().isEmpty())
        return;
    ImportText(open.selectedFiles().first());
}

void TAnalyseDlg::ImportText(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::Warning(DialogCommon::Text(585).arg(fileName, file.errorString()));
        return;
    }
    tExchangeRefusal refusal;
    const QList<tAnalysisRecord> records = ReadAnalysisExchange(file.readAll(), &refusal);
    // Without records the import ends before the table is opened, so the section keeps its texts.
    if (records.isEmpty()) {
        MessageBox::Warning(DialogCommon::Text(586)
                                .arg(QDir::toNativeSeparators(fileName), refusal.Text(DialogCommon::Text)));
        return;
    }
    TIBTable2 table;
    if (!OpenAnalysisSection(table, language_, current_, options_))
        return;
    const AnalysisSectionIO::tImportResult result = AnalysisSectionIO::Store(table, language_, current_, records);
    table.Close();
    // An import stands on its own: it is kept even when an editor opened
    // later is left without OK.
    QString error;
    if (!Data->AnaTrans->Commit(&error)) {
        DialogCommon::ShowDatabaseError(error);
    } else if (!result.Problems.isEmpty()) {
        // Problems do not hold back the commit above: what could be stored is kept. At most ten
        // problems are listed, so with 12 of them the first ten appear, followed by "...".
        QStringList shown = result.Problems.mid(0, 10);
        if (result.Problems.size() > shown.size())
            shown << QStringLiteral("...");
        MessageBox::Warning(DialogCommon::Text(587)
                                .arg(result.Stored)
                                .arg(records.size())
                                .arg(result.Problems.size())
                            + QLatin1Char('\n') + shown.join(QLatin1Char('\n')));
    }
    FillSections();
}

// OK, Escape, the window's close button and the destructor all arrive here, and closed_ limits the
// commit to the first call.
void TAnalyseDlg::done(int result)
{
    if (!closed_) {
        closed_ = true;
        CommitAnalysisTexts();
    }
    // QDialog::done would send finished and rejected. The destructor's call for a window that is
    // not visible stops before that, so no listener hears from a dialog being destroyed.
    if (isVisible() || result != QDialog::Rejected)
        QDialog::done(result);
}
