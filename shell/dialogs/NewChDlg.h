#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBText;
class TData;
class tChart;
class tMaskDate;
class tMaskEdit;
class tMaskLat;
class tMaskLong;
class tMaskTime;

/// The new chart dialog ("New chart"): the birth data of a chart (names,
/// comment, reference, sex, place, date, time, calendar, zone) entered or
/// changed. The place normally comes from the localities: typing looks the
/// locality up by the beginning of its name, ">>>" opens the locality
/// chooser, and the row found gives country, state, latitude and
/// longitude; with "Look up locality" unticked the place name and the
/// coordinates (with N/S and W/E, or the longitude as a time difference)
/// are typed. While the zone reads "auto" it is looked up in the time-zone
/// tables on OK; changing the date, time or locality puts "auto" back.
///
/// The fields are filled once, from the chart, when the dialog is made.
/// OK checks every field first and only then writes the chart (it stays
/// open, with a message and the focus on the field, on a date, time,
/// coordinate or zone that does not hold, and on a zone the tables are not
/// sure of, which it then shows for a second OK); Cancel leaves the chart
/// exactly as it was. Run it with DialogRunner::Exec: QDialog::Accepted
/// means OK. The chart is not owned; the dialog is not deleted on close.
class TNewChartDlg : public tStdDialog {
    Q_OBJECT
public:
    TNewChartDlg(QWidget* owner, tChart* chart);
    ~TNewChartDlg() override;

    /// The options dialog behind the Preferences button; the button is
    /// disabled while none is installed.
    using tOptionsOpener = std::function<void(QWidget* owner)>;
    static void SetOptionsOpener(tOptionsOpener opener);

    /// Looks the locality of CityEd up (as "A" when it is empty) by the
    /// beginning of its name, in every country when the query's country
    /// filter finds nothing; beeps when nothing is found. Of the localities
    /// found, one of that very name comes first, then one of the default
    /// place's country, then the larger: "London" is London, Ontario for a
    /// user whose default place is in Canada, London, United Kingdom for
    /// one in France.
    bool FindCity();
    void TranslateTexts();

    void accept() override;
    void reject() override;

    // Handlers, public for the tests that drive the dialog.
    void CityEdChange();
    void CityEdExit();
    void CityBtnClick();
    void LookupCBClick(bool checked);
    void NSBtnClick();
    void EWBtnClick();
    void LongEdExit();
    void LongTEdExit();
    void NoTimeBtnClick(bool checked);
    void OptionsBtnClick();

    QLabel* NameLbl = nullptr;
    QLineEdit* Name1 = nullptr;
    QLineEdit* FirstName1 = nullptr;
    QLineEdit* Comment1 = nullptr;
    QLineEdit* Ref1 = nullptr;
    QRadioButton* MaleBtn = nullptr;
    QRadioButton* FemaleBtn = nullptr;
    QLineEdit* CityEd = nullptr;
    QPushButton* CityBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* LookupCB = nullptr;
    QLabel* CityLbl = nullptr;
    QLabel* CItyLbl2 = nullptr;
    QLabel* CityL = nullptr;
    TDBText* CountryDBLbl = nullptr;
    tMaskDate* DateEd = nullptr;
    tMaskTime* TimeEd = nullptr;
    QCheckBox* NoTimeBtn = nullptr;
    QCheckBox* JulienCB = nullptr;
    QLineEdit* AdjustEd = nullptr;
    tMaskLat* LatEd = nullptr;
    QPushButton* NSBtn = nullptr;
    tMaskLong* LongEd = nullptr;
    QPushButton* EWBtn = nullptr;
    QPushButton* PlusBtn = nullptr;
    tMaskEdit* LongTEd = nullptr;
    QPushButton* OptionsBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void SetupWindow();
    void followRow();
    void positionCountry(int code);
    void setCityText(const QString& text);
    void openChooser();
    void zoneBackToAuto();
    void showSides();
    void coordinatesEditable();

    TData& data_;
    tChart* FChart;
    bool FCancelled = false;
    bool FNorth = true;
    bool FWest = true;
    bool FLookupEnabled = true;
    bool filling_ = false;
};
