/*
 * Computes the twelve house cusps of a chart from the sidereal time, latitude and T stored in it,
 * so those three must be set first. CalcHouses packs them into one input, writes cusp 1 and picks
 * a routine by the chart's house code; that routine writes the other cusps straight into the
 * chart, often from cusps written a moment earlier. The Placidus routine also serves Porphyry and
 * Topocentric, which take its polar test and its cusp 10 and then replace the intermediate cusps.
 * Every cusp goes in through one setter that wraps it into a single turn, so the formulas may
 * leave that range.
 */
#include "engine/calc/Houses.h"

#include <algorithm>
#include <cmath>

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"

// House-system formulas: R. Holden, "The Elements of House Division" (1977);
// M. Munkasey, "House Systems" (1991).

namespace {

// Latitude of the polar circle as packed D.MM (66 degrees 33 minutes).
constexpr double PolarCirclePacked = 66.33;
// The Placidus iteration converges in a handful of steps; the limit only
// guards against arguments near the polar circle.
constexpr int PlacidusMaxSteps = 100;

// The values are the codes held in the chart, so the order is fixed: Equal must stay 3, the code
// written by the polar fallback.
enum HouseCode { Placidus = 0, Campanus, Regiomontanus, Equal, Koch, Meridian, Morinus, Porphyry, Topocentric };

struct tHouseInput {
    double ramc;    // radians
    double phi;     // radians
    double epsRad;  // obliquity of date
    bool south;
};

void SetCusp(tChart& chart, int n, double deg)
{
    chart.SetCuspLongitude(n, Normalize360(deg));
}

double Cusp(const tChart& chart, int n) { return chart.CuspLongitude(n); }

// Needs from..to within 1..6 and already written, since the partners land on n + 6.
void OppositeCusps(tChart& chart, int from, int to)
{
    for (int n = from; n <= to; ++n)
        SetCusp(chart, n + 6, Cusp(chart, n) + 180.0);
}

void EqualHouses(tChart& chart)
{
    const double c1 = Cusp(chart, 1);
    for (int n = 2; n <= 12; ++n)
        SetCusp(chart, n, c1 + (n - 1) * 30.0);
}

bool BeyondPolarCircle(const tChart& chart, const tHouseInput& in)
{
    // The semi-arcs are undefined where |tan phi tan eps| reaches 1; the
    // packed limit covers the usual case, the product any obliquity of date.
    return std::fabs(chart.Latitude) > PolarCirclePacked ||
           std::fabs(std::tan(in.phi) * std::tan(in.epsRad)) >= 1.0;
}

// Returns false when the chart fell back to Equal houses.
bool PlacidusHouses(tChart& chart, const tHouseInput& in)
{
    // Porphyry and Topocentric stop on false; going on would overwrite the Equal cusps while the
    // code already says Equal.
    if (BeyondPolarCircle(chart, in)) {
        chart.HouseSystem = Equal;
        EqualHouses(chart);
        return false;
    }
    // K is below 1 after the test above. Its sign is dropped; a southern chart instead turns the
    // meridian by 12 hours here and the longitude back by 180 degrees below.
    const double K = std::fabs(std::tan(in.phi) * std::tan(in.epsRad));
    double H = in.ramc * 12.0 / Pi;
    if (in.south)
        H += 12.0;
    double A = 0.0;
    for (int k = 2; k <= 6; ++k) {
        // Cusps 2 and 3 are solved directly, 4 to 6 as the opposites of 10 to 12. For k = 2 to 6,
        // f is 2/3, 1/3, 0, 1/3, 2/3 and 30 * b is 120, 150, 0, 30, 60 degrees, so k = 5 solves
        // cusp 11 from the meridian plus 30 degrees.
        const double f = std::abs(k - 4) / 3.0;
        const int b = k <= 3 ? k + 2 : std::abs(k - 4);
        const double base = 15.0 * H + 30.0 * b;
        double x = 0.0;
        for (int step = 0; step < PlacidusMaxSteps; ++step) {
            // x depends on A and A on x, so both are repeated until A moves by less than 0.0001
            // radians, about 0.006 degrees. A carries over from the previous cusp as the first
            // guess.
            x = Modulo(360.0, base + f * RadToDeg(A));
            const double next = ArcSinSafe(std::sin(DegToRad(x)) * K);
            const bool done = std::fabs(next - A) < 0.0001;
            A = next;
            if (done)
                break;
        }
        double lon;
        if (std::fabs(180.0 - x) == 90.0)
            lon = 180.0 - x;
        else
            lon = RadToDeg(std::atan(std::tan(DegToRad(x)) / std::cos(in.epsRad)));
        if (std::fabs(180.0 - x) < 90.0)
            lon -= 180.0;
        if (k > 3)
            lon -= 180.0;
        if (in.south)
            lon -= 180.0;
        SetCusp(chart, k, Modulo(360.0, lon));
    }
    OppositeCusps(chart, 1, 6);
    return true;
}

void CampanusOrRegiomontanus(tChart& chart, const tHouseInput& in, bool campanus)
{
    const double half = 0.5, root = std::sqrt(3.0) / 2.0;
    for (const int n : {2, 3, 11, 12}) {
        const double a = n == 2 || n == 12 ? root : half;
        const double b = a == root ? half : root;
        double pole, x;
        if (campanus) {
            pole = std::asin(a * std::sin(in.phi));
            // b / cos P reaches 1 at the poles; rounding must not push it over.
            const double B = std::asin(std::clamp(b / std::cos(pole), -1.0, 1.0));
            // AscendantOf at the plain ramc gives cusp 1, so cusps 2 and 3 move the meridian
            // forward and 11 and 12 move it back. On the equator B is 30 degrees for 2 and 12 and
            // 60 for 3 and 11, the same steps as Regiomontanus.
            x = n <= 3 ? in.ramc + B : in.ramc - B;
        } else {
            pole = std::atan(a * std::tan(in.phi));
            x = in.ramc + (n <= 3 ? n - 1 : n - 13) * Pi / 6.0;
        }
        SetCusp(chart, n, RadToDeg(AscendantOf(x, pole, in.epsRad)));
    }
    double mc = RadToDeg(std::atan(std::tan(in.ramc) / std::cos(in.epsRad)));
    if (std::cos(in.ramc) < 0.0)
        mc += 180.0;
    SetCusp(chart, 10, mc);
    SetCusp(chart, 4, Cusp(chart, 10) + 180.0);
    OppositeCusps(chart, 1, 3);
    SetCusp(chart, 5, Cusp(chart, 11) + 180.0);
    SetCusp(chart, 6, Cusp(chart, 12) + 180.0);
}

// arctan(num / den) brought into the right quadrant the way the systems below
// need it: plus pi when negative, plus pi again when quadrant is negative.
double QuadrantAtan(double num, double den, double quadrant)
{
    // For num = -1, den = 1 and a negative quadrant, the arctangent of -45 degrees becomes 135 and
    // then 315.
    double v = std::atan(num / den);
    if (v < 0.0)
        v += Pi;
    if (quadrant < 0.0)
        v += Pi;
    return v;
}

void KochHouses(tChart& chart, const tHouseInput& in)
{
    if (BeyondPolarCircle(chart, in)) {
        chart.HouseSystem = Equal;
        EqualHouses(chart);
        return;
    }
    const double sinEps = std::sin(in.epsRad), cosEps = std::cos(in.epsRad);
    const double ad = ArcSin(std::tan(in.epsRad) * std::sin(in.ramc) * std::tan(in.phi));
    for (int n = 1; n <= 12; ++n) {
        // For n = 3, a is 150 and f is 2/3: the meridian advances by 150 degrees plus two thirds
        // of ad. For n = 1, f is 0 and the ascendant comes out again.
        const double a = Normalize360(30.0 * n + 60.0);
        const double f = a < 180.0 ? a / 90.0 - 1.0 : a / 90.0 - 3.0;
        const double s = a < 180.0 ? 1.0 : -1.0;
        const double x = DegToRad(Normalize360(RadToDeg(in.ramc) + a + f * RadToDeg(ad)));
        SetCusp(chart, n,
                RadToDeg(QuadrantAtan(std::sin(x), cosEps * std::cos(x) - sinEps * s * std::tan(in.phi),
                                      std::sin(x))));
    }
}

void MeridianOrMorinus(tChart& chart, const tHouseInput& in, bool morinus)
{
    const double cosEps = std::cos(in.epsRad);
    for (int n = 1; n <= 12; ++n) {
        // n = 10 adds a full turn, hence the meridian itself. Cusp 1 is overwritten too and need
        // not equal the ascendant here.
        const double x = in.ramc + DegToRad(30.0 * n + 60.0);
        double v;
        if (morinus) {
            const double y = cosEps * std::sin(x);
            v = QuadrantAtan(y, std::cos(x), y);
        } else {
            v = QuadrantAtan(std::sin(x), cosEps * std::cos(x), std::sin(x));
        }
        SetCusp(chart, n, RadToDeg(v));
    }
}

void PorphyryHouses(tChart& chart, const tHouseInput& in)
{
    if (!PlacidusHouses(chart, in))
        return;
    // With c10 = 280 and c1 = 10, q1 is -270 + 360 = 90, so cusps 5 and 6 become 130 and 160; q2
    // is 100 - 10 = 90, so cusps 2 and 3 become 40 and 70.
    const double c1 = Cusp(chart, 1), c10 = Cusp(chart, 10);
    double q1 = c1 - c10;
    if (q1 < 0.0)
        q1 += 360.0;
    SetCusp(chart, 5, c10 + 180.0 + q1 / 3.0);
    SetCusp(chart, 6, c10 + 180.0 + 2.0 * q1 / 3.0);
    double q2 = Normalize360(c10 + 180.0) - c1;
    if (q2 < 0.0)
        q2 += 360.0;
    SetCusp(chart, 2, c1 + q2 / 3.0);
    SetCusp(chart, 3, c1 + 2.0 * q2 / 3.0);
    SetCusp(chart, 4, c1 + q2);
    OppositeCusps(chart, 1, 6);
}

void TopocentricHouses(tChart& chart, const tHouseInput& in)
{
    if (!PlacidusHouses(chart, in))
        return;
    SetCusp(chart, 4, Cusp(chart, 10) + 180.0);
    const double p1 = std::atan(std::tan(in.phi) / 3.0);
    const double p2 = std::atan(2.0 * std::tan(in.phi) / 3.0);
    const auto value = [&](double x, double pole) {
        const double A = std::atan(std::tan(pole) / std::cos(x));
        return QuadrantAtan(std::cos(A) * std::tan(x), std::cos(A + in.epsRad), std::sin(x));
    };
    const double step = Pi / 6.0;
    // Cusps 11 and 12 are solved and turned by pi into 5 and 6, so that one call below can fill 7
    // to 12.
    SetCusp(chart, 5, RadToDeg(value(in.ramc + step, p1) + Pi));
    SetCusp(chart, 6, RadToDeg(value(in.ramc + 2 * step, p2) + Pi));
    SetCusp(chart, 1, RadToDeg(value(in.ramc + 3 * step, in.phi)));
    SetCusp(chart, 2, RadToDeg(value(in.ramc + 4 * step, p2)));
    SetCusp(chart, 3, RadToDeg(value(in.ramc + 5 * step, p1)));
    OppositeCusps(chart, 1, 6);
}

}  // namespace

