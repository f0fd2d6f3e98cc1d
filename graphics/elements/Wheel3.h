#pragma once

#include "graphics/elements/Wheel.h"

#include <QPoint>

#include <cstdint>

class tChart;
class tRecordElement;

/// Wheel style 3: one chart as concentric rings, from the centre outward an
/// inner disc (R1), the ring in which the aspect chords end (R2), the house
/// band holding the glyphs (R2 to R3) and the zodiac band with the sign
/// glyphs (R3 to R4), the degree ticks hanging inward from R3. Radii in page
/// units; the position is the wheel's centre. Not movable.
class tWheel3 : public tWheelElement {
public:
    tWheel3(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3, int32_t R4);

    void Build() override;
    void Compose() override;

    /// The aspect chords at radius R2.
    virtual void DrawAspects(tRecordElement& recorder);
    /// The four circles.
    virtual void DrawRings(tRecordElement& recorder);
    /// Sign s (1..12) at a point of the zodiac band, coloured by its
    /// modality when glyphs are shown.
    virtual void DrawSign(tRecordElement& recorder, int sign, QPoint at);

    int32_t R1;
    int32_t R2;
    int32_t R3;
    int32_t R4;
};

/// Wheel style 4: the rings of style 3 painted as filled coloured bands,
/// with an outer band up to R5.
class tWheel4 : public tWheel3 {
public:
    tWheel4(tElement* Parent, const tChartPair& Charts, int32_t R1, int32_t R2, int32_t R3, int32_t R4, int32_t R5);

    void Build() override;
    /// Filled discs from the outside in, each covering the inner part of the
    /// one before, then the zodiac band's outlines.
    void DrawRings(tRecordElement& recorder) override;

    int32_t R5;
};
