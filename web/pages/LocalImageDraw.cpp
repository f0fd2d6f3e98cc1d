#include "web/pages/LocalImages.h"

#include "engine/settings/Options.h"
#include "graphics/elements/ElementEnv.h"
#include "graphics/pages/ChartGraph.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/PainterCanvas.h"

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
        error = QStringLiteral("An image needs a chart.");
        return false;
    }
    if (image.Kind != tLocalImage::Wheel) {
        error = QStringLiteral("The previsions and transits graphs cannot be drawn into pages yet.");
        return false;
    }
    const tElementOptions options(source.Options);
    const tChartPair charts{source.First, source.Second};
    // Kinds without a page of their own draw as kind 11.
    std::unique_ptr<tElement, tFreePage> page(NewWheelGraph(image.WheelKind, charts));
    if (!page)
        page.reset(NewWheelGraph(11, charts));
    page->Build();
    page->Compose();
    bitmap = QImage(image.Width, image.Height, QImage::Format_RGB32);
    bitmap.fill(ColorFromRef(static_cast<tColorRef>(ChartElementEnv().GetOptions().BackgroundItem().COLORNATAL)));
    tRasterCanvas canvas(bitmap);
    page->Draw(&canvas, 0, 0, image.WScale, image.HScale, 100, 100, -1);
    canvas.Finish();
    return true;
}
