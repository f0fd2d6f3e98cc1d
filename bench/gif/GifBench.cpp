// Encoding and decoding a 760 x 760 chart-like page with the program's GIF
// codec and with giflib (EGifPutLine, DGifSlurp) on the same pixels. After
// the Google Benchmark runs, a median of repeated runs gives the ratios.

#include "tests/graphics/gif/GifSamples.h"
#include "tests/graphics/gif/GiflibJudge.h"

#include "bench/MedianTime.h"
#include "graphics/gif/GifUnit.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Calls timed for each median of the comparison table.
constexpr int kRuns = 41;

// One page in each form the comparison needs: the RGB image, its colour indices with their
// palette, and the file each encoder makes of it.
struct Page {
    QImage image;
    std::vector<std::uint8_t> indices;
    std::vector<std::array<std::uint8_t, 3>> colors;
    QByteArray ourGif;
    QByteArray giflibGif;
};

const Page& ThePage()
{
    // Built at the first call, not at program start, so main has already created the
    // QGuiApplication by then. Later calls return the same page.
    static const Page page = [] {
        Page p;
        p.image = gif_samples::ChartLikePage();
        TGifFile gif;
        gif.AddBitmap(p.image);
        p.ourGif = gif.SaveToBytes();
        const TGifSubImage& sub = gif.SubImage(1);
        // The page has to be 760 x 760, which makes 577600 indices of one byte each; another size
        // would need the numbers here and in the giflib calls changed together.
        p.indices.assign(sub.pixels->Data(), sub.pixels->Data() + 760 * 760);
        for (int i = 0; i < gif.globalColorTable->Count(); ++i) {
            const auto& e = gif.globalColorTable->Entry(i);
            p.colors.push_back({e.red, e.green, e.blue});
        }
        // giflib gets the indices and palette our codec settled on, so both encoders compress the
        // same pixels and differences in colour reduction stay out of the comparison.
        p.giflibGif = giflib_judge::EncodeIndices(760, 760, p.indices.data(), p.colors);
        return p;
    }();
    return page;
}

/// Our encoder on the page's colour indices (the conversion from RGB done once).
struct OurEncoder {
    TGifFile gif;
    OurEncoder()
    {
        gif.AddBitmap(ThePage().image);
        // A first save here, outside the timed runs, leaves Run with the repeated part of the work
        // only.
        gif.SaveToBytes();
    }
    QByteArray Run()
    {
        // Empties the data left by the previous save so that each run encodes the indices anew.
        // Without this a run could hand back the earlier result and time next to nothing.
        gif.SubImage(1).data = TByteBuffer();
        return gif.SaveToBytes();
    }
};

QByteArray GiflibEncode()
{
    const Page& p = ThePage();
    return giflib_judge::EncodeIndices(760, 760, p.indices.data(), p.colors);
}

int GiflibDecode(const QByteArray& bytes)
{
    return giflib_judge::Slurp(bytes);
}

int OurDecode(const QByteArray& bytes)
{
    // A new object for each call carries nothing over from the last decoding; its construction and
    // destruction are part of the time.
    TGifFile gif;
    gif.LoadFromBytes(bytes);
    // Returning a decoded pixel ties the result to the decoding, so the caller's DoNotOptimize
    // keeps the work alive.
    return gif.SubImage(1).pixels->Data()[0];
}

void BM_EncodeQuintara(benchmark::State& state)
{
    OurEncoder encoder;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.Run());
}
BENCHMARK(BM_EncodeQuintara)->Unit(benchmark::kMillisecond);

void BM_EncodeGiflib(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GiflibEncode());
}
BENCHMARK(BM_EncodeGiflib)->Unit(benchmark::kMillisecond);

void BM_EncodeQuintaraFromRgb(benchmark::State& state)
{
    for (auto _ : state) {
        // Starts from the RGB image with a new object each time, so the gap to BM_EncodeQuintara
        // shows what the conversion to indices costs.
        TGifFile gif;
        gif.AddBitmap(ThePage().image);
        benchmark::DoNotOptimize(gif.SaveToBytes());
    }
}
BENCHMARK(BM_EncodeQuintaraFromRgb)->Unit(benchmark::kMillisecond);

void BM_DecodeQuintara(benchmark::State& state)
{
    // Reads giflib's file, as BM_DecodeGiflib does, so both decoders work on the same bytes.
    for (auto _ : state)
        benchmark::DoNotOptimize(OurDecode(ThePage().giflibGif));
}
BENCHMARK(BM_DecodeQuintara)->Unit(benchmark::kMillisecond);

void BM_DecodeGiflib(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GiflibDecode(ThePage().giflibGif));
}
BENCHMARK(BM_DecodeGiflib)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set only when the user has not chosen a platform, and before the QGuiApplication, which
    // picks its platform plugin while it is constructed.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Fetched before the medians so that building the page falls into none of them, even when a
    // filter has left out every benchmark above.
    const Page& page = ThePage();
    OurEncoder encoder;
    // With 41 runs each figure is the 21st of the sorted times, so a few slow outliers do not move
    // it.
    const double ourEncode = MedianMs(kRuns, [&] { return encoder.Run(); });
    const double giflibEncode = MedianMs(kRuns, [] { return GiflibEncode(); });
    const double ourDecodeOwn = MedianMs(kRuns, [&] { return OurDecode(page.ourGif); });
    const double ourDecode = MedianMs(kRuns, [&] { return OurDecode(page.giflibGif); });
    const double giflibDecode = MedianMs(kRuns, [&] { return GiflibDecode(page.giflibGif); });
    const double giflibDecodeOurs = MedianMs(kRuns, [&] { return GiflibDecode(page.ourGif); });
    std::printf("760 x 760 chart-like page, %zu colours; files: ours %lld bytes, giflib %lld bytes\n",
        page.colors.size(), static_cast<long long>(page.ourGif.size()), static_cast<long long>(page.giflibGif.size()));
    // The ratios are giflib's time over ours, so above 1 means ours is faster: 3 ms against 2 ms
    // prints 1.50.
    std::printf("encode: quintara %.3f ms, giflib %.3f ms, giflib/quintara %.2f\n", ourEncode, giflibEncode,
        giflibEncode / ourEncode);
    std::printf("decode giflib's file: quintara %.3f ms, giflib %.3f ms, giflib/quintara %.2f\n", ourDecode,
        giflibDecode, giflibDecode / ourDecode);
    std::printf("decode our file: quintara %.3f ms, giflib %.3f ms, giflib/quintara %.2f\n", ourDecodeOwn,
        giflibDecodeOurs, giflibDecodeOurs / ourDecodeOwn);
    benchmark::Shutdown();
    // The ratios are for reading only; no limit is applied to them and the exit code does not
    // depend on them.
    return 0;
}
