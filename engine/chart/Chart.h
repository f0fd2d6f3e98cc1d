#pragma once

#include <cstdint>
#include <string>

#include "engine/chart/DateTimeRec.h"
#include "engine/chart/NewList.h"

class tChart;
class tParms;
struct tPointRow;

/// Point ids shared by every layer and the points table.
namespace PointId {
constexpr int Sun = 1, Moon = 2, Mercury = 3, Pluto = 10, Lilith = 11, Node = 12;
constexpr int Ascendant = 13, Midheaven = 22, FirstCusp = 13, LastCusp = 24;
constexpr int Chiron = 25, Ceres = 26, Pallas = 27, Juno = 28, Vesta = 29;
constexpr int LastComputed = 32;       // rows up to here are computed (TYP -1)
constexpr int FirstHouseRuler = 37;    // 37..48: ruler of sign 1..12 in PLUS1
/// Whether id is one of the rows that name the ruler of a sign (the tables
/// list the house rulers' points, not these rows).
constexpr bool IsHouseRuler(int id) { return id >= FirstHouseRuler && id <= FirstHouseRuler + 11; }
}  // namespace PointId

/// Point kinds (TYP) of configured points.
namespace PointKind {
constexpr int Computed = -1, ArabicPart = 1, FixedStar = 2, HouseRuler = 4;
}  // namespace PointKind

/// House-system code of a chart without a birth time.
constexpr std::int32_t NoHouses = 255;

/// Degrees into 0..360 with 360 itself kept (a non-finite value gives 0).
double NormalizeDeg(double angleDeg);

/// Sign 1..12 of an ecliptic longitude in degrees. The longitude is brought
/// into 0..360 first, so that exactly 360 is Aries (1), not a thirteenth sign.
int SignNumber(double lonDeg);

/// One point of a chart: computed by the engine (TYP -1), or derived on
/// every read from other points of its owner (Arabic part, fixed star, house
/// ruler, sum or mid-point). Longitudes and latitudes in degrees.
class tPlanet {
public:
    explicit tPlanet(tChart* owner = nullptr);

    /// Fills the display and derivation fields from a points-table row.
    void LoadRow(const tPointRow& row);

    void SetLongitude(double lonDeg) { Longitude = lonDeg; }
    /// The longitude by kind, normalised into 0..360.
    double GetLongitude() const;

    std::string Name() const;
    std::string ShortName() const;
    /// The colour of the owner's colour set (0 natal, 1 upper, 2 lower).
    std::int32_t Color() const;
    std::int32_t LineWidth() const { return LINEWIDTH; }
    /// Whether the point has a real place in its owner. A chart without a
    /// birth time (no houses) has none for the house cusps, the house rulers
    /// and every point derived from one of them (the Part of Fortune is built
    /// on the Ascendant); a point built on time-free points only (the
    /// Sun/Moon mid-point) keeps its place. Tables, wheels, pages, texts and
    /// the aspect search leave out a point without a place.
    bool HasPlace() const;
    /// Visible and with a place in its owner: the point is shown.
    bool Shown() const { return Visible && HasPlace(); }
    /// Shown and taking part in the aspect search.
    bool InAspects() const { return Shown() && Aspects; }
    /// House 1..12 holding the point, -1 without houses. A point exactly on
    /// a zone start lies in the house that starts there.
    int HousePosition() const;

