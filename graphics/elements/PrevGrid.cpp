/*
 * Turns a list of scored time steps into a line chart in page units. ScaleOf reads the list and
 * fixes the row height, the column width and the zero line; Compose then draws rows, columns,
 * labels and curves from that one scale, so that they line up. The scale is worked out afresh on
 * each Compose and not kept in the element. A null list counts as an empty one.
 */
#include "graphics/elements/PrevGrid.h"

#include "engine/settings/Options.h"
#include "engine/techniques/Aspects.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

#include <vector>

namespace {

constexpr int32_t kLeft = 500, kRight = 9500, kTop = 500, kBottom = 9500, kSpan = 9000;

// Integer division truncating toward zero, as the scale is defined.
int32_t thousands(int32_t v)
{
    return v / 1000;
}

tDateTimeRec dateOf(const tPrevisionRec& step)
{
    return tDateTimeRec{step.Year, step.Month, step.Day, step.Hour, step.Minute};
}

}  // namespace

// RowHeight is the page units for 1000 points and y grows downward, so the score is subtracted:
// with RowHeight 1285 and ZeroY 5640, a score of 3200 gives 5640 - 4112 = 1528.
int32_t tPrevGrid::tScale::Y(double score) const
{
    return ZeroY - RoundHalfEven(score * RowHeight / 1000.0);
}

tPrevGrid::tScale tPrevGrid::ScaleOf(const tPrevCollection* previsions)
{
    // Starting from 0 keeps zero on the scale even when the scores all have one sign, and makes
    // High - Low at least 2, so the row division never meets a zero.
    int32_t low = 0, high = 0;
    const int n = previsions != nullptr ? previsions->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const tPrevisionRec& step = *previsions->Items(i);
        if (low > step.negative)
            low = RoundHalfEven(step.negative);
        if (high < step.positive)
            high = RoundHalfEven(step.positive);
    }
    tScale scale;
    // The extra row on each side makes up for the truncation: a low of -2500 gives -2, then -3,
    // and a high of 3200 gives 3, then 4. The 7 rows are then 9000 / 7 = 1285 high and zero lies
    // at 4 * 1285 + 500 = 5640.
    scale.Low = thousands(low) - 1;
    scale.High = thousands(high) + 1;
    scale.RowHeight = kSpan / (scale.High - scale.Low);
    scale.ColWidth = n >= 2 ? kSpan / (n - 1) : 0;
    scale.ZeroY = scale.High * scale.RowHeight + kTop;
    return scale;
}

// Compose reads the list through the stored pointer, so the list must outlive its last use there.
tPrevGrid::tPrevGrid(tElement* Parent, const tChartPair& Charts, const tPrevCollection* Previsions)
    : tChartElement(Parent), Chart(Charts.First), Previsions(Previsions)
{
    Name = QStringLiteral("PrevGrid");
    X = 500;
    Y = 0;
    Movable = false;
}

void tPrevGrid::Compose()
{
    tElement::Compose();
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    tRecordElement recorder(this);
    const tScale scale = ScaleOf(Previsions);
    const int n = Previsions != nullptr ? Previsions->Count() : 0;
    const int rows = scale.High - scale.Low;

    recorder.SetLineStyle(2, 1);
    recorder.SetColor(static_cast<tColorRef>(options.BaseItem().COLORNATAL));
    for (int k = 0; k <= rows; ++k) {
        const int32_t y = kTop + k * scale.RowHeight;
        // Row k stands for High - k thousands, so this row is the zero line and its y equals
        // ZeroY. The grid's line style has to be put back for the rows after it.
        if (k == scale.High) {
            recorder.SetLineStyle(0, 1);
            recorder.Line(kLeft, y, kRight, y);
            recorder.SetLineStyle(2, 1);
        } else {
            recorder.Line(kLeft, y, kRight, y);
        }
    }
    for (int i = 0; i < n && n >= 2; ++i)
        recorder.Line(kLeft + i * scale.ColWidth, kTop, kLeft + i * scale.ColWidth, kBottom);

    const tOptionItem& text = options.TextItem();
    const auto textStyle = [&] {
        recorder.SetTextStyle(text.FONTNAME, env.FontCharset(), 0, TextSize(text.FONTSIZE));
        recorder.SetTextAlign(tElementAlign::LeftBaseline);
    };
    recorder.SetTextColor(static_cast<tColorRef>(text.COLORNATAL));
    textStyle();
    for (int k = 0; k <= rows; ++k)
        recorder.TextOut(kLeft, kTop + k * scale.RowHeight, QString::number((scale.High - k) * 1000));

    // Without two steps there is neither a column width nor a day change:
    // the frame and the scale are all there is to draw.
    if (n < 2)
        return;

    // Each segment joins a step to the one before it, so i starts at 1 and n steps give n - 1
    // segments.
    const auto curve = [&](const tOptionItem& style, double tPrevisionRec::*score) {
        recorder.SetLineStyle(0, style.LINEWIDTH);
        recorder.SetColor(static_cast<tColorRef>(style.COLORNATAL));
        for (int i = 1; i < n; ++i)
            recorder.Line(kLeft + (i - 1) * scale.ColWidth, scale.Y(Previsions->Items(i - 1)->*score),
                          kLeft + i * scale.ColWidth, scale.Y(Previsions->Items(i)->*score));
    };
    curve(options.PrevisionItem(1), &tPrevisionRec::positive);
    curve(options.PrevisionItem(2), &tPrevisionRec::negative);
    curve(options.PrevisionItem(3), &tPrevisionRec::total);

    // The dates centred under their steps, so that the last one stays on
    // the page.
    textStyle();
    // This has to follow textStyle, which sets the left alignment.
    recorder.SetTextAlign(tElementAlign::CentreBaseline);
    std::vector<tDateTimeRec> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back(dateOf(*Previsions->Items(i)));
    // The result is indexed by step below, so it must hold a text for each step, in the same
    // order.
    const std::vector<QString> texts = DateAxisLabels(steps);
    std::vector<tAxisLabels::tLabel> labels;
    for (int i = 0; i < n; ++i)
        labels.push_back({kLeft + i * scale.ColWidth, texts[static_cast<std::size_t>(i)]});
    recorder.AxisLabels(10000, std::move(labels));
}
