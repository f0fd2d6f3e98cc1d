/*
 * Builds and draws chart wheels for one chart or two. Build creates child elements for the points
 * and cusps, hands them the wheel's sizes, then spreads the cusp labels and after them the glyphs,
 * which have to avoid the labels' final places. Crowding is resolved on lists of angles in
 * hundredths of a degree, where labels and lines that must not move are entered as fixed. Compose
 * records the rings and signs, then aspect chords or house lines, all turned by the same Rotation.
 */
#include "graphics/elements/Wheel.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/elements/GPlanet.h"
#include "graphics/elements/House.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A position in the chart's list for BodyByIndex, unlike the numbers 1 to 12 that
// ForEachWheelPoint looks up as ids with BodyById.
constexpr int kFirstFurtherPosition = 25;  // asteroids and configured points

// Pen style of an aspect kind's chord: solid, dashed (square), dotted
// (opposition), dash-dot (the minor kinds 6 to 10); -1 records none.
int ChordStyle(int32_t kind)
{
    switch (kind) {
    case 1: case 2: case 4: return 0;
    case 3: return 1;
    case 5: return 2;
    case 6: case 7: case 8: case 9: case 10: return 3;
    default: return -1;
    }
}

// The twelve sign boundaries from r1 to r2 and the sign glyphs in the middle
// of the ring, in the pen colour recorded before.
void RecordSignRing(const tChartElement& wheel, tRecordElement& recorder, double r1, double r2, double rotation)
{
    // Sign 2, for example, has its boundary at 30 degrees and its glyph at 45.
    for (int s = 1; s <= 12; ++s) {
        const QPoint p = PolarPoint((s - 1) * 30.0, r1, rotation);
        const QPoint q = PolarPoint((s - 1) * 30.0, r2, rotation);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
        recorder.SetTextAlign(tElementAlign::CentreBaseline);
        wheel.RecordSignGlyph(recorder, s, PolarPoint((s - 1) * 30.0 + 15.0, (r1 + r2) * 0.5, rotation));
    }
}

// Rings and sign sectors of the style-1 and style-2 wheels.
void RecordZodiacRing(const tChartElement& wheel, tRecordElement& recorder, std::initializer_list<int32_t> circles,
                      int32_t r1, int32_t r2, double rotation)
{
    TOptions& options = ChartElementEnv().GetOptions();
    const tOptionItem& base = options.BaseItem();
    recorder.SetColor(static_cast<tColorRef>(base.COLORNATAL));
    recorder.SetTextColor(static_cast<tColorRef>(options.SignItem(1).COLORNATAL));
    // This line style also holds for the sign boundaries below; just the pen colour changes before
    // them.
    recorder.SetLineStyle(0, base.LINEWIDTH);
    for (const int32_t r : circles)
        recorder.Circle(0, 0, r);
    recorder.SetColor(static_cast<tColorRef>(base.COLORUPPER));
    RecordSignRing(wheel, recorder, r1, r2, rotation);
}

// A cusp point of a chart without houses has no real place: chords to it
// are not drawn.
bool HasPlace(const tChart& chart, int32_t id)
{
    return chart.BodyById(id) != nullptr
           && (chart.HasHouses() || id < PointId::FirstCusp || id > PointId::LastCusp);
}

// The largest glyph of a spread.
double LargestGlyph(const std::vector<tGPlanet*>& glyphs)
{
    // An empty list gives 0.
    double size = 0.0;
    for (const tGPlanet* glyph : glyphs)
        size = std::max(size, glyph->GlyphSize());
    return size;
}

// The longitude (degrees) of a point of a wheel turned by rotation.
double LongitudeAt(QPoint p, double rotation)
{
    // Longitude grows counterclockwise from the left: with no rotation a point at the left has 0
    // degrees, one straight below the centre 90. The 720 added below keeps the argument of fmod
    // positive, as its result takes the sign of the argument: -90 becomes 630 and then 270.
    const double a = std::atan2(static_cast<double>(p.y()), -static_cast<double>(p.x())) + rotation;
    return std::fmod(a * 180.0 / M_PI + 720.0, 360.0);
}

