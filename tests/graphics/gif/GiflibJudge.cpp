/*
 * Runs giflib on memory buffers instead of files, through read and write callbacks that find their
 * buffer in UserData. Decode and Slurp read a GIF from a cursor over the caller's bytes; Decode
 * copies what it needs into plain vectors before closing, because closing frees giflib's memory.
 * Spew fills in a complete file structure and lets giflib write it in one go, while EncodeIndices
 * sends the rows one at a time. Failures come back as ok == false, -1 or an empty array.
 */
#include "GiflibJudge.h"

#include <gif_lib.h>

#include <cstring>

namespace giflib_judge {

namespace {

// The cursor behind ReadFromMemory. It borrows the bytes, so both it and the array must outlive
// the giflib handle.
struct ReadState {
    const QByteArray* bytes;
    qsizetype position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* to, int length)
{
    auto* state = static_cast<ReadState*>(gif->UserData);
    // A request past the end is cut short: with 2 bytes left, a request for 4 returns 2 and the
    // next one 0. giflib takes a short count as a read error, which is how truncated files are
    // reported.
    const qsizetype n = std::min<qsizetype>(length, state->bytes->size() - state->position);
    if (n <= 0)
        return 0;
    std::memcpy(to, state->bytes->constData() + state->position, static_cast<std::size_t>(n));
    state->position += n;
    return static_cast<int>(n);
}

int WriteToMemory(GifFileType* gif, const GifByteType* from, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(from), length);
    // giflib compares this with the length it asked for, so returning it in full signals success.
    return length;
}

// giflib's message for an error code; it has none for some codes.
std::string ErrorText(int code)
{
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "giflib error " + std::to_string(code);
}

ColorMapObject* MakeMap(const std::vector<std::array<std::uint8_t, 3>>& colors)
{
    std::vector<GifColorType> entries;
    for (const auto& c : colors)
        entries.push_back({c[0], c[1], c[2]});
    // giflib copies the entries, so the local vector may go, and the caller must free the map with
    // GifFreeMapObject. The count must be a power of two from 2 to 256; for others giflib returns
    // null.
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

}  // namespace

Decoded Decode(const QByteArray& gif)
{
    Decoded result;
    ReadState state{&gif, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&state, ReadFromMemory, &error);
    if (file == nullptr) {
        result.error = ErrorText(error);
        return result;
    }
    if (DGifSlurp(file) != GIF_OK) {
        // The code has to be read before the close, which frees the file structure. Images giflib
        // had read before the error are not reported.
        result.error = ErrorText(file->Error);
        DGifCloseFile(file, &error);
        return result;
    }
    result.screenWidth = file->SWidth;
    result.screenHeight = file->SHeight;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& saved = file->SavedImages[i];
        Image image;
        image.left = saved.ImageDesc.Left;
        image.top = saved.ImageDesc.Top;
        image.width = saved.ImageDesc.Width;
        image.height = saved.ImageDesc.Height;
        image.interlaced = saved.ImageDesc.Interlace;
        // RasterBits holds one byte per pixel, whatever the colour depth. The copy is needed
        // because the close below frees it.
        image.indices.assign(saved.RasterBits, saved.RasterBits + image.width * image.height);
        // A picture without a table of its own uses the global one; if both are missing, colors
        // stays empty.
        const ColorMapObject* map = saved.ImageDesc.ColorMap != nullptr ? saved.ImageDesc.ColorMap : file->SColorMap;
        if (map != nullptr) {
            for (int c = 0; c < map->ColorCount; ++c)
                image.colors.push_back({map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
        }
        for (int e = 0; e < saved.ExtensionBlockCount; ++e) {
            // Continuation blocks are further data of the extension before them, so skipping them
            // lists each extension once.
            if (saved.ExtensionBlocks[e].Function != CONTINUE_EXT_FUNC_CODE)
                image.extensionFunctions.push_back(saved.ExtensionBlocks[e].Function);
        }
        result.images.push_back(std::move(image));
    }
    result.ok = true;
    DGifCloseFile(file, &error);
    return result;
}

int Slurp(const QByteArray& gif)
{
    ReadState state{&gif, 0};
    int error = 0;
    GifFileType* file = DGifOpen(&state, ReadFromMemory, &error);
    if (file == nullptr)
        return -1;
    // The count is tested before SavedImages[0] is touched. The pixel is read before the close and
    // lies in 0 to 255, so -1 cannot be mistaken for one.
    const int result = DGifSlurp(file) == GIF_OK && file->ImageCount > 0 ? file->SavedImages[0].RasterBits[0] : -1;
    DGifCloseFile(file, &error);
    return result;
}

QByteArray Spew(int screenWidth, int screenHeight, const std::vector<std::array<std::uint8_t, 3>>& globalColors,
    const std::vector<ImageSpec>& images)
{
    QByteArray out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, WriteToMemory, &error);
    if (file == nullptr)
        return {};
    file->SWidth = screenWidth;
    file->SHeight = screenHeight;
    file->SColorResolution = 8;
    file->SBackGroundColor = 0;
    file->SColorMap = globalColors.empty() ? nullptr : MakeMap(globalColors);
    for (const ImageSpec& image : images) {
        // Appends a blank image to the file's array. Later calls may move that array, so this
        // pointer is used only within its own pass of the loop.
        SavedImage* saved = GifMakeSavedImage(file, nullptr);
        saved->ImageDesc.Left = image.left;
        saved->ImageDesc.Top = image.top;
        saved->ImageDesc.Width = image.width;
        saved->ImageDesc.Height = image.height;
        saved->ImageDesc.Interlace = image.interlaced;
        saved->ImageDesc.ColorMap = image.localColors.empty() ? nullptr : MakeMap(image.localColors);
        // giflib releases the raster with free, so it must come from malloc. indices must hold
        // width * height entries, since the writer reads that many.
        saved->RasterBits = static_cast<GifByteType*>(malloc(image.indices.size()));
        std::memcpy(saved->RasterBits, image.indices.data(), image.indices.size());
        if (image.netscapeLoop) {
            // The block is the 8-byte application name and its 3-byte code, 11 in all. The
            // sub-block after it holds the id 1 and a 16-bit repeat count, where 0 means loop for
            // ever.
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, APPLICATION_EXT_FUNC_CODE,
                11, reinterpret_cast<unsigned char*>(const_cast<char*>("NETSCAPE2.0")));
            unsigned char loop[3] = {1, 0, 0};
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, CONTINUE_EXT_FUNC_CODE, 3, loop);
        }
        if (!image.comment.empty()) {
            // The text goes out as one sub-block, whose length is a single byte, so it may have at
            // most 255 characters.
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, COMMENT_EXT_FUNC_CODE,
                static_cast<int>(image.comment.size()),
                reinterpret_cast<unsigned char*>(const_cast<char*>(image.comment.data())));
        }
        // Added last so that the control block stands directly before its image. transparentIndex
        // has no effect unless graphicControl is set.
        if (image.graphicControl) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSE_BACKGROUND;
            // In hundredths of a second, so 0.1 s.
            gcb.DelayTime = 10;
            gcb.TransparentColor = image.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : image.transparentIndex;
            unsigned char bytes[4];
            const size_t n = EGifGCBToExtension(&gcb, bytes);
            GifAddExtensionBlock(&saved->ExtensionBlockCount, &saved->ExtensionBlocks, GRAPHICS_EXT_FUNC_CODE,
                static_cast<int>(n), bytes);
        }
    }
    // EGifSpew closes and frees the file, but it writes copies of the global
    // table and leaves the saved images: both are freed here.
    GifFileType written{};
    // These pointers are taken before EGifSpew because file must not be read after it succeeds. A
    // zeroed GifFileType is enough, as GifFreeSavedImages uses just the image array and its count;
    // it also frees the local tables and extensions.
    written.SavedImages = file->SavedImages;
    written.ImageCount = file->ImageCount;
    ColorMapObject* globalMap = file->SColorMap;
    const bool ok = EGifSpew(file) == GIF_OK;
    GifFreeSavedImages(&written);
    GifFreeMapObject(globalMap);
    // Partly written output is dropped on failure.
    return ok ? out : QByteArray();
}

QByteArray EncodeIndices(int width, int height, const std::uint8_t* indices,
    const std::vector<std::array<std::uint8_t, 3>>& colors)
{
    QByteArray out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, WriteToMemory, &error);
    if (file == nullptr)
        return {};
    ColorMapObject* map = MakeMap(colors);
    // The first failing call stops the chain, and the loop below then writes no rows.
    bool ok = EGifPutScreenDesc(file, width, height, 8, 0, map) == GIF_OK
        && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(file, const_cast<GifPixelType*>(indices + static_cast<std::size_t>(y) * width), width) == GIF_OK;
    // The screen descriptor call made its own copy of the map, so this one is freed whether or not
    // writing succeeded.
    GifFreeMapObject(map);
    // The close is the left operand so that it runs even when ok is already false. It also writes
    // the end of the file, so its result counts too.
    if (EGifCloseFile(file, &error) != GIF_OK || !ok)
        return {};
    return out;
}

}  // namespace giflib_judge
