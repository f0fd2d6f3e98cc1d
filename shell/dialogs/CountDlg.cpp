/*
 * Lists the countries, narrowed by language, and lets the language of the current row be picked
 * from a list instead of typed as a number. The combo box sets the table's filter, whereas the
 * list box follows the current row and writes to it. The table is shared, so its filter is saved
 * on opening and put back on closing, after the chosen row's code and key have been read.
 */
#include "shell/dialogs/CountDlg.h"

#include "engine/data/Data.h"
#include "engine/texts/PCLanguage.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/DialogCommon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace CountryLanguages {

namespace {
struct tEntry {
    const char16_t* text;
    int number;
};
constexpr tEntry kEntries[] = {
    {u"All Languages", 0}, {u"English", 1}, {u"Fran\u00E7ais", 33}, {u"Dutch", 31}, {u"German", 49}};
}  // namespace

int Count() { return int(std::size(kEntries)); }
// The index isn't checked here or in EntryNumber; it must lie between 0 and Count() - 1.
QString EntryText(int entry) { return QString::fromUtf16(kEntries[entry].text); }
int EntryNumber(int entry) { return kEntries[entry].number; }

// Gives the row of a language number, such as 2 for 33, or -1 when the number has no fixed entry.
int EntryOf(int number)
{
    for (int i = 0; i < Count(); ++i)
        if (kEntries[i].number == number)
            return i;
    return -1;
}

}  // namespace CountryLanguages

namespace {

constexpr int kHelpContext = 1082;
constexpr int kNumberRole = Qt::UserRole;

// Fills a language box with the fixed entries, plus the number itself when
// it is none of theirs; returns the row that shows number.
int fillLanguages(QComboBox* box, QListWidget* list, int number)
{
    const auto add = [&](const QString& text, int value) {
        if (box)
            box->addItem(text, value);
        if (list) {
            auto* item = new QListWidgetItem(text, list);
            item->setData(kNumberRole, value);
        }
    };
    for (int i = 0; i < CountryLanguages::Count(); ++i)
        add(CountryLanguages::EntryText(i), CountryLanguages::EntryNumber(i));
    const int entry = CountryLanguages::EntryOf(number);
    if (entry >= 0)
        return entry;
    add(QString::number(number), number);
    return CountryLanguages::Count();
}

// Lets through rows with either of two numbers: 0 and 33 give "Language=0 or LANGUAGE=33".
QString languageFilter(int first, int number)
{
    return QStringLiteral("Language=%1 or LANGUAGE=%2").arg(first).arg(number);
}

}  // namespace

// Uses the program's language, or 1 when no language object exists.
TCountryDlg::TCountryDlg(QWidget* owner) : TCountryDlg(owner, Language ? Language->LanguageNumber() : 1) {}

TCountryDlg::TCountryDlg(QWidget* owner, int language)
    : tTableDlg(owner, "CountryDlg", kHelpContext, Data->CountryTable, Data->CountryTrans, QStringLiteral("COUNTRY")),
      FLanguage(language)
{
    setWindowTitle(DialogCommon::Text(185));
    // Must be saved before the dialog's own filter goes on, or restoreTable would put that one
    // back.
    savedFilter_ = table_.Filter();
    savedFiltered_ = table_.Filtered();
    if (FLanguage != 0) {
        table_.SetFilter(languageFilter(1, FLanguage));
        table_.SetFiltered(true);
    }
    LanguageCB = new QComboBox(this);
    LanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    // Filled and set before the signal is connected, so opening the dialog doesn't run
    // LanguageCBChange.
    LanguageCB->setCurrentIndex(fillLanguages(LanguageCB, nullptr, FLanguage));
    connect(LanguageCB, &QComboBox::currentIndexChanged, this, &TCountryDlg::LanguageCBChange);
    CountryDBEd = MakeFieldEdit(this, "CountryDBEd", &table_, QStringLiteral("COUNTRY"));
    CountryDBEd->setMaxLength(50);
    LangDBEd = MakeFieldEdit(this, "LangDBEd", &table_, QStringLiteral("LANGUAGE"));
    LanguageDBLB = new QListWidget(this);
    LanguageDBLB->setObjectName(QStringLiteral("LanguageDBLB"));
    LanguageDBLB->setAccessibleName(DialogCommon::Text(598));
    connect(LanguageDBLB, &QListWidget::currentRowChanged, this, &TCountryDlg::languageChosen);
    // Moving to another row and changing the data of this one both have to refresh the list.
    connect(&table_, &tDataSet::CurrentChanged, this, &TCountryDlg::showRowLanguage);
    connect(&table_, &tDataSet::DataChanged, this, &TCountryDlg::showRowLanguage);

    auto* fields = new QGridLayout;
    DialogCommon::AddFieldRows(fields, {{DialogCommon::Text(603), CodeDBEd},
                                        {DialogCommon::Text(241), CountryDBEd},
                                        {DialogCommon::Text(598), LangDBEd}});
    fields->addWidget(LanguageDBLB, 3, 0, 1, 2);
    fields->addWidget(AddBtn, 4, 1);
    auto* right = new QVBoxLayout;
    auto* shown = new QHBoxLayout;
    shown->addWidget(new QLabel(DialogCommon::Text(604), this));
    shown->addWidget(LanguageCB, 1);
    right->addLayout(shown);
    right->addLayout(fields);
    right->addStretch(1);
    Arrange(right);
    resize(560, 420);
    showRowLanguage();
}

