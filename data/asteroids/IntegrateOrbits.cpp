// asteroid_orbits: the osculating elements of Chiron, Ceres, Pallas, Juno and
// Vesta at epochs six weeks apart over 1700-2300, as a C++ source for the
// engine.
//
//   asteroid_orbits ELEMENTS.tsv PLANETS.tsv OUT.cpp
//
// ELEMENTS.tsv holds the five asteroids' osculating elements at one epoch
// (heliocentric, ecliptic and equinox J2000), PLANETS.tsv the masses and the
// initial state vectors of the Sun and the planets (J2000 equatorial). The
// Sun, the planets and the asteroids are integrated together as point masses
// (Newtonian, barycentric; Juno and Chiron massless) with the classical
// fourth-order Runge-Kutta method at a step of half a day: first the planets
// from their epoch to the asteroids', then everything backwards and forwards
// from there. At every epoch of the table the heliocentric state of each
// asteroid is referred to the mean ecliptic and equinox of that date and
// turned into elements.

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegPerRad = 180.0 / Pi;
constexpr double RadPerArcsec = Pi / (180.0 * 3600.0);
constexpr double J2000 = 2451545.0;
// Gauss' gravitational constant: the Sun's GM is its square (AU^3 / day^2).
constexpr double Gauss = 0.01720209895;
constexpr double SunGM = Gauss * Gauss;
// Obliquity of the ecliptic J2000.0 (IAU 1976), which defines the ecliptic
// axes of the published elements: 84381.448 arc seconds.
constexpr double ObliquityJ2000Rad = 84381.448 * RadPerArcsec;

constexpr double StepDays = 0.5;
constexpr double EpochSpacingDays = 42.0;
constexpr int StepsPerEpoch = static_cast<int>(EpochSpacingDays / StepDays);
// The table's epochs reach from 1700-01-01 0h (or just before) to
// 2301-01-01 0h (or just after).
constexpr double TableStartJd = 2341972.5;
constexpr double TableEndJd = 2561482.5;

// Point-id order of the engine: Chiron, Ceres, Pallas, Juno, Vesta.
constexpr std::array<int, 5> AsteroidNumbers = {2060, 1, 2, 3, 4};