// How much wider than high a cusp label of two characters stands.
constexpr double kLabelWidth = 1.25;

// The visible cusp labels among an element's children.
std::vector<tHouseElement*> CuspLabels(const tElement& wheel)
{
    // The pointers belong to the child list, so the result must be fetched anew whenever children
    // were added or removed.
    std::vector<tHouseElement*> labels;
    if (wheel.Children != nullptr)
        for (tBaseRec* child : *wheel.Children)
            if (auto* house = dynamic_cast<tHouseElement*>(child); house != nullptr && house->Visible)
                labels.push_back(house);
    return labels;
}

}  // namespace

int32_t tWheelElement::GapFor(double size, double radius) const
{
    // The room a glyph or label needs is a length, while the spreader works with angles, so the
    // radius goes in too: the same length covers a wider angle on a smaller circle.
    return SpreadGap(kGlyphRoom * size, radius);
}

void tWheelElement::ShareSizeFactor()
{
    // Has to run after the children are added and before any spreading, which measures glyphs and
    // labels. Children that are not chart elements are passed over.
    if (Children != nullptr)
        for (tBaseRec* child : *Children)
            if (auto* element = dynamic_cast<tChartElement*>(child)) {
                element->SizeFactor = SizeFactor;
                element->TextScale = TextScale;
            }
}

// Enters the labels that reach into a glyph circle as fixed obstacles and returns the room the
// widest of them needs, or 0 if there is none. The caller widens its gap to that, since one gap
// holds for the whole circle.
double tWheelElement::AddLabelsNear(tSpreadList& spread, std::vector<std::unique_ptr<tSpreadRec>>& recs,
                                    double radius, double glyphSize) const
{
    double widest = 0.0;
    for (const tHouseElement* label : CuspLabels(*this)) {
        if (std::abs(label->LabelRadius() - radius) >= LabelRoom(glyphSize, *label))
            continue;
        // The list keeps plain pointers, so recs must live for as long as the list is used, or
        // hand its entries over to an owner.
        recs.push_back(std::make_unique<tSpreadRec>());
        recs.back()->Angle = RoundHalfEven(LongitudeAt(QPoint(label->X, label->Y), Rotation) * 100.0);
        recs.back()->Fixed = true;
        spread.Add(recs.back().get());
        // A glyph stands lower than the baseline of a label by SizeFactor.
        widest = std::max(widest, kLabelWidth * label->LabelSize() + SizeFactor);
    }
    return widest;
}

// Half of each height counts, because the distance compared with it runs from the middle of one to
// the middle of the other.
double tWheelElement::LabelRoom(double glyphSize, const tHouseElement& label) const
{
    // A glyph stands a little lower than the baseline of a label.
    return kGlyphRoom * (glyphSize + label.LabelSize()) / 2.0 + SizeFactor;
}

