#pragma once

#include "platform/gui/MetafileCanvas.h"

#include <vector>

/// Writer of Windows metafiles with the placeable header (the 22-byte
/// Aldus header with its checksum, then the standard 18-byte header).
/// Coordinates are 16-bit logical units, one per pixel at 96 per inch.
/// Record layout after Microsoft's [MS-WMF] Windows Metafile Format.
class tWmfCanvas : public tMetafileCanvas {
public:
    explicit tWmfCanvas(int widthPx = 1000, int heightPx = 1000);

protected:
    void WritePen(tPenStyle style, int width, tColorRef color) override;
    void WriteBrush(tBrushStyle style, tColorRef color) override;
    void WriteFont(const QString& faceName, uint8_t charset, int heightPx) override;
    void WriteTextAlign(uint16_t align) override;
    void WriteTextColor(tColorRef color) override;
    void WriteBkMode(bool opaque, tColorRef color) override;
    void WriteMoveTo(QPoint p) override;
    void WriteLineTo(QPoint p) override;
    void WriteArc(bool pie, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void WriteEllipse(int x1, int y1, int x2, int y2) override;
    void WriteRectangle(int x1, int y1, int x2, int y2) override;
    void WriteText(QPoint p, const QString& text, const std::vector<int>& advances) override;
    void WritePolyPolygon(const std::vector<QPolygon>& polygons) override;
    void WritePolyFillMode(bool winding) override;
    QByteArray Complete() override;

private:
    /// One record from its function number and 16-bit parameters.
    void record(uint16_t function, const std::vector<uint16_t>& params);
    /// Creates an object in the lowest free slot, selects it and deletes the
    /// one it replaces (slot kept in *current).
    void replaceObject(uint16_t createFunction, const std::vector<uint16_t>& params, int* current);

    tByteWriter records_;
    uint32_t maxRecordWords_ = 0;
    std::vector<bool> slots_;
    int pen_ = -1;
    int brush_ = -1;
    int font_ = -1;
};
