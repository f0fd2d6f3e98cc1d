#include "graphics/elements/AspectsGrid.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GAspect.h"
#include "graphics/elements/GPlanet.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

int GridIndex(int32_t id)
{
    const auto* at = std::find(kGridPoints.begin(), kGridPoints.end(), id);
    return at == kGridPoints.end() ? -1 : static_cast<int>(at - kGridPoints.begin());
}

// --- tAspectsGrid ---------------------------------------------------------------

tAspectsGrid::tAspectsGrid(tElement* Parent, const tChartPair& Charts, int32_t GlyphSize)
    : tChartElement(Parent), Chart(Charts.First), GlyphSize(GlyphSize)
{
    Movable = false;
    HitRadius = 0;
    if (Chart != nullptr) {
        // The angles of a chart without a birth time belong to no real
        // moment: their rows and columns are left out.
        if (!Chart->HasHouses())
            PointCount = 10;
        const tChartElementEnv& env = ChartElementEnv();
        env.GetCalc().CalcAspects(*Chart, Aspects, env.GetAspects());
        env.GetCalc().ScoreAspects(*Chart, Aspects, env.GetAspects());
    }
}

void tAspectsGrid::GetInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
}

void tAspectsGrid::Build()
{
    tElement::Build();
    if (Chart == nullptr)
        return;
    const int32_t left = 500 + CellWidth / 2;
    const int32_t top = 500 + CellHeight / 2;
    for (int index = 0; index < PointCount && index < static_cast<int>(kGridPoints.size()); ++index) {
        tPlanet* point = Chart->BodyById(kGridPoints[static_cast<std::size_t>(index)]);
        if (point == nullptr)
            continue;
        const QPoint at(left + CellWidth * index, top + CellHeight * index);
        auto* glyph = new tGPlanet(this, point, at, at, at, 0.0);
        glyph->WithDegree = false;
        AddChild(glyph);
    }
    // Each aspect glyph stands in the cell of its lower point's column and
    // its higher point's row, 100 units below the cell's centre.
    for (tAspectrec* aspect : Aspects) {
        const int a = GridIndex(aspect->planet1);
        const int b = GridIndex(aspect->planet2);
        if (a < 0 || b < 0 || a >= PointCount || b >= PointCount)
            continue;
        const int column = std::min(a, b);
        const int row = std::max(a, b);
        AddChild(new tGAspect(this, aspect, QPoint(left + CellWidth * column, top + 100 + CellHeight * row),
                              GlyphSize));
    }
}

void tAspectsGrid::Compose()
{
    tElement::Compose();
    const tOptionItem& base = ChartElementEnv().GetOptions().BaseItem();
    tRecordElement recorder(this);
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    recorder.SetLineStyle(0, base.LINEWIDTH);
    const int32_t w = CellWidth;
    const int32_t h = CellHeight;
    const int32_t n = PointCount;
    for (int k = 1; k <= n - 1; ++k)
        recorder.Line(500, 500 + k * h, 500 + k * w, 500 + k * h);
    recorder.Line(500, 500 + n * h, 500 + (n - 1) * w, 500 + n * h);
    recorder.Line(500, 500 + h, 500, 500 + n * h);
    for (int k = 1; k <= n - 1; ++k)
        recorder.Line(500 + k * w, 500 + k * h, 500 + k * w, 500 + n * h);
}

// --- tDataGrid ------------------------------------------------------------------

tDataGrid::tDataGrid(tElement* Parent, const tChartPair& Charts)
    : tChartElement(Parent), Chart(Charts.First)
{
    Movable = false;
    HitRadius = 0;
}

void tDataGrid::GetInfo(QString& Title, QString& Text)
{
    Title.clear();
    Text.clear();
}

tPlanet* tDataGrid::RowPoint(int index) const
{
    if (Chart == nullptr)
        return nullptr;
    const int32_t id = kGridPoints[static_cast<std::size_t>(index)];
    if (!Chart->HasHouses() && (id == PointId::Ascendant || id == PointId::Midheaven))
        return nullptr;
    return Chart->BodyById(id);
}

