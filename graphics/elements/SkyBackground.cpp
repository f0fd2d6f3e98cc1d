/*
 * Finds the ecliptic longitude on the meridian and lays a chart out as a flat strip around it. The
 * meridian longitude is handed to the constructor ready-made; Build and Compose both pass it with
 * North() to SkyX, which keeps point glyphs, sign lines and cusp marks in step. Build creates the
 * glyphs as child elements, while Compose records the ground, the lines and the labels and reads
 * the cusps anew each time.
 */
#include "graphics/elements/SkyBackground.h"

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

#include <cmath>

double SkyMeridianFromSidereal(double thetaDeg, double T, bool south)
{
    const double node = Normalize360(125.0445 - 1934.13618 * T + 0.00208 * T * T);
    // The sum is in arcseconds, hence the division by 3600: at T = 0 it comes to about 23.44
    // degrees.
    const double obliquity = (84381.0 - 47.0 * T + 9.0 * std::cos(DegToRad(node))) / 3600.0;
    const double theta = Modulo(360.0, thetaDeg);
    double r = 0.0;
    // The tangent has no finite value at 90 and 270 degrees. There the ecliptic longitude equals
    // the sidereal angle, and 180 - theta gives 90 or -90, which is the same direction.
    if (std::fabs(180.0 - theta) == 90.0) {
        r = 180.0 - theta;
    } else {
        r = RadToDeg(std::atan(std::tan(DegToRad(theta)) / std::cos(DegToRad(obliquity))));
        // The arctangent only yields -90 to 90, so angles between 90 and 270 need half a turn to
        // land in the right quadrant: 135 gives about -47.5, then -227.5, which is 132.5 once
        // normalized.
        if (std::fabs(180.0 - theta) < 90.0)
            r -= 180.0;
    }
    // This half turn is undone by the 180 added in the return, so a northern theta of 45 ends at
    // about 47.5; the southern one below is not, and gives 227.5.
    r -= 180.0;
    if (south)
        r -= 180.0;
    return Normalize360(Modulo(360.0, r) + 180.0);
}

// The chart's sidereal time must already be computed, and is held in radians. Zone is what has to
// be added to the local clock time to reach universal time; it is stored in degree-and-minute
// form, so it is converted before the sum and the sum converted back for DateToT.
double SkyMeridianLongitude(tChart& chart)
{
    const double ut = chart.Hour + chart.Minute / 60.0 + DMMToDeg(chart.Zone);
    const double T = ChartElementEnv().GetCalc().DateToT(chart, DegToDMM(ut));
    const double theta = RadToDeg(chart.SiderealTime);
    return SkyMeridianFromSidereal(theta, T, DMMToDeg(chart.Latitude) < 0.0);
}

int32_t SkyX(double lonDeg, double meridianDeg, bool north)
{
    // Adding 180 puts the meridian at a = 180, so x = 5000. A longitude 90 degrees further on
    // gives a = 270 and x = 7500, mirrored to 2500 for a northern place.
    const double a = Normalize360(lonDeg - meridianDeg + 180.0);
    const int32_t x = RoundHalfEven(a * 10000.0 / 360.0);
    return north ? 10000 - x : x;
}

bool SunAboveHorizon(const tChart& chart)
{
    const double sun = Normalize360(chart.BodyLongitude(PointId::Sun));
    const double descendant = Normalize360(chart.CuspLongitude(7));
    const double ascendant = Normalize360(chart.CuspLongitude(1));
    // Counting both arcs from the Descendant avoids trouble at 0 degrees: with the Descendant at
    // 300, the Ascendant at 120 and the Sun at 10, the arc is 180 and the Sun lies 70 along it, so
    // it is up. A Sun exactly on either cusp counts as not up.
    const double arc = Normalize360(ascendant - descendant);
    const double along = Normalize360(sun - descendant);
    return along > 0.0 && along < arc;
}

// --- tSkyPlanet ------------------------------------------------------------------

tSkyPlanet::tSkyPlanet(tElement* Parent, tPlanet* Body, QPoint Position, double RotationRad)
    : tGPlanet(Parent, Body, Position, QPoint(0, 0), QPoint(0, 0), RotationRad)
{
    // Cleared here, after the base constructor has run, so that no offset set there shifts the
    // glyph from its place.
    DrawOffset = QPoint();
}

// --- tSkyBackground -----------------------------------------------------------------

