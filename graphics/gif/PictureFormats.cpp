/*
 * Gives pictures file access on top of their stream methods, and keeps the one process-wide list
 * of formats from which a picture is created by extension. Registering, removing and searching all
 * lower the extension's case first, so they meet on the same key. The list is made on first use
 * and has no lock, so its callers must share one thread.
 */
#include "graphics/gif/PictureFormats.h"

#include "graphics/gif/GifDecl.h"

#include <QFile>

#include <algorithm>

void TGraphic::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file " + fileName.toStdString());
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot create file " + fileName.toStdString());
    SaveToStream(file);
}

std::vector<TPictureFormats::Format>& TPictureFormats::Registry()
{
    static std::vector<Format> formats;
    return formats;
}

void TPictureFormats::RegisterFileFormat(const QString& extension, const QString& description, Factory create)
{
    // Dropping an older entry first keeps one entry per extension, so the last registration wins.
    UnregisterFileFormat(extension);
    Registry().push_back({extension.toLower(), description, std::move(create)});
}

void TPictureFormats::UnregisterFileFormat(const QString& extension)
{
    auto& formats = Registry();
    const QString key = extension.toLower();
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                      [&key](const Format& f) { return f.extension == key; }),
        formats.end());
}

// The pointer leads into the registry's vector, so a later registration or removal can leave it
// dangling.
const TPictureFormats::Format* TPictureFormats::Find(const QString& extension)
{
    const QString key = extension.toLower();
    for (const Format& f : Registry()) {
        if (f.extension == key)
            return &f;
    }
    return nullptr;
}

std::unique_ptr<TGraphic> TPictureFormats::Create(const QString& extension)
{
    const Format* format = Find(extension);
    return format != nullptr ? format->create() : nullptr;
}

const std::vector<TPictureFormats::Format>& TPictureFormats::Formats()
{
    return Registry();
}
