// Point glyphs, house cusps, aspect glyphs and free texts: what each records
// and what its information says.

#include "ElementFixture.h"

#include "engine/chart/ChartHooks.h"
#include "engine/texts/Language.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/GAspect.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"
#include "graphics/elements/TextElement.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "platform/gui/RecordingCanvas.h"

#include <QTemporaryDir>

#include <algorithm>

namespace elements {
namespace {

// Shared steps for the tests of single elements: put a wheel on a page, pick one glyph or cusp out
// of its children by record number, or change one record for the whole test.
class Glyphs : public tElementTest {
protected:
    // Builds and composes the wheel on a bare page; the page owns it.
    template <class tKind, class... tRadii>
    tKind* Wheel(tDrawing& page, tChart& chart, tRadii... radii)
    {
        // The second chart of the pair is null, so this is a wheel of one chart. The radii go
        // straight to the constructor of the wheel class. The returned pointer is good only while
        // the page lives.
        auto* wheel = new tKind(&page, tChartPair{&chart, nullptr}, radii...);
        page.AddChild(wheel);
        page.Build();
        page.Compose();
        return wheel;
    }

    static tGPlanet* GlyphOf(const tElement& wheel, int32_t num)
    {
        // Only direct children are searched; a number without a glyph gives null, which callers
        // dereference unless they check.
        for (tGPlanet* glyph : ChildrenOf<tGPlanet>(wheel))
            if (glyph->Body->NUM == num)
                return glyph;
        return nullptr;
    }

    static tHouseElement* CuspOf(const tElement& wheel, int32_t num)
    {
        for (tHouseElement* house : ChildrenOf<tHouseElement>(wheel))
            if (house->Cusp->NUM == num)
                return house;
        return nullptr;
    }

