/*
 * Lets the user switch the language of the program's texts, set the date, time and measure
 * formats, and edit the numbered translations. The widgets are made once, and FormShow refills
 * them from the language and options objects at each showing. A row change in either text list
 * goes through selectLine, typed text collects in edited_, and writeEdits hands that map to the
 * language object. The map's keys hold text numbers but no language, so it has to be written
 * before SetLanguage is called. While filling_ is set, signals caused by the code's own changes
 * are ignored.
 */
#include "shell/dialogs/Languagedlg.h"

#include "engine/data/Data.h"
#include "engine/settings/PCOptions.h"
#include "engine/texts/BuiltinTexts.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 620;

QString text(int n) { return DialogCommon::Text(n); }

// Both buttons have the box as parent, which makes them exclude each other and keeps them
// independent of the other boxes. The pointer references let the call fill the dialog's public
// members.
QGroupBox* choiceBox(QWidget* parent, const char* name, QRadioButton*& first, const char* firstName,
                     QRadioButton*& second, const char* secondName)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    first = new QRadioButton(box);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(box);
    second->setObjectName(QString::fromLatin1(secondName));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

}  // namespace

// Language and Options are dereferenced here, so both must exist before the dialog is made. Data
// goes on as a pointer and may be null, in which case OK writes no point names.
TLanguageDlg::TLanguageDlg(QWidget* owner) : TLanguageDlg(owner, *Language, *Options, Data) {}

TLanguageDlg::TLanguageDlg(QWidget* owner, tPCLanguage& language, TPCOptions& options, tPointNameTable* names)
    : tStdDialog(owner, "LanguageDlg", kHelpContext), language_(language), options_(options), names_(names)
{
    buildForm();
    setCaptions();
}

bool TLanguageDlg::NumberOfLine(const QString& line, int& number)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // This refuses a line without "=" (-1) and one that starts with it (0), leaving number
    // untouched. When toInt fails, number becomes 0 instead, so callers must look at the result
    // first.
    if (equals <= 0)
        return false;
    bool ok = false;
    number = line.left(equals).trimmed().toInt(&ok);
    return ok;
}

bool TLanguageDlg::HasOwnFile(int number)
{
    return number == 1 || tLanguage::LanguageCode(number) != QLatin1String("en");
}

bool TLanguageDlg::WritePointNames(tLanguage& language, tPointNameTable& table)
{
    QString error;
    if (language.WritePointNames(table, error))
        return true;
    MessageBox::Warning(language.GetText(597) + QStringLiteral("\n\n") + error);
    return false;
}

