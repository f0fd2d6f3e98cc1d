#include "web/pages/LocalImages.h"

#include "engine/settings/Options.h"
#include "engine/settings/OptionsLanguage.h"
#include "engine/texts/PCLanguage.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/pages/ChartGraph.h"
#include "graphics/pages/DiagramPages.h"
#include "graphics/pages/PageGeometry.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/PainterCanvas.h"

#include <algorithm>
#include <memory>

namespace {

/// The elements read the settings of the page being produced while its
/// image is drawn (an image tag may have changed some of them).
class tElementOptions {
public:
    explicit tElementOptions(TOptions* options) : saved_(ChartElementEnv().Options)
    {
        if (options)
            ChartElementEnv().Options = options;
    }
    ~tElementOptions() { ChartElementEnv().Options = saved_; }
    tElementOptions(const tElementOptions&) = delete;
    tElementOptions& operator=(const tElementOptions&) = delete;

private:
    TOptions* saved_;
};

struct tFreePage {
    void operator()(tElement* page) const { page->FreeElement(); }
};

}  // namespace

bool DrawLocalImage(const tLocalImage& image, const tLocalImageSource& source, QImage& bitmap, QString& error)
{
    if (!source.First) {
        error = OptionsLanguage::Text(Language, 638);
        return false;
    }
    if (image.Kind != tLocalImage::Wheel && !source.Second) {
        error = OptionsLanguage::Text(Language, 639);
        return false;
    }
    const tElementOptions options(source.Options);
    const tChartPair charts{source.First, source.Second};
    std::unique_ptr<tElement, tFreePage> page;
    switch (image.Kind) {
    case tLocalImage::Previsions:
        page.reset(new tPrevGraph(charts, source.Previsions));
        break;
    case tLocalImage::TransitLines:
        // A step under a day would make the graph span hours, not the list's period.
        page.reset(new tTransLineGraph(charts, std::max(image.StepMinutes, 1440), image.Point));
        break;
    case tLocalImage::Wheel:
        // Kinds without a page of their own draw as kind 11.
        page.reset(NewWheelGraph(image.WheelKind, charts));
        if (!page)
            page.reset(NewWheelGraph(11, charts));
        break;
    }
    page->Build();
    page->Compose();
    bitmap = QImage(image.Width, image.Height, QImage::Format_RGB32);
    bitmap.fill(ColorFromRef(static_cast<tColorRef>(ChartElementEnv().GetOptions().BackgroundItem().COLORNATAL)));
    tRasterCanvas canvas(bitmap);
    tDrawParams params{0, 0, image.WScale, image.HScale, 100, 100};
    if (image.Kind != tLocalImage::Wheel)
        params = FramedDiagram(params);
    page->Draw(&canvas, params.X0, params.Y0, params.WScale, params.HScale, params.PctX, params.PctY, -1);
    canvas.Finish();
    return true;
}