    // Writes one field, chosen by member pointer, into the rows with this number and then reloads,
    // since the settings work on a copy of the rows. Tests call it before they build the wheel
    // that should show the change.
    void SetRow(int32_t num, int32_t tPointRow::*field, int32_t value)
    {
        for (tPointRow& row : Records().Rows)
            if (row.NUM == num)
                row.*field = value;
        ReloadRecords();
    }
};

TEST_F(Glyphs, LineWidthZeroHidesTheMarksOnlyOnTheStyle1Wheel)
{
    SetRow(PointId::Sun, &tPointRow::LINEWIDTH, 0);
    auto chart = MakeChart();
    tDrawing page1(QString{});
    // Only the number of lines matters here, so the frame may be null.
    EXPECT_TRUE(LinesIn(*GlyphOf(*Wheel<tWheel>(page1, *chart, 2400, 3400), PointId::Sun), nullptr).empty());
    EXPECT_EQ(LinesIn(*GlyphOf(*Wheel<tWheel>(page1, *chart, 2400, 3400), PointId::Moon), nullptr).size(), 2u);
    tDrawing page2(QString{});
    const tGPlanet* sun = GlyphOf(*Wheel<tUSWheel>(page2, *chart, 3300, 4400, 700), PointId::Sun);
    const std::vector<QLine> marks = LinesIn(*sun, sun);
    ASSERT_EQ(marks.size(), 2u);
    // Across the zodiac ring from outside in, then towards the glyph.
    EXPECT_EQ(marks[0].p1(), sun->Point2 - QPoint(sun->X, sun->Y));
    EXPECT_EQ(marks[0].p2(), sun->Point1 - QPoint(sun->X, sun->Y));
}

TEST_F(Glyphs, RetrogradeDegreeLabelStandsBelowTheGlyphByTheScreenResolution)
{
    Options().ShowDegree = true;
    auto chart = MakeChart();
    tPlanet* mercury = chart->BodyById(3);
    mercury->SetLongitude(42.0 + 34.0 / 60.0);  // 12 degrees 34 minutes of Taurus
    mercury->Retrograde = true;
    // FONTSIZE 12 x SizeFactor 80 x PPI / 840.
    for (const auto& [ppi, h] : {std::pair{96, 110}, std::pair{120, 137}}) {
        ChartElementEnv().ScreenPixelsPerInch = ppi;
        tDrawing page(QString{});
        auto* glyph = new tGPlanet(&page, mercury, {}, {}, {}, 0.0);
        page.AddChild(glyph);
        glyph->Compose();
        const std::vector<tText> texts = TextsIn(*glyph, glyph);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, QStringLiteral("C"));
        EXPECT_EQ(texts[0].At, QPoint(0, 80 - h)) << ppi;
        // The label is degrees and minutes, 12.34, cut after one digit, with R for retrograde.
        // Decimal degrees would have been 12.57.
        EXPECT_EQ(texts[1].Text, QStringLiteral("12.3R"));
        EXPECT_EQ(texts[1].At, QPoint(0, 80 + h)) << ppi;
    }
}

TEST_F(Glyphs, PointInformationAlwaysEndsTheLatitudeLine)
{
    auto chart = MakeChart();
    tPlanet* mercury = chart->BodyById(3);
    // The longitude must be set before HousePosition is asked, as the expected house line is built
    // from that answer.
    mercury->SetLongitude(42.0 + 34.0 / 60.0);
    mercury->Retrograde = true;
    const int house = mercury->HousePosition();
    // Stops the test before a house number of 0 is used to look up a cusp.
    ASSERT_GT(house, 0);
    const QString houseLine =
        QStringLiteral("Mercury in ") + QString::fromStdString(chart->HouseCusp(house)->Name());
    const struct {
        const char* name;
        double latitude;
        // Latitudes print as degrees and minutes in six places: 2.5 gives 2.30 and -5.5 gives
        // -5.30, with the sign taking one of the padding spaces.
        const char* latitudeText;
    } cases[] = {{"north", 2.5, "lt=  2.30"}, {"south", -5.5, "lt= -5.30"}, {"zero", 0.0, "lt=  0.00"}};
    for (const auto& c : cases) {
        mercury->Latitude = c.latitude;
        tGPlanet glyph(nullptr, mercury, {}, {}, {}, 0.0);
        QString title, text;
        glyph.GetInfo(title, text);
        EXPECT_EQ(title, QStringLiteral("Doe Mercury")) << c.name;
        EXPECT_EQ(text, QStringLiteral("Mercury Taurus 12.34\r\nR\r\nlg =  42.34 ") + QLatin1String(c.latitudeText)
                            + QStringLiteral("\r\n") + houseLine)
            << c.name;
    }
    // With chart type 1 the title no longer uses the chart's name and point.
    chart->ChartType = 1;
    tGPlanet glyph(nullptr, mercury, {}, {}, {}, 0.0);
    QString title, text;
    glyph.GetInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("Second chart"));
}

TEST_F(Glyphs, CuspInformationGivesSignDegreeLongitudeAndSystem)
{
    auto chart = MakeChart();
    // Leo begins at 120 degrees, so 123.5 is 3 degrees 30 minutes of it. The text gives both
    // values with minutes after the point, 3.30 and 123.30. Placidus is house system 0, the
    // default of MakeChart.
    chart->SetCuspLongitude(5, 123.5);
    tHouse house(nullptr, chart->HouseCusp(5), 2400, 3400, 0.0);
    QString title, text;
    house.GetInfo(title, text);
    const QString name = QString::fromStdString(chart->HouseCusp(5)->Name());
    EXPECT_EQ(title.toStdString(), ("Doe " + name).toStdString());
    EXPECT_EQ(text.toStdString(), (name + QStringLiteral(" Leo  3.30\r\nlong = 123.30\r\nPlacidus")).toStdString());
    chart->ChartType = 1;
    // The same element is asked again: the title follows the chart's type at the time of the call,
    // not at creation.
    house.GetInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("Second chart"));
}

TEST_F(Glyphs, HiddenCuspDrawsNothingAndCannotBeClicked)
{
    SetRow(14, &tPointRow::VISIBLE, 0);
    auto chart = MakeChart();
    tDrawing page(QString{});
    // A hidden cusp still has its element among the wheel's children; it is the drawing and the
    // hit test that leave it out.
    tHouseElement* hidden = CuspOf(*Wheel<tWheel>(page, *chart, 2400, 3400), 14);
    ASSERT_NE(hidden, nullptr);
    tRecordingCanvas screen;
    hidden->Draw(&screen, 5000, 5000, 100, 100, 100, 100, -1);
    EXPECT_TRUE(screen.Calls().empty());
    EXPECT_EQ(hidden->HitTest(hidden->DeviceX, hidden->DeviceY), nullptr);
}

