#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

/// One record of an interpretation-text exchange file: the key of a texts
/// row within its section and the text as it is stored (the record's lines
/// joined by "<br>", each line ending in one, braces turned into square
/// brackets). Line is the 1-based line of the header in the file.
struct tAnalysisRecord {
    std::int32_t Typ = 0;
    std::int32_t Planet1 = 0;
    std::int32_t Planet2 = 0;
    std::int32_t Aspect = 0;
    QString Text;
    int Line = 0;
};

/// Reads an interpretation-text exchange file (8-bit text): each record
/// begins with a header line "#TYP.PLANET1.PLANET2.ASPECT first line"
/// (or, in the older form, "\TYP.PLANET1.PLANET2" with the aspect folded
/// into PLANET2) and runs to the next header; lines before the first header
/// are skipped. A malformed header gives zeros for the numbers it lacks.
QList<tAnalysisRecord> ReadAnalysisExchange(const QByteArray& bytes);