TCountryDlg::~TCountryDlg()
{
    // Puts the filter back when the dialog is destroyed without having been closed; otherwise
    // Closed has done it.
    if (!IsClosed())
        restoreTable();
}

void TCountryDlg::LanguageCBChange(int entry)
{
    TIBTable2& table = table_;
    if (entry < 0 || !PostPending(&table))
        return;
    FLanguage = LanguageCB->itemData(entry).toInt();
    if (FLanguage != 0) {
        table.SetFilter(languageFilter(0, FLanguage));
        table.SetFiltered(true);
    } else {
        table.SetFiltered(false);
    }
    if (!table.Active() && !table.Open())
        DialogCommon::ShowDatabaseError(table.LastError());
}

// Rebuilds the list for the current row, so that a number outside the fixed entries gets a line of
// its own. A row being inserted counts too, even while RecNo is not above 0. With a null language
// the list is filled but nothing is selected.
void TCountryDlg::showRowLanguage()
{
    if (showing_)
        return;
    // Clearing and selecting make the list emit currentRowChanged; the flag keeps languageChosen
    // from taking that for a user's choice and writing the row.
    showing_ = true;
    LanguageDBLB->clear();
    const TIBTable2& table = table_;
    if (table.Active() && (table.RecNo() > 0 || table.State() == tDataSetState::Insert)) {
        const QVariant stored = table.Value(QStringLiteral("LANGUAGE"));
        const int row = fillLanguages(nullptr, LanguageDBLB, stored.toInt());
        if (!stored.isNull())
            LanguageDBLB->setCurrentRow(row);
    }
    showing_ = false;
}

void TCountryDlg::languageChosen(int row)
{
    // Only a choice of the user's writes the row; showing it never does.
    if (showing_ || row < 0)
        return;
    TIBTable2& table = table_;
    const int number = LanguageDBLB->item(row)->data(kNumberRole).toInt();
    // Picking the language already stored must not put the row into edit.
    if (!table.Active() || table.Value(QStringLiteral("LANGUAGE")) == QVariant(number))
        return;
    // Read before Edit is called. A change to an existing row is posted at once, while a new row
    // stays pending so that its other fields can still be filled in.
    const bool inserting = table.State() == tDataSetState::Insert;
    if (!table.Edit() || !table.SetValue(QStringLiteral("LANGUAGE"), number)) {
        DialogCommon::ShowDatabaseError(table.LastError());
        return;
    }
    if (!inserting)
        PostPending(&table);
}

void TCountryDlg::restoreTable()
{
    TIBTable2& table = table_;
    table.SetFilter(savedFilter_);
    table.SetFiltered(savedFiltered_);
    // Changing the filter can move the table off the chosen row, so it is looked up again by the
    // key saved in Closed.
    if (HasChoice() && table.Active())
        table.Locate(QStringLiteral("COUNTRY;CODE;LANGUAGE"), chosenKey_, 0);
}

// The code and key are read before restoreTable, since the current row may be another one
// afterwards. When nothing was kept, only the filter is put back.
void TCountryDlg::Closed(bool kept)
{
    if (kept && HasChoice()) {
        chosenCode_ = table_.AsInteger(QStringLiteral("CODE"));
        chosenKey_ = {table_.Value(QStringLiteral("COUNTRY")), table_.Value(QStringLiteral("CODE")),
                      table_.Value(QStringLiteral("LANGUAGE"))};
    }
    restoreTable();
}