TEST_F(Glyphs, HouseStartTickFollowsTheHouseZone)
{
    auto chart = MakeChart();
    // With StartGraphic 0 the wheel is not turned to the Ascendant, so a clock angle can be
    // compared directly with a longitude.
    Options().StartGraphic = 0;
    const double c2 = chart->CuspLongitude(2);
    const double c3 = chart->CuspLongitude(3);
    // Adding 360 before the remainder keeps the width positive when the house spans 0 degrees:
    // cusps at 350 and 20 give 30, so half is 15.
    const double half = std::fmod(c3 - c2 + 360.0, 360.0) / 2.0;
    for (const bool centred : {false, true}) {
        ChartSettings().HouseCentered = centred;
        tDrawing page(QString{});
        const tHouseElement* house = CuspOf(*Wheel<tWheel>(page, *chart, 2400, 3400), 15);
        // The tick is the last line the cusp records. It runs from 5 percent inside the outer
        // radius to 5 percent outside, 3230 to 3570. With centred houses it moves back from cusp 3
        // to the middle between cusps 2 and 3.
        const QLine tick = LinesIn(*house, house->Parent).back();
        EXPECT_NEAR(Radius(tick.p1()), 0.95 * 3400, 1.0);
        EXPECT_NEAR(Radius(tick.p2()), 1.05 * 3400, 1.0);
        EXPECT_LT(AngleGap(ClockAngle(tick.p1()), centred ? c3 - half : c3), 0.05) << centred;
    }
    // TearDown does not name this setting, so it is put back by hand. The loop itself uses only
    // EXPECT checks, whose failure does not skip this line.
    ChartSettings().HouseCentered = false;
}

TEST_F(Glyphs, RingWheelCuspsMarkOnlyTheAxesWithLines)
{
    Options().StartGraphic = 0;
    auto chart = MakeChart();
    tDrawing page(QString{});
    const tWheel3* wheel = Wheel<tWheel3>(page, *chart, 400, 2400, 4000, 4800);
    // A cusp that is not an angle: only its two house-start ticks, on its
    // longitude (HouseOrb 0), at R2 and R3.
    const tHouseElement* second = CuspOf(*wheel, 14);
    const std::vector<QLine> ticks = LinesIn(*second, wheel);
    ASSERT_EQ(ticks.size(), 2u);
    // The first tick starts at 2280, just inside R2, and the second ends at 4080, just outside R3.
    // The element itself stands further in, at 2040.
    EXPECT_NEAR(Radius(ticks[0].p1()), 0.95 * 2400, 1.0);
    EXPECT_NEAR(Radius(ticks[1].p2()), 1.02 * 4000, 1.0);
    for (const QLine& tick : ticks)
        EXPECT_LT(AngleGap(ClockAngle(tick.p1()), chart->CuspLongitude(2)), 0.05);
    EXPECT_NEAR(Radius(PositionIn(*second, wheel)), 0.85 * 2400, 1.0);
    // The Ascendant and the Midheaven: a whole diameter of the inner disc.
    for (const int32_t num : {PointId::Ascendant, PointId::Midheaven}) {
        const QLine axis = LinesIn(*CuspOf(*wheel, num), wheel).front();
        // The inner radius is 400, so a line of length 800 with its middle at the origin crosses
        // the whole disc.
        EXPECT_NEAR(std::hypot(axis.dx(), axis.dy()), 800.0, 2.0) << num;
        EXPECT_NEAR(Radius(axis.center()), 0.0, 1.0) << num;
    }
    // The Descendant: the line across the house band, then its ticks.
    EXPECT_EQ(LinesIn(*CuspOf(*wheel, 19), wheel).size(), 3u);
}

