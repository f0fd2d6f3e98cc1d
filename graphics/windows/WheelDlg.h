#pragma once

#include "engine/techniques/Aspects.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QMenu;
class QPushButton;
class tChart;

/// The aspect list a click on a wheel opens: every aspect of the chart with
/// its two points, its name, the orb in degrees and minutes and its score,
/// and an "Info +" button for the interpretation of the clicked element.
/// A small stay-on-top window, shown when made and deleted when closed; it
/// keeps its own aspect list and no pointer into the page: "Info +" asks
/// its opener through the action it was given.
class TWheelAspects : public QWidget {
public:
    /// onInfo: what "Info +" runs, given this dialog as the owner.
    TWheelAspects(QWidget* owner, const tChart& chart, std::function<void(QWidget* owner)> onInfo);

    void OkBtnClick();
    void InfoBtnClick();
    /// The whole list on the clipboard, one line per aspect.
    void Copy1Click();
    /// Prints the window's image on the program's printer.
    void Print1Click();

    /// The list line of an aspect (the orb already in degrees.minutes).
    static QString AspectLine(const tAspectrec& aspect);
    /// Decimal degrees as degrees and minutes written as a decimal number
    /// (2.5 gives 2.30).
    static double OrbDegMin(double orbDeg);

    QListWidget* ListBox = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* InfoBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    tAspectsCollection Aspects;

private:
    std::function<void(QWidget*)> onInfo_;
};
