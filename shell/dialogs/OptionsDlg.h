#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TPCOptions;
class tRadioGroup;

/// The preferences dialog (Preferences): the chart defaults of the settings
/// object on five pages: preferences (aspect families, zodiac, glyphs or
/// letters, wheel start, degrees, default place, help file, zoom, print
/// options), houses (system, house orb, centred zones), transits (the twelve
/// aspects searched), planets (the display records through the chart-point
/// dialog) and orbs (natal, transit and compare orbs of the five major
/// aspects).
///
/// OK checks every number first and applies nothing while one is wrong (the
/// dialog stays open and says which). The place, help file, zoom and print
/// controls change the settings as soon as they change. Whichever button
/// closes the dialog, the settings are saved and every orb the user edited
/// to a valid number is stored, as the dialog has always done; an orb edit
/// left empty or invalid is never stored. A Cancel that follows no change at
/// all leaves the settings file as it was. Not deleted on close.
class TOptionsDlg : public tStdDialog {
    Q_OBJECT
public:
    /// Edits the program's settings object.
    explicit TOptionsDlg(QWidget* owner);
    TOptionsDlg(QWidget* owner, TPCOptions& options);

    /// The PLANETS row (NUM) the point dialog opens at for button n (1..13);
    /// 0 outside.
    static int PointRow(int n);
    /// Orbs accepted by the orb edits, in whole degrees.
    static constexpr int MaxOrb = 30;
    /// House orbs accepted, in whole degrees.
    static constexpr int MaxHouseOrb = 30;
    /// A whole number from min to max written in text (blanks around it
    /// allowed); none otherwise.
    static std::optional<int> WholeNumber(const QString& text, int min, int max);

    void SetCaptions();
    /// Fills every control from the settings (runs on every show).
    void FormShow();
    /// The OK and Cancel work (see the class comment); OK is refused, with a
    /// message, while a number is wrong.
    void done(int result) override;

    void CenteredCBClick(bool checked);
    void HouseOrbEdChange(const QString& text);
    void CityEDChange(const QString& text);
    void HelpFileBtnClick();
    void PrintSEChange(int value);
    void ZoomSEChange(int value);
    void PrintChSEChange(int value);
    /// The chart-point dialog at the row of button n (1..13), modally.
    void PointButtonClick(int n);

    QTabWidget* PageControl1 = nullptr;
    // Preferences
    tRadioGroup* AspectsRG = nullptr;
    tRadioGroup* ZodiacRG = nullptr;
    tRadioGroup* SymbolRG = nullptr;
    tRadioGroup* StartGraphicRG = nullptr;
    tRadioGroup* DegreesRG = nullptr;
    QLineEdit* CityED = nullptr;
    QPushButton* HelpFileBtn = nullptr;
    QSpinBox* ZoomSE = nullptr;
    QGroupBox* PrintGB = nullptr;
    QCheckBox* bwprintRB = nullptr;
    QSpinBox* PrintSE = nullptr;
    QSpinBox* PrintChSE = nullptr;
    // Houses
    tRadioGroup* HouseSystemRG = nullptr;
    QLineEdit* HouseOrbEd = nullptr;
    QCheckBox* CenteredCB = nullptr;
    // Transits
    QGroupBox* TransitsGB = nullptr;
    std::array<QCheckBox*, 12> CheckBox{};  // CheckBox1 .. CheckBox12
    // Planets/aspects/colors
    std::array<QPushButton*, 13> Button{};  // Button1 .. Button13
    // Orbs of aspects 1..5
    std::array<QLineEdit*, 5> OEd{};  // natal
    std::array<QLineEdit*, 5> OtE{};  // transit
    std::array<QLineEdit*, 5> OcE{};  // compare

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum tOrbColumn { Natal, Transit, Compare };
    void buildForm();
    QWidget* preferencesPage();
    QWidget* housesPage();
    QWidget* transitsPage();
    QWidget* planetsPage();
    QWidget* orbsPage();
    QLineEdit* orbEdit(tOrbColumn column, int aspect);
    /// The edits and boxes of the records the user has not touched, from the
    /// records again (a point dialog may have changed them).
    void refreshRecordControls();
    /// False, with a message and the focus on it, for the first wrong number.
    bool checkNumbers();
    void applyOk();
    void storeEditedOrbs();
    int storedOrb(tOrbColumn column, int aspect);
    void showHelpFileName();
    /// A change the immediate handlers made; Cancel saves only after one.
    void changedNow();

    TPCOptions& options_;
    bool filling_ = false;
    bool changedNow_ = false;
    std::array<std::array<int, 5>, 3> shownOrbs_{};  // [column][aspect - 1]
    std::array<bool, 12> shownVisible_{};
};
