/*
 * Connects the picture class to the GIF codec: each load or save passes through a temporary
 * TGifFile.
 */
#include "graphics/gif/GifBitmap.h"

#include "graphics/gif/GifUnit.h"

void TGifBitmap::LoadFromStream(QIODevice& stream)
{
    TGifFile gif;
    gif.LoadFromStream(stream);
    if (gif.ImageCount() == 0)
        throw EGifException("GIF file holds no image");
    // Assigned last, so a load that throws leaves the previous image in place.
    image_ = gif.SubImage(1).ToImage();
}

void TGifBitmap::SaveToStream(QIODevice& stream)
{
    TGifFile gif;
    gif.AddBitmap(image_);
    gif.SaveToStream(stream);
}

void RegisterGifBitmap()
{
    TPictureFormats::RegisterFileFormat(QStringLiteral("gif"), QStringLiteral("GIF-Format"),
        [] { return std::make_unique<TGifBitmap>(); });
}

void UnregisterGifBitmap()
{
    TPictureFormats::UnregisterFileFormat(QStringLiteral("gif"));
}
