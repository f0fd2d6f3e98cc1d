/*
 * Builds the editor and chooser for STATE rows on top of tTableDlg, which supplies the search,
 * grid, code field, Add button and the OK and Cancel handling. The constructor adds the name and
 * country fields, a country list, and the layout that places them.
 */
#include "shell/dialogs/StateDlg.h"

#include "engine/data/Data.h"
#include "shell/dialogs/DBControls.h"

#include <QGridLayout>
#include <QPushButton>

namespace {
constexpr int kHelpContext = 1084;
}  // namespace

TStateFileDlg::TStateFileDlg(QWidget* owner)
    : tTableDlg(owner, "StateFileDlg", kHelpContext, Data->StateTable, Data->StateTrans, QStringLiteral("STATE"))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(DialogCommon::Text(186));
    TIBTable2* countries = &Data->CountryTable;
    if (!countries->Active() && !countries->Open())
        DialogCommon::ShowDatabaseError(countries->LastError());

    CountryDBEd = MakeFieldEdit(this, "CountryDBEd", &table_, QStringLiteral("STATE"));
    CountryDBEd->setMaxLength(30);
    LanguageDBEd = MakeFieldEdit(this, "LanguageDBEd", &table_, QStringLiteral("COUNTRY"));
    DBLookupListBox1 = new TDBLookupListBox(this);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    // The list and LanguageDBEd both work on COUNTRY of the current row; the list's rows come from
    // the country table, whose CODE is the value stored.
    DBLookupListBox1->SetDataSet(&table_);
    DBLookupListBox1->SetDataField(QStringLiteral("COUNTRY"));
    DBLookupListBox1->SetListSource(countries, QStringLiteral("COUNTRY"), QStringLiteral("CODE"));

    auto* fields = new QGridLayout;
    DialogCommon::AddFieldRows(fields, {{DialogCommon::Text(603), CodeDBEd},
                                        {DialogCommon::Text(249), CountryDBEd},
                                        {DialogCommon::Text(241), LanguageDBEd}});
    // The three field rows take grid rows 0 to 2, so the list starts at row 3, across both
    // columns.
    fields->addWidget(DBLookupListBox1, 3, 0, 1, 2);
    fields->addWidget(AddBtn, 4, 1);
    Arrange(fields);
    resize(600, 440);
}