void tDataGrid::Build()
{
    tElement::Build();
    const int32_t w = ColWidth;
    const int32_t h = RowHeight;
    const int32_t ascendantY = h + h / 4 + 10 * h;
    for (int index = 0; index < static_cast<int>(kGridPoints.size()); ++index) {
        tPlanet* point = RowPoint(index);
        if (point == nullptr)
            continue;
        // The planets in small glyphs, one a row; the Ascendant in the next
        // row and the Midheaven a little less than a row below it.
        int32_t y = h + h / 4 + index * h;
        if (point->NUM == PointId::Midheaven)
            y = ascendantY + h - 8;
        const QPoint at(w, y);
        auto* glyph = new tGPlanet(this, point, at, at, at, 0.0);
        glyph->WithDegree = false;
        glyph->Movable = false;
        if (index < 10)
            glyph->SizeFactor = 60;
        AddChild(glyph);
    }
}

void tDataGrid::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    const tOptionItem& base = options.BaseItem();
    const tOptionItem& text = options.TextItem();
    const int32_t w = ColWidth;
    const int32_t h = RowHeight;

    // The rows shown with their names, and where the sign glyphs begin:
    // right of the longest name and a blank, within the width allowed.
    std::vector<std::pair<const tPlanet*, QString>> rows;
    double longest = 0.0;
    for (int index = 0; index < static_cast<int>(kGridPoints.size()); ++index) {
        const tPlanet* point = RowPoint(index);
        const QString name =
            point == nullptr
                ? QString()
                : QString::fromStdString(
                      HtmlEncodeGreek(env.LanguageNumber(), options.BodyItem(point->NUM).NAME.toStdString()));
        rows.emplace_back(point, name);
        if (point != nullptr)
            longest = std::max(longest, TextWidth(text.FONTNAME, env.FontCharset(), text.FONTSIZE, name));
    }
    const double blank = TextWidth(text.FONTNAME, env.FontCharset(), text.FONTSIZE, QStringLiteral(" "));
    // The names' column takes six cells, and more where the longest name
    // and a blank need it: then half of the cell right of the degrees and
    // the width the table may grow to, with room for the rounding of whole
    // points and pixels, which makes the texts of a small picture up to
    // about 15 % larger beside the page than TextWidth reckons.
    constexpr double kRoundingAllowance = 1.15;
    const int32_t nameX = 2 * w;
    int32_t signX = 8 * w;
    if (nameX + longest + blank > signX) {
        const int32_t widest = std::max(13 * w, MaxWidth) - 9 * w / 2;
        const double wanted = nameX + kRoundingAllowance * longest + blank;
        signX = std::clamp(static_cast<int32_t>(std::ceil(wanted)), signX, std::max(signX, widest));
    }
    const int32_t right = std::max(13 * w, signX + 9 * w / 2);

    tRecordElement recorder(this);
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    recorder.SetLineStyle(0, base.LINEWIDTH);
    recorder.Line(0, 0, right, 0);
    recorder.Line(right, 0, right, 13 * h);
    recorder.Line(right, 13 * h, 0, 13 * h);
    recorder.Line(0, 13 * h, 0, 0);

    const auto rowY = [h](int index) { return h + h / 2 + index * h; };
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const auto& [point, name] = rows[static_cast<std::size_t>(index)];
        if (point == nullptr)
            continue;
        recorder.SetTextColor(static_cast<tColorRef>(options.BodyItem(point->NUM).COLORNATAL));
        recorder.SetTextAlign(tElementAlign::LeftBaseline);
        recorder.FittedText(nameX, rowY(index), name, signX);
    }
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const tPlanet* point = rows[static_cast<std::size_t>(index)].first;
        if (point == nullptr)
            continue;
        int sign = 0;
        double degree = 0.0;
        env.GetCalc().SplitSignDegree(point->GetLongitude(), sign, degree, 2);
        const tOptionItem& signs = options.SignItem(sign);
        recorder.SetTextStyle(signs.FONTNAME, tCharset::Symbol, 0, TextSize(text.FONTSIZE));
        recorder.SetTextColor(static_cast<tColorRef>(options.BodyItem(point->NUM).COLORNATAL));
        recorder.SetTextAlign(tElementAlign::LeftBaseline);
        recorder.TextOut(signX, rowY(index), SignGlyphText(signs, sign));
        recorder.SetTextStyle(signs.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
        recorder.SetTextAlign(tElementAlign::RightBaseline);
        recorder.TextOut(signX + 4 * w, rowY(index), FixedText(degree, 5, 2));
    }
}
