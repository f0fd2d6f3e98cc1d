/*
 * Decides the size, scale and step of chart images and stores finished bitmaps as GIF files. The
 * sizing functions only compute values from tag parameters or a transits list; WriteLocalGif
 * encodes a bitmap and reports a failure through an empty path together with a message.
 */
#include "web/pages/LocalImages.h"

#include "engine/settings/OptionsLanguage.h"
#include "engine/techniques/Transits.h"
#include "engine/texts/PCLanguage.h"
#include "engine/texts/ReportFormat.h"
#include "graphics/gif/GifUnit.h"
#include "web/pages/GeneratedFiles.h"
#include "web/pages/PageProducer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <exception>

int LocalImageWidth(const tTagParams& params)
{
    bool ok = false;
    const int width = params.Value(QStringLiteral("width")).trimmed().toInt(&ok);
    // A width that is no number, or too small to show a chart, takes the
    // default; a huge one would take the whole memory for one bitmap.
    if (!ok || width < MinImageWidth)
        return DefaultImageWidth;
    return std::min(width, MaxImageWidth);
}

tLocalImage NatalLocalImage(const QString& type, int width, int defaultGraphic)
{
    tLocalImage image;
    bool ok = false;
    // Five characters are skipped and up to two read, so "daisy1" gives 1; a shorter or
    // non-numeric type fails to convert and leaves defaultGraphic.
    const int fromType = type.mid(5, 2).toInt(&ok);
    const int n = ok ? fromType : defaultGraphic;
    image.WheelKind = n;
    image.Prefix = QStringLiteral("daisy%1").arg(n);
    image.Width = width;
    // With a width of 720, kind 1 is 720 high, kind 14 is 540 and kind 21 is 958 (957.6 rounded).
    if (n >= 1 && n <= 4)
        image.Height = width;
    else if (n >= 21 && n <= 24)
        image.Height = static_cast<int>(ReportFormat::RoundEven(width * 1.33));
    else
        image.Height = static_cast<int>(ReportFormat::RoundEven(width * 0.75));
    image.WScale = width / 10;
    image.HScale = width / 10;
    // The portrait scale is taken from the already truncated width / 10: a width of 720 gives 72,
    // then 95 (95.04 rounded).
    if (n >= 21 && n <= 24) {
        image.WScale = static_cast<int>(ReportFormat::RoundEven(image.WScale * 1.32));
        image.HScale = image.WScale;
    }
    return image;
}

namespace {

double DaysOf(const tDateTimeRec& when)
{
    const QDate date(when.Year, when.Month, when.Day);
    // Whole days plus the fraction of the day, so 18:00 adds 0.75 and differences hold across
    // month and year ends.
    return static_cast<double>(date.toJulianDay()) + (when.Hour * 60 + when.Minute) / 1440.0;
}

}  // namespace

int TransitStepDays(const tTransitsCollection& transits)
{
    const int count = transits.Count();
    if (count < 2)
        return 7;
    // The first and last items stand for the ends of the period, so the list must be in order of
    // its exact moments. Ten transits over 125 days give 12.5, rounded to 12.
    const double span = DaysOf(transits.Items(count - 1)->exact) - DaysOf(transits.Items(0)->exact);
    const long long step = ReportFormat::RoundEven(span / count);
    return static_cast<int>(std::clamp<long long>(step, 7, 30));
}

QString WriteLocalGif(const QString& folder, const QString& prefix, const QImage& bitmap, QString& error)
{
    if (!QDir().mkpath(folder)) {
        error = OptionsLanguage::Text(Language, 617).arg(folder);
        return {};
    }
    QByteArray bytes;
    // Encoding comes before the file is created, so a bitmap that cannot be encoded leaves no file
    // behind.
    try {
        TGifFile gif;
        gif.AddBitmap(bitmap);
        bytes = gif.SaveToBytes();
    } catch (const std::exception& e) {
        error = OptionsLanguage::Text(Language, 640).arg(QString::fromUtf8(e.what()));
        return {};
    }
    // A name of its own, so a later page never shows an older page's image.
    QTemporaryFile file(GeneratedFiles::Template(folder, prefix, QStringLiteral("gif")));
    // Otherwise the file would be deleted when this object goes out of scope, before the page
    // could show it.
    file.setAutoRemove(false);
    // The flush brings errors of the buffered write to light here, while the partial file can
    // still be removed; with automatic removal off, that takes the explicit remove below.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        error = OptionsLanguage::Text(Language, 641).arg(file.fileName(), file.errorString());
        file.remove();
        return {};
    }
    return QFileInfo(file.fileName()).absoluteFilePath();
}
