#pragma once

#include <QString>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

/// What every dialog of the program shares: its texts from the program's
/// text object, the help button and the message for a database failure.
namespace DialogCommon {

/// Text n of the current language (the built-in English one when the text
/// object does not exist yet, as in tests that make none).
QString Text(int n);
/// The hints of the ten data-navigator buttons.
QStringList NavigatorHints();

/// The help window: shows the topic of a help context. Installed by the
/// main form; until then the dialogs' Help buttons are disabled.
using tHelpHandler = std::function<void(QWidget* owner, int context)>;
void SetHelpHandler(tHelpHandler handler);
bool HelpAvailable();
void ShowHelp(QWidget* owner, int context);
/// Enables the button when help can be shown and binds it to the context.
void BindHelpButton(QPushButton* button, QWidget* owner, int context);

/// A failure of the database shown to the user with the database's own
/// message (the data layer's text names the file and the cause).
void ShowDatabaseError(const QString& message);

/// The layout of a dialog that browses a table: the find field, the grid
/// and the navigator in a column, side at its right, buttons below.
void ArrangeBrowser(QDialog* dialog, QWidget* find, QWidget* grid, QWidget* navigator, QLayout* side,
                    QLayout* buttons);

/// Rows of a label and a field, from row 0 of column 0 on.
void AddFieldRows(QGridLayout* grid, const QList<QPair<QString, QWidget*>>& rows);

}  // namespace DialogCommon

/// A dialog with the standard buttons OkBtn ("Ok", the default, bound to
/// accept), CancelBtn ("Cancel", bound to reject) and HelpBtn ("Help", the
/// topic of the dialog's help context), texts 222, 223 and 45.
class tStdDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    tStdDialog(QWidget* owner, const char* name, int helpContext);
    /// The three buttons in a row at the right.
    QHBoxLayout* ButtonRow();
};
