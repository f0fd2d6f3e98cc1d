// Where the wheels put things: the rotation by the start-graphic setting,
// the Ascendant arrow, the forks of the other angles, the long tick of 360
// degrees, the chord ends and the glyphs, and how near a click must come.

#include "ElementFixture.h"

#include "engine/chart/PointRows.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "platform/gui/RecordingCanvas.h"

#include <algorithm>
#include <cmath>

namespace elements {
namespace {

constexpr int32_t R1 = 2400, R2 = 3400;

class WheelGeometry : public tElementTest {};

// A line of the list from (near) radius ra to (near) radius rb at the clock
// angle, or none.
const QLine* FindLine(const std::vector<QLine>& lines, double ra, double rb, double angle)
{
    for (const QLine& line : lines)
        if (std::abs(Radius(line.p1()) - ra) <= 1.0 && std::abs(Radius(line.p2()) - rb) <= 1.0
            && AngleGap(ClockAngle(line.p1()), angle) < 0.05 && AngleGap(ClockAngle(line.p2()), angle) < 0.05)
            return &line;
    return nullptr;
}

tHouseElement* CuspOf(const tElement& wheel, int32_t num)
{
    for (tHouseElement* house : ChildrenOf<tHouseElement>(wheel))
        if (house->Cusp->NUM == num)
            return house;
    return nullptr;
}

TEST_F(WheelGeometry, StartGraphicTurnsEveryPartOfTheStyle1Wheel)
{
    for (const bool houses : {true, false}) {
        for (int startGraphic = 0; startGraphic <= 3; ++startGraphic) {
            SCOPED_TRACE(testing::Message() << "start graphic " << startGraphic << (houses ? "" : ", no houses"));
            Options().StartGraphic = startGraphic;
            auto chart = MakeChart(houses ? 0 : 255);
            // The longitude that lies at 9 o'clock.
            double nine = 0.0;
            if (houses && startGraphic == 1)
                nine = chart->CuspLongitude(1);
            if (houses && startGraphic == 2)
                nine = chart->BodyLongitude(PointId::Node) + 90.0;
            const auto at = [nine](double lon) { return lon - nine; };

            tDrawing page(QString{});
            auto* wheel = new tWheel(&page, {chart.get(), nullptr}, R1, R2);
            page.AddChild(wheel);
            page.Build();
            page.Compose();
            const std::vector<QLine> lines = LinesIn(*wheel, wheel);

            // Aries begins at the 9 o'clock longitude's place; 360 degrees
            // draws a long tick there, 1 degree a short one next to it.
            EXPECT_NE(FindLine(lines, R1, R2, at(0.0)), nullptr) << "Aries boundary";
            EXPECT_NE(FindLine(lines, R2, 0.96 * R2, at(360.0)), nullptr) << "long tick of 360 degrees";
            EXPECT_NE(FindLine(lines, R2, 0.98 * R2, at(1.0)), nullptr) << "short tick of 1 degree";

            // The Sun's marks at its true longitude on both circles; its glyph
            // on the spreader's circle, near its longitude.
            const auto glyphs = ChildrenOf<tWheelPlanet>(*wheel);
            const auto sun = std::find_if(glyphs.begin(), glyphs.end(),
                                          [](const tWheelPlanet* g) { return g->Body->NUM == PointId::Sun; });
            ASSERT_NE(sun, glyphs.end());
            const double sunAt = at(chart->BodyLongitude(PointId::Sun));
            EXPECT_NEAR(Radius((*sun)->Point1), R1, 1.0);
            EXPECT_NEAR(Radius((*sun)->Point2), R2, 1.0);
            EXPECT_LT(AngleGap(ClockAngle((*sun)->Point1), sunAt), 0.05);
            EXPECT_LT(AngleGap(ClockAngle((*sun)->Point2), sunAt), 0.05);
            EXPECT_NEAR(Radius(QPoint((*sun)->X, (*sun)->Y)), 1.2 * R2, 1.0);
            EXPECT_LT(AngleGap(ClockAngle(QPoint((*sun)->X, (*sun)->Y)), sunAt), 15.0);

            // Every chord ends on the inner circle at its two points' places.
            ASSERT_GT(wheel->Aspects.Count(), 0);
            for (const tAspectrec* aspect : wheel->Aspects) {
                const double a = at(chart->BodyLongitude(aspect->planet1));
                const double b = at(chart->BodyLongitude(aspect->planet2));
                const bool found = std::any_of(lines.begin(), lines.end(), [&](const QLine& l) {
                    return std::abs(Radius(l.p1()) - R1) <= 1.0 && std::abs(Radius(l.p2()) - R1) <= 1.0
                           && AngleGap(ClockAngle(l.p1()), a) < 0.05 && AngleGap(ClockAngle(l.p2()), b) < 0.05;
                });
                EXPECT_TRUE(found) << "chord " << aspect->planet1 << "-" << aspect->planet2;
            }

            if (!houses) {
                EXPECT_TRUE(ChildrenOf<tHouseElement>(*wheel).empty());
                continue;
            }
            ASSERT_EQ(ChildrenOf<tHouse>(*wheel).size(), 12u);
            // The Ascendant's arrow tip at 1.45 x R2, its barbs from 1.3 x R2;
            // the Midheaven's fork tip at 1.4 x R2 with prongs from 1.45 x R2,
            // all on a page of 5000 units around the wheel;
            // the labels of the other cusps at 1.1 x R2.
            const tHouseElement* ascendant = CuspOf(*wheel, PointId::Ascendant);
            const double ascAt = at(chart->CuspLongitude(1));
            const std::vector<QLine> arrow = LinesIn(*ascendant, wheel);
            ASSERT_GE(arrow.size(), 3u);
            EXPECT_NE(FindLine(arrow, 0.95 * R2, 1.45 * R2, ascAt), nullptr) << "Ascendant arrow";
            EXPECT_NEAR(Radius(arrow[1].p1()), 1.3 * R2, 1.0);
            EXPECT_EQ(arrow[1].p2(), arrow[0].p2());
            // Its label beside the shaft, in the first house, 1.2 x R2 out
            // along it.
            const QPoint label = PositionIn(*ascendant, wheel);
            const double along = ascAt * M_PI / 180.0;
            EXPECT_NEAR(-label.x() * std::cos(along) + label.y() * std::sin(along), 1.2 * R2, 1.0);
            const double past = std::remainder(ClockAngle(label) - ascAt, 360.0);
            EXPECT_GT(past, 0.5) << "beside the Ascendant's line";
            EXPECT_LT(past, 5.0) << "beside the Ascendant's line";
            if (startGraphic == 1) {
                EXPECT_EQ(arrow[0].p2(), QPoint(-4930, 0)) << "the Ascendant at 9 o'clock";
            }

            const tHouseElement* midheaven = CuspOf(*wheel, PointId::Midheaven);
            const std::vector<QLine> fork = LinesIn(*midheaven, wheel);
            ASSERT_GE(fork.size(), 3u);
            EXPECT_NE(FindLine(fork, 0.95 * R2, 1.4 * R2, at(chart->CuspLongitude(10))), nullptr) << "MC fork";
            EXPECT_NEAR(Radius(fork[1].p1()), 1.45 * R2, 1.0);
            EXPECT_NEAR(Radius(fork[2].p1()), 1.45 * R2, 1.0);
            EXPECT_NEAR(Radius(PositionIn(*CuspOf(*wheel, 15), wheel)), 1.1 * R2, 1.0);

            if (startGraphic == 2) {
                const auto node = std::find_if(glyphs.begin(), glyphs.end(),
                                               [](const tWheelPlanet* g) { return g->Body->NUM == PointId::Node; });
                ASSERT_NE(node, glyphs.end());
                EXPECT_EQ((*node)->Point1, QPoint(0, -R1)) << "the node at 12 o'clock";
            }
        }
    }
}

TEST_F(WheelGeometry, Style2GlyphsStaggerInsideAndHouseLinesCrossTheDisc)
{
    auto chart = MakeChart();
    tDrawing page(QString{});
    auto* wheel = new tUSWheel(&page, {chart.get(), nullptr}, 3300, 4400, 700);
    page.AddChild(wheel);
    page.Build();
    page.Compose();
    for (const tUSWheelPlanet* glyph : ChildrenOf<tUSWheelPlanet>(*wheel)) {
        const double factor = 0.4 + 0.2 * (glyph->Body->NUM % 3);
        EXPECT_NEAR(Radius(QPoint(glyph->X, glyph->Y)), factor * 3300, 2.0) << glyph->Body->NUM;
    }
    // One house line per cusp from R1 in to R3: solid for the angles,
    // dotted for the others; no ticks and no chords.
    std::vector<uint8_t> styles;
    for (const tSetLineStyle* style : PrimitivesOf<tSetLineStyle>(*wheel))
        styles.push_back(style->Style);
    ASSERT_EQ(styles.size(), 13u);  // the circles' pen, then one per house
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(styles[static_cast<std::size_t>(n)], n % 3 == 1 ? 0 : 2) << "house " << n;
    }
    const std::vector<QLine> lines = LinesIn(*wheel, wheel);
    EXPECT_EQ(lines.size(), 12u + 12u);  // sign boundaries and house lines
    EXPECT_NE(FindLine(lines, 3300, 700, ClockAngle(QPoint(-1, 0))), nullptr) << "Ascendant line at 9 o'clock";
    // The Ascendant's label stands beside its arrow at 9 o'clock, below it
    // in the first house, between the ring and the arrow's barbs.
    const QPoint ascendant = PositionIn(*CuspOf(*wheel, PointId::Ascendant), wheel);
    EXPECT_GT(ascendant.y(), 100);
    EXPECT_GT(-ascendant.x(), 4400);
    EXPECT_LT(-ascendant.x(), 1.15 * 4400);
    EXPECT_NEAR(Radius(PositionIn(*CuspOf(*wheel, 14), wheel)), 1.05 * 4400, 1.0);
}

TEST_F(WheelGeometry, AClickNearTheCentreHitsTheWheelWithinItsRadius)
{
    auto chart = MakeChart();
    struct {
        const char* name;
        int radius;
    } cases[] = {{"style 1", 80}, {"style 2", 40}, {"style 3", 40}};
    for (const auto& c : cases) {
        tDrawing page(QString{});
        page.X = page.Y = 5000;
        tElement* wheel = nullptr;
        if (c.radius == 80)
            wheel = new tWheel(&page, {chart.get(), nullptr}, R1, R2);
        else if (std::string(c.name) == "style 2")
            wheel = new tUSWheel(&page, {chart.get(), nullptr}, 3300, 4400, 700);
        else
            wheel = new tWheel3(&page, {chart.get(), nullptr}, 400, 2400, 4000, 4800);
        page.AddChild(wheel);
        page.Build();
        page.Compose();
        tRecordingCanvas screen;
        page.Draw(&screen, 0, 0, 100, 100, 100, 100, -1);
        EXPECT_EQ(page.HitTest(500 + c.radius - 1, 500), wheel) << c.name;
        EXPECT_EQ(page.HitTest(500, 500 - c.radius + 1), wheel) << c.name;
        EXPECT_EQ(page.HitTest(500 + c.radius, 500), nullptr) << c.name;
        // A glyph is asked before the wheel.
        const tGPlanet* glyph = ChildrenOf<tGPlanet>(*wheel).front();
        EXPECT_EQ(page.HitTest(glyph->DeviceX, glyph->DeviceY), glyph) << c.name;
    }
}

TEST_F(WheelGeometry, BiWheelPutsTheSecondChartOutsideWithoutItsHouseRulers)
{
    // House rulers shown, to see that the second chart leaves them out.
    for (tPointRow& row : Records().Rows)
        if (row.NUM >= 37 && row.NUM <= 48)
            row.VISIBLE = 1;
    ReloadRecords();
    auto first = MakeChart();
    auto second = MakeChart(0, 2020);
    tDrawing page(QString{});
    auto* wheel = new tTwoWheel(&page, {first.get(), second.get()}, R1, R2);
    page.AddChild(wheel);
    page.Build();
    page.Compose();
    int firstRulers = 0;
    for (const tWheelPlanet* glyph : ChildrenOf<tWheelPlanet>(*wheel))
        firstRulers += glyph->Body->NUM >= 37 && glyph->Body->NUM <= 48;
    EXPECT_EQ(firstRulers, 12);
    for (const tWheelPlanet2* glyph : ChildrenOf<tWheelPlanet2>(*wheel)) {
        EXPECT_EQ(glyph->Body->Owner, second.get());
        EXPECT_FALSE(glyph->Body->NUM >= 36 && glyph->Body->NUM <= 48) << glyph->Body->NUM;
        // Drawn on the outermost of the staggered circles, spread there.
        if (glyph->Visible) {
            EXPECT_NEAR(Radius(QPoint(glyph->X, glyph->Y)), 1.9 * R1, 2.0);
        }
    }
    EXPECT_EQ(ChildrenOf<tHouse2>(*wheel).size(), 12u);
    const std::vector<QLine> lines = LinesIn(*wheel, wheel);
    EXPECT_EQ(FindLine(lines, R2, 0.96 * R2, 0.0), nullptr) << "a bi-wheel draws no ticks";
    // Chords run from the first chart's point to the second chart's.
    ASSERT_GT(wheel->Aspects.Count(), 0);
    const tAspectrec* aspect = wheel->Aspects.Items(0);
    const double nine = first->CuspLongitude(1);
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const QLine& l) {
        return AngleGap(ClockAngle(l.p1()), first->BodyLongitude(aspect->planet1) - nine) < 0.05
               && AngleGap(ClockAngle(l.p2()), second->BodyLongitude(aspect->planet2) - nine) < 0.05
               && std::abs(Radius(l.p2()) - R1) <= 1.0;
    });
    EXPECT_TRUE(found);
}

