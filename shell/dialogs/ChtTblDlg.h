#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

/// The chart-file name that the chart file dialog hands back: made by the
/// caller, filled when the dialog closes (whatever the button), read by
/// the caller afterwards.
class tCTParms {
public:
    QString TableName;
};

/// The chart file dialog: lists the chart files (the caller fills ListBox
/// with TData::ChartFileNames before running it), takes the name of one
/// chosen or typed in Edit, and deletes a listed chart file with all its
/// charts after a warning. The default file CHARTS is never deleted, and
/// only a name of the list can be: anything else gets a message.
///
/// Run it with DialogRunner::Exec; Edit's text goes into the tCTParms on
/// any close, and OK commits the chart database's transaction. Opening or
/// creating the chosen file is the caller's. Not deleted on close.
class TChartTableDlg : public QDialog {
    Q_OBJECT
public:
    TChartTableDlg(QWidget* owner, tCTParms* parms);

    void ListBoxClick();
    /// Delete.
    void Button2Click();

    void done(int result) override;

    QListWidget* ListBox = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    /// The listed name that text stands for (letter case aside), or empty.
    QString listedName(const QString& text) const;

    tCTParms* parms_;
};
