/*
 * Shows one aspect as a symbol or abbreviation and describes it on request. Compose records pen,
 * alignment and a first text style from the record of the aspect's kind, then calls the virtual
 * DrawGlyph, which chooses the text and replaces the style to suit it. Settings are looked up at
 * each call, so a changed option shows at the next Compose.
 */
#include "graphics/elements/GAspect.h"

#include "engine/settings/Options.h"
#include "engine/techniques/Aspects.h"
#include "graphics/display/RecordElement.h"
#include "graphics/elements/ElementEnv.h"

tGAspect::tGAspect(tElement* Parent, tAspectrec* Aspect, QPoint Position, int32_t Size)
    : tChartElement(Parent), Aspect(Aspect)
{
    X = Position.x();
    Y = Position.y();
    HitRadius = 20;
    SizeFactor = Size;
    Movable = false;
}

void tGAspect::GetInfo(QString& Title, QString& Text)
{
    // Cleared before the null test, so that an element without an aspect returns two empty strings
    // and not the caller's old contents.
    Title.clear();
    Text.clear();
    if (Aspect == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    const QString lineEnd = QStringLiteral("\r\n");
    Title = env.Text(140 + Aspect->kind);
    Text = options.BodyItem(Aspect->planet1).NAME + lineEnd + options.BodyItem(Aspect->planet2).NAME + lineEnd
           + env.Text(95) + QStringLiteral(": ") + FixedText(Aspect->orb, 6, 2) + lineEnd + env.Text(349)
           + QStringLiteral(": ") + FixedText(Aspect->score, 6, 2);
}

void tGAspect::Compose()
{
    tElement::Compose();
    if (Aspect == nullptr)
        return;
    const tChartElementEnv& env = ChartElementEnv();
    const tOptionItem& record = env.GetOptions().AspectItem(Aspect->kind);
    tRecordElement recorder(this);
    recorder.SetTextStyle(record.FONTNAME, env.FontCharset(), 0, TextSize(record.FONTSIZE));
    recorder.SetTextAlign(tElementAlign::CentreBottom);
    recorder.SetTextColor(static_cast<tColorRef>(record.COLORNATAL));
    recorder.SetColor(static_cast<tColorRef>(record.COLORNATAL));
    recorder.SetLineStyle(0, record.LINEWIDTH);
    DrawGlyph(recorder);
}

// Needs a non-null Aspect, which Compose has checked, and relies on the colour and alignment
// recorded there.
void tGAspect::DrawGlyph(tRecordElement& recorder)
{
    const tChartElementEnv& env = ChartElementEnv();
    TOptions& options = env.GetOptions();
    const tOptionItem& record = options.AspectItem(Aspect->kind);
    // The baseline is raised for small glyphs: 0 at size 50, 60 at 80.
    const int32_t y = 2 * SizeFactor - 100;
    if (options.ShowSymbol && !record.FONTCHAR.isEmpty()) {
        // The symbol grows with SizeFactor: FONTSIZE 10 at 50 gives 10 * 50 * 1.2 = 600. The
        // abbreviation below keeps its size, and SizeFactor moves only its baseline.
        recorder.SetTextStyle(record.FONTNAME, tCharset::Symbol, 0,
                              RoundHalfEven(record.FONTSIZE * SizeFactor * 1.2));
        recorder.TextOut(0, y, record.FONTCHAR);
        return;
    }
    recorder.SetTextStyle(options.TextItem().FONTNAME, env.FontCharset(), 0, TextSize(record.FONTSIZE));
    recorder.TextOut(0, y, record.SHORTNAME);
}
