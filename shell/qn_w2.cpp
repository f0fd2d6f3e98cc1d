#include "shell/qn_w2.h"

#include "engine/chart/Chart.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/PCOptions.h"
#include "graphics/windows/DiagramWindows.h"
#include "graphics/windows/qn_gw.h"

#include <memory>

namespace {

QString Str(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TAstroWindow::TAstroWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TAstroBaseWindow(owner, chart1, chart2, std::move(env))
{
}

TNatalWindow::TNatalWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TAstroWindow(owner, chart1, chart2, std::move(env))
{
    setWindowTitle((Str(Chart1->NAME) + QLatin1Char(' ') + Str(Chart1->FIRSTNAME)).trimmed());
    Chart1->ChartType = 0;
    HelpContext = 404;
}

void TNatalWindow::Open()
{
    Display();
    ShowText();
}

void TNatalWindow::UpdateMenuItems()
{
    TAstroWindow::UpdateMenuItems();
    if (!MenuRef)
        return;
    tMenuRef& f = *MenuRef;
    f.NewList = f.NewAspects = f.NewAnalysis = f.Chart2Item = true;
    f.InsertList = f.InsertAspects = f.InsertAnalysis = f.NatalExtra = true;
    f.Transits1 = f.CompareDay = f.Previsions = f.Compare2 = f.CompareFile = true;
    f.Moonreturn = f.Sunreturn = f.Progression = true;
    f.Daisywheel03 = f.Daisywheel04 = f.DaisywheelM1 = f.DaisywheelM2 = f.Aspectgrid1 = true;
}

int NatalPrintedWheel(int defaultGraphic)
{
    switch (defaultGraphic) {
    case 1: case 2: case 3: case 4:
        return defaultGraphic;
    case 12: case 22:
        return 22;
    case 13: case 23:
        return 23;
    case 14: case 24:
        return 24;
    default:
        return 21;
    }
}

void TNatalWindow::PrintGraph()
{
    if (!Env().Options)
        return;
    std::unique_ptr<TAstroGraphicWindow> window(
        NewWheelWindow(NatalPrintedWheel(Env().Options->DefaultGraphic), nullptr, *Chart1, Chart2.get()));
    auto* pc = dynamic_cast<TPCOptions*>(Env().Options);
    window->Print(pc != nullptr && pc->bw);
}

void TSecondaryWindow::UpdateMenuItems()
{
    if (MenuRef)
        MenuRef->Reset();
}

TAspectsWindow::TAspectsWindow(QWidget* owner, const tChart& chart1, const tChart* chart2, tReportEnv env)
    : TSecondaryWindow(owner, chart1, chart2, std::move(env))
{
    if (Chart1->NAME.empty()) {
        Chart1->NAME = FormatDate(*Chart1);
        Chart1->FIRSTNAME = FormatTime(*Chart1);
    }
    setWindowTitle(Report().T(74) + QStringLiteral(": ") + Str(Chart1->NAME) + QLatin1Char(' ') +
                   Str(Chart1->FIRSTNAME));
    HelpContext = 402;
}

void TAspectsWindow::Open()
{
    Display();
    ShowText();
}

void TAspectsWindow::Display()
{
    BeginDisplay();
    DisplayTableAspects();
}

void TAstroWindow::AspectGrid()
{
    ShowChildWindow(new TAspectTableWindow(nullptr, *Chart1, Chart2.get()));
}