// Sorts the labels by radius, gathers those on nearly the same circle and spreads each group on
// the mean radius of its members.
void tWheelElement::SpreadCuspLabels()
{
    std::vector<tHouseElement*> labels = CuspLabels(*this);
    // All labels are placed before the sort, because everything below reads their radius and
    // position.
    for (tHouseElement* label : labels)
        label->PlaceLabelClear();
    std::sort(labels.begin(), labels.end(),
              [](const tHouseElement* a, const tHouseElement* b) { return a->LabelRadius() < b->LabelRadius(); });
    // Labels whose circles lie closer than a label's height share a circle.
    for (std::size_t first = 0; first < labels.size();) {
        double size = labels[first]->LabelSize();
        std::size_t last = first + 1;
        // Each label is compared with the one before it, not with the first of the group, so a
        // group can grow like a chain. If the room is 100, radii 500, 580 and 660 form one group
        // and 800 starts the next.
        while (last < labels.size()
               && labels[last]->LabelRadius() - labels[last - 1]->LabelRadius() < kGlyphRoom * size) {
            size = std::max(size, labels[last]->LabelSize());
            ++last;
        }
        tSpreadList spread;
        std::vector<std::unique_ptr<tSpreadRec>> recs;
        double radius = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            recs.push_back(std::make_unique<tSpreadRec>());
            recs.back()->Angle = RoundHalfEven(LongitudeAt(QPoint(labels[i]->X, labels[i]->Y), Rotation) * 100.0);
            // Labels of the angles hold their places; the others give way to them.
            recs.back()->Fixed = labels[i]->IsAngle();
            spread.Add(recs.back().get());
            radius += labels[i]->LabelRadius() / static_cast<double>(last - first);
        }
        spread.Sort();
        spread.SpreadApart(radius, GapFor(kLabelWidth * size, radius));
        // Sorting changes the order of the list but not of recs, so entry i - first still belongs
        // to label i.
        for (std::size_t i = first; i < last; ++i)
            if (!recs[i - first]->Fixed)
                labels[i]->MoveLabel(recs[i - first]->Angle / 100.0);
        first = last;
    }
}

// Spreads the visible glyphs of one circle. Their entries carry the glyph in Element and no angle
// is read back here, unlike in SpreadCuspLabels, where each label is moved by hand.
void tWheelElement::SpreadGlyphs(const std::vector<tGPlanet*>& glyphs, double radius)
{
    tSpreadList spread;
    std::vector<std::unique_ptr<tSpreadRec>> recs;
    std::vector<tGPlanet*> shown;
    for (tGPlanet* glyph : glyphs) {
        if (!glyph->Visible || glyph->Body == nullptr)
            continue;
        shown.push_back(glyph);
        recs.push_back(std::make_unique<tSpreadRec>());
        recs.back()->Angle = RoundHalfEven(glyph->Body->GetLongitude() * 100.0);
        recs.back()->Element = glyph;
        spread.Add(recs.back().get());
    }
    // Measured over the glyphs shown, so a large hidden glyph does not widen the gaps.
    const double size = LargestGlyph(shown);
    const double labels = AddLabelsNear(spread, recs, radius, size);
    AddLinesAcross(spread, recs, radius, size);
    spread.Sort();
    spread.SpreadApart(radius, GapFor(std::max(size, labels), radius));
}

void tWheelElement::SpreadStaggeredGlyphs(const std::vector<tGPlanet*>& glyphs, double base, double step,
                                          double radius)
{
    // Glyphs go to three circles by the remainder of NUM divided by 3, and each circle is spread
    // by itself. With base 0.4 and step 0.2, NUM 4 leaves 1 and lands at 0.6 of the radius.
    for (int ring = 0; ring < 3; ++ring) {
        std::vector<tGPlanet*> on;
        for (tGPlanet* glyph : glyphs)
            if (glyph->Body != nullptr && glyph->Body->NUM % 3 == ring)
                on.push_back(glyph);
        SpreadGlyphs(on, (base + step * ring) * radius);
    }
}