TEST_F(Glyphs, SignsAreGlyphsOrAbbreviationsAndRingWheelsColourThemByModality)
{
    auto chart = MakeChart();
    for (const bool symbols : {true, false}) {
        Options().ShowSymbol = symbols;
        tDrawing page(QString{});
        const tWheel* wheel = Wheel<tWheel>(page, *chart, 2400, 3400);
        const std::vector<tText> texts = TextsIn(*wheel, wheel);
        ASSERT_EQ(texts.size(), 12u);
        for (int s = 1; s <= 12; ++s) {
            const tText& text = texts[static_cast<std::size_t>(s - 1)];
            // Sign s is centred 15 degrees into its 30, halfway between the radii: (2400 + 3400) /
            // 2 = 2900. The baseline lies below that point, by 160 for a glyph and by 80 for an
            // abbreviation.
            const QPoint middle = PolarPoint((s - 1) * 30.0 + 15.0, 2900.0, wheel->Rotation);
            EXPECT_EQ(text.Text, symbols ? QString(QChar(u'a' + s - 1)) : ChartElementEnv().Text(60 + s));
            EXPECT_EQ(text.At, middle + QPoint(0, symbols ? 160 : 80)) << s;
        }
    }
    Options().ShowSymbol = true;
    // A signs record without glyphs writes the abbreviations.
    Records().Styles[0].FONTCHAR.clear();
    ReloadRecords();
    {
        tDrawing page(QString{});
        const tWheel* wheel = Wheel<tWheel>(page, *chart, 2400, 3400);
        EXPECT_EQ(TextsIn(*wheel, wheel).front().Text, ChartElementEnv().Text(61));
    }
    Records().Styles[0].FONTCHAR = QStringLiteral("a");
    ReloadRecords();
    tDrawing page(QString{});
    const tWheel3* ring = Wheel<tWheel3>(page, *chart, 400, 2400, 4000, 4800);
    // Taken after the last ReloadRecords, because that call clears the option items.
    const tOptionItem& signs = Options().SignItem(1);
    std::vector<tColorRef> colours;  // the text colour in force at each sign
    tColorRef current = 0;
    // A colour primitive holds for the texts recorded after it, so the list has to be walked in
    // order with the latest colour kept.
    for (tBaseRec* primitive : *ring->Primitives) {
        if (auto* colour = dynamic_cast<tSetTextColor*>(primitive))
            current = colour->Color;
        if (dynamic_cast<tTextOut*>(primitive))
            colours.push_back(current);
    }
    ASSERT_EQ(colours.size(), 12u);
    for (int s = 1; s <= 12; ++s) {
        // The three colours repeat every three signs: 1, 4, 7 and 10 take COLORUPPER, 2, 5, 8 and
        // 11 COLORLOWER, and 3, 6, 9 and 12 COLORNATAL.
        const int32_t want = s % 3 == 1 ? signs.COLORUPPER : s % 3 == 2 ? signs.COLORLOWER : signs.COLORNATAL;
        EXPECT_EQ(colours[static_cast<std::size_t>(s - 1)], static_cast<tColorRef>(want)) << s;
    }
}

TEST_F(Glyphs, AnOffsetTurnsTheGlyphAroundTheCentre)
{
    auto chart = MakeChart();
    tPlanet* sun = chart->BodyById(PointId::Sun);
    sun->OFFSET = 10;
    // Alone on its circle, so that no neighbour moves it aside.
    for (tPlanet* point : chart->Points)
        point->Visible = point == sun;
    tDrawing page(QString{});
    tUSWheel* wheel = Wheel<tUSWheel>(page, *chart, 3300, 4400, 700);
    const tGPlanet* glyph = GlyphOf(*wheel, PointId::Sun);
    // The offset leaves X and Y alone and is carried in DrawOffset. The sum must keep the radius,
    // within the rounding to whole units, and stand 10 degrees further counter-clockwise.
    const QPoint drawn = QPoint(glyph->X, glyph->Y) + glyph->DrawOffset;
    EXPECT_NEAR(Radius(drawn), Radius(QPoint(glyph->X, glyph->Y)), 2.0);
    EXPECT_LT(AngleGap(ClockAngle(drawn), ClockAngle(QPoint(glyph->X, glyph->Y)) + 10.0), 0.1);
    // The glyph is drawn there, the marks stay at the true longitude.
    const std::vector<tText> texts = TextsIn(*glyph, glyph);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].At, glyph->DrawOffset + QPoint(0, 80));
    // By default the Ascendant stands at 9 o'clock, so the clock angle of a mark is the longitude
    // less that of cusp 1.
    EXPECT_LT(AngleGap(ClockAngle(glyph->Point1), sun->GetLongitude() - chart->CuspLongitude(1)), 0.05);
}

