#pragma once

/// The command flags that the active chart window sets and the main form's
/// menu update reads: one flag per optional chart command, named after the
/// menu item it drives. One object (`MenuRef`) lives for the whole run;
/// created with every flag cleared. It lives this low so that every kind of
/// child window (text, graphic, browser) can set its flags.
class tMenuRef {
public:
    /// Clears all 32 flags.
    void Reset() { *this = tMenuRef(); }

    bool Chart1 = false, NewList = false, NewAspects = false, NewAnalysis = false, Chart2Item = false;
    bool InsertList = false, InsertAspects = false, InsertAnalysis = false, NatalExtra = false;
    bool Chart21 = false, Transits1 = false, CompareDay = false, Previsions = false, Compare2 = false;
    bool CompareFile = false, Moonreturn = false, Sunreturn = false, Progression = false;
    bool Midpoints = false, Secondchart = false, Compare2charts = false, Graphics1 = false;
    bool DaisywheelM0 = false, Daisywheel03 = false, Daisywheel04 = false, DaisywheelM1 = false;
    bool DaisywheelM2 = false, Aspectgrid1 = false, PrevisionsItem = false, Sidebyside = false;
    bool Sidebyside2 = false, Transitslinegraph = false;
};

/// The program's one flag set; created by the main form.
extern tMenuRef* MenuRef;

/// A child window of the main form that offers chart commands. The frame
/// calls FormActivate each time the window becomes its active child, before
/// it updates its menus: the window clears the flags (tMenuRef::Reset) and
/// sets those of the commands it offers, and does whatever else it does on
/// activation. A child that is no tMenuClient gets the flags cleared.
class tMenuClient {
public:
    virtual ~tMenuClient() = default;
    virtual void FormActivate() = 0;
};
