/*
 * Shows the aspects of a chart as a list in a small tool window that can be copied or printed. The
 * constructor does most of the work: it builds and connects the widgets, has the aspects
 * calculated and scored, and turns each one into a row. A row carries its line twice, padded for
 * display and tab-separated as item data, which copying reads back. Printing takes a picture of
 * the window instead, and the information button calls the function the opener supplied.
 */
#include "graphics/windows/WheelDlg.h"

#include "engine/chart/Chart.h"
#include "engine/settings/Options.h"
#include "engine/techniques/Calc2.h"
#include "graphics/elements/ChartElement.h"
#include "graphics/elements/ElementEnv.h"
#include "platform/widgets/ProgramPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString PointName(int32_t id)
{
    tChart names;  // the point rows name every point, whatever the chart
    const tPlanet* point = names.BodyById(id);
    // An id the chart does not hold is shown as its number, so a row is never left without a name.
    return point != nullptr ? QString::fromStdString(point->Name()) : QString::number(id);
}

}  // namespace

TWheelAspects::TWheelAspects(QWidget* owner, const tChart& chart, std::function<void(QWidget*)> onInfo)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint),
      onInfo_(std::move(onInfo))
{
    setObjectName(QStringLiteral("WheelAspects"));
    setAttribute(Qt::WA_DeleteOnClose);
    const tChartElementEnv& env = ChartElementEnv();

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setAccessibleName(env.Text(74));
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    OkBtn = new QPushButton(this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    InfoBtn = new QPushButton(this);
    InfoBtn->setObjectName(QStringLiteral("InfoBtn"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(env.Text(47));
    copy->setObjectName(QStringLiteral("Copy1"));
    QAction* print = PopupMenu1->addAction(env.Text(171));
    print->setObjectName(QStringLiteral("Print1"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OkBtn);
    buttons->addWidget(InfoBtn);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ListBox, 1);
    column->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(InfoBtn, &QPushButton::clicked, this, [this] { InfoBtnClick(); });
    connect(copy, &QAction::triggered, this, [this] { Copy1Click(); });
    connect(print, &QAction::triggered, this, [this] { Print1Click(); });
    // For a scroll area such as this list, Qt gives the position in viewport coordinates, so the
    // viewport has to do the mapping.
    connect(ListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListBox->viewport()->mapToGlobal(at)); });

    // Both calls come before the loop because the loop overwrites each orb in place: scoring sees
    // decimal degrees, while later readers of Aspects find degrees and minutes.
    env.GetCalc().CalcAspects(chart, Aspects, env.GetAspects());
    env.GetCalc().ScoreAspects(chart, Aspects, env.GetAspects());
    for (tAspectrec* aspect : Aspects) {
        aspect->orb = OrbDegMin(aspect->orb);
        // The list shows the tab-separated line in even columns; copying
        // takes the line itself.
        const QString line = AspectLine(*aspect);
        QStringList columns = line.split(QLatin1Char('\t'));
        // Stops before the last column, which needs no padding. leftJustified does not cut, so a
        // name over 14 characters pushes its row to the right.
        for (int i = 0; i + 1 < columns.size(); ++i)
            columns[i] = columns[i].leftJustified(14);
        auto* item = new QListWidgetItem(columns.join(QString()), ListBox);
        item->setData(Qt::UserRole, line);
    }

    setWindowTitle(env.Text(74));
    OkBtn->setText(env.Text(222));
    InfoBtn->setText(env.Text(206) + QLatin1Char('+'));
    resize(480, 320);
    show();
    ListBox->setFocus();
}

double TWheelAspects::OrbDegMin(double orbDeg)
{
    // Truncating toward zero keeps the sign on both parts: -1.75 splits into -1 and -0.75, and the
    // result is -1.45, meaning 1 degree 45 minutes.
    const double whole = std::trunc(orbDeg);
    return whole + (orbDeg - whole) * 60.0 / 100.0;
}

QString TWheelAspects::AspectLine(const tAspectrec& aspect)
{
    const tChartElementEnv& env = ChartElementEnv();
    // Only three tabs are written, so orb and score share the fourth column.
    return PointName(aspect.planet1) + QLatin1Char('\t') + env.GetOptions().AspectItem(aspect.kind).NAME
           + QLatin1Char('\t') + PointName(aspect.planet2) + QLatin1Char('\t') + FixedText(aspect.orb, 5, 2)
           + FixedText(aspect.score, 5, 0);
}

void TWheelAspects::OkBtnClick()
{
    hide();
}

void TWheelAspects::InfoBtnClick()
{
    // Calling an empty std::function would throw, so without an action the button does nothing.
    if (onInfo_)
        onInfo_(this);
}

void TWheelAspects::Copy1Click()
{
    QStringList lines;
    // Takes all rows, whatever is selected; an empty list puts an empty text on the clipboard.
    for (int i = 0; i < ListBox->count(); ++i)
        lines << ListBox->item(i)->data(Qt::UserRole).toString();
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TWheelAspects::Print1Click()
{
    ProgramPrinter::tJob job(this);
    if (!job.Ready())
        return;
    const QPixmap image = grab();
    QPainter* painter = job.Begin(windowTitle());
    if (!painter)
        return;
    const QRect page = painter->viewport();
    // The smaller ratio keeps the proportions and fits both sides: a 480 x 320 image on a 4800 x
    // 6400 page gives 10 and 20, so it is drawn 4800 x 3200 from the top left corner.
    const double k = std::min(page.width() / double(image.width()), page.height() / double(image.height()));
    painter->drawPixmap(QRect(0, 0, int(image.width() * k), int(image.height() * k)), image);
}
