#pragma once

class tChart;

/// One body on a Keplerian orbit. Created, asked for one position and freed.
/// Angles in radians after Elements, distances in AU, T in Julian centuries
/// since 1900.
class tAstroids {
public:
    virtual ~tAstroids() = default;

    /// Geocentric ecliptic longitude in degrees (0..360) at T1900, given the
    /// Sun's geocentric rectangular coordinates (AU) in sunXY.
    virtual void Calc(double sunXY[2], double& lonDeg, double T1900);

    double T = 0.0;
    double Omega = 0.0;   // longitude of the ascending node
    double a = 0.0;       // semi-major axis, AU
    double omega = 0.0;   // argument, then longitude, of perihelion
    double i = 0.0;       // inclination
    double e = 0.0;       // eccentricity
    double M = 0.0;       // mean anomaly
    double nu = 0.0;      // true anomaly
    double r = 0.0;       // radius vector, AU
    double x = 0.0, y = 0.0, z = 0.0;  // geocentric, AU

protected:
    virtual void ToRadians();
    virtual void Elements() {}
    /// The osculating elements of the tabulated epoch nearest to T (the
    /// first or last epoch outside the table's years), carried to T: the
    /// mean anomaly by the mean motion, the node by the general precession.
    /// body is 0 (Chiron) to 4 (Vesta).
    void TableElements(int body);
    virtual void Kepler();
    virtual void Position(double& helioLonRad, const double sunXY[2]);
    virtual double GeocentricLongitude() const;
    virtual void NormalizeLongitude(double& lonDeg) const;
};

/// The Earth's orbit, giving the Sun's geocentric coordinates. Its elements
/// are referred to J2000 (Meeus, Astronomical Algorithms, ch. 25), so it
/// takes T in Julian centuries since J2000.
class tEarth : public tAstroids {
public:
    /// sunXY receives the Sun's geocentric x, y (AU), lonDeg its longitude
    /// (not normalised); T2000 in Julian centuries since J2000.
    void Calc(double sunXY[2], double& lonDeg, double T2000) override;
};

class tChiron : public tAstroids { protected: void Elements() override; };
class tCeres : public tAstroids { protected: void Elements() override; };
class tPallas : public tAstroids { protected: void Elements() override; };
class tJuno : public tAstroids { protected: void Elements() override; };
class tVesta : public tAstroids { protected: void Elements() override; };

/// Longitudes and retrograde flags of the asteroid points (25 to 29) the
/// chart has, tropical, at the chart's T.
void CalcAsteroids(tChart& chart);
