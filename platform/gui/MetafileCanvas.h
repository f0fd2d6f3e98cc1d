#pragma once

#include "platform/gui/PainterCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QPolygon>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

/// Little-endian byte sink for metafile records.
class tByteWriter {
public:
    void U8(uint8_t v) { bytes_.append(static_cast<char>(v)); }
    void U16(uint16_t v) { U8(v & 0xFF); U8(v >> 8); }
    void I16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Bytes(const QByteArray& b) { bytes_.append(b); }
    void PadTo(int multiple);
    int Size() const { return static_cast<int>(bytes_.size()); }
    void PutU32At(int offset, uint32_t v);
    void PutU16At(int offset, uint16_t v);
    const QByteArray& Data() const { return bytes_; }

private:
    QByteArray bytes_;
};

/// Base of the WMF and EMF writers: a canvas whose calls become metafile
/// records. It emits pen, brush, font and text state only when a drawing call
/// needs a changed one. Text in the glyph font is written as filled outlines
/// (no other program has that font); other text as text records. Flood fills
/// are found on a raster mirror of the picture and written as the outline of
/// the area (a polygon set, holes included), so the picture looks the same in
/// programs that ignore fill records.
/// Units: logical units = pixels of a picture of Width x Height at 96 dpi.
class tMetafileCanvas : public tCanvas {
public:
    tMetafileCanvas(int widthPx, int heightPx);
    ~tMetafileCanvas() override;

    tCanvasKind Kind() const override { return tCanvasKind::Metafile; }
    int PixelsPerInch() const override { return 96; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Completes the picture (end record, header) and returns the file bytes.
    /// Later calls draw nothing more.
    QByteArray Finish();
    /// Finish, then write to a file; false with a message when writing fails.
    bool SaveToFile(const QString& path, QString* error = nullptr);

protected:
    // What the encoders write.
    virtual void WritePen(tPenStyle style, int width, tColorRef color) = 0;
    virtual void WriteBrush(tBrushStyle style, tColorRef color) = 0;
    virtual void WriteFont(const QString& faceName, uint8_t charset, int heightPx) = 0;
    virtual void WriteTextAlign(uint16_t align) = 0;
    virtual void WriteTextColor(tColorRef color) = 0;
    virtual void WriteBkMode(bool opaque, tColorRef color) = 0;
    virtual void WriteMoveTo(QPoint p) = 0;
    virtual void WriteLineTo(QPoint p) = 0;
    virtual void WriteArc(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void WriteEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void WriteRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void WriteText(QPoint p, const QString& text, const std::vector<int>& advances) = 0;
    virtual void WritePolyPolygon(const std::vector<QPolygon>& polygons) = 0;
    /// Winding (non-zero) or alternate (even-odd) filling of polygons.
    virtual void WritePolyFillMode(bool winding) = 0;
    virtual QByteArray Complete() = 0;

    void DoMoveTo(QPoint p) override;
    void DoLineTo(QPoint from, QPoint to) override;
    void DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void DoEllipse(int x1, int y1, int x2, int y2) override;
    void DoRectangle(int x1, int y1, int x2, int y2) override;
    void DoTextOut(int x, int y, const QString& text) override;
    void DoFloodFill(int x, int y, tColorRef color, tFillStyle style) override;

private:
    struct tPenKey {
        tPenStyle Style;
        int Width;
        tColorRef Color;
        bool operator==(const tPenKey&) const = default;
    };
    struct tBrushKey {
        tBrushStyle Style;
        tColorRef Color;
        bool operator==(const tBrushKey&) const = default;
    };
    void usePen(const tPenKey& pen);
    void useBrush(const tBrushKey& brush);
    void useShapeState();
    void usePolyFillMode(bool winding);

    int width_;
    int height_;
    bool finished_ = false;
    QByteArray result_;
    std::unique_ptr<tPenKey> pen_;
    std::unique_ptr<tBrushKey> brush_;
    QString fontFace_;
    int fontCharset_ = -1;
    int fontHeight_ = 0;
    int textAlign_ = -1;
    int64_t textColor_ = -1;
    int bkMode_ = 0;    // 0 unknown, 1 transparent, 2 opaque
    int fillMode_ = 0;  // 0 unknown, 1 alternate, 2 winding
    tColorRef bkColor_ = 0;
    QImage mirrorImage_;
    std::unique_ptr<tRasterCanvas> mirror_;
};