void TLanguageDlg::buildForm()
{
    LanguageNamesLB = new QListWidget(this);
    LanguageNamesLB->setObjectName(QStringLiteral("LanguageNamesLB"));
    LanguageNamesLB->setAccessibleName(text(598));
    // currentRowChanged also fires when the code moves the row. Without the guard, refilling the
    // list in FormShow would run the click handler and set a language.
    connect(LanguageNamesLB, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            LanguageNamesLBClick();
    });
    DateGB = choiceBox(this, "DateGB", USDate, "USDate", EUDate, "EUDate");
    TimeGB = choiceBox(this, "TimeGB", USTime, "USTime", EUTime, "EUTime");
    GroupBox1 = choiceBox(this, "GroupBox1", Inches, "Inches", Centimeters, "Centimeters");

    EnglishLB = new QListWidget(this);
    EnglishLB->setObjectName(QStringLiteral("EnglishLB"));
    EnglishLB->setAccessibleName(text(599));
    TranslateLB = new QListWidget(this);
    TranslateLB->setObjectName(QStringLiteral("TranslateLB"));
    TranslateLB->setAccessibleName(text(600));
    connect(EnglishLB, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            EnglishLBClick();
    });
    connect(TranslateLB, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            TranslateLBClick();
    });
    // The two lists show the same numbers: they scroll together.
    connect(EnglishLB->verticalScrollBar(), &QScrollBar::valueChanged, TranslateLB->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two connections do not chase each other, because a scroll bar emits valueChanged only
    // when its value really changes.
    connect(TranslateLB->verticalScrollBar(), &QScrollBar::valueChanged, EnglishLB->verticalScrollBar(),
            &QScrollBar::setValue);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(text(600));
    // textEdited comes from typing only, so showing a line with setText in selectLine never counts
    // as an edit.
    connect(Edit1, &QLineEdit::textEdited, this, &TLanguageDlg::Edit1Change);

    auto* formats = new QVBoxLayout;
    formats->addWidget(DateGB);
    formats->addWidget(TimeGB);
    formats->addWidget(GroupBox1);
    formats->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(LanguageNamesLB, 1);
    top->addLayout(formats);
    auto* texts = new QHBoxLayout;
    texts->addWidget(EnglishLB, 1);
    texts->addWidget(TranslateLB, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(texts, 2);
    all->addWidget(Edit1);
    all->addLayout(ButtonRow());
    resize(640, 560);
}

void TLanguageDlg::setCaptions()
{
    setWindowTitle(text(191));
    OkBtn->setText(text(222));
    CancelBtn->setText(text(223));
    HelpBtn->setText(text(45));
    DateGB->setTitle(text(255));
    USDate->setText(QStringLiteral("mm/dd/yyyy"));
    EUDate->setText(QStringLiteral("dd/mm/yyyy"));
    TimeGB->setTitle(text(256));
    USTime->setText(QStringLiteral("hh:nn am/pm"));
    EUTime->setText(QStringLiteral("hh:nn"));
    GroupBox1->setTitle(text(257));
    Inches->setText(text(259));
    Centimeters->setText(text(258));
}

void TLanguageDlg::showEvent(QShowEvent* event)
{
    FormShow();
    tStdDialog::showEvent(event);
}

void TLanguageDlg::FormShow()
{
    filling_ = true;
    setCaptions();
    LanguageNamesLB->clear();
    const QStringList& names = language_.LanguageNames();
    LanguageNamesLB->addItems(names);
    // If no name line carries the current number, no row stays selected and chosenNumber falls
    // back to the current language.
    LanguageNamesLB->setCurrentRow(-1);
    for (int i = 0; i < names.size(); ++i) {
        int number = 0;
        if (NumberOfLine(names[i], number) && number == language_.LanguageNumber()) {
            LanguageNamesLB->setCurrentRow(i);
            break;
        }
    }
    (options_.DateFormat() == 0 ? USDate : EUDate)->setChecked(true);
    (options_.TimeFormat() == 0 ? USTime : EUTime)->setChecked(true);
    (options_.MeasureUnit() == 0 ? Centimeters : Inches)->setChecked(true);
    // Row n must hold text n, with no number left out: the other methods use a row index directly
    // as a text number. Row 222, for instance, begins with "222=".
    EnglishLB->clear();
    for (int n = 0; n < BuiltinTexts::TextCount; ++n)
        EnglishLB->addItem(QStringLiteral("%1=%2").arg(n).arg(BuiltinTexts::Text(n)));
    filling_ = false;
    fillTranslations();
    // A cancelled dialog keeps its unwritten edits, and the same object can be shown again, so
    // they are dropped here.
    edited_.clear();
}

void TLanguageDlg::fillTranslations()
{
    filling_ = true;
    // Keeps the user on the same text when the language changes. With no row selected, -1 becomes
    // 0 and the first text is shown.
    const int row = qMax(EnglishLB->currentRow(), 0);
    TranslateLB->clear();
    // The texts the language holds now: its file's lines and what earlier
    // requests took from the built-in table; nothing else.
    for (int n = 0; n < BuiltinTexts::TextCount; ++n)
        TranslateLB->addItem(language_.tLanguage::GetText(n));
    const bool editable = HasOwnFile(language_.LanguageNumber());
    Edit1->setReadOnly(!editable);
    Edit1->setToolTip(editable ? QString() : text(601));
    // filling_ is a plain flag, not a counter. selectLine sets and clears it itself, so it is
    // called last, when nothing here needs the guard any more.
    filling_ = false;
    selectLine(row);
}

void TLanguageDlg::selectLine(int index)
{
    // The row is -1 when a list has no current line, and the lists and the edit field then stay as
    // they are.
    if (index < 0 || index >= TranslateLB->count())
        return;
    // Moving the row of one list would otherwise signal back into this method before the other
    // list has followed.
    filling_ = true;
    EnglishLB->setCurrentRow(index);
    TranslateLB->setCurrentRow(index);
    Edit1->setText(TranslateLB->item(index)->text());
    filling_ = false;
}

void TLanguageDlg::EnglishLBClick() { selectLine(EnglishLB->currentRow()); }

void TLanguageDlg::TranslateLBClick() { selectLine(TranslateLB->currentRow()); }

void TLanguageDlg::Edit1Change(const QString& text)
{
    const int index = TranslateLB->currentRow();
    if (filling_ || index < 0 || !HasOwnFile(language_.LanguageNumber()))
        return;
    TranslateLB->item(index)->setText(text);
    // Each keystroke replaces the entry for this text, so only its last state is written. Typing
    // the old wording again still leaves an entry, and Modified stays true.
    edited_[index] = text;
}

void TLanguageDlg::writeEdits()
{
    if (HasOwnFile(language_.LanguageNumber()))
        for (const auto& [n, line] : edited_)
            language_.SetText(n, line);
    // The map is emptied even when the language has no file of its own, so nothing is carried over
    // to the next language.
    edited_.clear();
}

int TLanguageDlg::chosenNumber() const
{
    int number = 0;
    const QListWidgetItem* item = LanguageNamesLB->currentItem();
    // A line numbered 0 or below is treated like a missing selection.
    if (item && NumberOfLine(item->text(), number) && number > 0)
        return number;
    // A language that is not in the list stays the current one.
    return language_.LanguageNumber();
}

void TLanguageDlg::LanguageNamesLBClick()
{
    // The edits belong to the language that is still current. After SetLanguage they would go into
    // the texts of the new one.
    writeEdits();
    language_.SetLanguage(chosenNumber());
    fillTranslations();
    // The display records are read again in the new language on next use.
    language_.SetChanged(true);
}

void TLanguageDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        const int number = chosenNumber();
        options_.FDateFormat = USDate->isChecked() ? 0 : 1;
        options_.FTimeFormat = USTime->isChecked() ? 0 : 1;
        options_.FMeasureUnit = Centimeters->isChecked() ? 0 : 1;
        // Has to be asked before writeEdits, which empties the map that Modified looks at.
        const bool edited = Modified();
        writeEdits();
        // A click in the list has already switched the language, so number usually equals before
        // and the edits alone decide about SetChanged.
        const int before = language_.LanguageNumber();
        language_.SetLanguage(number);
        if (edited || number != before)
            language_.SetChanged(true);
        // Comes after SetLanguage and writeEdits, so the names are taken from the language finally
        // chosen, edits included.
        if (names_)
            WritePointNames(language_, *names_);
        options_.Save();
    }
    tStdDialog::done(result);
}
