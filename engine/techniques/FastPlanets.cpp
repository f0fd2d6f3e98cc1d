/*
 * Computes geocentric longitudes in degrees from orbital elements that are short polynomials in T.
 * For a planet the elements go through Kepler's equation to a vector from the Sun; adding the
 * Sun's vector as seen from the Earth gives the direction from the Earth. Ids 6 to 10 then receive
 * a correction, interpolated between grid nodes where the engine's series was evaluated and cached
 * for each thread. The Moon, its apogee and its node come from direct formulas instead.
 * CalcPositions fills a record for the selected points, PlanetLongitude answers for one.
 */
#include "engine/techniques/FastPlanets.h"

#include "engine/calc/PlanetSeries.h"
#include "engine/techniques/SignedDegrees.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace transits {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kOneDay = 1.0 / 36525.0;  // centuries

double DegreesIn360(double radians)
{
    // fmod keeps the sign of its argument, so -30 degrees stays -30 and needs the turn added to
    // become 330.
    double deg = std::fmod(radians * kRadToDeg, 360.0);
    if (deg < 0.0)
        deg += 360.0;
    return deg;
}

/// Solves Kepler's equation by twelve fixed-point passes; returns the true
/// anomaly and the radius (AU) of the elements.
void Kepler(const tElements& el, double& trueAnomaly, double& radius)
{
    double E = el.MeanAnomaly;
    // A pass shrinks the error by about the eccentricity, at most 0.25 here (Pluto), so twelve
    // passes leave less than a ten-millionth of a radian. Elements with an eccentricity near 1
    // would need another method.
    for (int pass = 0; pass < 12; ++pass)
        E = el.MeanAnomaly + el.Eccentricity * std::sin(E);
    const double e = el.Eccentricity;
    // The half-angle form gives the anomaly in -pi..pi. The whole turns in a large mean anomaly
    // drop out, which is harmless because the result is used only as an angle.
    trueAnomaly = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
    radius = el.Axis * (1.0 - e * std::cos(E));
}

}  // namespace

tVector tPlanets::HelioVector(double T)
{
    const tElements el = SetElements(T);
    // The anomaly and radius are kept in the object and overwritten by the next call, so one
    // object must not be used by two threads at once.
    Kepler(el, TrueAnomaly, Radius);
    // u is the angle from the ascending node along the orbit; the perihelion is given as a
    // longitude, so the node is taken off.
    const double u = TrueAnomaly + el.Perihelion - el.Node;
    const double sinU = std::sin(u);
    const double cosU = std::cos(u);
    const double cosI = std::cos(el.Inclination);
    // atan(cos i tan u) + node, in the quadrant of u.
    const double l = std::atan2(cosI * sinU, cosU) + el.Node;
    const double sinB = std::sin(el.Inclination) * sinU;
    // Rounding could push the square of the sine just above 1; the lower bound of 0 keeps the root
    // from becoming NaN.
    const double cosB = std::sqrt(std::max(0.0, 1.0 - sinB * sinB));
    return {Radius * cosB * std::cos(l), Radius * cosB * std::sin(l), Radius * sinB};
}

double tPlanets::GeoLongitude(double T, const tVector& sun)
{
    const tVector h = HelioVector(T);
    // Sun to planet plus Earth to Sun is Earth to planet. Both vectors must belong to the same T;
    // Z plays no part in the longitude.
    return DegreesIn360(std::atan2(h.Y + sun.Y, h.X + sun.X));
}

tElements tEarth::SetElements(double T) const
{
    // The values go by position: node, axis (AU), perihelion, inclination, eccentricity, mean
    // anomaly, with angles in radians and rates per century. The perihelion of about 283 degrees
    // is the Sun's as seen from the Earth, so SunVector needs no half turn.
    return {0.0, 1.00000102, 4.93818827 + 0.028855642 * T, 0.0,
            0.016708617 - 4.2e-05 * T, 6.24006001 + 628.303111 * T};
}

