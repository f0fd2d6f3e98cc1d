/*
 * Lets the user pick or type a chart file name and delete a listed file. Clicking an entry copies
 * its name into Edit, so chosen and typed names meet in one field, and the delete command and the
 * result handed to the caller both read that field. Closing ends in done, which passes the text on
 * and, after OK, commits a chart transaction still open.
 */
#include "shell/dialogs/ChtTblDlg.h"

#include "engine/data/Data.h"
#include "platform/widgets/MessageBox.h"
#include "shell/dialogs/DialogCommon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kDefaultChartFile = "CHARTS";

}  // namespace

TChartTableDlg::TChartTableDlg(QWidget* owner, tCTParms* parms) : QDialog(owner), parms_(parms)
{
    setObjectName(QStringLiteral("ChartTableDlg"));
    setWindowTitle(DialogCommon::Text(167));
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setAccessibleName(DialogCommon::Text(591));
    connect(ListBox, &QListWidget::itemClicked, this, &TChartTableDlg::ListBoxClick);
    // The name is copied before accept, because done reads Edit and not the list selection.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] {
        ListBoxClick();
        accept();
    });
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setAccessibleName(DialogCommon::Text(120));
    OKButton = new QPushButton(DialogCommon::Text(222), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    Button1 = new QPushButton(DialogCommon::Text(223), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(DialogCommon::Text(230), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TChartTableDlg::Button2Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(Button1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ListBox, 1);
    all->addWidget(Edit);
    all->addLayout(buttons);
    resize(320, 360);
}

void TChartTableDlg::ListBoxClick()
{
    if (QListWidgetItem* item = ListBox->currentItem())
        Edit->setText(item->text());
}

// Compares the trimmed text with each entry and returns the entry's own spelling, so " natal "
// finds a listed "NATAL" and the drop gets the name as the list has it.
QString TChartTableDlg::listedName(const QString& text) const
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < ListBox->count(); ++i)
        if (ListBox->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0)
            return ListBox->item(i)->text();
    return {};
}

void TChartTableDlg::Button2Click()
{
    const QString typed = Edit->text().trimmed();
    // Tested ahead of the list lookup, so the default file is refused in whatever letter case it
    // is typed.
    if (typed.compare(QLatin1String(kDefaultChartFile), Qt::CaseInsensitive) == 0) {
        MessageBox::Warning(DialogCommon::Text(592), DialogCommon::Text(230));
        return;
    }
    const QString name = listedName(typed);
    if (name.isEmpty()) {
        MessageBox::Warning(DialogCommon::Text(593), DialogCommon::Text(230));
        return;
    }
    MessageBox::tRequest ask;
    ask.Text = DialogCommon::Text(594);
    ask.Caption = DialogCommon::Text(230);
    ask.Icon = MessageBox::tIcon::Warning;
    ask.Buttons = QMessageBox::Yes | QMessageBox::No;
    if (MessageBox::Show(ask) != QMessageBox::Yes)
        return;
    QString error;
    const bool dropped = Data->DropChartFile(name, error);
    // The list is read again before the result is looked at, so it shows the files there are after
    // a failed drop too.
    ListBox->clear();
    ListBox->addItems(Data->ChartFileNames());
    if (!dropped) {
        DialogCommon::ShowDatabaseError(error);
        return;
    }
    // Cleared only after a successful drop; otherwise closing the dialog would hand the deleted
    // name to the caller.
    Edit->clear();
}

void TChartTableDlg::done(int result)
{
    // The text goes out as typed, untrimmed, and parms may be null.
    if (parms_)
        parms_->TableName = Edit->text();
    if (result == Accepted && Data && Data->ChartTrans->InTransaction()) {
        QString error;
        if (!Data->ChartTrans->Commit(&error))
            DialogCommon::ShowDatabaseError(error);
    }
    QDialog::done(result);
}
