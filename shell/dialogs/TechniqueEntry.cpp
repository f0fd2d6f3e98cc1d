/*
 * Turns what is typed into the technique dialogs into checked integers, and points, aspects, signs
 * and transits into display text. The three Parse functions keep one rule: true with the value
 * set, or false with message set and the value left alone. The name functions prefer the names
 * from the loaded options or language and otherwise fall back to other texts.
 */
#include "shell/dialogs/TechniqueEntry.h"

#include "engine/chart/ChartHooks.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/PCLanguage.h"
#include "shell/dialogs/DialogCommon.h"

#include <QRegularExpression>

#include <cmath>

namespace TechniqueEntry {

namespace {

constexpr int kHoursPerDay = 24;

// "12", "12.", "12.5", ".5", with "," for "." and blanks around.
bool splitDecimal(const QString& text, QString& whole, QString& fraction)
{
    static const QRegularExpression form(QStringLiteral("^(\\d*)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // The pattern also matches an empty text and a lone point or comma; they hold no digits and
    // are refused here.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return false;
    whole = m.captured(1);
    fraction = m.captured(2);
    return true;
}

// The whole number a non-negative decimal text stands for after rounding
// to digits decimals; a half goes to the even neighbour. Works on the
// digits themselves, so "1.12" is never read as 1.1199999.
long long roundedDigits(const QString& whole, const QString& fraction, int digits)
{
    QString kept = fraction.left(digits);
    while (kept.size() < digits)
        kept += QLatin1Char('0');
    const QString rest = fraction.mid(digits);
    // toLongLong gives 0 on overflow, so callers must limit the length of whole: ParseRounded
    // allows nine digits and ParseStepDays passes none.
    long long value = (whole.isEmpty() ? 0 : whole.toLongLong()) * static_cast<long long>(std::pow(10, digits)) +
                      (kept.isEmpty() ? 0 : kept.toLongLong());
    if (!rest.isEmpty() && rest[0] >= QLatin1Char('5')) {
        // With digits 0, 2.5 leaves rest 5 and an even value, so it stays 2; 3.5 goes to 4; 2.51
        // is more than a half and gives 3.
        const bool exactHalf = rest[0] == QLatin1Char('5') && rest.mid(1).count(QLatin1Char('0')) == rest.size() - 1;
        if (!exactHalf || value % 2 != 0)
            ++value;
    }
    return value;
}

QString rangeMessage(const QString& what, int minimum, int maximum)
{
    return DialogCommon::Text(531).arg(what).arg(minimum).arg(maximum);
}

}  // namespace

bool ParseStepDays(const QString& text, int& hours, QString& message)
{
    QString whole, fraction;
    const QString invalid = DialogCommon::Text(532).arg(text.trimmed());
    if (!splitDecimal(text, whole, fraction) || whole.size() > 4) {
        message = invalid;
        return false;
    }
    const long long days = whole.isEmpty() ? 0 : whole.toLongLong();
    const long long extraHours = roundedDigits(QString(), fraction, 2);
    if (days > MaxStepDays) {
        message = DialogCommon::Text(533).arg(MaxStepDays);
        return false;
    }
    // The digits after the point are hours, not a fraction of a day: 1.05 is 1 * 24 + 5 = 29.
    const long long total = days * kHoursPerDay + extraHours;
    if (total < 1) {
        message = DialogCommon::Text(534);
        return false;
    }
    hours = int(total);
    return true;
}

QString StepDaysText(int hours)
{
    // The way back from ParseStepDays: 29 hours give 1 + 5 / 100, shown as 1.05. The first
    // division must stay a whole-number one.
    const double value = hours / kHoursPerDay + (hours % kHoursPerDay) / 100.0;
    return QStringLiteral("%1").arg(value, 5, 'f', 2);
}

bool ParseCount(const QString& text, int minimum, int maximum, const QString& what, int& value, QString& message)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const QString t = text.trimmed();
    // Anything but one to nine digits, such as a sign or a point, becomes -1. That falls below the
    // range only while minimum is 0 or more.
    const long long n = digits.match(t).hasMatch() ? t.toLongLong() : -1;
    if (n < minimum || n > maximum) {
        message = rangeMessage(what, minimum, maximum);
        return false;
    }
    value = int(n);
    return true;
}

bool ParseRounded(const QString& text, int minimum, int maximum, const QString& what, int& value, QString& message)
{
    QString whole, fraction;
    // The range applies after rounding: with minimum 1, 0.5 goes to 0 and is refused, while 0.6
    // goes to 1 and passes. Nine digits before the point keep the result within int.
    const long long n =
        splitDecimal(text, whole, fraction) && whole.size() <= 9 ? roundedDigits(whole, fraction, 0) : -1;
    if (n < minimum || n > maximum) {
        message = rangeMessage(what, minimum, maximum);
        return false;
    }
    value = int(n);
    return true;
}

bool CheckYear(int year, QString& message)
{
    if (year >= FirstYear && year <= LastYear)
        return true;
    message = DialogCommon::Text(535).arg(FirstYear).arg(LastYear);
    return false;
}

QString TransitRowText(const tTransitrec& transit, const QString& planet, const QString& aspect, const QString& natal)
{
    // The score rounds a half to the even neighbour (nearbyint in the
    // default rounding mode).
    const QString retrograde = transit.retrograde ? DialogCommon::Text(13) : QString();
    // Six columns parted by tabs; the retrograde mark shares the time column, whose blank stays
    // without it.
    return planet + QLatin1Char('\t') + aspect + QLatin1Char('\t') + natal + QLatin1Char('\t') +
           QString::fromStdString(FormatDate(transit.exact)) + QLatin1Char('\t') +
           QString::fromStdString(FormatTime(transit.exact)) + QLatin1Char(' ') + retrograde + QLatin1Char('\t') +
           QStringLiteral("%1").arg(qlonglong(std::nearbyint(transit.score)), 7);
}

QString PointName(int id)
{
    // The loaded language comes first, then the name hook if one is set, then the built-in names.
    if (Language)
        return Language->PlanetName(id);
    const tPointNames& names = PointNames();
    return QString::fromStdString(names.Name ? names.Name(id) : BuiltInPointName(id));
}

QString BodyItemName(int id) { return Options ? Options->BodyItem(id).NAME : PointName(id); }

QString AspectName(int kind) { return Options ? Options->AspectItem(kind).NAME : DialogCommon::Text(140 + kind); }

QString SignName(int sign) { return Options ? Options->SignItem(sign).NAME : DialogCommon::Text(sign); }

}  // namespace TechniqueEntry
