#pragma once

#include <QImage>
#include <QString>

class TOptions;
class tChart;
class tPrevCollection;
class tTagParams;
class tTransitsCollection;

/// One chart image of a page shown from a file: which chart page to draw,
/// the bitmap's size in pixels and the page's scales (WScale, HScale: the
/// device pixels per 1000 page units, as a graphic window draws its page).
struct tLocalImage {
    enum tKind { Wheel, Previsions, TransitLines };
    tKind Kind = Wheel;
    int WheelKind = 14;     // 1..4, 11..14, 21..24 (others draw as 11)
    int Width = 720;        // pixels
    int Height = 720;       // pixels
    int WScale = 72;
    int HScale = 72;
    int StepMinutes = 0;    // transit lines: minutes between two columns
    int Point = 0;          // transit lines: the natal point shown, 0 all
    /// File name prefix in the generated-pages folder: "daisy14", "prev", "transits".
    QString Prefix;
};

/// Image width of the "width" parameter: 720 when absent, not a number or
/// too small to show a chart; large widths are cut to MaxImageWidth.
constexpr int DefaultImageWidth = 720;
constexpr int MinImageWidth = 100;
constexpr int MaxImageWidth = 3000;
int LocalImageWidth(const tTagParams& params);

/// The wheel image of a natal page: the kind from characters 6 and 7 of
/// the "type" parameter (daisy14 gives 14), else defaultGraphic; square for
/// kinds 1 to 4, portrait (x 1.33) for 21 to 24, landscape (x 0.75) for the
/// others; both scales width / 10 (times 1.32 for the portrait wheels).
tLocalImage NatalLocalImage(const QString& type, int width, int defaultGraphic);

/// The step in days of a transits line graph over a transits list: 7 with
/// fewer than two transits, else the span of their exact moments divided by
/// their number, rounded half to even, kept within 7..30.
int TransitStepDays(const tTransitsCollection& transits);

/// The charts and list an image is drawn from; pointers the caller owns.
struct tLocalImageSource {
    TOptions* Options = nullptr;  // the settings the elements read while drawing
    tChart* First = nullptr;
    tChart* Second = nullptr;
    const tPrevCollection* Previsions = nullptr;
};

/// Draws the chart page of image on a white bitmap of its size through the
/// chart graphics. False with a message when it cannot be drawn.
bool DrawLocalImage(const tLocalImage& image, const tLocalImageSource& source, QImage& bitmap, QString& error);

/// Writes bitmap as a GIF file under a name of its own in folder (created
/// when missing), named prefix + "-" + a unique part + ".gif". The file's
/// absolute path, or empty with a message.
QString WriteLocalGif(const QString& folder, const QString& prefix, const QImage& bitmap, QString& error);
