#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TDBEdit;
class TDBLookupListBox;
class TData;
class tMaskLong;

/// The new locality dialog: edits the current row of the data module's
/// CityQuery, which its opener has put into insert or edit mode: name,
/// country (typed or chosen), latitude and longitude (packed D.MM; the N/S
/// and W/E buttons turn the sign, and the longitude may be entered as a
/// time difference with its sign on the +/- button) and the state, chosen
/// among the states of the locality's country.
///
/// OK checks the row (name, country and latitude given; latitude at most
/// 90 and longitude at most 180 degrees, minutes at most 59) and hands it to
/// the opener's poster; a refused row keeps the dialog open with the
/// message. Not deleted on close.
class TNewCityDlg : public tStdDialog {
    Q_OBJECT
public:
    explicit TNewCityDlg(QWidget* owner);

    /// Writes the row (the opener posts it); false with the message shown.
    using tPoster = std::function<bool()>;
    void SetPoster(tPoster poster) { poster_ = std::move(poster); }

    void accept() override;

    void LatDBEdChange();
    void LongDBEdChange();
    void LongTEdChange();
    void NSBtnClick();
    void EWBtnClick();
    void CountryBtnClick();
    void StateBtnClick();

    TDBEdit* CityDBEd = nullptr;
    TDBEdit* CountryDBEd = nullptr;
    QPushButton* CountryBtn = nullptr;
    TDBEdit* LatDBEd = nullptr;
    QPushButton* NSBtn = nullptr;
    TDBEdit* LongDBEd = nullptr;
    QPushButton* EWBtn = nullptr;
    tMaskLong* LongTEd = nullptr;
    QPushButton* PlusBtn = nullptr;
    TDBLookupListBox* DBLookupListBox1 = nullptr;
    QPushButton* StateBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void showSide(bool west);
    /// Sets a field of the row being edited.
    void setField(const QString& field, const QVariant& value);

    TData& data_;
    tPoster poster_;
    bool west_ = true;  // the side shown, kept at longitude 0
};
