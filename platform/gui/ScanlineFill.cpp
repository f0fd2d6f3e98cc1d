/*
 * Finds the pixels of a flood fill without changing the image, then packs them into few rectangles
 * for painting. The search returns horizontal spans sorted by row and column, and the merge relies
 * on that order.
 */
#include "platform/gui/ScanlineFill.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

std::vector<tFillSpan> ScanlineFillSpans(const QImage& image, int x, int y, tColorRef color,
                                         tFillStyle style)
{
    std::vector<tFillSpan> spans;
    const int w = image.width();
    const int h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return spans;
    // The pixels are read below as 32-bit values, so images in other formats are converted first.
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           || image.format() == QImage::Format_ARGB32_Premultiplied
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    // The top byte is masked off here and in the pixel read, so alpha never decides a match.
    const QRgb key = ColorFromRef(color).rgb() & 0xFFFFFFu;
    const bool surface = style == tFillStyle::Surface;
    // Since the image stays unchanged, this map alone stops the search from entering a pixel twice
    // and running forever.
    std::vector<uint8_t> visited(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto inside = [&](int px, int py) {
        if (visited[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)])
            return false;
        const QRgb pixel = reinterpret_cast<const QRgb*>(rgb.constScanLine(py))[px] & 0xFFFFFFu;
        // Surface fills pixels of the given colour; otherwise the fill runs until it meets that
        // colour.
        return surface ? pixel == key : pixel != key;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        const auto [sx, sy] = stack.back();
        stack.pop_back();
        // An earlier run may have covered this seed since it was pushed, for example when two
        // seeds turn out to share one run.
        if (!inside(sx, sy))
            continue;
        int left = sx;
        while (left > 0 && inside(left - 1, sy))
            --left;
        int right = sx;
        while (right + 1 < w && inside(right + 1, sy))
            ++right;
        std::fill(visited.begin() + static_cast<std::ptrdiff_t>(sy) * w + left,
                  visited.begin() + static_cast<std::ptrdiff_t>(sy) * w + right + 1, uint8_t{1});
        spans.push_back({sy, left, right});
        // Only the rows directly above and below are searched within the same columns, so the fill
        // does not slip through diagonal gaps.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool in = inside(px, ny);
                // One seed per run is enough, because it widens to both sides when popped. Open
                // columns 2 to 4 and 7 to 8 push seeds at 2 and 7.
                if (in && !inRun)
                    stack.emplace_back(px, ny);
                inRun = in;
            }
        }
    }
    std::sort(spans.begin(), spans.end(), [](const tFillSpan& a, const tFillSpan& b) {
        return a.Y != b.Y ? a.Y < b.Y : a.X1 < b.X1;
    });
    return spans;
}

// Joins spans with equal columns in consecutive rows: columns 2 to 9 in rows 5 to 7 give one
// rectangle three rows high. Spans must come sorted by row; the rectangles come back in no fixed
// order.
std::vector<QRect> MergeFillSpans(const std::vector<tFillSpan>& spans)
{
    // Open rectangles keyed by their columns; a rectangle grows while the
    // next row has a span with the same columns.
    std::vector<QRect> done;
    std::map<std::pair<int, int>, QRect> open;
    int row = spans.empty() ? 0 : spans.front().Y;
    auto closeStale = [&](int currentRow) {
        for (auto it = open.begin(); it != open.end();) {
            // A rectangle ending in row 7 can still grow at row 8, but at row 9 it is complete and
            // leaves the map.
            if (it->second.bottom() < currentRow - 1) {
                done.push_back(it->second);
                it = open.erase(it);
            } else {
                ++it;
            }
        }
    };
    for (const tFillSpan& span : spans) {
        if (span.Y != row) {
            row = span.Y;
            closeStale(row);
        }
        const auto key = std::make_pair(span.X1, span.X2);
        auto it = open.find(key);
        if (it != open.end() && it->second.bottom() == span.Y - 1) {
            it->second.setBottom(span.Y);
        } else {
            if (it != open.end()) {
                done.push_back(it->second);
                open.erase(it);
            }
            open.emplace(key, QRect(QPoint(span.X1, span.Y), QPoint(span.X2, span.Y)));
        }
    }
    // Rectangles that reach the last rows were never stale, so they are collected here.
    for (const auto& entry : open)
        done.push_back(entry.second);
    return done;
}
