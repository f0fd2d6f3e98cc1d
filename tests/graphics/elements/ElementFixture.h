#pragma once

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/AspectSettings.h"
#include "graphics/display/Element.h"
#include "graphics/display/Primitives.h"
#include "tools/common/PointsTable.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

/// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace elements {

/// Every test of the chart elements draws with the shipped display records
/// and point rows (data/points/planets.tsv) and the settings' defaults
/// (glyphs shown, no degree labels, the Ascendant at 9 o'clock), a screen
/// of 96 pixels per inch and the orbs of those records.
class tElementTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TOptions& Options() { return *options_; }
    /// The records the settings read; change them before the first use of
    /// a record, or call ReloadRecords.
    tPointsTable& Records() { return database_->Table(); }
    /// Re-reads the records and the orbs after Records() changed.
    void ReloadRecords();

    /// A computed chart: Paris, 15 June 14:30 local time (zone -2) of the
    /// year, in the given house system (255: no birth time).
    std::unique_ptr<tChart> MakeChart(int house = 0, int year = 1990);

private:
    std::unique_ptr<tPointsTableDatabase> database_;
    std::unique_ptr<TOptions> options_;
    tAspectSettings aspects_;
};

/// The lines an element recorded, in the coordinates of its ancestor
/// `frame` (the element's and its parents' positions added up to it).
std::vector<QLine> LinesIn(const tElement& element, const tElement* frame);
/// The texts an element recorded, with their points in the frame (every
/// label of a date axis among them).
struct tText {
    QPoint At;
    QString Text;
};
std::vector<tText> TextsIn(const tElement& element, const tElement* frame);
/// The element's position in the coordinates of its ancestor frame.
QPoint PositionIn(const tElement& element, const tElement* frame);

/// The children of an element of one class, in order.
template <class T>
std::vector<T*> ChildrenOf(const tElement& element)
{
    std::vector<T*> out;
    if (element.Children != nullptr)
        for (tBaseRec* child : *element.Children)
            if (auto* typed = dynamic_cast<T*>(child))
                out.push_back(typed);
    return out;
}

/// The primitives of one class an element recorded, in order.
template <class T>
std::vector<T*> PrimitivesOf(const tElement& element)
{
    std::vector<T*> out;
    if (element.Primitives != nullptr)
        for (tBaseRec* primitive : *element.Primitives)
            if (auto* typed = dynamic_cast<T*>(primitive))
                out.push_back(typed);
    return out;
}

/// The angle of a wheel point, in degrees counter-clockwise on the screen
/// from 9 o'clock (y grows downwards), 0 to 360.
double ClockAngle(QPoint p);
/// The smallest difference of two angles in degrees (0 to 180).
double AngleGap(double a, double b);
/// Distance of a point from the origin.
double Radius(QPoint p);

/// A page root centred on a side x side square, holding element, built,
/// composed and drawn on a white bitmap of that size.
QImage RenderCentred(tElement* page, int side);
/// The colour value of a pixel as 0x00BBGGRR.
uint32_t PixelRef(const QImage& image, QPoint p);
/// Where test pictures go.
QString OutputPath(const QString& fileName);

}  // namespace elements
