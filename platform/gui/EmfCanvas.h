#pragma once

#include "platform/gui/MetafileCanvas.h"

#include <functional>
#include <vector>

/// Writer of enhanced metafiles: header with bounds and frame, then one
/// record per call. Logical units are pixels of a 96 dpi reference device;
/// text is written as UTF-16 with the advance of every character. Record
/// layout after Microsoft's [MS-EMF] Enhanced Metafile Format.
class tEmfCanvas : public tMetafileCanvas {
public:
    explicit tEmfCanvas(int widthPx = 1000, int heightPx = 1000);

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
    /// Starts a record; returns its offset so that endRecord can set its size.
    int beginRecord(uint32_t type);
    void endRecord(int start);
    void simple(uint32_t type, std::vector<int32_t> values);
    void replaceObject(int* current, const std::function<void(uint32_t handle)>& create);

    tByteWriter records_;
    uint32_t recordCount_ = 0;
    std::vector<bool> handles_;  // index 0 is the metafile itself
    int pen_ = -1;
    int brush_ = -1;
    int font_ = -1;
};
