// The test scene exported as WMF, EMF and PDF and converted back to pixels
// by independent programs (libwmf's wmf2svg, LibreOffice, poppler): the
// conversions must succeed and look like the raster render.

#include "SceneProbes.h"
#include "TestScene.h"

#include "platform/gui/EmfCanvas.h"
#include "platform/gui/PagedCanvas.h"
#include "platform/gui/WmfCanvas.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

QString outputDir()
{
    return QString::fromStdString(testpaths::outputDir("graphics"));
}

// The scene on a metafile canvas as the clipboard and export draw it.
template <class Canvas>
QString exportScene(const QString& fileName)
{
    const QString path = outputDir() + QLatin1Char('/') + fileName;
    Canvas canvas(1000, 1000);
    tDrawing* page = scene::MakePage();
    page->Draw(&canvas, 0, 0, 100, 100, 100, 100, -1);
    page->FreeElement();
    QString error;
    EXPECT_TRUE(canvas.SaveToFile(path, &error)) << error.toStdString();
    return path;
}

// Runs a program; empty when it succeeded, else what went wrong.
QString run(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs))
        return program + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

QImage onWhite(const QImage& image, int side)
{
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QRect(0, 0, side, side), image);
    return out;
}

// The shapes of the scene must come out where the raster render has them;
// texts are drawn twice as large in metafiles, so the comparison is coarse.
void expectLikeRaster(const QImage& render, const char* what)
{
    const QImage raster = scene::Render(500);
    EXPECT_EQ(scene::CheckProbes(render, scene::AreaProbes(), 40).toStdString(), "") << what;
    EXPECT_LT(scene::CoarseDifference(render, raster, 25), 12.0) << what;
}

TEST(SceneExport, WmfConvertsWithLibwmf)
{
    const QString wmf = exportScene<tWmfCanvas>(QStringLiteral("scene.wmf"));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("wmf2svg")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("wmf2gd")).isEmpty()) << "wmf2svg and wmf2gd (libwmf-bin) are not installed";
    const QString svg = outputDir() + QStringLiteral("/scene-wmf.svg");
    QFile::remove(svg);
    ASSERT_EQ(run(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), svg, wmf}, 30000).toStdString(), "");
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    // libwmf's SVG output misplaces arcs (it leaves out their centre), so the
    // picture is compared through its raster output.
    const QString png = outputDir() + QStringLiteral("/scene-wmf-gd.png");
    QFile::remove(png);
    ASSERT_EQ(run(QStringLiteral("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-o"), png, wmf},
                  30000)
                  .toStdString(),
              "");
    const QImage image = scene::CropToFrame(QImage(png), 500);
    image.save(outputDir() + QStringLiteral("/scene-wmf-cropped.png"));
    expectLikeRaster(image, "wmf2gd");
}

// LibreOffice's own metafile import, run headless on one file.
QImage convertWithLibreOffice(const QString& file)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString outDir = outputDir() + QStringLiteral("/soffice");
    QDir().mkpath(outDir);
    const QString png = outDir + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".png");
    QFile::remove(png);
    const QString failure = run(soffice,
                                {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
                                 QStringLiteral("--outdir"), outDir, file},
                                180000);
    EXPECT_EQ(failure.toStdString(), "");
    QImage image(png);
    EXPECT_FALSE(image.isNull()) << "no PNG from " << file.toStdString();
    return image;
}

TEST(SceneExport, EmfAndWmfConvertWithLibreOffice)
{
    const QString emf = exportScene<tEmfCanvas>(QStringLiteral("scene.emf"));
    const QString wmf = exportScene<tWmfCanvas>(QStringLiteral("scene-lo.wmf"));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        << "LibreOffice (libreoffice-draw-nogui) is not installed";
    for (const QString& file : {emf, wmf}) {
        const QImage converted = convertWithLibreOffice(file);
        if (converted.isNull())
            continue;
        const QImage image = scene::CropToFrame(converted, 500);
        image.save(outputDir() + QStringLiteral("/scene-lo-") + QFileInfo(file).suffix() + QStringLiteral(".png"));
        expectLikeRaster(image, qPrintable(file));
    }
}

TEST(SceneExport, PrintedPdfRastersLikeTheScreenSaveBorderFills)
{
    const QString pdf = outputDir() + QStringLiteral("/scene.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(tPagedCanvas::PrintResolutionDpi);
        writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        tPagedCanvas canvas(writer);
        tDrawing* page = scene::MakePage();
        page->PrintDraw(&canvas, 0, 0, writer.width() / 10, writer.height() / 10, 100, 100, 0, 0, false);
        page->FreeElement();
    }
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm (poppler-utils) is not installed";
    const QString prefix = outputDir() + QStringLiteral("/scene-pdf");
    ASSERT_EQ(run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("127"), QStringLiteral("-singlefile"),
                   pdf, prefix},
                  60000)
                  .toStdString(),
              "");
    const QImage image = onWhite(QImage(prefix + QStringLiteral(".png")), 500);
    ASSERT_FALSE(image.isNull());
    // Bounded areas print white; everything else as on the screen.
    std::vector<scene::tProbe> probes;
    for (scene::tProbe p : scene::AreaProbes()) {
        if (p.Color == scene::red)
            p.Color = 0xFFFFFF;
        probes.push_back(p);
    }
    EXPECT_EQ(scene::CheckProbes(image, probes, 40).toStdString(), "");
    // The circle's outline is still printed in red.
    EXPECT_FALSE(scene::InkBox(image, QRect(295, 45, 160, 160), scene::red, 60).isEmpty());
}

}  // namespace
