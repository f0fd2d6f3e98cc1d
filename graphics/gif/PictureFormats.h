#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

/// A picture that a file format can load and save; the picture's content is
/// a QImage. Subclasses are created through TPictureFormats by extension.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual void LoadFromStream(QIODevice& stream) = 0;
    virtual void SaveToStream(QIODevice& stream) = 0;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName);

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image) { image_ = image; }

protected:
    QImage image_;
};

/// The program's registry of picture file formats: extension (lower case,
/// without dot), description and a factory of the picture class. Formats
/// are registered at program start and unregistered at its end; GUI thread.
class TPictureFormats {
public:
    using Factory = std::function<std::unique_ptr<TGraphic>()>;
    struct Format {
        QString extension;
        QString description;
        Factory create;
    };

    static void RegisterFileFormat(const QString& extension, const QString& description, Factory create);
    static void UnregisterFileFormat(const QString& extension);
    /// The format of an extension (case ignored), or nullptr.
    static const Format* Find(const QString& extension);
    /// A new picture of the extension's class, or nullptr for an unknown extension.
    static std::unique_ptr<TGraphic> Create(const QString& extension);
    static const std::vector<Format>& Formats();

private:
    static std::vector<Format>& Registry();
};
