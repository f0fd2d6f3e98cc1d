#include "engine/calc/Asteroids.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/calc/Angles.h"
#include "engine/calc/AsteroidTable.h"
#include "engine/chart/Chart.h"

// Kepler's equation and the heliocentric-to-geocentric reduction follow
// J. Meeus, Astronomical Algorithms (2nd ed. 1998), chapters 30 and 33. The
// elements come from the table integrated at build time (AsteroidTable.h),
// referred to the ecliptic and equinox of their epoch, as the Sun's
// coordinates of tEarth are.

namespace {

constexpr double DaysPerCentury = 36525.0;
constexpr double CenturiesPerDay = 1.0 / DaysPerCentury;
// Julian day of 1900 January 0.5, where T counted from 1900 is 0.
constexpr double J1900 = 2415020.0;
// Mean motion at 1 AU, degrees a day: Gauss' constant 0.01720209895 in degrees.
constexpr double GaussDegPerDay = 0.01720209895 * 180.0 / Pi;
// Precession in longitude, degrees a century (Lieske et al., A&A 58, 1977).
constexpr double GeneralPrecessionDegPerCentury = 5029.0966 / 3600.0;

std::unique_ptr<tAstroids> MakeBody(int id)
{
    switch (id) {
    case PointId::Chiron:
        return std::make_unique<tChiron>();
    case PointId::Ceres:
        return std::make_unique<tCeres>();
    case PointId::Pallas:
        return std::make_unique<tPallas>();
    case PointId::Juno:
        return std::make_unique<tJuno>();
    case PointId::Vesta:
        return std::make_unique<tVesta>();
    default:
        return nullptr;
    }
}

// The Sun's geocentric coordinates at T (centuries since J2000).
struct tSunAt {
    double xy[2] = {0.0, 0.0};
    explicit tSunAt(double T2000)
    {
        double lonDeg = 0.0;
        tEarth().Calc(xy, lonDeg, T2000);
    }
};

double AsteroidLongitude(int id, tSunAt& sun, double T2000)
{
    double lon = 0.0;
    MakeBody(id)->Calc(sun.xy, lon, T2000 + 1.0);
    return lon;
}

}  // namespace

void tAstroids::Calc(double sunXY[2], double& lonDeg, double T1900)
{
    T = T1900;
    Elements();
    Kepler();
    double helioLon = 0.0;
    Position(helioLon, sunXY);
    lonDeg = RadToDeg(GeocentricLongitude());
    NormalizeLongitude(lonDeg);
}

void tAstroids::ToRadians()
{
    Omega = DegToRad(Omega);
    i = DegToRad(i);
    M = DegToRad(M);
    omega = DegToRad(omega) + Omega;
}

void tAstroids::Kepler()
{
    double E = M;
    for (int n = 0; n < 12; ++n)
        E = M + e * std::sin(E);
    nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
    r = a * (1.0 - e * std::cos(E));
}

void tAstroids::Position(double& helioLonRad, const double sunXY[2])
{
    const double u = nu + omega - Omega;
    helioLonRad = std::atan(std::cos(i) * std::tan(u)) + Omega;
    if (std::cos(u) < 0.0)
        helioLonRad += Pi;
    if (helioLonRad < 0.0)
        helioLonRad += 2.0 * Pi;
    const double b = std::asin(std::sin(i) * std::sin(u));
    x = r * std::cos(b) * std::cos(helioLonRad) + sunXY[0];
    y = r * std::cos(b) * std::sin(helioLonRad) + sunXY[1];
    z = r * std::sin(b);
}

double tAstroids::GeocentricLongitude() const
{
    double lon = std::atan(y / x);
    if (x < 0.0)
        lon += Pi;
    return lon;
}

void tAstroids::NormalizeLongitude(double& lonDeg) const
{
    lonDeg = NormalizeDeg(lonDeg);
}

void tEarth::Calc(double sunXY[2], double& lonDeg, double T2000)
{
    T = T2000;
    a = 1.00000102;
    Omega = 0.0;
    i = 0.0;
    e = 0.016708617 - 0.000042 * T;
    const double perigee = 4.93818827 + 0.028855642 * T;
    M = 6.24006001 + 628.303111 * T;
    Kepler();
    sunXY[0] = r * std::cos(nu + perigee);
    sunXY[1] = r * std::sin(nu + perigee);
    x = sunXY[0];
    y = sunXY[1];
    z = 0.0;
    lonDeg = RadToDeg(nu + perigee);
}

void tAstroids::TableElements(int body)
{
    const double jd = J1900 + T * DaysPerCentury;
    const double k = std::round((jd - AsteroidFirstEpochJd) / AsteroidEpochStepDays);
    // Outside the table's years, and for a time that is no number, the
    // nearest end of the table.
    const int epoch = k > 0.0 ? static_cast<int>(std::min(k, AsteroidEpochCount - 1.0)) : 0;
    const tOsculatingElements& el = AsteroidElements[body * AsteroidEpochCount + epoch];
    const double days = jd - (AsteroidFirstEpochJd + epoch * AsteroidEpochStepDays);
    a = el.a;
    e = el.e;
    i = el.i;
    omega = el.peri;
    Omega = el.node + GeneralPrecessionDegPerCentury * days / DaysPerCentury;
    M = el.M + GaussDegPerDay / (a * std::sqrt(a)) * days;
    ToRadians();
}

void tChiron::Elements() { TableElements(0); }
void tCeres::Elements() { TableElements(1); }
void tPallas::Elements() { TableElements(2); }
void tJuno::Elements() { TableElements(3); }
void tVesta::Elements() { TableElements(4); }

void CalcAsteroids(tChart& chart)
{
    tSunAt sunNow(chart.T), sunNext(chart.T + CenturiesPerDay);
    for (int id = PointId::Chiron; id <= PointId::Vesta; ++id) {
        tPlanet* p = chart.BodyById(id);
        if (!p)
            continue;
        const double now = AsteroidLongitude(id, sunNow, chart.T);
        const double next = AsteroidLongitude(id, sunNext, chart.T + CenturiesPerDay);
        p->SetLongitude(now);
        p->Retrograde = MovesBackward(now, next);
    }
}
