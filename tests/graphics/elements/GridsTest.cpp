// The aspect grid, the data grid and the point tracks of the line graphs.

#include "ElementFixture.h"

#include "engine/techniques/Calc2.h"
#include "graphics/elements/AspectsGrid.h"
#include "graphics/elements/GAspect.h"
#include "graphics/elements/GPlanet.h"

namespace elements {
namespace {

class Grids : public tElementTest {};

tAspectrec* Aspect(int32_t a, int32_t b, int32_t kind)
{
    auto* aspect = new tAspectrec;
    aspect->planet1 = a;
    aspect->planet2 = b;
    aspect->kind = kind;
    return aspect;
}

TEST_F(Grids, AspectCellsLieBelowTheDiagonalOnlyForGridPoints)
{
    auto chart = MakeChart();
    tDrawing page(QString{});
    auto* grid = new tAspectsGrid(&page, {chart.get(), nullptr}, 80);
    page.AddChild(grid);
    EXPECT_GT(grid->Aspects.Count(), 0) << "computed on creation";
    grid->Aspects.Clear();
    const struct {
        int32_t a, b;
        QPoint cell;  // column, row; (-1, -1): no cell
    } cases[] = {
        {1, 2, {0, 1}},     // Sun and Moon
        {10, 13, {9, 10}},  // Pluto and the Ascendant
        {13, 22, {10, 11}}, // Ascendant and Midheaven
        {11, 1, {-1, -1}},  // Lilith
        {3, 12, {-1, -1}},  // the node
        {1, 25, {-1, -1}},  // Chiron
        {2, 14, {-1, -1}},  // a cusp other than the angles
    };
    for (const auto& c : cases)
        grid->Aspects.Add(Aspect(c.a, c.b, 1));
    page.Build();
    page.Compose();
    std::vector<QPoint> cells;
    for (const tGAspect* glyph : ChildrenOf<tGAspect>(*grid)) {
        EXPECT_EQ(glyph->SizeFactor, 80);
        cells.push_back(QPoint(glyph->X, glyph->Y));
    }
    std::vector<QPoint> expected;
    for (const auto& c : cases)
        if (c.cell.x() >= 0)
            expected.push_back(QPoint(909 + 818 * c.cell.x(), 975 + 750 * c.cell.y()));
    EXPECT_EQ(cells, expected);
    // The twelve diagonal glyphs at the centres of their cells, without
    // degree labels, then the staircase of 11 + 1 + 1 + 11 lines.
    const std::vector<tGPlanet*> diagonal = ChildrenOf<tGPlanet>(*grid);
    ASSERT_EQ(diagonal.size(), 12u);
    EXPECT_EQ(QPoint(diagonal[10]->X, diagonal[10]->Y), QPoint(909 + 818 * 10, 875 + 750 * 10));
    EXPECT_FALSE(diagonal[0]->WithDegree);
    const std::vector<QLine> lines = LinesIn(*grid, grid);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[11], QLine(500, 500 + 12 * 750, 500 + 11 * 818, 500 + 12 * 750));
}

TEST_F(Grids, DataTableColumnsFollowTheCellSize)
{
    Options().ShowDegree = true;  // grids never show degree labels on glyphs
    auto chart = MakeChart();
    tDrawing page(QString{});
    auto* table = new tDataGrid(&page, {chart.get(), nullptr});
    table->ColWidth = 180;
    table->RowHeight = 220;
    page.AddChild(table);
    page.Build();
    page.Compose();
    const std::vector<QLine> frame = LinesIn(*table, table);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[1], QLine(2340, 0, 2340, 2860));
    const std::vector<tGPlanet*> glyphs = ChildrenOf<tGPlanet>(*table);
    ASSERT_EQ(glyphs.size(), 12u);
    EXPECT_EQ(glyphs[0]->SizeFactor, 60);
    EXPECT_EQ(glyphs[10]->SizeFactor, 80);
    EXPECT_EQ(QPoint(glyphs[10]->X, glyphs[10]->Y), QPoint(180, 220 + 55 + 10 * 220));
    EXPECT_EQ(glyphs[11]->Y, glyphs[10]->Y + 220 - 8);
    EXPECT_FALSE(glyphs[11]->Movable);
    // Names at 2 W, sign glyphs at 8 W, degrees right-aligned at 12 W.
    const std::vector<tText> texts = TextsIn(*table, table);
    ASSERT_EQ(texts.size(), 36u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("Sun"));
    EXPECT_EQ(texts[0].At, QPoint(360, 330));
    int sign = 0;
    double degree = 0.0;
    TheCalc().SplitSignDegree(chart->BodyLongitude(1), sign, degree, 2);
    EXPECT_EQ(texts[12].Text, QString(QChar(u'a' + sign - 1)));
    EXPECT_EQ(texts[12].At, QPoint(1440, 330));
    EXPECT_EQ(texts[13].Text, QString::number(degree, 'f', 2).rightJustified(5));
    EXPECT_EQ(texts[13].At, QPoint(2160, 330));
    EXPECT_EQ(PrimitivesOf<tSetTextAlign>(*table).back()->Align, 26);
}