tSkyBackground::tSkyBackground(tElement* Parent, double MeridianLongitude, const tChartPair& Charts)
    : tChartElement(Parent), Chart(Charts.First), MeridianLongitude(MeridianLongitude)
{
    Name = QStringLiteral("SkyBackground");
    Movable = false;
    HitRadius = 0;
}

// Latitude 0 counts as north, as it does in SkyMeridianLongitude; the two tests must agree, since
// one turns the meridian and the other mirrors the strip. Without a chart the strip is drawn as a
// northern one.
bool tSkyBackground::North() const
{
    return Chart == nullptr || Chart->Latitude >= 0.0;
}

void tSkyBackground::GetInfo(QString&, QString&)
{
}

void tSkyBackground::Build()
{
    tElement::Build();
    if (Chart == nullptr)
        return;
    for (int id = 1; id <= PointId::LastCusp; ++id) {
        tPlanet* point = Chart->BodyById(id);
        if (point == nullptr)
            continue;
        // The height 5000 is the upper edge of the ground, so the glyphs stand on the horizon line
        // whatever the point's real altitude.
        const QPoint at(SkyX(point->GetLongitude(), MeridianLongitude, North()), 5000);
        AddChild(new tSkyPlanet(this, point, at, DegToRad(MeridianLongitude)));
    }
}

void tSkyBackground::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    const tOptionItem& sky = options.SkyItem(1);
    const tOptionItem& lines = options.SkyItem(2);
    tRecordElement recorder(this);

    // The ground: its own brush fills it, and the border fill then has
    // nothing left to do even where its seed lands on the outline.
    const auto ground = static_cast<tColorRef>(sky.COLORLOWER);
    recorder.SetColor(ground);
    recorder.SetBkColor(ground);
    recorder.Rectangle(1, 5000, 10000, 10000);
    recorder.FloodFill(50, 5050, ground, 1);

    recorder.SetColor(static_cast<tColorRef>(lines.COLORNATAL));
    recorder.SetTextColor(static_cast<tColorRef>(lines.COLORNATAL));
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    recorder.SetTextStyle(sky.FONTNAME, tCharset::Symbol, 0, sky.FONTSIZE);
    const bool north = North();
    for (int i = 1; i <= 12; ++i) {
        const int32_t x = SkyX((i - 1) * 30.0, MeridianLongitude, north);
        recorder.SetLineStyle(0, 1);
        recorder.Line(x, 1, x, 10000);
        int32_t glyphX = x - 417;
        // A glyph pushed past the left edge comes back in at the right: x = 300 gives -117, then
        // 9883.
        if (glyphX < 0)
            glyphX += 10000;
        // The twelve glyphs are consecutive characters starting at the first one of FONTCHAR. With
        // an empty FONTCHAR there is no first character to read, and only the sector lines are
        // drawn.
        if (!sky.FONTCHAR.isEmpty())
            recorder.TextOut(glyphX, 9900,
                             QString(QChar(static_cast<char16_t>(sky.FONTCHAR.at(0).unicode() + i - 1))));
    }

    // The altitude labels are numbers: they are written in the text font,
    // which has digits, not in the glyph font of the signs, and hang below
    // their points, so that the ones at the strip's edge stay inside it.
    const tOptionItem& text = options.TextItem();
    recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, text.FONTSIZE);
    recorder.SetTextAlign(0);
    const QString sixty = QStringLiteral("60\u00B0");
    const QString thirty = QStringLiteral("30\u00B0");
    recorder.TextOut(1, 50, sixty);
    // The 30 degree lines lie halfway between the horizon at 5000 and the strip's edges, which
    // stand for 60 degrees; each label starts 50 units below its height.
    recorder.Line(1, 2500, 10000, 2500);
    recorder.TextOut(1, 2550, thirty);
    recorder.Line(1, 7500, 10000, 7500);
    recorder.TextOut(1, 7550, thirty);
    recorder.TextOut(1, 10050, sixty);

    // Set only after the altitude lines, so that the cusp marks alone take this colour. Without a
    // chart the ground, signs and labels are already recorded by now.
    recorder.SetColor(static_cast<tColorRef>(lines.COLORUPPER));
    if (Chart == nullptr)
        return;
    for (int id = PointId::FirstCusp; id <= PointId::LastCusp; ++id) {
        const tPlanet* cusp = Chart->BodyById(id);
        if (cusp == nullptr || !cusp->Visible)
            continue;
        const int32_t x = SkyX(cusp->GetLongitude(), MeridianLongitude, north);
        recorder.Line(x, 3000, x, 7000);
    }
}
