// libFuzzer entry over the GIF reader: any input must load or raise one of
// the codec's exceptions, within bounded time and memory.

#include "graphics/gif/GifUnit.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TGifFile gif;
    // A smaller budget than the program's keeps each run fast; the limit
    // itself is what is under test.
    gif.SetPixelBudgetBytes(std::int64_t{1} << 24);
    try {
        gif.LoadFromBytes(bytes);
        for (int i = 1; i <= gif.ImageCount(); ++i)
            gif.SubImage(i).ToImage();
        if (gif.ImageCount() > 0) {
            gif.SubImage(1).data = TByteBuffer();
            gif.SaveToBytes();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
