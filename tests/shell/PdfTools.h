/*
 * Runs the poppler command-line tools on a finished PDF and turns their output into values a test
 * can compare. Page count and page text come from standard output through Run, while Render has
 * pdftoppm write a grey image to disk and loads it into a tGreyPage for pixel searches. Pages
 * count from 1, and failures show up as empty or -1 results, so HavePoppler should be asked first.
 */
#pragma once

// Printing to PDF in tests and reading the result back with the poppler
// tools (pdfinfo, pdftotext, pdftoppm).

#include <QByteArray>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pdftest {

inline QString Run(const QString& program, const QStringList& args)
{
    // A tool that cannot start, or is still running after 60 seconds, yields an empty string,
    // which PdfPages turns into -1.
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool HavePoppler()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

inline int PdfPages(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString PdfPageText(const QString& file, int page)
{
    return Run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
}

/// A page rendered as an 8-bit grey image at dpi (PGM).
struct tGreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
    // Without the cast, a signed char would make light pixels negative: 200 would read as -56 and
    // count as dark.
    bool Dark(int x, int y) const { return uchar(pixels[y * width + x]) < 128; }
    int FirstDarkRow(int from = 0) const
    {
        for (int y = from; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Dark(x, y))
                    return y;
        return -1;
    }
    int FirstDarkColumn() const
    {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (Dark(x, y))
                    return x;
        return -1;
    }
};

inline tGreyPage Render(const QString& pdf, int page, int dpi, const QString& prefix)
{
    // With -singlefile the output name is exactly prefix.pgm, with no page number added.
    Run("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), "-singlefile", pdf, prefix});
    tGreyPage out;
    QFile file(prefix + ".pgm");
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray data = file.readAll();
    // "P5\n<w> <h>\n255\n" then the pixels.
    const QList<QByteArray> head = data.left(64).split('\n');
    if (head.size() < 3 || head[0] != "P5")
        return out;
    const QList<QByteArray> size = head[1].split(' ');
    out.width = size.value(0).toInt();
    out.height = size.value(1).toInt();
    // The 3 counts the newlines ending the header lines: for "P5", "827 1170" and "255" the pixels
    // start at 2 + 8 + 3 + 3 = 16.
    const qsizetype offset = head[0].size() + head[1].size() + head[2].size() + 3;
    out.pixels = data.mid(offset);
    // Truncated pixel data empties the page, so the searches return -1 instead of reading past the
    // array.
    if (out.pixels.size() < qsizetype(out.width) * out.height)
        out.width = out.height = 0;
    return out;
}

inline void PdfPrinter(QPrinter& printer, const QString& file, double unprintableMm)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(unprintableMm, unprintableMm, unprintableMm, unprintableMm),
                           QPageLayout::Millimeter);
}

}  // namespace pdftest