TEST_F(WheelGeometry, BiWheelDrawsNoChordToTheCuspsOfAChartWithoutBirthTime)
{
    auto first = MakeChart();
    auto second = MakeChart(255, 2020);
    tDrawing page(QString{});
    auto* wheel = new tTwoWheel(&page, {first.get(), second.get()}, R1, R2);
    page.AddChild(wheel);
    page.Build();
    page.Compose();
    ASSERT_GT(wheel->Aspects.Count(), 0);
    for (const tAspectrec* aspect : wheel->Aspects)
        EXPECT_FALSE(aspect->planet2 >= PointId::FirstCusp && aspect->planet2 <= PointId::LastCusp)
            << "the cusps of a chart without birth time have no place: " << aspect->planet2;
    // Sign boundaries, then one chord per aspect.
    const std::size_t chords = LinesIn(*wheel, wheel).size() - 12;
    EXPECT_EQ(chords, static_cast<std::size_t>(wheel->Aspects.Count()));
    EXPECT_TRUE(ChildrenOf<tHouse2>(*wheel).empty());
}

TEST_F(WheelGeometry, InterpretationsComeFromTheBirthChartSection)
{
    auto chart = MakeChart();
    tChartElementEnv& env = ChartElementEnv();
    env.AspectsText = [](const tChart& c, int32_t section) {
        return QStringLiteral("aspects of %1 in section %2").arg(QString::fromStdString(c.NAME)).arg(section);
    };
    env.PlanetText = [](const tChart&, int32_t section, int32_t point) {
        return QStringLiteral("point %1 in section %2").arg(point).arg(section);
    };
    tDrawing page(QString{});
    auto* wheel = new tWheel(&page, {chart.get(), nullptr}, R1, R2);
    page.AddChild(wheel);
    page.Build();
    QString title = QStringLiteral("kept"), text;
    wheel->GetExInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("kept"));
    EXPECT_EQ(text, QStringLiteral("aspects of Doe in section 0"));
    ChildrenOf<tGPlanet>(*wheel).front()->GetExInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("Sun"));
    EXPECT_EQ(text, QStringLiteral("point 1 in section 0"));
    title = QStringLiteral("kept");
    ChildrenOf<tHouse>(*wheel).front()->GetExInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("kept"));
    EXPECT_EQ(text, QStringLiteral("point 13 in section 0"));
    wheel->GetInfo(title, text);
    EXPECT_EQ(text, QString());
}