std::vector<QLine> tWheelElement::CrossingLines()
{
    std::vector<QLine> lines;
    for (tHouseElement* house : CuspLabels(*this)) {
        const std::vector<QLine> own = house->Lines();
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return lines;
}

// Each line that passes through the band of a glyph circle becomes one fixed entry, centred on the
// angles the line covers there and as wide as they are. Lines that miss the band add nothing.
void tWheelElement::AddLinesAcross(tSpreadList& spread, std::vector<std::unique_ptr<tSpreadRec>>& recs,
                                   double radius, double glyphSize)
{
    // A glyph stands within half its room of its place, on the circle and
    // across it.
    const double room = kGlyphRoom * glyphSize / 2.0;
    // Where the glyphs' room exceeds the radius, the band has no hole and the inner test below is
    // skipped.
    const double inner = std::max(0.0, radius - room);
    const double outer = radius + room;
    for (const QLine& line : CrossingLines()) {
        const QPointF p = line.p1();
        const QPointF d = QPointF(line.p2()) - p;
        // Where along the line (0 to 1) it lies within a radius.
        const auto within = [&](double r, double& from, double& to) {
            // Solves |p + t * d| = r for t, with b as half the linear term. A line of no length or
            // one that misses the circle has no solution. For a line from (0, -50) to (0, -150)
            // and r = 100, t runs from -1.5, cut to 0, up to 0.5.
            const double a = QPointF::dotProduct(d, d);
            const double b = QPointF::dotProduct(p, d);
            const double disc = b * b - a * (QPointF::dotProduct(p, p) - r * r);
            if (a <= 0.0 || disc < 0.0)
                return false;
            from = std::max(0.0, (-b - std::sqrt(disc)) / a);
            to = std::min(1.0, (-b + std::sqrt(disc)) / a);
            return from <= to;
        };
        double from = 0.0, to = 0.0, in0 = 0.0, in1 = 0.0;
        if (!within(outer, from, to))
            continue;
        // The pieces within the band around the circle, outside its inner
        // edge; the angles a piece covers lie between those of its ends.
        std::vector<double> ends;
        // The part inside the inner edge is cut out, which leaves up to two pieces. The line
        // above, with edges at 90 and 110, is within the inner edge for t from 0 to 0.4 and within
        // the outer one up to 0.6, so the piece from 0.4 to 0.6 remains.
        if (inner > 0.0 && within(inner, in0, in1)) {
            if (from < in0)
                ends.insert(ends.end(), {from, in0});
            if (in1 < to)
                ends.insert(ends.end(), {in1, to});
        } else {
            ends.insert(ends.end(), {from, to});
        }
        // The line lies wholly inside the inner edge and does not reach the glyphs.
        if (ends.empty())
            continue;
        const auto longitude = [&](double t) {
            const QPointF at = p + t * d;
            return LongitudeAt(QPoint(RoundHalfEven(at.x()), RoundHalfEven(at.y())), Rotation);
        };
        const double first = longitude(ends.front());
        double low = 0.0, high = 0.0;
        for (const double t : ends) {
            // Offsets are taken from the first end and brought into -180 to 180, so that a line
            // across 0 degrees is not taken for one going the long way round: from 359 to 3 the
            // offset is 4.
            double off = std::fmod(longitude(t) - first + 540.0, 360.0) - 180.0;
            low = std::min(low, off);
            high = std::max(high, off);
        }
        recs.push_back(std::make_unique<tSpreadRec>());
        // In that example the middle is 359 + 2 degrees, wrapped to 1, so Angle is 100 and Width
        // 400. The width is rounded up so that the entry does not come out narrower than the line.
        recs.back()->Angle = RoundHalfEven(std::fmod(first + (low + high) / 2.0 + 360.0, 360.0) * 100.0);
        recs.back()->Fixed = true;
        recs.back()->Width = static_cast<int32_t>(std::ceil((high - low) * 100.0));
        spread.Add(recs.back().get());
    }
}

// The rotation is worked out once, on creation, and from the first chart even if the pair has a
// second one.
tWheelElement::tWheelElement(tElement* Parent, const tChartPair& Charts, int32_t HitRadius)
    : tChartElement(Parent), Chart(Charts.First), Rotation(WheelRotation(Charts.First))
{
    Movable = false;
    this->HitRadius = HitRadius;
}

void tWheelElement::GetInfo(QString&, QString& Text)
{
    Text.clear();
}

void tWheelElement::GetExInfo(QString&, QString& Text)
{
    Text.clear();
    const tChartElementEnv& env = ChartElementEnv();
    // AspectsText is tested before it is called; without it or without a chart the text stays
    // empty.
    if (Chart != nullptr && env.AspectsText)
        Text = env.AspectsText(*Chart, env.GetOptions().AnalysisSection(0));
}

double WheelRotation(const tChart* chart)
{
    // Without a chart or without houses the wheel is not turned, whatever the start option says.
    if (chart == nullptr || !chart->HasHouses())
        return 0.0;
    double degrees = 0.0;
    switch (ChartElementEnv().GetOptions().StartGraphic) {
    // The longitude equal to the rotation stands at the left, so this puts the first cusp there.
    // If the cusp is missing, the wheel stays unturned.
    case 1:
        if (const tPlanet* cusp = chart->HouseCusp(1))
            degrees = cusp->GetLongitude();
        break;
    // The extra 90 degrees bring the node to the top: with the node at 20, longitude 110 stands at
    // the left.
    case 2:
        if (const tPlanet* node = chart->BodyById(PointId::Node))
            degrees = node->GetLongitude() + 90.0;
        break;
    default:
        break;
    }
    return degrees * M_PI / 180.0;
}

void RecordDegreeTicks(tRecordElement& recorder, double radius, double rotation)
{
    // Starting at 1 and ending at 360 draws the tick at 0 degrees once. Ticks point inwards from
    // the circle, every fifth twice as long as the rest.
    for (int d = 1; d <= 360; ++d) {
        const QPoint p = PolarPoint(d, radius, rotation);
        const QPoint q = ScaledPoint(p, d % 5 == 0 ? 0.96 : 0.98);
        recorder.Line(p.x(), p.y(), q.x(), q.y());
    }
}

void RecordAspectChord(tRecordElement& recorder, int32_t kind, QPoint p, QPoint q)
{
    const tOptionItem& record = ChartElementEnv().GetOptions().AspectItem(kind);
    recorder.SetColor(static_cast<tColorRef>(record.COLORNATAL));
    // Kinds without a style of their own keep the style left before them.
    const int style = ChordStyle(kind);
    if (style >= 0)
        recorder.SetLineStyle(static_cast<uint8_t>(style), record.LINEWIDTH);
    recorder.Line(p.x(), p.y(), q.x(), q.y());
    // Back to a solid line of width 1, so that a dashed chord does not pass its style on to a
    // following kind that has none.
    recorder.SetLineStyle(0, 1);
}

bool DrawnOnSecondChart(const tPlanet& point)
{
    // Both 36 and 48 are left out. ForEachWheelPoint asks this for the further positions alone;
    // ids 1 to 12 are passed on without the test.
    return point.NUM < 36 || point.NUM > 48;
}

// The order of these calls becomes the order of the children where Build adds them. Cusps come
// first for CuspsFirst and after the ids 1 to 12 for the other orders; points the chart does not
// have are skipped.
void ForEachWheelPoint(const tChart& chart, tWheelOrder order, const std::function<void(tPlanet*)>& point,
                       const std::function<void(tPlanet*)>& cusp)
{
    const auto cusps = [&]() {
        if (chart.HasHouses())
            for (int n = 1; n <= 12; ++n)
                if (tPlanet* p = chart.HouseCusp(n))
                    cusp(p);
    };
    if (order == tWheelOrder::CuspsFirst)
        cusps();
    for (int id = 1; id <= 12; ++id)
        if (tPlanet* p = chart.BodyById(id))
            point(p);
    if (order != tWheelOrder::CuspsFirst)
        cusps();
    // Positions count from 1, so the last one equals Count(). A chart with fewer than 25 entries
    // has no further points.
    for (int position = kFirstFurtherPosition; position <= chart.Count(); ++position) {
        tPlanet* p = chart.BodyByIndex(position);
        if (p != nullptr && (order != tWheelOrder::SecondChart || DrawnOnSecondChart(*p)))
            point(p);
    }
}

void tWheelElement::RecordChords(tRecordElement& recorder, const tChart& first, const tChart& second, double radius)
{
    // planet1 is looked up in the first chart and planet2 in the second; a wheel of one chart
    // passes the same chart twice. Both ends lie on the same circle.
    for (const tAspectrec* aspect : Aspects) {
        if (!HasPlace(first, aspect->planet1) || !HasPlace(second, aspect->planet2))
            continue;
        RecordAspectChord(recorder, aspect->kind, PolarPoint(first.BodyLongitude(aspect->planet1), radius, Rotation),
                          PolarPoint(second.BodyLongitude(aspect->planet2), radius, Rotation));
    }
}

// --- tWheel ---------------------------------------------------------------------

tWheel::tWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2)
    : tWheelElement(Parent, Charts, 80), R1(R1), R2(R2)
{
}

