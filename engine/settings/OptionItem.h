#pragma once

#include <QString>

#include <cstdint>
#include <vector>

/// One display record: the drawing settings of a chart point (NUM 1 and up)
/// or of a style (NUM 0 and below) as the PLANETS table keeps them. Owned by
/// the settings object's item lists; read by every drawing and report.
/// Colours are 0x00BBGGRR values, LINEWIDTH in pixels, FONTSIZE in points;
/// the orbs of a point are factors in tenths (10 = unchanged), those of an
/// aspect style whole degrees.
class tOptionItem {
public:
    bool VISIBLE = true;
    bool ASPECTS = false;  // the point takes part in the aspect search
    int32_t COLORNATAL = 0;
    int32_t COLORUPPER = 0;
    int32_t COLORLOWER = 0;
    int32_t NUM = 0;
    int32_t LINEWIDTH = 1;
    QString NAME = QStringLiteral("default");
    QString SHORTNAME = QStringLiteral("def");
    QString FONTCHAR = QStringLiteral("def");
    QString FONTNAME = QStringLiteral("quintara");  // the program's glyph font
    int32_t FONTSIZE = 12;
    int32_t ORB = 0;
    int32_t TRANSITORB = 0;
    int32_t COMPAREORB = 0;

    bool operator==(const tOptionItem&) const = default;
};

/// A list of display records, in the order the points table gives them. The
/// list owns its records by value, so emptying or refilling it leaks nothing.
using tOptionItemList = std::vector<tOptionItem>;
