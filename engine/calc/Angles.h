#pragma once

#include "engine/chart/DateTimeRec.h"

// Angles, packed sexagesimal numbers (D.MM / H.MM), calendar and sidereal
// time: plain arithmetic shared by the whole engine.

constexpr double Pi = 3.14159265358979323846;
/// Radians of one hour of time (pi / 12).
constexpr double RadPerHour = 0.26179938779914946;

/// Decimal degrees (or hours) to a packed number with n minute digits; the
/// minutes never reach 60 (29.999 gives 29.59 with n = 2).
double RoundDMM(int digits, double value);
/// Packed D.MM to decimal degrees (whole + fraction x 10 / 6).
double DMMToDeg(double packed);
/// Decimal degrees to packed D.MM (whole + fraction x 6 / 10).
double DegToDMM(double deg);
/// Packed D.MM to radians.
double DMMToRad(double packed);
double RadToDeg(double rad);
double DegToRad(double deg);
/// Degrees into 0..360, 360 excluded.
double Normalize360(double angleDeg);
/// Whole part towards zero, minus 1 for a negative x.
double Floor(double x);
/// x - Floor(x / m) x m.
double Modulo(double m, double x);
/// (x - Floor(x)) x m: the fraction of a number of turns as an angle.
double TurnsToAngle(double m, double x);
double Tan(double x);
/// arctan(x / sqrt(1 - x x)); the result for |x| >= 1 is not defined.
double ArcSin(double x);
/// As ArcSin, but an argument of exactly 1 is first replaced by 1e-7.
double ArcSinSafe(double x);
/// 1 for year 0, years divisible by 400, and by 4 but not by 100; else 0.
int IsLeapYear(int year);
/// Days before month 1..13 of a non-leap year.
int DaysBeforeMonth(int month);
/// True when a body going from nowDeg to nextDeg (a short step later) moved
/// backwards: the signed difference is taken within -180..180, so a body
/// moving forward across 0 degrees is not retrograde.
bool MovesBackward(double nowDeg, double nextDeg);
/// Gregorian date and time of T (Julian centuries since J2000); the minute
/// may come out as 60 (pass the record through NormalizeDateTime).
void TToDate(double T, tDateTimeRec& out);
/// Local sidereal time in radians (may lie slightly outside 0..2 pi) from
/// the universal time as an angle (radians), the longitude in radians (west
/// positive) and T. Sidereal time at Greenwich: Aoki et al., A&A 105 (1982).
double LocalSiderealTime(double utAngleRad, double lonRad, double T);
