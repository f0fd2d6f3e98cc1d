#pragma once

#include "engine/chart/DateTimeRec.h"
#include "shell/dialogs/DialogCommon.h"

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class tMaskDate;
class tMaskTime;
class tChart;
class tParms;
class tTransitParms;

/// What the technique parameter dialogs share: the parameter record they
/// were given (kept, not copied; not owned), the place field whose every
/// change opens the locality chooser, date and time fields, and the rule
/// that OK first checks every field (a message, the focus on the field and
/// the dialog staying open when one does not hold) and only then writes
/// the record. Cancel leaves the record as it was (the solar-return dialog
/// keeps a valid age even then). Run them with DialogRunner::Exec;
/// QDialog::Accepted means OK. Not deleted on close.
class tTechniqueDlg : public tStdDialog {
    Q_OBJECT
public:
    ~tTechniqueDlg() override;

    /// The current moment (the program's clock, SystemClock) as the clocks
    /// of the record's place show it, to the minute: its universal time in
    /// the zone the zone tables give for that place and moment, as for the
    /// chart of now, whatever zone the machine runs in. Universal time when
    /// the tables cannot be read. The date and time the dialogs propose.
    static tDateTimeRec NowAt(const tParms& place);

    void accept() override;

    /// The place lookup: opens the locality chooser on the typed text;
    /// its OK takes the chosen locality (shown in the field, written on
    /// OK), Cancel puts the field back as it was.
    void CityEDChange(const QString& text);

    QLineEdit* CityED = nullptr;

protected:
    tTechniqueDlg(QWidget* owner, const char* name, int helpContext, int caption, tParms* parms);

    /// The place field, filled with the record's place.
    QLineEdit* MakeCityEd();
    tMaskDate* MakeDateEd(const char* name, const tDateTimeRec& date);
    tMaskTime* MakeTimeEd(const char* name, int hour, int minute);
    /// A label with the text of number n.
    QLabel* Label(int n);

    /// Checks every field; false after Refuse.
    virtual bool Check() = 0;
    /// Writes the checked fields into the record.
    virtual void Write() = 0;

    /// Shows the message and puts the focus on the field; returns false.
    bool Refuse(QWidget* field, const QString& message);
    bool ReadDate(tMaskDate* field, tDateTimeRec& date);
    bool ReadTime(tMaskTime* field, tDateTimeRec& date);
    /// The place chosen in the dialog into the record.
    void WritePlace();

    tParms* FParms;

private:
    // The place chosen through the chooser, written on OK.
    struct tPlace {
        bool Chosen = false;
        QString City;
        std::int32_t Country = 0;
        std::int32_t State = 0;
        double Latitude = 0;
        double Longitude = 0;
    } place_;
    bool looking_ = false;
};

/// Transits: the transiting planets (several may be chosen), the place,
/// the start date and the period in months. OK without a planet chosen
/// closes as Cancel.
class TTransitsDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    TTransitsDlg(QWidget* owner, tTransitParms* parms);

    QListWidget* PlanetsLB = nullptr;
    tMaskDate* DateED = nullptr;
    QLineEdit* StepED = nullptr;

    void accept() override;

protected:
    bool Check() override;
    void Write() override;

private:
    tTransitParms* parms_;
    int months_ = 0;
    tDateTimeRec date_{};
};

/// "City, date and time": the place, the date and the time of a technique
/// (today and now at the record's place at the start).
class TDateTimeDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    TDateTimeDlg(QWidget* owner, tParms* parms);

    tMaskDate* DateEd = nullptr;
    tMaskTime* TimeED = nullptr;

protected:
    bool Check() override;
    void Write() override;

private:
    tDateTimeRec when_{};
};

/// Previsions: the start date and time (today and now), the step in days
/// and hours ("dd.hh", one hour at least) and the number of steps.
class TPrevisionsDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    /// natal: the chart the previsions are made for; the start proposed is
    /// now at its birthplace (the record names that place only). Without
    /// it, now at the record's place.
    TPrevisionsDlg(QWidget* owner, tParms* parms, const tChart* natal = nullptr);

    tMaskDate* DateED = nullptr;
    tMaskTime* TimeED = nullptr;
    QLineEdit* StepED = nullptr;
    QLineEdit* NumED = nullptr;

protected:
    bool Check() override;
    void Write() override;

private:
    tDateTimeRec when_{};
    int step_ = 0;
    int steps_ = 0;
};

/// Sun return: the place and the age (the record's at the start). The age
/// is written on OK and, when it is a valid age, on Cancel too. Any age
/// whose return lies in the years the program computes is valid: from 0 up
/// to the last supported year less the birth year (the record's year at
/// the start).
class TSunReturnDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    TSunReturnDlg(QWidget* owner, tParms* parms);

    QLineEdit* AgeEd = nullptr;

    void reject() override;

protected:
    bool Check() override;
    void Write() override;

private:
    int maxAge_;
    int age_ = 0;
};

/// The clock: the place, the start date and time (the record's) and the
/// step in whole hours (2 when the record has none).
class TClockDlg : public tTechniqueDlg {
    Q_OBJECT
public:
    TClockDlg(QWidget* owner, tParms* parms);

    tMaskDate* DateED = nullptr;
    tMaskTime* TimeED = nullptr;
    QLineEdit* StepEd = nullptr;

protected:
    bool Check() override;
    void Write() override;

private:
    tDateTimeRec when_{};
    int step_ = 0;
};

/// The clock dialog asks for the step in days where it serves a line graph.
void SetLineGraphStepLabel(TClockDlg& dialog);

/// The start of a clock (step in hours, 1 proposed) or a line graph (step
/// in days, 7 proposed) of chart: the clock dialog proposes the chart's own
/// moment and place, and on OK start becomes a copy of chart at the moment
/// and place entered (with the zone the tables give there and then, and
/// "Time zone not sure" shown when they are not sure), computed; step is
/// the step entered. False on Cancel.
bool AskClockStart(QWidget* owner, const tChart& chart, bool lineGraph, tChart& start, int& step);
