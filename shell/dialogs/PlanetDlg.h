#pragma once

#include "shell/dialogs/DialogCommon.h"

#include <QColor>
#include <QDialog>
#include <QVariant>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class TDBCheckBox;
class TDBEdit;
class TDBNavigator;
class TDBText;
class TIBTable2;

/// The font chooser of the chart-point dialog: the font families of the
/// system and, first, the program's glyph font "Quintara" (which no system
/// font dialog can offer, as it is drawn from symbols of other fonts), and a
/// size in points.
class TPointFontDlg : public QDialog {
    Q_OBJECT
public:
    TPointFontDlg(QWidget* owner, const QString& family, int pointSize);

    QString Family() const;
    int PointSize() const;

    QComboBox* FontNameCB = nullptr;
    QSpinBox* FontSizeSE = nullptr;
    QLabel* SampleLbl = nullptr;

private:
    void showSample();
};

/// The line sample of the chart-point dialog: a short line in the row's
/// natal colour and line width.
class tLineSample : public QWidget {
    Q_OBJECT
public:
    explicit tLineSample(QWidget* parent);
    void SetLine(const QColor& color, int width);
    QColor Color() const { return color_; }
    int LineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int width_ = 1;
};

/// The chart-point dialog (Chart setup): the display record of one row of
/// the points table, a chart point (NUM 1 and up) or a drawing style (NUM 0
/// and below): its names, glyph, line width and orbs in data-aware fields,
/// its font and its three colours through the font and colour choosers,
/// the other rows through the navigator; the line and glyph samples show
/// the current row.
///
/// Works on the data module's PlanetTable in PlanetTrans. Font and colour
/// choices are posted at once; a post the database refuses (a font name
/// longer than the column) is shown and that change taken back. Closing the
/// dialog in any way posts the row being edited and commits, so that the
/// changes outlive the run (Cancel takes nothing back: the rows have been
/// posted as they were changed); then every display record of the settings
/// is read again on its next use, so that drawings, reports and aspect
/// searches follow at once. OK stays open while the row cannot be posted.
/// Not deleted on close.
class TPlanetDlg : public QDialog {
    Q_OBJECT
public:
    /// Stays on the table's current row when Num is -200 or less.
    static constexpr int32_t KeepRow = -200;

    /// num: the row (NUM) shown first; a NUM the table does not hold shows
    /// its last row.
    TPlanetDlg(QWidget* owner, int32_t num);
    ~TPlanetDlg() override;

    /// Fills the samples, panels and the visibility box from the current
    /// row; runs whenever the row or one of its fields changes.
    void ShowRow();
    void FontBtnClick();
    void ColorNBtnClick();
    void ColorUBtnClick();
    void ColorLBtnClick();
    /// Posts, commits and empties the settings' display records (see the
    /// class comment).
    void done(int result) override;

    /// The colour a record's colour value stands for, and back.
    static QColor ColorOf(int32_t value);
    static int32_t ValueOf(const QColor& color);

    /// Runs the dialog on the point a table (another data set over the
    /// points) stands on, then reads that table again on the same point:
    /// chart setup's Setup.
    static void EditRowOf(QWidget* owner, TIBTable2& planets);

    int32_t Num;

    TDBText* DBText1 = nullptr;
    TDBCheckBox* VisibleCB = nullptr;
    TDBCheckBox* AspectsCB = nullptr;
    TDBEdit* NameDBE = nullptr;
    TDBEdit* ShortNameDBE = nullptr;
    TDBEdit* FontCharDBE = nullptr;
    TDBEdit* LineWidthDBE = nullptr;
    TDBEdit* OrbDBE = nullptr;
    TDBEdit* TransitorbDBE = nullptr;
    TDBEdit* CompareOrbDBE = nullptr;
    TDBText* NameDBT = nullptr;
    TDBText* SNameDBT = nullptr;
    QLabel* ChDBT = nullptr;  // the glyph string, drawn in the row's font
    tLineSample* LineSample = nullptr;
    QPushButton* FontBtn = nullptr;
    QFrame* PanelN = nullptr;
    QFrame* PanelU = nullptr;
    QFrame* PanelL = nullptr;
    QPushButton* ColorNBtn = nullptr;
    QPushButton* ColorUBtn = nullptr;
    QPushButton* ColorLBtn = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    void buildForm();
    void setCaptions();
    void chooseColor(const char* column);
    /// Sets the columns of the current row and posts; a refusal is shown
    /// and the change taken back. False when nothing was stored.
    bool editRow(const QList<QPair<QString, QVariant>>& values);
    int32_t value(const char* column) const;
    /// The closing work; false when OK must wait for a correction.
    bool finish(bool ok);

    TIBTable2& table_;
    bool closed_ = false;
};