tWheel::~tWheel()
{
    ClearSpread();
}

// Frees the entries but not the glyphs they point to, which are children of the wheel. Clearing
// the list afterwards keeps a second call from deleting the same entries again.
void tWheel::ClearSpread()
{
    for (tSpreadRec* rec : Spread)
        delete rec;
    Spread.Clear();
}

void tWheel::AddSpreadGlyph(tPlanet* point)
{
    auto* glyph = new tWheelPlanet(this, point, Rotation, R1, R2);
    AddChild(glyph);
    // Only the glyphs drawn are spread. A hidden point is never drawn, yet
    // between two visible ones it would stop the spreader from comparing
    // them: hidden house rulers share the longitudes of their planets and
    // would leave the crowded glyphs piled on each other.
    if (!glyph->Visible)
        return;
    auto* rec = new tSpreadRec;
    rec->Angle = RoundHalfEven(point->GetLongitude() * 100.0);
    rec->Element = glyph;
    Spread.Add(rec);
}

void tWheel::Build()
{
    tElement::Build();
    // The glyph elements of an earlier build are gone with the children.
    ClearSpread();
    if (Chart == nullptr)
        return;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween, [this](tPlanet* point) { AddSpreadGlyph(point); },
        [this](tPlanet* cusp) { AddChild(new tHouse(this, cusp, R1, R2, Rotation)); });
    ShareSizeFactor();
    SpreadFirstChart();
}

