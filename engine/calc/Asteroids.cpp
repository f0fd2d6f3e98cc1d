#include "engine/calc/Asteroids.h"

#include <cmath>
#include <memory>

#include "engine/calc/Angles.h"
#include "engine/chart/Chart.h"

// Kepler's equation and the heliocentric-to-geocentric reduction follow
// J. Meeus, Astronomical Algorithms (2nd ed. 1998), chapters 30 and 33.

namespace {

constexpr double CenturiesPerDay = 1.0 / 36525.0;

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

void tChiron::Elements()
{
    M = 34.6127752 + 713.5756219 * T;
    e = 0.382270369 - 0.004694073 * T;
    a = 13.66975144;
    omega = 337.407213 + 2.163306646 * T;
    i = 6.911179715 + 0.11236955 * T;
    Omega = 208.1482658 + 1.247724355 * T;
    ToRadians();
}

void tCeres::Elements()
{
    M = 108.2925 + 7820.36556 * T;
    e = 0.0794314;
    a = 2.7672273;
    omega = 71.0794444;
    i = 10.59694444;
    Omega = 80.23555556 + 1.3960111 * T;
    ToRadians();
}

void tPallas::Elements()
{
    M = 106.6641667 + 7806.531667 * T;
    e = 0.2347096;
    a = 2.7704955;
    omega = 310.166111;
    i = 34.81416667;
    Omega = 172.497222 + 1.39601111 * T;
    ToRadians();
}

void tJuno::Elements()
{
    M = 267.685 + 8256.081111 * T;
    e = 0.2562318;
    a = 2.6689897;
    omega = 245.3752778;
    i = 13.01694444;
    Omega = 170.137777 + 1.396011111 * T + 0.0003083333 * T * T;
    ToRadians();
}

void tVesta::Elements()
{
    M = 138.7733333 + 9924.931111 * T;
    e = 0.0902807;
    a = 2.360723;
    omega = 149.6386111;
    i = 7.139444444;
    Omega = 103.2197222 + 1.396011111 * T + 0.000308333 * T * T;
    ToRadians();
}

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