tVector tEarth::SunVector(double T, double& longitudeDeg)
{
    const tElements el = SetElements(T);
    Kepler(el, TrueAnomaly, Radius);
    // With no inclination the orbit lies in the ecliptic, so anomaly plus perihelion is already
    // the longitude and Z is 0.
    const double lon = TrueAnomaly + el.Perihelion;
    longitudeDeg = DegreesIn360(lon);
    return {Radius * std::cos(lon), Radius * std::sin(lon), 0.0};
}

tElements tMercury::SetElements(double T) const
{
    // The last rate sets the period: 2608.78771 radians are about 415.2 turns a century, or one in
    // 88 days.
    return {0.8435332 + 0.0164896 * T, 0.38709831, 1.351864 + 0.0269945 * T,
            0.12226 + 3.2e-05 * T, 0.20563175 + 2.04e-05 * T, 3.05074484 + 2608.78771 * T};
}

tElements tVenus::SetElements(double T) const
{
    return {1.33831709 + 0.0157053 * T, 0.72332982, 2.29622 + 0.0248 * T,
            0.059248 + 1.1e-05 * T, 0.00677188 - 4.78e-05 * T, 0.879926837 + 1021.32814 * T};
}

tElements tMars::SetElements(double T) const
{
    // The perihelion is negative, about -24 degrees; it needs no reduction because it ends up only
    // in sines and cosines.
    return {0.86495188 + 0.0165541 * T, 1.52367934, -0.4178277 + 0.03213229 * T,
            0.0322838 - 1.1749e-05 * T, 0.0944006 + 8.95254e-05 * T,
            0.338123306 + 334.053496 * T};
}

tElements tJupiter::SetElements(double T) const
{
    const double T2 = T * T;
    return {1.75343474 + 0.0178194 * T + 7e-06 * T2, 5.2026032 + 2e-07 * T,
            0.2501271 + 0.02814575 * T + 1.8e-05 * T2,
            0.022745323 - 9.5932e-05 * T + 8e-08 * T2,
            0.048497994 + 0.000163218 * T - 4.7e-07 * T2,
            0.349424995 + 52.9653346 * T - 1.41e-05 * T2};
}

tElements tSaturn::SetElements(double T) const
{
    const double T2 = T * T;
    return {1.98383726 + 0.01530807 * T + 2.12e-06 * T2, 9.55490916 - 2.146e-06 * T,
            1.62415929 + 0.034273645 * T - 1.46e-05 * T2,
            0.04343912 - 6.52e-05 * T + 2.6e-07 * T2,
            0.055547995 - 0.0003466241 * T - 6.44e-07 * T2,
            5.53303169 + 21.3200238 * T + 1.551e-05 * T2};
}

tElements tUranus::SetElements(double T) const
{
    const double T2 = T * T;
    return {1.29165 + 0.009095 * T + 2.34e-05 * T2, 19.218445 - 2.38e-08 * T,
            3.019529 + 0.025943 * T + 3.79e-06 * T2,
            0.013495 + 1.351e-05 * T + 6.54e-07 * T2,
            0.046381 - 2.73e-05 * T - 7.7e-08 * T2,
            2.461773 + 7.476601 * T + 1.52e-06 * T2};
}

tElements tNeptune::SetElements(double T) const
{
    const double T2 = T * T;
    return {2.300066 + 0.01918 * T + 4.54e-06 * T2, 30.10957 - 1.66e-07 * T,
            0.840409 + 0.024862 * T + 6.57e-06 * T2,
            0.030889 - 0.0001625 * T + 1.2e-07 * T2, 0.00898809 + 6.4e-06 * T,
            4.479865 + 3.830372 * T - 1.18e-06 * T2};
}

tElements tPluto::SetElements(double T) const
{
    return {1.9157324 + 0.5824 * T, 39.438712, 3.91762412, 0.299681, 0.250236,
            0.25429447 + 2.53983607 * T};
}