TEST_F(Glyphs, AspectGlyphBaselineRisesWithItsSize)
{
    tAspectrec trine;
    trine.planet1 = 1;
    trine.planet2 = 2;
    trine.kind = 4;
    trine.orb = 1.25;
    trine.score = -3.5;
    // Both cases fit a type size of 12 times the size factor and a baseline of twice its excess
    // over 50: 80 gives 960 and 2 x 30 = 60.
    for (const auto& [size, y, glyphSize] : {std::tuple{50, 0, 600}, std::tuple{80, 60, 960}}) {
        tGAspect glyph(nullptr, &trine, {}, size);
        glyph.Compose();
        const std::vector<tText> texts = TextsIn(glyph, &glyph);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, QStringLiteral("4"));
        EXPECT_EQ(texts[0].At, QPoint(0, y));
        EXPECT_EQ(PrimitivesOf<tSetTextStyle>(glyph).back()->Size, glyphSize);
    }
    Options().ShowSymbol = false;
    tGAspect glyph(nullptr, &trine, {}, 80);
    glyph.Compose();
    EXPECT_EQ(TextsIn(glyph, &glyph).front().Text, QStringLiteral("Tri"));
    QString title, text;
    glyph.GetInfo(title, text);
    EXPECT_EQ(title, QStringLiteral("Trine"));
    // Orb and score are plain decimals, padded to seven places; unlike longitudes, 1.25 is not
    // turned into minutes.
    EXPECT_EQ(text, QStringLiteral("Sun\r\nMoon\r\nOrb:   1.25\r\nValues:  -3.50"));
}

TEST_F(Glyphs, TextElementRecordsOnlyWhatWasSet)
{
    tTextElement plain(nullptr, 20, 30, QStringLiteral("Doe Jane"));
    plain.Compose();
    EXPECT_TRUE(PrimitivesOf<tSetTextStyle>(plain).empty());
    EXPECT_TRUE(PrimitivesOf<tSetTextAlign>(plain).empty());
    // The colour is recorded even when nothing was set, unlike the font and the alignment.
    EXPECT_EQ(PrimitivesOf<tSetTextColor>(plain).size(), 1u);
    EXPECT_EQ(TextsIn(plain, &plain).front().At, QPoint(0, 0));

    tTextElement styled(nullptr, 20, 30, QStringLiteral("Doe Jane"));
    styled.SetFont(QStringLiteral("DejaVu Sans"), 0, 0, 10);
    styled.SetAlign(10);
    styled.Compose();
    ASSERT_EQ(PrimitivesOf<tSetTextStyle>(styled).size(), 1u);
    // A font size of 10 is recorded as 1000, a hundred times the value passed in.
    EXPECT_EQ(PrimitivesOf<tSetTextStyle>(styled).front()->Size, 1000);
    EXPECT_EQ(PrimitivesOf<tSetTextAlign>(styled).front()->Align, 10);

    // Greek texts become character references when created, not when set.
    QTemporaryDir folder;
    tLanguage greek(folder.path(), folder.path());
    greek.SetLanguage(30);
    Options().SetLanguageObject(&greek);
    tTextElement created(nullptr, 0, 0, QStringLiteral("x\u00C1y"));
    // In the Greek code pages the byte C1 is capital alpha, Unicode 913. The constructor makes
    // that conversion, while SetText stores its argument unchanged.
    EXPECT_EQ(created.Text, QStringLiteral("x&#913;y"));
    created.SetText(QStringLiteral("x\u00C1y"));
    EXPECT_EQ(created.Text, QStringLiteral("x\u00C1y"));
    // The options outlive the local language object, so their pointer to it is cleared before it
    // goes out of scope.
    Options().SetLanguageObject(nullptr);
}

}  // namespace
}  // namespace elements