    bool Visible = false;
    bool Aspects = false;
    double Longitude = 0.0;     // stored value, degrees
    double Latitude = 0.0;      // degrees
    tChart* Owner = nullptr;
    std::string FONTCHAR;
    std::string FONTNAME;
    std::int32_t FONTSIZE = 0;
    std::int32_t NUM = 0;
    std::int32_t TYP = PointKind::Computed;
    std::int32_t OFFSET = 0;
    std::int32_t LINEWIDTH = 0;
    std::int32_t PLUS1 = 0;
    std::int32_t PLUS2 = 0;
    std::int32_t MINUS = 0;
    std::int32_t DIVIDER = 0;
    double VAL = 0.0;           // degrees added to a sum
    bool Retrograde = false;
    std::int32_t COLORNATAL = 0;
    std::int32_t COLORUPPER = 0;
    std::int32_t COLORLOWER = 0;
    /// Ayanamsa (degrees) already subtracted from the stored longitude of a
    /// point the engine does not compute (fixed stars, configured points),
    /// so that a recalculation re-bases it instead of shifting it again.
    double AppliedAyanamsaDeg = 0.0;

private:
    const tPlanet* Component(std::int32_t id) const;
    double ComponentLongitude(std::int32_t id) const;
    /// The point needs the birth time: a cusp, a house ruler, or a point
    /// derived from one.
    bool NeedsBirthTime() const;
    double RawLongitude() const;
};

/// The chart record: birth data (local civil date and time, zone and place
/// packed H.MM / D.MM, longitude positive west), calculation results
/// (Julian day and T in universal time, local sidereal time in radians) and
/// the chart's points in points-table order. Owns its points.
class tChart : public tDateTimeRec {
public:
    /// Defaults (1 January 2000 00:00, Placidus, tropical, Gregorian) and one
    /// point per row of the current point-row source.
    tChart();
    ~tChart();
    tChart(const tChart&) = delete;
    tChart& operator=(const tChart&) = delete;

    int Count() const { return Points.Count(); }
    /// Point at a 1-based position, nullptr outside 1..Count.
    tPlanet* BodyByIndex(int position) const;
    /// Point with that id: the point at position id when its NUM matches,
    /// else the last point with that NUM; nullptr for id <= 0 or none.
    tPlanet* BodyById(int id) const;
    double BodyLongitude(int id) const;
    void SetBodyLongitude(int id, double lonDeg);
    /// Cusp point of house n (1..12), nullptr otherwise.
    tPlanet* HouseCusp(int n) const;
    double CuspLongitude(int n) const;
    void SetCuspLongitude(int n, double lonDeg);
    /// Start of house n's zone in degrees (see HouseCentered, HouseOrb).
    double HouseStart(int n) const;
    bool Retrograde(int id) const;
    void SetRetrograde(int id, bool flag);
    /// The chart's aspect-family set, or the settings' one when it is 255.
    std::int32_t AspectTypes() const;
    bool HasHouses() const { return HouseSystem < NoHouses; }

    /// Copies the birth data only; the copy must be computed before use.
    void Assign(const tChart& other);
    void SetWhenWhere(const tParms& parms);
    void GetWhenWhere(tParms& parms) const;

    /// Drops every point and reads them again from the point-row source.
    void LoadPoints();

    std::int32_t AspectSet = 255;
    std::int32_t ChartType = 0;
    bool Calculated = false;
    tNewList<tPlanet> Points;
    std::int32_t RecordId = -1;
    std::int32_t OrbPercent = 100;
    std::int32_t ColorSet = 0;
    std::string NAME;
    std::string FIRSTNAME;
    std::string COMMENT;
    std::string REFERENCE;
    std::string BIRTHPLACE;
    std::uint8_t Calendar = 0;        // 0 Gregorian, else Julian
    double Zodiac = 0.0;              // 0 tropical; else ayanamsa once computed
    double T = 0.0;                   // Julian centuries UT since J2000
    std::int32_t HouseSystem = 0;     // 0-8, 255 no houses
    std::uint8_t SEX = 0;
    double JulianDay = 0.0;           // UT
    std::int32_t Country = 0;
    std::int32_t State = 0;
    std::int32_t ErrorFlags = 0;
    double Zone = 0.0;                // packed H.MM, local + zone = UT
    /// False when no zone of the place is known for the chart's moment and
    /// its date and time are universal time (a solar return at a place the
    /// zone tables cannot answer for); the chart's time is then written
    /// with "UT" after it.
    bool ZoneKnown = true;
    double Longitude = 0.0;           // packed D.MM, west positive
    double Latitude = 0.0;            // packed D.MM, north positive
    double SiderealTime = 0.0;        // local sidereal time, radians

private:
    void FreePoints();
};