tMoon::tMoon(double T)
{
    const double T2 = T * T;
    const double D = 5.19846674 + 7771.37715 * T - 2.85e-05 * T2;
    const double F = 1.62790523 + 8433.46616 * T - 5.94e-05 * T2;
    // The same expression as the mean anomaly in tEarth::SetElements; a change to one belongs in
    // the other too.
    const double Ms = 6.24006001 + 628.303111 * T;
    const double Mm = 2.3555559 + 8328.69143 * T + 0.0001569 * T2;
    const double L = 3.8103444 + 8399.70911 * T - 2.32e-05 * T2;
    // The amplitudes are in radians: the largest, 0.1097598, is about 6.3 degrees, and the next,
    // 0.022233555, about 1.3.
    const double lon = L + 0.1097598 * std::sin(Mm) + 0.0037648 * std::sin(2.0 * Mm)
                       - 0.0032393 * std::sin(Ms) + 0.00071558 * std::sin(Mm - Ms)
                       - 0.0005323 * std::sin(Mm + Ms) + 0.0114901 * std::sin(2.0 * D)
                       + 0.0010263 * std::sin(2.0 * (D - Mm))
                       + 0.0009983 * std::sin(2.0 * D - Ms - Mm)
                       + 0.022233555 * std::sin(2.0 * D - Mm)
                       + 0.00093026 * std::sin(2.0 * D + Mm)
                       + 0.0008011 * std::sin(2.0 * D - Ms) - 0.00060582 * std::sin(D)
                       + 0.000267 * std::sin(2.0 * (D - F)) - 0.0019949 * std::sin(2.0 * F)
                       - 0.000219 * std::sin(2.0 * F + Mm) - 0.000192 * std::sin(2.0 * F - Mm);
    Moon = DegreesIn360(lon);
    // The apogee lies half a turn from the perigee, whose constant is that of L less that of Mm:
    // 3.8103444 - 2.3555559 = 1.4547885.
    Apogee = DegreesIn360(kPi + 1.4547885 + 71.0176866 * T - 1.8e-05 * T2);
    // The mean node moves backwards, hence the negative rate; the sine term swings it by up to
    // about 1.5 degrees.
    Node = DegreesIn360(2.1824392 - 33.7570446 * T + 3.6e-05 * T2
                        + 0.026470826 * std::sin(2.0 * (F - D)));
}

