/*
 * Reads a tab-separated points table into lists in memory and serves them as a settings database.
 * Read turns each data line into a display record and a chart row; NUM 1 and up go to Bodies and
 * Rows, while for 0 and below only the display record is kept, in Styles. The three lists are then
 * sorted and the styles checked for gaps. A tPointsTableDatabase holds a table given to it and
 * copies its records out on request.
 */
#include "tools/common/PointsTable.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {

// The columns of planets.tsv, in file order.
enum tColumn {
    // Each name is the index of its cell in a split line, so the order must match the file.
    // ColumnCount, being last, is the number of cells a line must have, 24.
    NUM, NAME, SHORTNAME, VISIBLE, ASPECTS, FONTCHAR, FONTNAME, FONTSIZE, COLORNATAL, COLORUPPER, COLORLOWER,
    LINEWIDTH, TYP, PLUS1, PLUS2, MINUS, DIVIDER, VAL, OFFSET, LONGITUDE, LATITUDE, ORB, TRANSITORB, COMPAREORB,
    ColumnCount
};

QString Text(const QStringList& cells, int column)
{
    return cells[column] == QLatin1String("-") ? QString() : cells[column];
}

// "#RRGGBB" as the colour value 0x00BBGGRR.
bool Colour(const QString& cell, int32_t& value)
{
    bool ok = cell.size() == 7 && cell.startsWith(QLatin1Char('#'));
    const uint rgb = ok ? cell.mid(1).toUInt(&ok, 16) : 0;
    // Swaps red and blue: #FF8000 is read as 0xFF8000 and stored as 0x000080FF.
    value = static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    return ok;
}

}  // namespace

bool tPointsTable::Read(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot open ") + path;
        return false;
    }
    // Cleared only once the file is open, so a path that cannot be opened leaves an earlier table
    // in place. After a later failure the lists may hold part of the file.
    Rows.clear();
    Bodies.clear();
    Styles.clear();
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        bool ok = cells.size() == ColumnCount;
        // Clears ok on a bad cell and never sets it again, so a whole row can be read before a
        // single check.
        const auto number = [&](int column) {
            bool good = false;
            const int value = cells[column].toInt(&good);
            ok = ok && good;
            return value;
        };
        const auto real = [&](int column) {
            if (cells[column] == QLatin1String("*"))
                return 0.0;
            bool good = false;
            const double value = cells[column].toDouble(&good);
            ok = ok && good;
            return value;
        };
        // Must come before the cells are read, since the readers index them without a check of
        // their own.
        if (!ok) {
            error = QStringLiteral("%1:%2: %3 cells, %4 expected").arg(path).arg(lineNumber).arg(cells.size()).arg(ColumnCount);
            return false;
        }
        tOptionItem item;
        item.NUM = number(NUM);
        item.NAME = Text(cells, NAME);
        item.SHORTNAME = Text(cells, SHORTNAME);
        item.VISIBLE = number(VISIBLE) != 0;
        item.ASPECTS = number(ASPECTS) != 0;
        item.FONTCHAR = Text(cells, FONTCHAR);
        item.FONTNAME = Text(cells, FONTNAME);
        item.FONTSIZE = number(FONTSIZE);
        ok = ok && Colour(cells[COLORNATAL], item.COLORNATAL) && Colour(cells[COLORUPPER], item.COLORUPPER)
             && Colour(cells[COLORLOWER], item.COLORLOWER);
        item.LINEWIDTH = number(LINEWIDTH);
        item.ORB = number(ORB);
        item.TRANSITORB = number(TRANSITORB);
        item.COMPAREORB = number(COMPAREORB);

        tPointRow row;
        row.NUM = item.NUM;
        row.TYPE = number(TYP);
        row.VISIBLE = item.VISIBLE ? 1 : 0;
        row.ASPECTS = item.ASPECTS ? 1 : 0;
        row.LONGITUDE = real(LONGITUDE);
        row.LATITUDE = real(LATITUDE);
        row.FONTCHAR = item.FONTCHAR.toStdString();
        row.FONTNAME = item.FONTNAME.toStdString();
        row.FONTSIZE = item.FONTSIZE;
        row.OFFSET = number(OFFSET);
        row.LINEWIDTH = item.LINEWIDTH;
        row.PLUS1 = number(PLUS1);
        row.PLUS2 = number(PLUS2);
        row.MINUS = number(MINUS);
        row.DIVIDER = number(DIVIDER);
        row.VALUE = real(VAL);
        row.COLORNATAL = item.COLORNATAL;
        row.COLORUPPER = item.COLORUPPER;
        row.COLORLOWER = item.COLORLOWER;
        if (!ok) {
            error = QStringLiteral("%1:%2: a value cannot be read").arg(path).arg(lineNumber);
            return false;
        }
        // Both lists get the point together, and the two stable sorts below use the same order, so
        // a position in Rows and in Bodies means the same point even when a NUM repeats.
        if (item.NUM >= 1) {
            Rows.push_back(row);
            Bodies.push_back(item);
        } else {
            Styles.push_back(item);
        }
    }
    std::stable_sort(Rows.begin(), Rows.end(), [](const tPointRow& a, const tPointRow& b) { return a.NUM < b.NUM; });
    std::stable_sort(Bodies.begin(), Bodies.end(),
                     [](const tOptionItem& a, const tOptionItem& b) { return a.NUM < b.NUM; });
    std::stable_sort(Styles.begin(), Styles.end(),
                     [](const tOptionItem& a, const tOptionItem& b) { return a.NUM > b.NUM; });
    for (std::size_t p = 0; p < Styles.size(); ++p) {
        // After the descending sort, position p must hold NUM -p. This finds gaps and repeats: 0,
        // -1, -1 fails at position 2, reported as NUM -2 missing.
        if (Styles[p].NUM != -static_cast<int32_t>(p)) {
            error = QStringLiteral("%1: the style of NUM %2 is missing").arg(path).arg(-static_cast<int>(p));
            return false;
        }
    }
    if (Rows.empty() || Styles.empty()) {
        error = path + QStringLiteral(": no points or no styles");
        return false;
    }
    return true;
}

// Succeeds without looking at the folder, as the records are in memory already.
bool tPointsTableDatabase::OpenDatabases(const QString&, QString&)
{
    return true;
}

void tPointsTableDatabase::ReadBodyItems(tOptionItemList& items)
{
    items = table_.Bodies;
}

void tPointsTableDatabase::ReadStyleItems(tOptionItemList& items)
{
    items = table_.Styles;
}

// Refuses each change; false tells the caller that nothing was stored.
bool tPointsTableDatabase::WritePointValue(int, tPointColumn, int)
{
    return false;
}