struct tVec {
    double x = 0.0, y = 0.0, z = 0.0;
};
tVec operator+(tVec a, tVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
tVec operator-(tVec a, tVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
tVec operator*(double s, tVec a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(tVec a, tVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
tVec Cross(tVec a, tVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Norm(tVec a) { return std::sqrt(Dot(a, a)); }

using tMatrix = std::array<tVec, 3>;  // rows
tVec Apply(const tMatrix& m, tVec v) { return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)}; }

struct tElements {
    double a, e, iDeg, nodeDeg, periDeg, MDeg;
};

struct tState {
    tVec r, v;
};

// Lines of a tab-separated table without its comment lines (#) and header.
std::vector<std::vector<std::string>> ReadTable(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

double Number(const std::string& text)
{
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size())
        throw std::runtime_error("not a number: " + text);
    return value;
}

// A mass as the source writes it: a number or a fraction 1/x.
double Mass(const std::string& text)
{
    const std::size_t slash = text.find('/');
    return slash == std::string::npos ? Number(text) : Number(text.substr(0, slash)) / Number(text.substr(slash + 1));
}

// J2000 equatorial to J2000 ecliptic axes.
tVec EquatorialToEcliptic(tVec q)
{
    const double c = std::cos(ObliquityJ2000Rad), s = std::sin(ObliquityJ2000Rad);
    return {q.x, c * q.y + s * q.z, -s * q.y + c * q.z};
}

// Rotation from the ecliptic and equinox of J2000 to the mean ecliptic and
// equinox of the date t (Julian centuries from J2000): the precession angles
// eta, Pi and p of J. H. Lieske et al., A&A 58 (1977), in the form of
// J. Meeus, Astronomical Algorithms (2nd ed.), eq. 21.5, applied to the axes.
tMatrix EclipticPrecession(double t)
{
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * RadPerArcsec;
    const double bigPi = 174.876384 / DegPerRad + (-869.8089 * t + 0.03536 * t * t) * RadPerArcsec;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * RadPerArcsec;
    auto rotate = [&](tVec u) {
        const double lon0 = std::atan2(u.y, u.x);
        const double lat0 = std::asin(u.z);
        const double A = std::cos(eta) * std::cos(lat0) * std::sin(bigPi - lon0) - std::sin(eta) * std::sin(lat0);
        const double B = std::cos(lat0) * std::cos(bigPi - lon0);
        const double C = std::cos(eta) * std::sin(lat0) + std::sin(eta) * std::cos(lat0) * std::sin(bigPi - lon0);
        const double lon = p + bigPi - std::atan2(A, B);
        const double lat = std::asin(C);
        return tVec{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    };
    // The images of the axes are the columns of the rotation.
    const tVec cx = rotate({1, 0, 0}), cy = rotate({0, 1, 0}), cz = rotate({0, 0, 1});
    return {tVec{cx.x, cy.x, cz.x}, tVec{cx.y, cy.y, cz.y}, tVec{cx.z, cy.z, cz.z}};
}

// Heliocentric state from elements (J. M. A. Danby, Fundamentals of Celestial
// Mechanics, 2nd ed., ch. 6).
tState StateFromElements(const tElements& el)
{
    const double M = el.MDeg / DegPerRad;
    double E = M;
    for (int n = 0; n < 50; ++n)
        E -= (E - el.e * std::sin(E) - M) / (1.0 - el.e * std::cos(E));
    const double n = std::sqrt(SunGM / (el.a * el.a * el.a));
    const double root = std::sqrt(1.0 - el.e * el.e);
    const double denominator = 1.0 - el.e * std::cos(E);
    const tVec r{el.a * (std::cos(E) - el.e), el.a * root * std::sin(E), 0.0};
    const tVec v{-el.a * n * std::sin(E) / denominator, el.a * n * root * std::cos(E) / denominator, 0.0};
    const double w = el.periDeg / DegPerRad, node = el.nodeDeg / DegPerRad, inc = el.iDeg / DegPerRad;
    const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(inc), si = std::sin(inc);
    const tMatrix toEcliptic = {tVec{cn * cw - sn * sw * ci, -cn * sw - sn * cw * ci, 0.0},
                                tVec{sn * cw + cn * sw * ci, -sn * sw + cn * cw * ci, 0.0},
                                tVec{sw * si, cw * si, 0.0}};
    return {Apply(toEcliptic, r), Apply(toEcliptic, v)};
}

double Degrees0To360(double rad)
{
    double deg = std::fmod(rad * DegPerRad, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

// Elements from a heliocentric state (the inverse of StateFromElements).
tElements ElementsFromState(const tState& s)
{
    const tVec h = Cross(s.r, s.v);
    const double r = Norm(s.r);
    const double a = 1.0 / (2.0 / r - Dot(s.v, s.v) / SunGM);
    const double p = Dot(h, h) / SunGM;
    const double eCos = p / r - 1.0;
    const double eSin = std::sqrt(p / SunGM) * Dot(s.r, s.v) / r;
    const double e = std::hypot(eCos, eSin);
    const double nu = std::atan2(eSin, eCos);
    const double inc = std::atan2(std::hypot(h.x, h.y), h.z);
    const double node = std::atan2(h.x, -h.y);
    // Argument of latitude: angle from the node to the body in the orbit plane.
    const double u = std::atan2(s.r.z * Norm(h), s.r.y * h.x - s.r.x * h.y);
    const double E = std::atan2(std::sqrt(1.0 - e * e) * std::sin(nu), e + std::cos(nu));
    return {a, e, inc * DegPerRad, Degrees0To360(node), Degrees0To360(u - nu), Degrees0To360(E - e * std::sin(E))};
}

// Point masses moving under their mutual gravity; bodies with a GM of 0 feel
// the others but pull nothing.
class tSystem {
public:
    std::vector<double> gm;
    std::vector<tState> states;

    void Step(double h)
    {
        const std::size_t n = states.size();
        for (auto* buffer : {&r0, &v0, &pos, &k1v, &k2v, &k3v, &k4v, &k2r, &k3r, &k4r})
            buffer->resize(n);
        for (std::size_t b = 0; b < n; ++b) {
            r0[b] = states[b].r;
            v0[b] = states[b].v;
        }
        // k1r is v0.
        Accelerations(r0, k1v);
        for (std::size_t b = 0; b < n; ++b)
            pos[b] = r0[b] + 0.5 * h * v0[b];
        Accelerations(pos, k2v);
        for (std::size_t b = 0; b < n; ++b) {
            k2r[b] = v0[b] + 0.5 * h * k1v[b];
            pos[b] = r0[b] + 0.5 * h * k2r[b];
        }
        Accelerations(pos, k3v);
        for (std::size_t b = 0; b < n; ++b) {
            k3r[b] = v0[b] + 0.5 * h * k2v[b];
            pos[b] = r0[b] + h * k3r[b];
        }
        Accelerations(pos, k4v);
        for (std::size_t b = 0; b < n; ++b) {
            k4r[b] = v0[b] + h * k3v[b];
            states[b].r = r0[b] + (h / 6.0) * (v0[b] + 2.0 * k2r[b] + 2.0 * k3r[b] + k4r[b]);
            states[b].v = v0[b] + (h / 6.0) * (k1v[b] + 2.0 * k2v[b] + 2.0 * k3v[b] + k4v[b]);
        }
    }

private:
    void Accelerations(const std::vector<tVec>& pos, std::vector<tVec>& acc) const
    {
        const std::size_t n = pos.size();
        for (std::size_t b = 0; b < n; ++b)
            acc[b] = {};
        for (std::size_t b = 0; b < n; ++b) {
            for (std::size_t c = b + 1; c < n; ++c) {
                const tVec d = pos[c] - pos[b];
                const double r2 = Dot(d, d);
                const double inv3 = 1.0 / (r2 * std::sqrt(r2));
                acc[b] = acc[b] + (gm[c] * inv3) * d;
                acc[c] = acc[c] - (gm[b] * inv3) * d;
            }
        }
    }

    // Work space of Step.
    std::vector<tVec> r0, v0, pos, k1v, k2v, k3v, k4v, k2r, k3r, k4r;
};

struct tInputs {
    double planetEpochJd = 2440400.5;
    tSystem planets;  // the Sun first
    std::map<std::string, double> asteroidMass;
    double asteroidEpochJd = 0.0;
    std::array<tElements, 5> asteroids{};  // in point-id order
    std::array<std::string, 5> names;
};

tInputs ReadInputs(const std::string& elementsPath, const std::string& planetsPath)
{
    tInputs in;
    for (const auto& row : ReadTable(planetsPath)) {
        if (row.size() != 8)
            throw std::runtime_error("planets: a row needs 8 fields");
        const double mass = Mass(row[1]);
        if (row[2] == "-") {
            in.asteroidMass[row[0]] = mass;
            continue;
        }
        tVec r{Number(row[2]), Number(row[3]), Number(row[4])};
        tVec v{Number(row[5]), Number(row[6]), Number(row[7])};
        in.planets.gm.push_back(SunGM * mass);
        in.planets.states.push_back({EquatorialToEcliptic(r), EquatorialToEcliptic(v)});
    }
    if (in.planets.states.empty())
        throw std::runtime_error("planets: no Sun");
    // The planets' rows are heliocentric, the Sun's barycentric.
    for (std::size_t b = 1; b < in.planets.states.size(); ++b) {
        in.planets.states[b].r = in.planets.states[b].r + in.planets.states[0].r;
        in.planets.states[b].v = in.planets.states[b].v + in.planets.states[0].v;
    }

    int found = 0;
    for (const auto& row : ReadTable(elementsPath)) {
        if (row.size() < 9)
            throw std::runtime_error("elements: a row needs 9 fields");
        for (std::size_t k = 0; k < AsteroidNumbers.size(); ++k) {
            if (std::stoi(row[1]) != AsteroidNumbers[k])
                continue;
            const double epoch = Number(row[2]);
            if (found > 0 && epoch != in.asteroidEpochJd)
                throw std::runtime_error("elements: the epochs differ");
            in.asteroidEpochJd = epoch;
            in.names[k] = row[0];
            in.asteroids[k] = {Number(row[3]), Number(row[4]), Number(row[5]),
                               Number(row[6]), Number(row[7]), Number(row[8])};
            ++found;
        }
    }
    if (found != 5)
        throw std::runtime_error("elements: expected the five asteroids");
    return in;
}

// The heliocentric elements of the asteroids (the bodies after the planets)
// referred to the ecliptic and equinox of the date jd.
std::array<tElements, 5> ElementsOfDate(const tSystem& system, std::size_t firstAsteroid, double jd)
{
    const tMatrix precession = EclipticPrecession((jd - J2000) / 36525.0);
    std::array<tElements, 5> result{};
    for (std::size_t k = 0; k < 5; ++k) {
        const tState& body = system.states[firstAsteroid + k];
        const tState& sun = system.states[0];
        result[k] = ElementsFromState({Apply(precession, body.r - sun.r), Apply(precession, body.v - sun.v)});
    }
    return result;
}

// The elements read back from the state made of them, as a check of the two
// conversions.
void CheckRoundTrip(const std::string& name, const tElements& given, const tElements& back)
{
    auto angleMiss = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    if (std::fabs(given.a - back.a) > 1e-9 * given.a || std::fabs(given.e - back.e) > 1e-9 ||
        angleMiss(given.iDeg, back.iDeg) > 1e-7 || angleMiss(given.nodeDeg, back.nodeDeg) > 1e-7 ||
        angleMiss(given.periDeg + given.MDeg, back.periDeg + back.MDeg) > 1e-7 ||
        angleMiss(given.MDeg, back.MDeg) > 1e-6)
        throw std::runtime_error(name + ": elements and state do not convert back");
}

void Write(const std::string& path, double firstJd, const std::vector<std::array<tElements, 5>>& table)
{
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::fprintf(out, "// Generated by asteroid_orbits from data/asteroids at build time: do not edit.\n");
    std::fprintf(out, "#include \"engine/calc/AsteroidTable.h\"\n\n");
    std::fprintf(out, "const double AsteroidFirstEpochJd = %.1f;\n", firstJd);
    std::fprintf(out, "const double AsteroidEpochStepDays = %.1f;\n", EpochSpacingDays);
    std::fprintf(out, "const int AsteroidEpochCount = %zu;\n", table.size());
    std::fprintf(out, "const tOsculatingElements AsteroidElements[] = {\n");
    for (std::size_t k = 0; k < 5; ++k)
        for (const auto& epoch : table) {
            const tElements& el = epoch[k];
            std::fprintf(out, "{%.15g,%.15g,%.15g,%.15g,%.15g,%.15g},\n", el.a, el.e, el.iDeg, el.nodeDeg,
                         el.periDeg, el.MDeg);
        }
    std::fprintf(out, "};\n");
    if (std::fclose(out) != 0)
        throw std::runtime_error("cannot write " + path);
}

void Run(const std::string& elementsPath, const std::string& planetsPath, const std::string& outPath)
{
    tInputs in = ReadInputs(elementsPath, planetsPath);

    // The planets alone up to the asteroids' epoch.
    const double toEpoch = in.asteroidEpochJd - in.planetEpochJd;
    const long planetSteps = std::lround(toEpoch / StepDays);
    if (std::fabs(planetSteps * StepDays - toEpoch) > 1e-9)
        throw std::runtime_error("the epochs are not a whole number of steps apart");
    tSystem system = in.planets;
    for (long s = 0; s < planetSteps; ++s)
        system.Step(StepDays);

    // Then the asteroids: heliocentric states from their elements, J2000
    // ecliptic, made barycentric with the Sun's state.
    const std::size_t firstAsteroid = system.states.size();
    for (std::size_t k = 0; k < 5; ++k) {
        tState s = StateFromElements(in.asteroids[k]);
        CheckRoundTrip(in.names[k], in.asteroids[k], ElementsFromState(s));
        s.r = s.r + system.states[0].r;
        s.v = s.v + system.states[0].v;
        system.states.push_back(s);
        const auto mass = in.asteroidMass.find(in.names[k]);
        system.gm.push_back(mass == in.asteroidMass.end() ? 0.0 : SunGM * mass->second);
    }

    // The epochs of the table: the asteroids' epoch plus whole multiples of
    // the spacing, covering the table's years.
    const long before = static_cast<long>(std::ceil((in.asteroidEpochJd - TableStartJd) / EpochSpacingDays));
    const long after = static_cast<long>(std::ceil((TableEndJd - in.asteroidEpochJd) / EpochSpacingDays));
    std::vector<std::array<tElements, 5>> table(static_cast<std::size_t>(before + after + 1));
    table[static_cast<std::size_t>(before)] = ElementsOfDate(system, firstAsteroid, in.asteroidEpochJd);
    for (const int direction : {-1, 1}) {
        tSystem run = system;
        const long count = direction < 0 ? before : after;
        for (long k = 1; k <= count; ++k) {
            for (int s = 0; s < StepsPerEpoch; ++s)
                run.Step(direction * StepDays);
            const double jd = in.asteroidEpochJd + direction * k * EpochSpacingDays;
            table[static_cast<std::size_t>(before + direction * k)] = ElementsOfDate(run, firstAsteroid, jd);
        }
    }
    Write(outPath, in.asteroidEpochJd - before * EpochSpacingDays, table);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: asteroid_orbits ELEMENTS.tsv PLANETS.tsv OUT.cpp\n");
        return 2;
    }
    try {
        Run(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "asteroid_orbits: %s\n", e.what());
        return 1;
    }
    return 0;
}