TEST_F(WheelGeometry, MissingPointsAndCuspsAreSkipped)
{
    // A points table without Mars and without the cusp of house 4.
    std::vector<tPointRow>& rows = Records().Rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const tPointRow& r) { return r.NUM == 5 || r.NUM == 16; }),
               rows.end());
    ReloadRecords();
    auto chart = MakeChart();
    ASSERT_EQ(chart->BodyById(5), nullptr);
    ASSERT_EQ(chart->HouseCusp(4), nullptr);
    tDrawing page(QString{});
    const tChartPair pair{chart.get(), chart.get()};
    page.AddChild(new tWheel(&page, pair, R1, R2));
    page.AddChild(new tTwoWheel(&page, pair, R1, R2));
    page.AddChild(new tUSWheel(&page, pair, 3300, 4400, 700));
    page.AddChild(new tUSTwoWheel(&page, pair, 2500, 3500, 500));
    page.AddChild(new tWheel3(&page, pair, 400, 2400, 4000, 4800));
    page.AddChild(new tWheel4(&page, pair, 400, 2400, 4000, 4800, 5000));
    page.Build();
    page.Compose();
    for (const tElement* wheel : ChildrenOf<tElement>(page)) {
        const std::size_t cusps = ChildrenOf<tHouseElement>(*wheel).size();
        EXPECT_TRUE(cusps == 11 || cusps == 22) << cusps;
        for (const tGPlanet* glyph : ChildrenOf<tGPlanet>(*wheel)) {
            EXPECT_NE(glyph->Body->NUM, 5);
        }
    }
}

}  // namespace
}  // namespace elements
