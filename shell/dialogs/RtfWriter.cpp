#include "shell/dialogs/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace RtfWriter {
namespace {

QByteArray escaped(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code == u'\t') {
            out += "\\tab ";
        } else if (code == 0x2028 || code == 0x2029) {
            out += "\\line ";
        } else if (code < 0x80) {
            out += char(code);
        } else {
            // \u takes a signed 16-bit number; surrogate halves go one by one.
            out += "\\u" + QByteArray::number(static_cast<int16_t>(code)) + '?';
        }
    }
    return out;
}

class tTables {
public:
    int Font(const QString& family) { return indexIn(fonts_, family); }
    // 0 is the automatic colour; the table's entries start at 1.
    int Color(const QColor& color) { return indexIn(colors_, color.rgb() & 0xFFFFFF) + 1; }
    QByteArray Header() const
    {
        QByteArray out = "{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escaped(fonts_[i]) + ";}";
        out += "}\n{\\colortbl;";
        for (QRgb rgb : colors_)
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                   "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
        out += "}\n";
        return out;
    }

private:
    // The index of value in table, appended first when it is not there yet.
    template <typename T>
    static int indexIn(QList<T>& table, const T& value)
    {
        qsizetype i = table.indexOf(value);
        if (i < 0) {
            table.append(value);
            i = table.size() - 1;
        }
        return static_cast<int>(i);
    }

    QStringList fonts_;
    QList<QRgb> colors_;
};

QByteArray runFormat(const QTextCharFormat& format, const QFont& base, double pixelsPerInch, tTables& tables)
{
    const QFont font = format.font().resolve(base);
    QByteArray out = "\\f" + QByteArray::number(tables.Font(font.family()));
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / pixelsPerInch;
    if (points > 0)
        out += "\\fs" + QByteArray::number(std::lround(points * 2));
    if (font.bold())
        out += "\\b";
    if (font.italic())
        out += "\\i";
    if (font.underline())
        out += "\\ul";
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        out += "\\cf" + QByteArray::number(tables.Color(format.foreground().color()));
    return out + ' ';
}

}  // namespace

QByteArray Write(const QTextDocument& doc)
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return Write(doc, screen ? screen->logicalDotsPerInchX() : 96.0);
}

QByteArray Write(const QTextDocument& doc, double pixelsPerInch)
{
    if (!(pixelsPerInch > 0))
        pixelsPerInch = 96.0;
    const double twipsPerPixel = 1440.0 / pixelsPerInch;
    tTables tables;
    const QFont base = doc.defaultFont();
    // The document's font outside the runs, so that empty lines (paragraph
    // marks alone) are as high as the text's lines.
    QByteArray body = runFormat(QTextCharFormat(), base, pixelsPerInch, tables);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool last = !block.next().isValid();
        if (last && block.length() <= 1)
            break;  // the empty paragraph every appended text ends with
        body += "\\pard";
        for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
            body += "\\tx" + QByteArray::number(std::lround(tab.position * twipsPerPixel));
        body += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            body += '{' + runFormat(fragment.charFormat(), base, pixelsPerInch, tables) + escaped(fragment.text()) + '}';
        }
        if (!last)
            body += "\\par\n";
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.Header() + body + "}\n";
}

}  // namespace RtfWriter
