#pragma once

#include "graphics/gif/PictureFormats.h"

/// The picture class of GIF files: loads the first image of a file as an
/// 8-bit indexed QImage (256 table entries, from the image's local table
/// or else the file's global one) and saves its image as a GIF87a file.
class TGifBitmap : public TGraphic {
public:
    /// Raises EGifException for a damaged file or one that holds no image.
    void LoadFromStream(QIODevice& stream) override;
    void SaveToStream(QIODevice& stream) override;
};

/// Registers TGifBitmap for the extension "gif" as "GIF-Format"; the main
/// program calls it at start.
void RegisterGifBitmap();
/// Removes the registration; the main program calls it at its end.
void UnregisterGifBitmap();