namespace {

double GeoLongitudeOf(int id, double T, const tVector& sun)
{
    switch (id) {
    case 3: return tMercury().GeoLongitude(T, sun);
    case 4: return tVenus().GeoLongitude(T, sun);
    case 5: return tMars().GeoLongitude(T, sun);
    case 6: return tJupiter().GeoLongitude(T, sun);
    case 7: return tSaturn().GeoLongitude(T, sun);
    case 8: return tUranus().GeoLongitude(T, sun);
    case 9: return tNeptune().GeoLongitude(T, sun);
    case 10: return tPluto().GeoLongitude(T, sun);
    default: return 0.0;
    }
}

// Mean-element orbits leave out the planets' mutual perturbations (the
// great inequality of Jupiter and Saturn, the Uranus-Neptune terms), which
// reach one to three degrees for Saturn to Pluto within 1900-2100. The
// outer planets are therefore pinned to the engine's series: the difference
// series - Kepler is taken on a fixed grid of 32 days and interpolated
// linearly; it changes slowly, so the model keeps to the series within a few
// thousandths of a degree for one series call per planet and grid node.
constexpr double kNodeSpan = 32.0 * kOneDay;
constexpr int kFirstPinned = 6;

double SeriesLongitude(int id, double T)
{
    tBodyValues lon{};
    tBodyValues lat{};
    // The series takes a Julian day, so T is turned from centuries into days and moved to the
    // J2000 day 2451545.
    CalcPlanetSeries(lon, lat, id, T * 36525.0 + 2451545.0);
    return lon[static_cast<std::size_t>(id)];
}

double CorrectionAtNode(int id, long long node)
{
    struct tCached { long long node; double value; bool valid; };
    // Direct-mapped by node, so that neighbouring nodes never evict each other.
    thread_local std::array<std::array<tCached, 4>, 11> cache{};
    // The two low bits also give 0..3 for negative nodes (-1 goes to 3), so dates before 2000 use
    // the cache too. Being thread_local, it needs no lock.
    tCached& slot = cache[static_cast<std::size_t>(id)][static_cast<std::size_t>(node & 3)];
    // The valid flag matters for node 0, which an untouched, zeroed slot would otherwise seem to
    // hold.
    if (slot.valid && slot.node == node)
        return slot.value;
    const double T = static_cast<double>(node) * kNodeSpan;
    double sunLon = 0.0;
    const tVector sun = tEarth().SunVector(T, sunLon);
    // The uncorrected longitude is used on purpose: ModelLongitude would call back into this
    // function. The signed difference makes 0.1 against 359.9 a correction of 0.2, not -359.8.
    slot = {node, SignedDegrees(SeriesLongitude(id, T) - GeoLongitudeOf(id, T, sun)), true};
    return slot.value;
}

double SeriesCorrection(int id, double T)
{
    const double x = T / kNodeSpan;
    // floor, not a cast, keeps the fraction in 0..1 before 2000: 16 days before J2000 gives x =
    // -0.5, node -1 and fraction 0.5.
    const double first = std::floor(x);
    const auto node = static_cast<long long>(first);
    const double c0 = CorrectionAtNode(id, node);
    const double c1 = CorrectionAtNode(id, node + 1);
    return c0 + SignedDegrees(c1 - c0) * (x - first);
}

double ModelLongitude(int id, double T, const tVector& sun)
{
    double lon = GeoLongitudeOf(id, T, sun);
    if (id >= kFirstPinned) {
        // The correction can carry the longitude past either end of the circle, so it is reduced
        // again.
        lon = std::fmod(lon + SeriesCorrection(id, T), 360.0);
        if (lon < 0.0)
            lon += 360.0;
    }
    return lon;
}

}  // namespace

double PlanetLongitude(int id, double T)
{
    double sunLon = 0.0;
    const tVector sun = tEarth().SunVector(T, sunLon);
    if (id == 1)
        return sunLon;
    // Valid ids here are 1 and 3 to 10; the Moon is computed by tMoon, not by this path.
    return ModelLongitude(id, T, sun);
}

void CalcPositions(tPosRec& rec, double T, const std::array<bool, 25>& selected,
                   bool withRetrograde)
{
    rec.T = T;
    double sunLon = 0.0;
    const tVector sun = tEarth().SunVector(T, sunLon);
    // The Sun is stored whether selected or not, as its vector is needed anyway. Points left
    // unselected keep what the record held before.
    rec.Longitude[1] = sunLon;
    // The flag of the Moon also governs entries 11 and 12, the apogee and the node; their own
    // flags are not read.
    if (selected[2]) {
        const tMoon moon(T);
        rec.Longitude[2] = moon.Moon;
        rec.Longitude[11] = moon.Apogee;
        rec.Longitude[12] = moon.Node;
    }
    for (int id = 3; id <= 10; ++id)
        if (selected[static_cast<std::size_t>(id)])
            rec.Longitude[static_cast<std::size_t>(id)] = ModelLongitude(id, T, sun);
    if (!withRetrograde)
        return;
    double nextSunLon = 0.0;
    const tVector nextSun = tEarth().SunVector(T + kOneDay, nextSunLon);
    for (int id = 3; id <= 10; ++id) {
        const auto i = static_cast<std::size_t>(id);
        if (!selected[i])
            continue;
        const double next = ModelLongitude(id, T + kOneDay, nextSun);
        // A planet is retrograde when it stands further back one day later. The signed difference
        // keeps a step from 359.9 to 0.3 a forward one of 0.4. It relies on the longitudes stored
        // by the loop above.
        rec.Retrograde[i] = SignedDegrees(next - rec.Longitude[i]) < 0.0 ? 1 : 0;
    }
}

}  // namespace transits