double AscendantOf(double ramcRad, double poleRad, double epsRad)
{
    // The sign of den picks between two opposite points that share one tangent. For ramc 90
    // degrees and pole 0, den is positive and the result is 180 degrees. Results can be negative,
    // so the caller must normalise.
    const double den = std::sin(ramcRad) * std::cos(epsRad) + std::tan(poleRad) * std::sin(epsRad);
    double asc = std::atan(-std::cos(ramcRad) / den);
    if (den > 0.0)
        asc += Pi;
    return asc;
}

double ObliquityDeg(double T)
{
    const double omegaDeg = Normalize360(125.0445 - 1934.13618 * T + 0.00208 * T * T);
    return (84381.0 - 47.0 * T + 9.0 * std::cos(DegToRad(omegaDeg))) / 3600.0;
}

void CalcHouses(tChart& chart)
{
    tHouseInput in;
    in.ramc = chart.SiderealTime;
    in.phi = DMMToRad(chart.Latitude);
    in.epsRad = DegToRad(ObliquityDeg(chart.T));
    in.south = chart.Latitude < 0.0;

    // Must precede the switch: the Equal, Porphyry and opposite-cusp steps read cusp 1.
    SetCusp(chart, 1, RadToDeg(AscendantOf(in.ramc, in.phi, in.epsRad)));
    switch (chart.HouseSystem) {
    case Campanus:
        CampanusOrRegiomontanus(chart, in, true);
        break;
    case Regiomontanus:
        CampanusOrRegiomontanus(chart, in, false);
        break;
    case Equal:
        EqualHouses(chart);
        break;
    case Koch:
        KochHouses(chart, in);
        break;
    case Meridian:
        MeridianOrMorinus(chart, in, false);
        break;
    case Morinus:
        MeridianOrMorinus(chart, in, true);
        break;
    case Porphyry:
        PorphyryHouses(chart, in);
        break;
    case Topocentric:
        TopocentricHouses(chart, in);
        break;
    default:
        // A chart without a birth time keeps its code, so that it has no
        // houses at any latitude; its cusps only fill the point list.
        if (!chart.HasHouses() && BeyondPolarCircle(chart, in))
            EqualHouses(chart);
        else
            PlacidusHouses(chart, in);
        break;
    }
}
