#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TPCOptions;
class tMaskEdit;

/// Page margins as the page setup dialog shows them: the settings keep them
/// in hundredths of a millimetre; the dialog shows centimetres (measure unit
/// 0) or inches (1) with two decimals, five places wide (two digits, a point
/// and two digits, as its masked edits take them).
namespace MarginText {

/// "01.50" for 1500 in centimetres, "01.00" for 2540 in inches.
QString Show(int32_t margin, int32_t measureUnit);
/// The margin of a text such as "2.00" (a point, whatever the locale, and
/// blanks around it allowed); none when the text is no number.
std::optional<int32_t> Read(const QString& text, int32_t measureUnit);

}  // namespace MarginText

/// The page setup dialog (Page setup) of printed reports: the four margins,
/// the header flag and the footer line. Whichever button closes it, what it
/// shows is stored and saved. A margin whose text was not changed keeps its
/// exact value; one whose text is no number keeps the margin it had.
class TPageSetupDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TPageSetupDlg(QWidget* owner);
    TPageSetupDlg(QWidget* owner, TPCOptions& options);

    /// Stores the dialog's values (the close handler).
    void done(int result) override;

    tMaskEdit* LeftED = nullptr;
    tMaskEdit* TopED = nullptr;
    tMaskEdit* RightED = nullptr;
    tMaskEdit* BottomED = nullptr;
    QCheckBox* HeaderCB = nullptr;
    QLineEdit* FooterED = nullptr;
    QGroupBox* GroupBox1 = nullptr;

private:
    void buildForm();

    TPCOptions& options_;
    std::array<QString, 4> shown_;  // left, top, right, bottom as first shown
};