// Can run more than once for the same children: it starts over from the longitudes of the bodies,
// so shifts from an earlier pass do not add up.
void tWheel::SpreadFirstChart()
{
    // The glyphs are gathered before ClearSpread deletes the entries that lead to them. Entries
    // without a glyph are the fixed labels and lines of an earlier pass; they are dropped here and
    // worked out anew below.
    std::vector<tGPlanet*> glyphs;
    for (const tSpreadRec* rec : Spread)
        if (rec->Element != nullptr)
            glyphs.push_back(rec->Element);
    ClearSpread();
    for (tGPlanet* glyph : glyphs) {
        auto* rec = new tSpreadRec;
        rec->Angle = RoundHalfEven(glyph->Body->GetLongitude() * 100.0);
        rec->Element = glyph;
        Spread.Add(rec);
    }
    const double radius = 1.2 * R2;
    const double size = LargestGlyph(glyphs);
    // The other cusps' labels stand inside the glyphs' circle, nearer the
    // ring on a small wheel so that no glyph runs into them.
    for (tHouseElement* label : CuspLabels(*this))
        if (dynamic_cast<tHouse*>(label) != nullptr && !label->IsAngle())
            label->SetLabelRadius(std::min(label->LabelRadius(), radius - LabelRoom(size, *label) - 2.0));
    // Comes after the radii are set, because labels are grouped by radius, and before
    // AddLabelsNear, which has to see their final places.
    SpreadCuspLabels();
    // The labels of the angles stand on the glyphs' circle, and the
    // markers of the angles cross it: the glyphs keep away from them.
    std::vector<std::unique_ptr<tSpreadRec>> fixed;
    const double widest = AddLabelsNear(Spread, fixed, radius, size);
    AddLinesAcross(Spread, fixed, radius, size);
    // The spreader's entries are the wheel's to free.
    for (std::unique_ptr<tSpreadRec>& rec : fixed)
        rec.release();
    // Glyphs, labels and lines were appended one kind after another; the spreader compares
    // neighbours, so they must be in order of angle first.
    Spread.Sort();
    Spread.SpreadApart(radius, GapFor(std::max(size, widest), radius));
}

