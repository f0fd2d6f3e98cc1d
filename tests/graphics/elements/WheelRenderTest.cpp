// Each wheel style drawn on a 760-pixel bitmap, checked with pixel probes:
// the bands of style 4, the chord colours by aspect kind, glyphs of the
// glyph font, and a crowded chart whose glyphs stay apart.

#include "ElementFixture.h"

#include "graphics/elements/GPlanet.h"
#include "graphics/elements/Wheel.h"
#include "graphics/elements/Wheel3.h"
#include "platform/gui/GlyphFont.h"

#include <QRawFont>

#include <cmath>

namespace elements {
namespace {

constexpr int kSide = 760;

// The device pixel of a point of the wheel centred on the bitmap.
QPoint Device(QPointF p)
{
    return {kSide / 2 + static_cast<int>(std::lround(p.x() * kSide / 10000.0)),
            kSide / 2 + static_cast<int>(std::lround(p.y() * kSide / 10000.0))};
}

// Share of 72 points around the circle of the radius that have the colour.
double ShareOnCircle(const QImage& image, double radius, tColorRef color)
{
    int hits = 0;
    for (int i = 0; i < 72; ++i) {
        const double a = (i * 5 + 2.5) * M_PI / 180.0;
        hits += PixelRef(image, Device(QPointF(radius * std::cos(a), radius * std::sin(a)))) == color;
    }
    return hits / 72.0;
}

// Whether a pixel of the colour lies within one pixel of p.
bool InkNear(const QImage& image, QPoint p, tColorRef color, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.rect().contains(p + QPoint(dx, dy)) && PixelRef(image, p + QPoint(dx, dy)) == color)
                return true;
    return false;
}

// Whether every character the glyph string draws is in one of the fonts
// behind the glyph font, so that none is drawn as the missing-glyph box.
bool FontHasGlyph(const QString& codes)
{
    const QString text = tGlyphFont::ToUnicode(codes);
    for (const uint c : text.toUcs4()) {
        bool found = false;
        for (const QString& family : tGlyphFont::Families())
            found = found || QRawFont::fromFont(QFont(family)).supportsCharacter(c);
        if (!found)
            return false;
    }
    return true;
}

class WheelRender : public tElementTest {
protected:
    template <class tKind, class... tRadii>
    QImage Render(const QString& name, tChart* first, tChart* second, tKind*& wheel, tRadii... radii)
    {
        page_ = std::make_unique<tDrawing>(QString{});
        wheel = new tKind(page_.get(), tChartPair{first, second}, radii...);
        page_->AddChild(wheel);
        QImage image = RenderCentred(page_.get(), kSide);
        image.save(OutputPath(name));
        return image;
    }

    // The glyphs of a wheel: each visible point with a glyph string is
    // drawn from the glyph font, with ink of its colour at its place.
    void ExpectGlyphsDrawn(const QImage& image, const tElement& wheel)
    {
        int checked = 0;
        for (const tGPlanet* glyph : ChildrenOf<tGPlanet>(wheel)) {
            if (!glyph->Visible || glyph->Body->FONTCHAR.empty() || glyph->Body->FONTNAME != "Quintara")
                continue;
            EXPECT_TRUE(FontHasGlyph(QString::fromStdString(glyph->Body->FONTCHAR))) << glyph->Body->NUM;
            // The glyph stands on a baseline SizeFactor units below its place.
            const QPoint base = Device(QPointF(glyph->X, glyph->Y + glyph->SizeFactor));
            const auto color = static_cast<tColorRef>(glyph->Body->Color());
            bool ink = false;
            for (int dy = -14; dy <= 0 && !ink; ++dy)
                for (int dx = -7; dx <= 7 && !ink; ++dx)
                    ink = PixelRef(image, base + QPoint(dx, dy)) == color;
            EXPECT_TRUE(ink) << "no ink of point " << glyph->Body->NUM;
            ++checked;
        }
        EXPECT_GE(checked, 10);
    }

