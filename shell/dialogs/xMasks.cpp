/*
 * Supplies the masked edit fields and the date field's conversion between text and date. GetDate
 * parses with the field's format, calendar and the shared "today", then writes the date back in
 * full; the record variants build on it.
 */
#include "shell/dialogs/xMasks.h"

#include "engine/chart/ChartHooks.h"
#include "platform/widgets/InputMask.h"

namespace {

tMaskDate::tToday& todayProvider()
{
    // One provider shared by all date fields, created on first use; while it is empty, Today takes
    // the system date.
    static tMaskDate::tToday today;
    return today;
}

}  // namespace

void tMaskEdit::SetEditMask(const char* formMask)
{
    setInputMask(InputMask::ToQt(QString::fromLatin1(formMask)));
}

QString tMaskDate::ShortDateFormat() const
{
    return format_.isEmpty() ? QString::fromStdString(ChartSettings().ShortDateFormat) : format_;
}

void tMaskDate::SetToday(tToday today) { todayProvider() = std::move(today); }

QDate tMaskDate::Today() { return todayProvider() ? todayProvider()() : QDate::currentDate(); }

bool tMaskDate::GetDate(BirthEntry::tDate& date)
{
    if (!BirthEntry::ParseDate(ShortDateFormat(), text(), Today(), julian_, date))
        return false;
    SetDate(date);
    return true;
}

void tMaskDate::SetDate(const BirthEntry::tDate& date) { setText(BirthEntry::FormatDate(ShortDateFormat(), date)); }

bool tMaskDate::GetDateRec(tDateTimeRec& rec)
{
    // The date is parsed into a local first, so rec keeps its old values when the text is refused.
    BirthEntry::tDate date;
    if (!GetDate(date))
        return false;
    rec.Year = std::uint16_t(date.Year);
    rec.Month = std::uint16_t(date.Month);
    rec.Day = std::uint16_t(date.Day);
    rec.Hour = 0;
    rec.Minute = 0;
    return true;
}

void tMaskDate::SetDateRec(const tDateTimeRec& rec) { SetDate({rec.Year, rec.Month, rec.Day}); }