void tWheel::Compose()
{
    tElement::Compose();
    tRecordElement recorder(this);
    RecordZodiacRing(*this, recorder, {R1, R2}, R1, R2, Rotation);
    DrawAspects(recorder);
}

void tWheel::DrawAspects(tRecordElement& recorder)
{
    recorder.SetColor(static_cast<tColorRef>(ChartElementEnv().GetOptions().BaseItem().COLORLOWER));
    RecordDegreeTicks(recorder, R2, Rotation);
    // Cleared before the chart is tested, so that no aspects of an earlier drawing remain when
    // there is no chart.
    Aspects.Clear();
    if (Chart == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    env.GetCalc().CalcAspects(*Chart, Aspects, env.GetAspects());
    RecordChords(recorder, *Chart, *Chart, R1);
}


// --- tTwoWheel --------------------------------------------------------------------

tTwoWheel::tTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2)
    : tWheel(Parent, Charts, R1, R2), SecondChart(Charts.Second)
{
}

void tTwoWheel::Build()
{
    tWheel::Build();
    // The base build has already placed the first chart's glyphs, so they stand as they are;
    // DrawAspects then records no chords.
    if (SecondChart == nullptr)
        return;
    std::vector<tGPlanet*> glyphs;
    ForEachWheelPoint(
        *SecondChart, tWheelOrder::SecondChart,
        [this, &glyphs](tPlanet* point) {
            glyphs.push_back(new tWheelPlanet2(this, point, Rotation, R1, R2));
            AddChild(glyphs.back());
        },
        [this](tPlanet* cusp) { AddChild(new tHouse2(this, cusp, R1, R2, Rotation)); });
    // The call in the base build ran before the second chart's elements existed, so they get their
    // sizes here.
    ShareSizeFactor();
    // The second chart's cusp lines cross the first chart's glyph circle.
    SpreadFirstChart();
    // Outside the first chart's glyphs, on the outermost of the staggered
    // circles, with the second chart's angle labels among them.
    SpreadGlyphs(glyphs, 1.9 * R1);
}

void tTwoWheel::DrawAspects(tRecordElement& recorder)
{
    // Unlike the wheel of one chart this records no degree ticks, and the chords join points of
    // the first chart to points of the second.
    Aspects.Clear();
    if (Chart == nullptr || SecondChart == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    env.GetCalc().CalcCompareAspects(*Chart, *SecondChart, Aspects, env.GetAspects());
    RecordChords(recorder, *Chart, *SecondChart, R1);
}

// --- tUSWheel ---------------------------------------------------------------------

tUSWheel::tUSWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3)
    : tWheelElement(Parent, Charts, 40), R1(R1), R2(R2), R3(R3)
{
}

void tUSWheel::Build()
{
    tElement::Build();
    if (Chart == nullptr)
        return;
    std::vector<tGPlanet*> glyphs;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween,
        [this, &glyphs](tPlanet* point) {
            glyphs.push_back(new tUSWheelPlanet(this, point, Rotation, R1, R2));
            AddChild(glyphs.back());
        },
        [this](tPlanet* cusp) { AddChild(new tUSHouse(this, cusp, Rotation, R1, R2)); });
    ShareSizeFactor();
    // The labels have to be settled before the glyphs, which treat them as obstacles.
    SpreadCuspLabels();
    // The three circles lie at 0.4, 0.6 and 0.8 of R1, inside the zodiac ring's first circle.
    SpreadStaggeredGlyphs(glyphs, 0.4, 0.2, R1);
}

