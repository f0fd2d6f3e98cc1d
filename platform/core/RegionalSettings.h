#pragma once

#include <QLocale>

#include <cstdint>

/// The national defaults of the user's regional settings, in the numbering
/// the program stores: the country as its international dialling code, the
/// measurement system, the clock and the date order. Built from a QLocale
/// (the system's by default) so that a test can hand in any locale.
class tRegionalSettings {
public:
    explicit tRegionalSettings(const QLocale& locale = QLocale::system());

    /// International dialling code of the locale's country (33 France,
    /// 49 Germany, 1 the United States); 1 when the country is unknown.
    int32_t Country() const;
    /// 0 metric, 1 U.S. customary units.
    int32_t MeasureUnit() const;
    /// 0 twelve-hour clock with am/pm, 1 twenty-four-hour clock.
    int32_t TimeFormat() const;
    /// Order of the short date: 0 month-day-year, 1 day-month-year,
    /// 2 year-month-day.
    int32_t DateFormat() const;

    const QLocale& Locale() const { return locale_; }

    /// Dialling code of an ISO 3166 two-letter country code; 0 when not listed.
    static int32_t DiallingCode(const QString& isoCountry);

private:
    QLocale locale_;
};
