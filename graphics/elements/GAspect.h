#pragma once

#include "graphics/elements/ChartElement.h"

#include <QPoint>

#include <cstdint>

class tAspectrec;
class tRecordElement;

/// The glyph (or abbreviation) of one aspect in a cell of the aspect grid,
/// in the colour of its aspect kind. Not movable; SizeFactor as given.
class tGAspect : public tChartElement {
public:
    /// Aspect is not owned: the grid that owns the aspect list owns it.
    tGAspect(tElement* Parent, tAspectrec* Aspect, QPoint Position, int32_t Size);

    /// The aspect's name as title; both points, orb and score as text.
    void GetInfo(QString& Title, QString& Text) override;
    void Compose() override;

    virtual void DrawGlyph(tRecordElement& recorder);

    tAspectrec* Aspect;
};