TEST_F(Grids, DataTableOfAChartWithoutBirthTimeShowsNoAngles)
{
    auto chart = MakeChart(255);
    tDrawing page(QString{});
    auto* table = new tDataGrid(&page, {chart.get(), nullptr});
    page.AddChild(table);
    page.Build();
    page.Compose();
    EXPECT_EQ(ChildrenOf<tGPlanet>(*table).size(), 10u);
    const std::vector<tText> texts = TextsIn(*table, table);
    EXPECT_EQ(texts.size(), 30u);
    for (const tText& text : texts)
        EXPECT_TRUE(text.Text != QStringLiteral("Ascendant") && text.Text != QStringLiteral("Midheaven"));
}

TEST_F(Grids, TrackAcrossZeroDegreesLeavesAtOneEdgeAndEntersAtTheOther)
{
    auto chart = MakeChart();
    const int32_t w = 100, h = 50, full = 12 * h;
    struct {
        const char* name;
        double from, to;
        std::vector<QLine> pieces;
    } cases[] = {
        // 359 -> 1 degree forward: y 598 -> 2; D = 600 + 2 - 598 = 4;
        // xc = 100 + round(2 x 100 / 4) = 150.
        {"forward", 359.0, 1.0, {QLine(100, 598, 150, full), QLine(150, 0, 200, 2)}},
        // 1 -> 359 degrees retrograde: D = 598 - 600 - 2 = -4;
        // xc = 100 + |round(100 x 2 / -4)| = 150.
        {"backward", 1.0, 359.0, {QLine(100, 2, 150, 0), QLine(150, full, 200, 598)}},
    };
    for (const auto& c : cases) {
        tDrawing page(QString{});
        auto* glyph = new tGridPlanet(&page, chart->BodyById(1), w, h);
        page.AddChild(glyph);
        glyph->Track.fill(c.to);
        glyph->Track[0] = c.from;
        glyph->Compose();
        // The track's points are the grid's (the page's here), wherever the
        // glyph stands.
        const std::vector<QLine> lines = LinesIn(*glyph, &page);
        ASSERT_EQ(lines.size(), 2u + 19u) << c.name;  // the two pieces, then 19 flat steps
        EXPECT_EQ(lines[0], c.pieces[0]) << c.name;
        EXPECT_EQ(lines[1], c.pieces[1]) << c.name;
    }
}

TEST_F(Grids, AspectLinesOfTheOnePlanetGraphSkipInvisibleKinds)
{
    auto chart = MakeChart();
    const auto linesFor = [&]() {
        tDrawing page(QString{});
        auto* glyph = new tAspGridPlanet(&page, chart->BodyById(1), 10.0, 100, 50);
        page.AddChild(glyph);
        glyph->Compose();
        return std::pair{LinesIn(*glyph, &page), TextsIn(*glyph, &page)};
    };
    // Conjunction, both sextiles, both squares, both trines, the opposition.
    const auto [lines, texts] = linesFor();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], QLine(100, 17, 2200, 17));  // 10 degrees: round(600 x 10 / 360)
    ASSERT_EQ(texts.size(), 1u + 8u);  // the glyph, then a label per line
    EXPECT_EQ(texts[1].Text, QStringLiteral("Sun Conjunction"));
    EXPECT_EQ(texts[1].At, QPoint(1000, 17));
    Records().Styles[14].VISIBLE = false;  // the trine (aspect kind 4, NUM -14)
    ReloadRecords();
    const auto [without, labels] = linesFor();
    EXPECT_EQ(without.size(), 6u);
    EXPECT_EQ(labels.size(), 1u + 6u);
}

}  // namespace
}  // namespace elements