void tUSWheel::Compose()
{
    tElement::Compose();
    tRecordElement recorder(this);
    RecordZodiacRing(*this, recorder, {R1, R2, R3}, R1, R2, Rotation);
    // Rings and signs are drawn even without a chart; house lines need one that has houses.
    if (Chart == nullptr || !Chart->HasHouses())
        return;
    // The angles' house lines solid, the others dotted.
    for (int n = 1; n <= 12; ++n) {
        QLine line;
        if (!HouseLine(n, line))
            continue;
        // The remainder is 1 for houses 1, 4, 7 and 10. HouseCusp(n) can be used without a test,
        // as HouseLine has just found that cusp.
        recorder.SetLineStyle(n % 3 == 1 ? 0 : 2, Chart->HouseCusp(n)->LineWidth());
        recorder.Line(line.x1(), line.y1(), line.x2(), line.y2());
    }
}

// Compose and CrossingLines both take their lines from here, so the glyphs keep clear of the very
// lines that are drawn. When it returns false, line is left unchanged.
bool tUSWheel::HouseLine(int n, QLine& line) const
{
    const tPlanet* cusp = Chart != nullptr && Chart->HasHouses() ? Chart->HouseCusp(n) : nullptr;
    if (cusp == nullptr)
        return false;
    line = QLine(PolarPoint(cusp->GetLongitude(), R1, Rotation), PolarPoint(cusp->GetLongitude(), R3, Rotation));
    return true;
}

// The house lines are recorded by the wheel itself and belong to no cusp element, so they are
// added to those the elements report.
std::vector<QLine> tUSWheel::CrossingLines()
{
    std::vector<QLine> lines = tWheelElement::CrossingLines();
    for (int n = 1; n <= 12; ++n) {
        QLine line;
        if (HouseLine(n, line))
            lines.push_back(line);
    }
    return lines;
}

// --- tUSTwoWheel --------------------------------------------------------------------

tUSTwoWheel::tUSTwoWheel(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3)
    : tUSWheel(Parent, Charts, R1, R2, R3), SecondChart(Charts.Second)
{
}

void tUSTwoWheel::Build()
{
    if (Chart == nullptr)
        return;
    std::vector<tGPlanet*> inner;
    ForEachWheelPoint(
        *Chart, tWheelOrder::CuspsBetween,
        [this, &inner](tPlanet* point) {
            inner.push_back(new tUSWheelPlanet(this, point, Rotation, R1, R2));
            AddChild(inner.back());
        },
        [this](tPlanet* cusp) { AddChild(new tUSTwoHouse(this, cusp, Rotation, R1, R2)); });
    // With no second chart the glyphs are spread as in the wheel of one chart.
    if (SecondChart == nullptr) {
        ShareSizeFactor();
        SpreadCuspLabels();
        SpreadStaggeredGlyphs(inner, 0.4, 0.2, R1);
        return;
    }
    std::vector<tGPlanet*> outer;
    ForEachWheelPoint(
        *SecondChart, tWheelOrder::SecondChart,
        [this, &outer](tPlanet* point) {
            outer.push_back(new tUSWheelPlanet2(this, point, Rotation, R1, R2));
            AddChild(outer.back());
        },
        [this](tPlanet* cusp) { AddChild(new tUSHouse2(this, cusp, R1, R2, Rotation)); });
    ShareSizeFactor();
    // The labels are spread once, after the cusps of both charts have become children, so that
    // labels of the two charts also make room for each other.
    SpreadCuspLabels();
    SpreadStaggeredGlyphs(inner, 0.4, 0.2, R1);
    // One circle between the second chart's cusp labels and its angles'.
    SpreadGlyphs(outer, 1.75 * R1);
}