    std::unique_ptr<tDrawing> page_;
};

TEST_F(WheelRender, Style4PaintsItsBandsFromTheOutsideIn)
{
    // Four colours that differ, so that each band shows which it took.
    tOptionItem& rings = Records().Styles[41];
    rings.COLORNATAL = 0x80FF80;  // centre
    rings.COLORUPPER = 0x80FFFF;  // zodiac band
    rings.COLORLOWER = 0xFFC0C0;  // outer band and house band
    Records().Styles[3].COLORNATAL = 0xE0E0FF;  // background: the aspect disc
    ReloadRecords();
    auto chart = MakeChart();
    tWheel4* wheel = nullptr;
    const QImage image = Render(QStringLiteral("wheel4.png"), chart.get(), nullptr, wheel, 400, 2400, 4000, 4800, 5000);
    EXPECT_GT(ShareOnCircle(image, 4900, 0xFFC0C0), 0.9) << "outer band";
    EXPECT_GT(ShareOnCircle(image, 4700, 0x80FFFF), 0.9) << "zodiac band";
    EXPECT_GT(ShareOnCircle(image, 2600, 0xFFC0C0), 0.8) << "house band";
    EXPECT_GT(ShareOnCircle(image, 1800, 0xE0E0FF), 0.7) << "aspect disc";
    EXPECT_GT(ShareOnCircle(image, 250, 0x80FF80), 0.7) << "centre";
    EXPECT_EQ(PixelRef(image, QPoint(5, 5)), 0xFFFFFFu) << "outside the wheel";
    ExpectGlyphsDrawn(image, *wheel);
}

TEST_F(WheelRender, ChordsTakeTheColourOfTheirAspectKind)
{
    auto chart = MakeChart();
    tWheel* wheel = nullptr;
    const QImage image = Render(QStringLiteral("wheel1.png"), chart.get(), nullptr, wheel, 2400, 3400);
    ASSERT_GT(wheel->Aspects.Count(), 3);
    for (const tAspectrec* aspect : wheel->Aspects) {
        const auto color = static_cast<tColorRef>(Options().AspectItem(aspect->kind).COLORNATAL);
        const QPoint a = PolarPoint(chart->BodyLongitude(aspect->planet1), 2400, wheel->Rotation);
        const QPoint b = PolarPoint(chart->BodyLongitude(aspect->planet2), 2400, wheel->Rotation);
        if (Radius(a - b) < 600)
            continue;  // too short to sample clear of the others
        int hits = 0;
        for (int i = 1; i <= 20; ++i) {
            const double t = 0.1 + 0.04 * i;
            hits += InkNear(image, Device(QPointF(a) + t * QPointF(b - a)), color);
        }
        EXPECT_GE(hits, 4) << "chord " << aspect->planet1 << "-" << aspect->planet2 << " kind " << aspect->kind;
    }
    ExpectGlyphsDrawn(image, *wheel);
}

TEST_F(WheelRender, EveryStyleDrawsItsGlyphs)
{
    auto chart = MakeChart();
    auto second = MakeChart(0, 2020);
    {
        tUSWheel* wheel = nullptr;
        const QImage image = Render(QStringLiteral("wheel2.png"), chart.get(), nullptr, wheel, 3300, 4400, 700);
        ExpectGlyphsDrawn(image, *wheel);
    }
    {
        tWheel3* wheel = nullptr;
        const QImage image = Render(QStringLiteral("wheel3.png"), chart.get(), nullptr, wheel, 400, 2400, 4000, 4800);
        ExpectGlyphsDrawn(image, *wheel);
    }
    {
        // The bi-wheel draws the first chart in its lower, the second in
        // its upper colours.
        chart->ColorSet = 2;
        second->ColorSet = 1;
        tTwoWheel* wheel = nullptr;
        const QImage image = Render(QStringLiteral("twowheel.png"), chart.get(), second.get(), wheel, 2400, 3400);
        ExpectGlyphsDrawn(image, *wheel);
        EXPECT_GT(ChildrenOf<tWheelPlanet2>(*wheel).size(), 10u);
        tUSTwoWheel* us = nullptr;
        const QImage usImage = Render(QStringLiteral("ustwowheel.png"), chart.get(), second.get(), us, 2500, 3500, 500);
        ExpectGlyphsDrawn(usImage, *us);
    }
}

TEST_F(WheelRender, CrowdedPointsGetSeparateGlyphsAndKeepTheirMarks)
{
    auto chart = MakeChart();
    // Five points within 4 degrees.
    const std::vector<std::pair<int, double>> crowd = {{1, 100.0}, {3, 100.5}, {4, 101.5}, {5, 102.8}, {6, 103.9}};
    for (const auto& [id, lon] : crowd)
        chart->SetBodyLongitude(id, lon);
    tWheel* wheel = nullptr;
    const QImage image = Render(QStringLiteral("wheel1-crowded.png"), chart.get(), nullptr, wheel, 2400, 3400);
    std::vector<const tGPlanet*> glyphs;
    for (const auto& [id, lon] : crowd) {
        for (const tGPlanet* glyph : ChildrenOf<tGPlanet>(*wheel))
            if (glyph->Body->NUM == id)
                glyphs.push_back(glyph);
        const tGPlanet* glyph = glyphs.back();
        // The marks at the true longitude, on the inner and the outer circle.
        EXPECT_LT(AngleGap(ClockAngle(glyph->Point1), lon - chart->CuspLongitude(1)), 0.05) << id;
        EXPECT_LT(AngleGap(ClockAngle(glyph->Point2), lon - chart->CuspLongitude(1)), 0.05) << id;
    }
    ASSERT_EQ(glyphs.size(), 5u);
    // A 12-point glyph is about 16 pixels wide here: the glyphs stand at
    // least that far apart.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const QPoint a = Device(QPointF(glyphs[i]->X, glyphs[i]->Y));
            const QPoint b = Device(QPointF(glyphs[j]->X, glyphs[j]->Y));
            EXPECT_GE(Radius(a - b), 16.0) << glyphs[i]->Body->NUM << " and " << glyphs[j]->Body->NUM;
        }
    ExpectGlyphsDrawn(image, *wheel);
}

}  // namespace
}  // namespace elements
