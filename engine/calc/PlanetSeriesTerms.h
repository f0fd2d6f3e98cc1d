/*
 * Supplies the numbers from which the positions of the Sun, the Moon and the planets are summed,
 * together with the small compile-time helpers that turn each written row into a uniform record. A
 * row names its fundamental arguments by enum value, and the same value indexes the table of
 * starting angles and daily rates. Consumers reach the rows in two ways: by table name when a
 * series is summed, and through a lookup by body and quantity when the needed arguments and their
 * largest multiples are collected. Both ways run on constants, so everything here has to stay
 * usable in constant expressions.
 */
#pragma once

#include <cstdint>
#include <span>

// Coefficient tables of the low-precision planetary series of
// T. C. van Flandern and K. F. Pulkkinen, "Low-precision formulae for
// planetary positions", Astrophysical Journal Supplement Series 41 (1979),
// pp. 391-411, term for term and in the published row order.
//
// Every row is coefficient x T1900^tPower x fn(sum of multiple x argument),
// with T1900 the Julian centuries from 1900 (t / 36525 + 1). Longitude
// corrections and latitudes are in arc seconds, distances in 0.00001 AU
// (the Sun's from the Earth, the planets' from the Sun). The evaluator in
// PlanetSeries.cpp expands these rows at compile time into straight-line
// code; the tables are also the data the tests check against the paper.
namespace series {

// Fundamental arguments, in the paper's notation (Om is the Moon's node).
enum tSeriesArg : std::int8_t {
    // Each value is at once an index into kFundamentalArgs and a bit number in the evaluator's
    // 32-bit argument masks. The rows of kFundamentalArgs must therefore follow exactly this
    // order: Ls is 0 and Om is 6. A name inserted here without its row in the same place would
    // silently give every later argument the wrong angle.
    Ls, Gs, Lm, Gm, Fm, D, Om,
    // These are indices 7 to 15. The digit in a name is not the point id: L1, G1 and F1 appear in
    // the series of Mercury, which is id 3, and L4, G4 and F4 in those of Mars, which is id 5. Use
    // kMeanLongitude to get from an id to an argument rather than computing it.
    L1, G1, F1, L2, G2, F2, L4, G4, F4,
    // Indices 16 to 28. There is no F5 or F6: the latitude rows of Jupiter and Saturn are written
    // with multiples of G5 and G6 alone, while the other planets' latitudes use their own F
    // argument.
    L5, G5, L6, G6, L7, G7, F7, L8, G8, F8, L9, G9, F9,
    // Has to stay last, because it is the number of arguments, 29 now, and sizes the angle table
    // and the evaluator's arrays. The evaluator asserts that it does not exceed 32, the width of
    // its masks, so three more arguments fit before the mask type must grow.
    kArgCount
};

// One fundamental argument in revolutions: rev0 + revPerDay x t, with t the
// days from JD 2451545.0.
struct tFundamentalArg {
    // The angle at t = 0 as a fraction of a turn: 0.779072 for Ls is about 280.47 degrees. It may
    // be negative, as in the row for D, where the difference is -0.172638; whole turns make no
    // difference to the sines and cosines taken from it.
    double rev0;
    // Turns per day of t, not per century: the rate of Ls, 0.00273790931, makes one turn in about
    // 365.24 days. The many decimals matter, because t reaches 36525 within a century: a change of
    // 1 in the eleventh decimal moves the angle by about half an arc second over that time, and
    // one in the tenth by nearly five.
    double revPerDay;
};

// Elongation and node are the differences Lm - Ls and Lm - Fm.
inline constexpr tFundamentalArg kFundamentalArgs[kArgCount] = {
    {0.779072, 0.00273790931},                           // Ls
    {0.993126, 0.0027377785},                            // Gs
    {0.606434, 0.03660110129},                           // Lm
    {0.374897, 0.03629164709},                           // Gm
    {0.259091, 0.0367481952},                            // Fm
    {0.606434 - 0.779072, 0.03660110129 - 0.00273790931},  // D
    {0.606434 - 0.259091, 0.03660110129 - 0.0367481952},   // Om
    {0.700695, 0.011367714},                             // L1
    {0.485541, 0.01136759566},                           // G1
    {0.566441, 0.01136762384},                           // F1
    {0.505498, 0.00445046867},                           // L2
    {0.140023, 0.00445036173},                           // G2
    {0.292498, 0.00445040017},                           // F2
    {0.987353, 0.00145575328},                           // L4
    {0.053856, 0.00145561327},                           // G4
    {0.849694, 0.00145569465},                           // F4
    {0.089608, 0.00023080893},                           // L5
    {0.056531, 0.00023080893},                           // G5
    {0.133295, 0.00009294371},                           // L6
    {0.882987, 0.00009294371},                           // G6
    {0.870169, 0.00003269438},                           // L7
    {0.400589, 0.00003269438},                           // G7
    {0.664614, 0.00003265562},                           // F7
    {0.846912, 0.00001672092},                           // L8
    {0.725368, 0.00001672092},                           // G8
    {0.480856, 0.00001663715},                           // F8
    {0.663854, 0.00001115482},                           // L9
    {0.041020, 0.00001104864},                           // G9
    {0.357355, 0.00001104864},                           // F9
};

// Const rows have no angle at all: the evaluator returns their coefficient, times its power of
// T1900, before it looks at an argument slot. Sin and Cos rows go on to combine their arguments
// into one angle and take that function of the sum.
enum class tSeriesFn : std::int8_t { Const, Sin, Cos };

// One argument of a term with its integer multiple; multiple 0 marks an
// unused slot.
struct tArgMultiple {
    // The default is only a filler for an unused slot. It does not make the row depend on Ls,
    // because slots from argCount onwards are read neither by the evaluator nor by the code that
    // collects the needed arguments.
    tSeriesArg arg = Ls;
    // Signed, so a difference of angles is written as a negative multiple: {G5, 2}, {G6, -5}
    // stands for 2 * G5 - 5 * G6. The evaluator looks up the absolute value and flips the sine
    // only, since the cosine is even. The largest multiple used for an argument also sets how many
    // sines and cosines are stored for it, so {L2, -18} alone makes room for 18 multiples of L2.
    std::int8_t multiple = 0;
};

// Four is reached by rows such as the Moon latitude term in Gm, Fm, D and Gs. The number is also
// built into the four parameters of MakeTerm and of the row helpers, and into the evaluator, which
// adds slots 1 to 3 one by one and asserts the value 4. All of these have to change together.
inline constexpr int kMaxTermArgs = 4;

// One published row of a series.
struct tSeriesTerm {
    // The unit belongs to the table, not to the row: arc seconds in longitude and latitude tables,
    // 0.00001 AU in distance tables. For a row with a power of T1900 it is the amount per century
    // or per century squared. Jupiter's Const(2511) and ConstT(5023) thus add up to 7534 arc
    // seconds at J2000, where T1900 is 1.
    double coefficient;
    // The evaluator multiplies for 1 and for 2 and leaves the coefficient alone for any other
    // value, so a row with power 3 would compile and be summed as if it were constant. A higher
    // power needs a new branch there first.
    std::int8_t tPower;  // power of T1900: 0, 1 or 2
    // Chosen at compile time in the evaluator, so a row carries no test of it into the running
    // code.
    tSeriesFn fn;
    // The number of leading slots in use, 0 for constant rows. A Sin or Cos row needs at least 1,
    // because the evaluator reads slot 0 of such a row without checking the count, and a multiple
    // of 0 there fails its static assertion.
    std::int8_t argCount;
    // Filled from the front without gaps. The order of the arguments within a row does not change
    // the angle, as they are simply added.
    tArgMultiple args[kMaxTermArgs];
};

namespace detail {
// Common builder behind the Sin and Cos helpers. It takes a full set of four slots, of which the
// unused ones arrive with multiple 0, and works out the count itself, so that a row in a table
// never has to state how many arguments it has.
constexpr tSeriesTerm MakeTerm(tSeriesFn fn, int tPower, double c, tArgMultiple a,
                               tArgMultiple b, tArgMultiple d, tArgMultiple e) {
    // The count starts at 0 and is raised below. The cast is required: brace initialisation
    // refuses to narrow an int parameter to an 8-bit field.
    tSeriesTerm t{c, static_cast<std::int8_t>(tPower), fn, 0, {a, b, d, e}};
    // Stops at the first slot with multiple 0. For {G5, 2}, {G6, -6}, {G7, 3} it passes three
    // slots, meets the empty fourth and leaves 3. The bound is tested first, so a row with all
    // four slots in use does not read past the array. An empty slot in the middle would hide
    // whatever follows it.
    while (t.argCount < kMaxTermArgs && t.args[t.argCount].multiple != 0)
        ++t.argCount;
    return t;
}
}  // namespace detail

// Defines one row helper per function and power. Only the first argument has no default, so a Sin
// or Cos row without an angle does not compile, while the second to fourth may be left out. In the
// body, fn is replaced by the enumerator's name and power by the number, which makes both fixed
// for each helper.
#define QN_SERIES_TERM(name, fn, power)                                                     \
    constexpr tSeriesTerm name(double c, tArgMultiple a, tArgMultiple b = {},              \
                               tArgMultiple d = {}, tArgMultiple e = {}) {                 \
        return detail::MakeTerm(tSeriesFn::fn, power, c, a, b, d, e);                      \
    }
// The suffix of a helper gives its power of T1900: none for 0, T for 1, T2 for 2. A pair of rows
// with the same argument describes an amplitude that drifts: Sin(6910, {Gs, 1}) with SinT(-17,
// {Gs, 1}) makes 6910 arc seconds at T1900 = 0 and 6893 at T1900 = 1.
QN_SERIES_TERM(Sin, Sin, 0)
QN_SERIES_TERM(SinT, Sin, 1)
QN_SERIES_TERM(SinT2, Sin, 2)
QN_SERIES_TERM(Cos, Cos, 0)
QN_SERIES_TERM(CosT, Cos, 1)
QN_SERIES_TERM(CosT2, Cos, 2)
#undef QN_SERIES_TERM

constexpr tSeriesTerm Const(double c) { return {c, 0, tSeriesFn::Const, 0, {}}; }
// A steady drift without an angle. The empty braces leave all four slots at multiple 0, in
// agreement with the count of 0. Saturn's distance, for instance, loses 28 units of 0.00001 AU per
// century through ConstT(-28).
constexpr tSeriesTerm ConstT(double c) { return {c, 1, tSeriesFn::Const, 0, {}}; }
// Grows with the square of T1900, so it has the same sign before and after 1900. Uranus's
// longitude is the one series with such a row: ConstT2(32) gives 32 arc seconds at T1900 = 1 and
// 72 at 1.5.
constexpr tSeriesTerm ConstT2(double c) { return {c, 2, tSeriesFn::Const, 0, {}}; }

// Sun: longitude correction, arc seconds
inline constexpr tSeriesTerm kSunLon[] = {
    Sin(6910, {Gs, 1}),
    Sin(72, {Gs, 2}),
    SinT(-17, {Gs, 1}),
    Cos(-7, {Gs, 1}, {G5, -1}),
    Sin(6, {Lm, 1}, {Ls, -1}),
    Sin(5, {Gs, 4}, {G4, -8}, {G5, 3}),
    Cos(-5, {Gs, 2}, {G2, -2}),
    Sin(-4, {Gs, 1}, {G2, -1}),
    Cos(4, {Gs, 4}, {G4, -8}, {G5, 3}),
    Sin(3, {Gs, 2}, {G2, -2}),
    Sin(-3, {G5, 1}),
    Sin(-3, {Gs, 2}, {G5, -2}),
};

// Sun: distance, 0.00001 AU
inline constexpr tSeriesTerm kSunDist[] = {
    Const(100014),
    Cos(-1675, {Gs, 1}),
    Cos(-14, {Gs, 2}),
};

// Moon: longitude correction, arc seconds
inline constexpr tSeriesTerm kMoonLon[] = {
    Sin(22640, {Gm, 1}),
    Sin(-4586, {Gm, 1}, {D, -2}),
    Sin(2370, {D, 2}),
    Sin(769, {Gm, 2}),
    Sin(-668, {Gs, 1}),
    Sin(-412, {Fm, 2}),
    Sin(-212, {Gm, 2}, {D, -2}),
    Sin(-206, {Gm, 1}, {D, -2}, {Gs, 1}),
    Sin(192, {Gm, 1}, {D, 2}),
    Sin(165, {D, 2}, {Gs, -1}),
    Sin(148, {Gm, 1}, {Gs, -1}),
    Sin(-125, {D, 1}),
    Sin(-110, {Gm, 1}, {Gs, 1}),
    Sin(-55, {Fm, 2}, {D, -2}),
    Sin(-45, {Gm, 1}, {Fm, 2}),
    Sin(40, {Gm, 1}, {Fm, -2}),
    Sin(-38, {Gm, 1}, {D, -4}),
    Sin(36, {Gm, 3}),
    Sin(-31, {Gm, 2}, {D, -4}),
    Sin(28, {Gm, 1}, {D, -2}, {Gs, -1}),
    Sin(-24, {D, 2}, {Gs, 1}),
    Sin(19, {Gm, 1}, {D, -1}),
    Sin(18, {D, 1}, {Gs, 1}),
    Sin(15, {Gm, 1}, {D, 2}, {Gs, -1}),
    Sin(14, {Gm, 2}, {D, 2}),
    Sin(14, {D, 4}),
    Sin(-13, {Gm, 3}, {D, -2}),
    Sin(-11, {Gm, 1}, {Ls, 16}, {L2, -18}),
    SinT(4, {Gm, 1}, {Ls, 16}, {L2, -18}),
    Cos(9, {Gm, 1}, {Ls, 16}, {L2, -18}),
    CosT(4, {Gm, 1}, {Ls, 16}, {L2, -18}),
    Sin(10, {Gm, 2}, {Gs, -1}),
    Sin(9, {Gm, 1}, {Fm, -2}, {D, -2}),
    Sin(-9, {Gm, 2}, {D, -2}, {Gs, 1}),
    Sin(-8, {Gm, 1}, {D, 1}),
    Sin(8, {D, 2}, {Gs, -2}),
    Sin(-8, {Gm, 2}, {Gs, 1}),
    Sin(-7, {Gs, 2}),
    Sin(-7, {Gm, 1}, {D, -2}, {Gs, 2}),
    Sin(7, {Om, 1}),
    Sin(-6, {Gm, 1}, {Fm, -2}, {D, 2}),
    Sin(-6, {Fm, 2}, {D, 2}),
    Sin(-4, {Gm, 1}, {D, -4}, {Gs, 1}),
    Sin(-4, {Gm, 2}, {Fm, 2}),
    Sin(3, {Gm, 1}, {D, -3}),
    Sin(-3, {Gm, 1}, {D, 2}, {Gs, 1}),
    Sin(-3, {Gm, 2}, {D, -4}, {Gs, 1}),
    Sin(3, {Gm, 1}, {Gs, -2}),
    Sin(3, {Gm, 1}, {D, -2}, {Gs, -2}),
    Sin(-2, {Gm, 2}, {D, -2}, {Gs, -1}),
    Sin(-2, {Fm, 2}, {D, -2}, {Gs, 1}),
    Sin(2, {Gm, 1}, {D, 4}),
    Sin(2, {Gm, 4}),
    Sin(2, {D, 4}, {Gs, -1}),
    Sin(2, {Gm, 2}, {D, -1}),
};

// Moon: latitude, arc seconds
inline constexpr tSeriesTerm kMoonLat[] = {
    Sin(18461, {Fm, 1}),
    Sin(1010, {Gm, 1}, {Fm, 1}),
    Sin(1000, {Gm, 1}, {Fm, -1}),
    Sin(-624, {Fm, 1}, {D, -2}),
    Sin(-199, {Gm, 1}, {Fm, -1}, {D, -2}),
    Sin(-167, {Gm, 1}, {Fm, 1}, {D, -2}),
    Sin(117, {Fm, 1}, {D, 2}),
    Sin(62, {Gm, 2}, {Fm, 1}),
    Sin(33, {Gm, 1}, {Fm, -1}, {D, 2}),
    Sin(32, {Gm, 2}, {Fm, -1}),
    Sin(-30, {Fm, 1}, {D, -2}, {Gs, 1}),
    Sin(-16, {Gm, 2}, {Fm, 1}, {D, -2}),
    Sin(15, {Gm, 1}, {Fm, 1}, {D, 2}),
    Sin(12, {Fm, 1}, {D, -2}, {Gs, -1}),
    Sin(-9, {Gm, 1}, {Fm, -1}, {D, -2}, {Gs, 1}),
    Sin(-8, {Fm, 1}, {Om, 1}),
    Sin(8, {Fm, 1}, {D, 2}, {Gs, -1}),
    Sin(-7, {Gm, 1}, {Fm, 1}, {D, -2}, {Gs, 1}),
    Sin(7, {Gm, 1}, {Fm, 1}, {Gs, -1}),
    Sin(-7, {Gm, 1}, {Fm, 1}, {D, -4}),
    Sin(-6, {Fm, 1}, {Gs, 1}),
    Sin(-6, {Fm, 3}),
    Sin(6, {Gm, 1}, {Fm, -1}, {Gs, -1}),
    Sin(-5, {Fm, 1}, {D, 1}),
    Sin(-5, {Gm, 1}, {Fm, 1}, {Gs, 1}),
    Sin(-5, {Gm, 1}, {Fm, -1}, {Gs, 1}),
    Sin(5, {Fm, 1}, {Gs, -1}),
    Sin(5, {Fm, 1}, {D, -1}),
    Sin(4, {Gm, 3}, {Fm, 1}),
    Sin(-4, {Fm, 1}, {D, -4}),
    Sin(-3, {Gm, 1}, {Fm, -1}, {D, -4}),
    Sin(3, {Gm, 1}, {Fm, -3}),
    Sin(-2, {Gm, 2}, {Fm, -1}, {D, -4}),
    Sin(-2, {Fm, 3}, {D, -2}),
    Sin(2, {Gm, 2}, {Fm, -1}, {D, 2}),
    Sin(2, {Gm, 1}, {Fm, -1}, {D, 2}, {Gs, -1}),
    Sin(2, {Gm, 2}, {Fm, -1}, {D, -2}),
    Sin(2, {Gm, 3}, {Fm, -1}),
};

// Mercury: longitude correction, arc seconds
inline constexpr tSeriesTerm kMercuryLon[] = {
    Sin(84378, {G1, 1}),
    SinT(8, {G1, 1}),
    Sin(10733, {G1, 2}),
    Sin(1892, {G1, 3}),
    Sin(-646, {F1, 2}),
    Sin(381, {G1, 4}),
    Sin(-306, {G1, 1}, {F1, -2}),
    Sin(-274, {G1, 1}, {F1, 2}),
    Sin(-92, {G1, 2}, {F1, 2}),
    Sin(83, {G1, 5}),
    Sin(-28, {G1, 3}, {F1, 2}),
    Sin(25, {G1, 2}, {F1, -2}),
    Sin(19, {G1, 6}),
    Sin(-9, {G1, 4}, {F1, 2}),
    Cos(7, {G1, 2}, {G2, -5}),
};

// Mercury: latitude, arc seconds
inline constexpr tSeriesTerm kMercuryLat[] = {
    Sin(24134, {F1, 1}),
    Sin(5180, {G1, 1}, {F1, -1}),
    Sin(4910, {G1, 1}, {F1, 1}),
    Sin(1124, {G1, 2}, {F1, 1}),
    Sin(271, {G1, 3}, {F1, 1}),
    Sin(132, {G1, 2}, {F1, -1}),
    Sin(67, {G1, 4}, {F1, 1}),
    Sin(18, {G1, 3}, {F1, -1}),
    Sin(17, {G1, 5}, {F1, 1}),
    Sin(-10, {F1, 3}),
    Sin(-9, {G1, 1}, {F1, -3}),
};

// Mercury: distance, 0.00001 AU
inline constexpr tSeriesTerm kMercuryDist[] = {
    Const(39528),
    Cos(-7834, {G1, 1}),
    Cos(-795, {G1, 2}),
    Cos(-121, {G1, 3}),
    Cos(-22, {G1, 4}),
};

// Venus: longitude correction, arc seconds
inline constexpr tSeriesTerm kVenusLon[] = {
    Sin(2814, {G2, 1}),
    SinT(-20, {G2, 1}),
    Sin(-181, {F2, 2}),
    Sin(12, {G2, 2}),
    Cos(-10, {Gs, 2}, {G2, -2}),
    Cos(7, {Gs, 3}, {G2, -3}),
};

// Venus: latitude, arc seconds
inline constexpr tSeriesTerm kVenusLat[] = {
    Sin(12215, {F2, 1}),
    Sin(83, {G2, 1}, {F2, 1}),
    Sin(83, {G2, 1}, {F2, -1}),
};

// Venus: distance, 0.00001 AU
inline constexpr tSeriesTerm kVenusDist[] = {
    Const(72335),
    Cos(-493, {G2, 1}),
};

// Mars: longitude correction, arc seconds
inline constexpr tSeriesTerm kMarsLon[] = {
    Sin(38451, {G4, 1}),
    SinT(37, {G4, 1}),
    Sin(2238, {G4, 2}),
    SinT(4, {G4, 2}),
    Sin(181, {G4, 3}),
    Sin(-52, {F4, 2}),
    Cos(-22, {G4, 1}, {G5, -2}),
    Sin(-19, {G4, 1}, {G5, -1}),
    Cos(17, {G4, 1}, {G5, -1}),
    Sin(17, {G4, 4}),
    Cos(-16, {G4, 2}, {G5, -2}),
    Cos(13, {Gs, 1}, {G4, -2}),
    Sin(-10, {G4, 1}, {F4, -2}),
    Sin(-10, {G4, 1}, {F4, 2}),
    Cos(7, {Gs, 1}, {G4, -1}),
    Cos(-7, {Gs, 2}, {G4, -3}),
    Sin(-5, {G2, 1}, {G4, -3}),
    Sin(-5, {Gs, 1}, {G4, -1}),
    Sin(-5, {Gs, 1}, {G4, -2}),
    Cos(-4, {Gs, 2}, {G4, -4}),
    Cos(4, {G5, 1}),
    Cos(3, {G2, 1}, {G4, -3}),
    Sin(3, {G4, 2}, {G5, -2}),
};

// Mars: latitude, arc seconds
inline constexpr tSeriesTerm kMarsLat[] = {
    Sin(6603, {F4, 1}),
    Sin(622, {G4, 1}, {F4, -1}),
    Sin(615, {G4, 1}, {F4, 1}),
    Sin(64, {G4, 2}, {F4, 1}),
};

// Mars: distance, 0.00001 AU
inline constexpr tSeriesTerm kMarsDist[] = {
    Const(153031),
    Cos(-14170, {G4, 1}),
    Cos(-660, {G4, 2}),
    Cos(-47, {G4, 3}),
};

// Jupiter: longitude correction, arc seconds
inline constexpr tSeriesTerm kJupiterLon[] = {
    Sin(19934, {G5, 1}),
    SinT(68, {G5, 1}),
    ConstT(5023),
    Const(2511),
    Cos(1093, {G5, 2}, {G6, -5}),
    CosT(-19, {G5, 2}, {G6, -5}),
    Sin(601, {G5, 2}),
    SinT(3, {G5, 2}),
    Sin(-479, {G5, 2}, {G6, -5}),
    SinT(-43, {G5, 2}, {G6, -5}),
    Sin(-185, {G5, 2}, {G6, -2}),
    Sin(137, {G5, 3}, {G6, -5}),
    SinT(-2, {G5, 3}, {G6, -5}),
    Sin(-131, {G5, 1}, {G6, -2}),
    Cos(79, {G5, 1}, {G6, -1}),
    Cos(-76, {G5, 2}, {G6, -2}),
    Cos(-37, {G5, 1}),
    CosT(-74, {G5, 1}),
    Cos(66, {G5, 2}, {G6, -3}),
    Cos(63, {G5, 3}, {G6, -5}),
    Cos(53, {G5, 1}, {G6, -5}),
    Sin(49, {G5, 2}, {G6, -3}),
    Sin(25, {L5, 2}),
    Sin(25, {G5, 3}),
    Sin(-23, {G5, 1}, {G6, -5}),
    SinT(-2, {G5, 1}, {G6, -5}),
    Cos(17, {G5, 2}, {G6, -4}),
    Cos(17, {G5, 3}, {G6, -3}),
    Sin(-14, {G5, 1}, {G6, -1}),
    Sin(-13, {G5, 3}, {G6, -4}),
    Cos(-9, {L5, 2}),
    Cos(9, {G6, 1}),
    Sin(-9, {G6, 1}),
    Sin(-9, {G5, 3}, {G6, -2}),
    Sin(9, {G5, 4}, {G6, -5}),
    Sin(9, {G5, 2}, {G6, -6}, {G7, 3}),
    Cos(-8, {G5, 4}, {G6, -10}),
    Cos(7, {G5, 3}, {G6, -4}),
    Cos(-7, {G5, 1}, {G6, -3}),
    Sin(-7, {G5, 4}, {G6, -10}),
    Sin(-7, {G5, 1}, {G6, -3}),
    Cos(6, {G5, 4}, {G6, -5}),
    Sin(-6, {G5, 3}, {G6, -3}),
    Cos(5, {G6, 2}),
    Sin(-4, {G5, 4}, {G6, -4}),
    Cos(-4, {G6, 3}),
    Cos(4, {G5, 2}, {G6, -1}),
    Cos(-4, {G5, 3}, {G6, -2}),
    CosT(-4, {G5, 2}),
    Cos(3, {G6, 5}),
    Cos(3, {G5, 5}, {G6, -10}),
    Sin(3, {G6, 2}),
    Sin(-2, {L5, 2}, {G5, -1}),
    Sin(2, {L5, 2}, {G5, 1}),
};

// Jupiter: latitude, arc seconds
inline constexpr tSeriesTerm kJupiterLat[] = {
    Cos(-4692, {G5, 1}),
    CosT(21, {G5, 1}),
    Sin(259, {G5, 1}),
    SinT(30, {G5, 1}),
    Const(227),
    Cos(-227, {G5, 2}),
    Sin(16, {G5, 3}, {G6, -5}),
    Sin(-13, {G5, 1}, {G6, -5}),
    Cos(-12, {G5, 3}),
    Sin(12, {G5, 2}),
    Cos(7, {G5, 3}, {G6, -5}),
    Cos(-5, {G5, 1}, {G6, -5}),
};

// Jupiter: distance, 0.00001 AU
inline constexpr tSeriesTerm kJupiterDist[] = {
    Const(520883),
    Cos(-25122, {G5, 1}),
    CosT(-84, {G5, 1}),
    Cos(-604, {G5, 2}),
    Cos(260, {G5, 2}, {G6, -2}),
    Cos(-170, {G5, 3}, {G6, -5}),
    Sin(-106, {G5, 2}, {G6, -2}),
    Sin(-46, {G5, 1}),
    SinT(-91, {G5, 1}),
    Sin(69, {G5, 2}, {G6, -3}),
    Sin(-67, {G5, 1}, {G6, -5}),
    Sin(66, {G5, 3}, {G6, -5}),
    Sin(63, {G5, 1}, {G6, -1}),
    Cos(-51, {G5, 2}, {G6, -3}),
    Cos(-29, {G5, 1}, {G6, -5}),
    Cos(27, {G5, 1}, {G6, -2}),
    Cos(-22, {G5, 3}),
    Sin(-21, {G5, 2}, {G6, -5}),
};

// Saturn: longitude correction, arc seconds
inline constexpr tSeriesTerm kSaturnLon[] = {
    Sin(23045, {G6, 1}),
    SinT(-142, {G6, 1}),
    ConstT(5014),
    Cos(-2689, {G5, 2}, {G6, -5}),
    CosT(60, {G5, 2}, {G6, -5}),
    Const(2507),
    Sin(1177, {G5, 2}, {G6, -5}),
    SinT(101, {G5, 2}, {G6, -5}),
    Cos(-826, {G5, 2}, {G6, -4}),
    CosT(3, {G5, 2}, {G6, -4}),
    Sin(802, {G6, 2}),
    SinT(-11, {G6, 2}),
    Sin(425, {G5, 1}, {G6, -2}),
    SinT(2, {G5, 1}, {G6, -2}),
    Cos(-114, {G6, 1}),
    CosT(-229, {G6, 1}),
    Cos(-153, {G5, 2}, {G6, -6}),
    CosT(3, {G5, 2}, {G6, -6}),
    Cos(-70, {L6, 2}),
    CosT(-3, {L6, 2}),
    Sin(67, {L6, 2}),
    SinT(-3, {L6, 2}),
    Sin(66, {G5, 2}, {G6, -6}),
    SinT(6, {G5, 2}, {G6, -6}),
    Sin(41, {G5, 1}, {G6, -3}),
    Sin(39, {G6, 3}),
    Sin(31, {G5, 1}, {G6, -1}),
    Sin(31, {G5, 2}, {G6, -2}),
    Cos(-29, {G5, 2}, {G6, -3}),
    Sin(-28, {G5, 2}, {G6, -6}, {G7, 3}),
    Cos(28, {G5, 1}, {G6, -3}),
    Sin(-12, {G5, 2}, {G6, -4}),
    SinT(22, {G5, 2}, {G6, -4}),
    Sin(-22, {G6, 1}, {G7, -3}),
    Sin(20, {G5, 2}, {G6, -3}),
    Cos(20, {G5, 4}, {G6, -10}),
    CosT(6, {G5, 4}, {G6, -10}),
    Cos(19, {G6, 2}, {G7, -3}),
    Sin(19, {G5, 4}, {G6, -10}),
    SinT(-6, {G5, 4}, {G6, -10}),
    Cos(-7, {G6, 2}),
    CosT(-17, {G6, 2}),
    Cos(-16, {G6, 1}, {G7, -3}),
    Cos(12, {G5, 1}),
    Sin(-12, {G6, 2}, {G7, -2}),
    Cos(-11, {G5, 2}, {G6, -7}),
    Sin(10, {G6, 2}, {G7, -3}),
    Cos(10, {G5, 2}, {G6, -2}),
    Sin(9, {G5, 4}, {G6, -9}),
    Sin(-8, {G6, 1}, {G7, -2}),
    Cos(-8, {L6, 2}, {G6, 1}),
    Cos(8, {L6, 2}, {G6, -1}),
    Cos(8, {G6, 1}, {G7, -1}),
    Sin(-8, {L6, 2}, {G6, -1}),
    Sin(7, {L6, 2}, {G6, 1}),
    Cos(-7, {G5, 1}, {G6, -2}),
    CosT(4, {G5, 1}, {G6, -2}),
    Sin(-5, {G5, 3}, {G6, -7}),
    Cos(-5, {G5, 3}, {G6, -3}),
    Cos(-5, {G6, 2}, {G7, -2}),
    Sin(5, {G5, 3}, {G6, -4}),
    Sin(5, {G5, 2}, {G6, -7}),
    Sin(4, {G5, 3}, {G6, -3}),
    Sin(4, {G5, 3}, {G6, -5}),
    Cos(3, {G5, 2}, {G6, -6}, {G7, 3}),
    Cos(3, {G5, 3}, {G6, -7}),
    Cos(3, {G5, 4}, {G6, -9}),
    Sin(3, {G5, 3}, {G6, -6}),
    Sin(3, {G5, 2}, {G6, -1}),
    Sin(3, {G5, 1}, {G6, -4}),
    Cos(2, {G6, 3}, {G7, -3}),
    Sin(2, {G6, 4}),
    Cos(-2, {G5, 3}, {G6, -4}),
    Cos(-2, {G5, 2}, {G6, -1}),
    Sin(-2, {G5, 2}, {G6, -7}, {G7, 3}),
    Cos(2, {G5, 1}, {G6, -4}),
    Cos(2, {G5, 4}, {G6, -11}),
    Sin(-2, {G6, 1}, {G7, -1}),
};

// Saturn: latitude, arc seconds
inline constexpr tSeriesTerm kSaturnLat[] = {
    Sin(8297, {G6, 1}),
    SinT(18, {G6, 1}),
    Cos(-3346, {G6, 1}),
    CosT(79, {G6, 1}),
    Sin(462, {G6, 2}),
    SinT(-4, {G6, 2}),
    Cos(-189, {G6, 2}),
    Const(185),
    ConstT(-10),
    Cos(-71, {G5, 2}, {G6, -4}),
    SinT(3, {G5, 2}, {G6, -4}),
    Sin(46, {G5, 2}, {G6, -6}),
    Cos(-45, {G5, 2}, {G6, -6}),
    Sin(29, {G6, 3}),
    Cos(-20, {G5, 2}, {G6, -3}),
    Cos(-14, {G5, 2}, {G6, -5}),
    Cos(-11, {G6, 3}),
    Sin(9, {G5, 1}, {G6, -3}),
    Sin(8, {G5, 1}, {G6, -1}),
    Sin(-6, {G5, 2}, {G6, -3}),
    Sin(5, {G5, 2}, {G6, -7}),
    Cos(-5, {G5, 2}, {G6, -7}),
    Sin(4, {G5, 2}, {G6, -5}),
    Cos(-3, {G5, 1}, {G6, -1}),
    Cos(3, {G5, 1}, {G6, -3}),
    Sin(3, {G5, 1}, {G6, -2}),
    Sin(2, {G6, 4}),
    Cos(-2, {G5, 2}, {G6, -2}),
};

// Saturn: distance, 0.00001 AU
inline constexpr tSeriesTerm kSaturnDist[] = {
    Const(955774),
    ConstT(-28),
    Cos(-53252, {G6, 1}),
    CosT(328, {G6, 1}),
    Sin(-1878, {G5, 2}, {G6, -4}),
    Cos(-1482, {G6, 2}),
    Sin(817, {G5, 1}, {G6, -1}),
    Cos(-539, {G5, 1}, {G6, -2}),
    Sin(-225, {G6, 1}),
    SinT(-524, {G6, 1}),
    Sin(349, {G5, 2}, {G6, -5}),
    Sin(347, {G5, 2}, {G6, -6}),
    Cos(149, {G5, 2}, {G6, -6}),
    Cos(-126, {G5, 2}, {G6, -2}),
    Cos(104, {G5, 1}, {G6, -1}),
    Cos(101, {G5, 2}, {G6, -5}),
    Cos(98, {G5, 1}, {G6, -3}),
    Cos(-73, {G5, 2}, {G6, -3}),
    Cos(-62, {G6, 3}),
    Sin(42, {G6, 2}, {G7, -3}),
    Sin(41, {G5, 2}, {G6, -2}),
    Sin(-40, {G5, 1}, {G6, -3}),
    Cos(40, {G5, 2}, {G6, -4}),
    Sin(-23, {G5, 1}),
    Sin(20, {G5, 2}, {G6, -7}),
};

// Uranus: longitude correction, arc seconds
inline constexpr tSeriesTerm kUranusLon[] = {
    Sin(19397, {G7, 1}),
    SinT(110, {G7, 1}),
    SinT2(-9, {G7, 1}),
    Sin(570, {G7, 2}),
    SinT(7, {G7, 2}),
    Cos(-12, {G7, 1}),
    CosT(-536, {G7, 1}),
    CosT2(-12, {G7, 1}),
    Sin(143, {G6, 1}, {G7, -2}),
    Sin(102, {G6, 1}, {G7, -3}),
    SinT(-7, {G6, 1}, {G7, -3}),
    Cos(76, {G6, 1}, {G7, -3}),
    CosT(7, {G6, 1}, {G7, -3}),
    Sin(-49, {G5, 1}, {G7, -1}),
    ConstT2(32),
    CosT(-30, {G7, 2}),
    Sin(29, {G5, 2}, {G6, -6}, {G7, 3}),
    Cos(29, {G7, 2}, {G8, -2}),
    Cos(-28, {G7, 1}, {G8, -1}),
    Sin(23, {G7, 3}),
    Cos(-21, {G5, 1}, {G7, -1}),
    Sin(20, {G7, 1}, {G8, -1}),
    Cos(20, {G6, 1}, {G7, -2}),
    CosT(8, {G6, 1}, {G7, -2}),
    Cos(-19, {G6, 1}, {G7, -1}),
    Sin(17, {G7, 2}, {G8, -3}),
    Sin(14, {G7, 3}, {G8, -3}),
    Sin(13, {G6, 1}, {G7, -1}),
    Sin(10, {G7, 2}, {G8, -2}),
    Sin(-9, {F7, 2}),
    Cos(9, {G7, 2}, {G8, -3}),
    Sin(6, {G5, 2}, {G6, -6}, {G7, 2}),
    Cos(6, {G5, 2}, {G6, -6}, {G7, 2}),
    Sin(5, {G6, 1}, {G7, -4}),
    Sin(-4, {G7, 3}, {G8, -4}),
    Cos(4, {G7, 3}, {G8, -3}),
    Cos(-3, {G8, 1}),
    Sin(-2, {G8, 1}),
};

// Uranus: latitude, arc seconds
inline constexpr tSeriesTerm kUranusLat[] = {
    Sin(2775, {F7, 1}),
    Sin(131, {G7, 1}, {F7, -1}),
    Sin(130, {G7, 1}, {F7, 1}),
};

// Uranus: distance, 0.00001 AU
inline constexpr tSeriesTerm kUranusDist[] = {
    Const(1921216),
    Cos(-90154, {G7, 1}),
    CosT(-508, {G7, 1}),
    SinT(-2488, {G7, 1}),
    Cos(-2121, {G7, 2}),
    Cos(-585, {G6, 1}, {G7, -2}),
    Cos(-451, {G5, 1}, {G7, -1}),
    Sin(336, {G6, 1}, {G7, -1}),
    Sin(198, {G5, 1}, {G7, -1}),
    Cos(118, {G6, 1}, {G7, -3}),
    Sin(107, {G6, 1}, {G7, -2}),
    SinT(-103, {G7, 2}),
    Cos(-81, {G7, 3}, {G8, -3}),
};

// Neptune: longitude correction, arc seconds
inline constexpr tSeriesTerm kNeptuneLon[] = {
    Sin(3523, {G8, 1}),
    SinT(-4, {G8, 1}),
    SinT2(4, {G8, 1}),
    Sin(-50, {F8, 2}),
    CosT(-43, {G8, 1}),
    Sin(29, {G5, 1}, {G8, -1}),
    Sin(19, {G8, 2}),
    Cos(-18, {G5, 1}, {G8, -1}),
    Cos(13, {G6, 1}, {G8, -1}),
    Sin(13, {G6, 1}, {G8, -1}),
    Sin(-9, {G7, 2}, {G8, -3}),
    Cos(9, {G7, 2}, {G8, -2}),
    Cos(-5, {G7, 2}, {G8, -3}),
    Cos(4, {G7, 1}, {G8, -2}),
};

// Neptune: latitude, arc seconds
inline constexpr tSeriesTerm kNeptuneLat[] = {
    Sin(6404, {F8, 1}),
    SinT(-33, {F8, 1}),
    Sin(55, {G8, 1}, {F8, 1}),
    Sin(55, {G8, 1}, {F8, -1}),
};

// Neptune: distance, 0.00001 AU
inline constexpr tSeriesTerm kNeptuneDist[] = {
    Const(3007175),
    Cos(-25701, {G8, 1}),
    Cos(-787, {L7, 2}, {G7, -1}, {L8, -2}),
    Cos(409, {G5, 1}, {G8, -1}),
    SinT(-314, {G8, 1}),
    Sin(250, {G5, 1}, {G8, -1}),
    Sin(-194, {G6, 1}, {G8, -1}),
    Cos(185, {G6, 1}, {G8, -1}),
};

// Pluto: longitude correction, arc seconds
inline constexpr tSeriesTerm kPlutoLon[] = {
    Sin(101577, {G9, 1}),
    SinT(200, {G9, 1}),
    SinT2(227, {G9, 1}),
    Sin(15517, {G9, 2}),
    Sin(-3593, {F9, 2}),
    Sin(3414, {G9, 3}),
    Sin(-2201, {G9, 1}, {F9, -2}),
    Sin(-1871, {G9, 1}, {F9, 2}),
    Sin(839, {G9, 4}),
    Sin(-757, {G9, 2}, {F9, 2}),
    Sin(-285, {G9, 3}, {F9, 2}),
    Sin(218, {G9, 2}, {F9, -2}),
};

// Pluto: latitude, arc seconds
inline constexpr tSeriesTerm kPlutoLat[] = {
    Sin(57726, {F9, 1}),
    Sin(15257, {G9, 1}, {F9, -1}),
    Sin(14102, {G9, 1}, {F9, 1}),
    Sin(3870, {G9, 2}, {F9, 1}),
    Sin(1138, {G9, 3}, {F9, 1}),
    Sin(472, {G9, 2}, {F9, -1}),
    Sin(353, {G9, 4}, {F9, 1}),
    Sin(-144, {G9, 1}, {F9, -3}),
    Sin(-119, {F9, 3}),
    Sin(-111, {G9, 1}, {F9, 3}),
};

// Pluto: distance, 0.00001 AU
inline constexpr tSeriesTerm kPlutoDist[] = {
    Const(4074638),
    Cos(-958235, {G9, 1}),
    Cos(-116703, {G9, 2}),
    Cos(-22649, {G9, 3}),
    Cos(-4996, {G9, 4}),
};

// Which series of a body.
enum class tSeriesPart : std::int8_t { Longitude, Latitude, Distance };

// The rows of one series of a body (point ids 1 Sun to 10 Pluto); empty for
// the Sun's latitude, the Moon's distance and ids outside 1..10.
constexpr std::span<const tSeriesTerm> SeriesTerms(int bodyId, tSeriesPart part) {
    using P = tSeriesPart;
    // The evaluator derives its argument masks and its array sizes from the spans returned here,
    // but sums the tables it names itself in its list of bodies. The two must name the same tables
    // for an id; otherwise a series could read multiples that were never computed for that body.
    // The spans point at the tables and copy nothing.
    switch (bodyId) {
    // The Sun has no latitude table, so that request yields an empty span, over which the
    // collecting loops simply do nothing. Every branch spells out the span type because the tables
    // are arrays of different lengths, and the conditional operator needs one common type that
    // still carries the length.
    case 1: return part == P::Longitude ? std::span<const tSeriesTerm>(kSunLon)
                 : part == P::Distance  ? std::span<const tSeriesTerm>(kSunDist)
                                        : std::span<const tSeriesTerm>();
    // Here the distance is the empty one. The evaluator does not need it: the Moon's series is
    // already geocentric, so the Moon skips the step that uses distances to move a planet's
    // position from the Sun to the Earth.
    case 2: return part == P::Longitude ? std::span<const tSeriesTerm>(kMoonLon)
                 : part == P::Latitude  ? std::span<const tSeriesTerm>(kMoonLat)
                                        : std::span<const tSeriesTerm>();
// Builds three table names from the planet's name, so (3, Mercury) refers to kMercuryLon,
// kMercuryLat and kMercuryDist. A new planet table has to follow that pattern to be found. The
// last branch takes whatever is neither longitude nor latitude, so a further value in tSeriesPart
// would be answered with the distance table.
#define QN_SERIES_BODY(id, name)                                                       \
    case id: return part == P::Longitude ? std::span<const tSeriesTerm>(k##name##Lon) \
                 : part == P::Latitude  ? std::span<const tSeriesTerm>(k##name##Lat)  \
                                        : std::span<const tSeriesTerm>(k##name##Dist);
    // The numbers are point ids and have to agree with the index of kMeanLongitude below, which
    // names the angle each longitude sum is added to: id 5 selects the Mars tables here and L4
    // there. A mismatch would still compile and add the corrections of one planet to the mean
    // longitude of another.
    QN_SERIES_BODY(3, Mercury)
    QN_SERIES_BODY(4, Venus)
    QN_SERIES_BODY(5, Mars)
    QN_SERIES_BODY(6, Jupiter)
    QN_SERIES_BODY(7, Saturn)
    QN_SERIES_BODY(8, Uranus)
    QN_SERIES_BODY(9, Neptune)
    QN_SERIES_BODY(10, Pluto)
#undef QN_SERIES_BODY
    default: return {};
    }
}

// The mean longitude of each body, by point id 1..10 (index 0 unused).
inline constexpr tSeriesArg kMeanLongitude[11] = {Ls, Ls, Lm, L1, L2, L4, L5, L6, L7, L8, L9};

}  // namespace series
