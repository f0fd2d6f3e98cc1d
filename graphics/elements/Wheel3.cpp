/*
 * Builds and records wheels made of concentric rings around the origin. Build creates the point
 * glyphs and house cusps as children and then moves them apart, while Compose records what the
 * wheel draws itself: rings, sign borders and glyphs, aspect chords and degree ticks. tWheel4
 * inherits Compose and changes the picture through its own Build and DrawRings. The rings are
 * recorded before everything else, because tWheel4 paints them as filled discs that would cover
 * earlier marks.
 */
#include "graphics/elements/Wheel3.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"

#include <vector>

// --- tWheel3 --------------------------------------------------------------------

tWheel3::tWheel3(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3, int32_t R4)
    : tWheelElement(Parent, Charts, 40), R1(R1), R2(R2), R3(R3), R4(R4)
{
    // A tWheel4 carries this name too, as its constructor sets none.
    Name = QStringLiteral("tWheel3");
}

void tWheel3::Build()
{
    tElement::Build();
    if (Chart == nullptr)
        return;
    std::vector<tGPlanet*> glyphs;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsFirst,
        [this, &glyphs](tPlanet* point) {
            glyphs.push_back(new tWheel3Planet(this, point, Rotation, R3));
            AddChild(glyphs.back());
        },
        [this](tPlanet* cusp) { AddChild(new tHouse3(this, cusp, R1, R2, R3, R4, Rotation)); });
    // These three steps need the children to exist, and their order matters: the cusp labels must
    // reach their final places before the glyphs are spread clear of them.
    ShareSizeFactor();
    SpreadCuspLabels();
    // Puts the glyphs at 0.7, 0.8 or 0.9 of R3. With R3 = 200, a point with NUM 4 (4 mod 3 = 1)
    // stands at radius 160.
    SpreadStaggeredGlyphs(glyphs, 0.7, 0.1, R3);
}

void tWheel3::Compose()
{
    tElement::Compose();
    TOptions& options = ChartElementEnv().GetOptions();
    tRecordElement recorder(this);
    recorder.SetTextColor(static_cast<tColorRef>(options.SignItem(1).COLORNATAL));
    DrawRings(recorder);
    // Sign s starts at (s - 1) x 30 degrees and has its glyph 15 degrees further on, midway
    // between R3 and R4. Sign 12 thus starts at 330 and has its glyph at 345.
    for (int s = 1; s <= 12; ++s) {
        const QPoint p = PolarPoint((s - 1) * 30.0, R3, Rotation);
        const QPoint q = PolarPoint((s - 1) * 30.0, R4, Rotation);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        DrawSign(recorder, s, PolarPoint((s - 1) * 30.0 + 15.0, (R3 + R4) * 0.5, Rotation));
    }
    DrawAspects(recorder);
    // Set after the chords, so that the ticks don't depend on the colour DrawAspects leaves
    // behind.
    recorder.SetColor(static_cast<tColorRef>(options.BaseItem().COLORLOWER));
    RecordDegreeTicks(recorder, R3, Rotation);
}

void tWheel3::DrawRings(tRecordElement& recorder)
{
    const tOptionItem& base = ChartElementEnv().GetOptions().BaseItem();
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    // Compose sets no pen before the sign borders, so the colour and line style left here carry
    // over to them.
    recorder.SetLineStyle(0, base.LINEWIDTH);
    for (const int32_t r : {R1, R2, R3, R4})
        recorder.Circle(0, 0, r);
}

void tWheel3::DrawSign(tRecordElement& recorder, int sign, QPoint at)
{
    TOptions& options = ChartElementEnv().GetOptions();
    if (options.ShowSymbol) {
        // Cardinal, fixed and mutable signs in the signs record's upper,
        // lower and natal colours.
        const tOptionItem& signs = options.SignItem(sign);
        // Sign 7 gives 7 % 3 = 1 and so COLORUPPER. Without ShowSymbol this choice is skipped and
        // the text colour set by Compose stays.
        const int32_t color = sign % 3 == 1 ? signs.COLORUPPER : (sign % 3 == 2 ? signs.COLORLOWER : signs.COLORNATAL);
        recorder.SetTextColor(static_cast<tColorRef>(color));
    }
    RecordSignGlyph(recorder, sign, at);
}

void tWheel3::DrawAspects(tRecordElement& recorder)
{
    // Cleared before the null check, so a wheel without a chart keeps no aspects from an earlier
    // Compose.
    Aspects.Clear();
    if (Chart == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    env.GetCalc().CalcAspects(*Chart, Aspects, env.GetAspects());
    RecordChords(recorder, *Chart, *Chart, R2);
}

// --- tWheel4 --------------------------------------------------------------------

tWheel4::tWheel4(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3, int32_t R4,
                 int32_t R5)
    : tWheel3(Parent, Charts, R1, R2, R3, R4), R5(R5)
{
}

void tWheel4::Build()
{
    // Bypasses tWheel3::Build, which would add a second set of glyphs and cusps.
    tElement::Build();
    if (Chart == nullptr)
        return;
    std::vector<tGPlanet*> glyphs;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween,
        [this, &glyphs](tPlanet* point) {
            glyphs.push_back(new tWheel4Planet(this, point, Rotation, R3));
            AddChild(glyphs.back());
        },
        [this](tPlanet* cusp) { AddChild(new tHouse3(this, cusp, R1, R2, R3, R4, Rotation)); });
    ShareSizeFactor();
    SpreadCuspLabels();
    SpreadStaggeredGlyphs(glyphs, 0.7, 0.1, R3);
}

void tWheel4::DrawRings(tRecordElement& recorder)
{
    TOptions& options = ChartElementEnv().GetOptions();
    const auto background = static_cast<tColorRef>(options.BackgroundItem().COLORNATAL);
    const tOptionItem& rings = options.Wheel4Item();
    const auto outer = static_cast<tColorRef>(rings.COLORLOWER);
    const auto zodiac = static_cast<tColorRef>(rings.COLORUPPER);
    recorder.SetBkColor(background);
    recorder.SetLineStyle(0, 1);
    recorder.SetColor(outer);
    // What stays visible of each disc is the band outside the next: R4 to R5 and R2 to R3 in the
    // outer colour, R3 to R4 in the zodiac colour, R1 to R2 in the background. Reordering the
    // calls would hide the smaller discs.
    recorder.Ellipse(0, 0, R5, R5, outer);
    recorder.Ellipse(0, 0, R4, R4, zodiac);
    recorder.Ellipse(0, 0, R3, R3, outer);
    recorder.SetColor(background);
    recorder.Ellipse(0, 0, R2, R2, background);
    recorder.Ellipse(0, 0, R1, R1, static_cast<tColorRef>(rings.COLORNATAL));
    recorder.SetColor(static_cast<tColorRef>(options.BaseItem().COLORNATAL));
    recorder.Circle(0, 0, R3);
    recorder.Circle(0, 0, R4);
}
