// The main form's menu bar and tool bar: built from the table of
// MainMenu.cpp, shown and hidden by the active child (UpdateMenus),
// translated from the text table, and the command codes sent on to the
// active child.

#include "shell/qn_main.h"

#include "engine/settings/PCOptions.h"
#include "graphics/windows/Graph_w.h"
#include "engine/texts/PCLanguage.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/MenuRef.h"
#include "shell/MainMenu.h"
#include "shell/qn_w2.h"
#include "web/AstroBrowser.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Compares the name with each entry of the menu table in turn. A null result means the name is no
// menu item; runHandler then looks among the tool bar buttons.
const tMenuItemDef* findItem(const QString& name)
{
    for (const tMenuItemDef& def : MainMenuItems())
        if (name == QLatin1String(def.Name))
            return &def;
    return nullptr;
}

const tButtonDef* findButton(const QString& name)
{
    for (const tButtonDef& def : SpeedButtons())
        if (name == QLatin1String(def.Name))
            return &def;
    return nullptr;
}

// Gives an empty string while there is no Language object, so menus and buttons can be filled
// before the texts are loaded.
QString text(int n)
{
    return Language ? Language->GetText(n) : QString();
}

}  // namespace

// Builds the menus in one pass over the table, so a parent's entry has to stand before its
// children: they look it up in the local map and use it without a check. Only the Menu kind goes
// straight on the bar. Names are the keys under which the rest of the form finds actions_ and
// available_.
void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu*> menus;
    for (const tMenuItemDef& def : MainMenuItems()) {
        const QString name = QString::fromLatin1(def.Name);
        QMenu* parent = def.Parent ? menus.value(QString::fromLatin1(def.Parent)) : nullptr;
        // Fixed is the whole text only where the entry has no caption number. Captioned entries
        // start blank and get their words in TranslateMenus.
        const QString fixed = def.Caption == 0 && def.Fixed ? QString::fromUtf8(def.Fixed) : QString();
        switch (def.Kind) {
        case tMenuItemDef::Menu:
        case tMenuItemDef::Submenu: {
            QMenu* menu = def.Kind == tMenuItemDef::Menu ? bar->addMenu(fixed) : parent->addMenu(fixed);
            menu->setObjectName(name);
            // A menu is shown, hidden and renamed through its own action, so that action is stored
            // like an item's and UpdateMenus can treat both alike.
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            actions_.insert(name, menu->menuAction());
            available_.insert(name, true);
            break;
        }
        case tMenuItemDef::Separator: {
            QAction* separator = parent->addSeparator();
            // Unnamed separators stay out of the maps; they would all share the empty key and
            // could not be told apart.
            if (!name.isEmpty()) {
                separator->setObjectName(name);
                actions_.insert(name, separator);
                available_.insert(name, true);
            }
            break;
        }
        default: {
            QAction* action = parent->addAction(fixed);
            action->setObjectName(name);
            action->setCheckable(def.Kind == tMenuItemDef::Check || def.Kind == tMenuItemDef::Radio);
            if (def.Kind == tMenuItemDef::Radio) {
                // A reference into the hash: the first radio item under a parent finds a null
                // pointer and creates the group there, and the later ones join it. Checking one
                // item thus unchecks only its siblings under the same parent.
                QActionGroup*& group = radioGroups_[QString::fromLatin1(def.Parent)];
                if (!group)
                    group = new QActionGroup(this);
                group->addAction(action);
            }
            if (def.Shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
            // An item with no handler, or whose needs are not built, starts out disabled. The
            // answer is kept in available_ because UpdateMenus must not enable such an item later.
            const bool can = def.Handler && IsBuilt(def.Needs);
            available_.insert(name, can);
            action->setEnabled(can);
            action->setVisible(!def.Hidden);
            // The name is captured by value, since the loop's variable is gone by the time the
            // user chooses the item.
            connect(action, &QAction::triggered, this, [this, name] { runHandler(name); });
            actions_.insert(name, action);
            break;
        }
        }
    }
    // These lookups have to follow the loop, when the maps are full. A name missing from the table
    // would leave a null pointer here.
    Formatbar1 = actions_.value(QStringLiteral("Formatbar1"));
    Graphicbar1 = actions_.value(QStringLiteral("Graphicbar1"));
    Toolbar1 = actions_.value(QStringLiteral("Toolbar1"));
    Statusbar1 = actions_.value(QStringLiteral("Statusbar1"));
    Window2 = menus.value(QStringLiteral("Window2"));
    // The list of children is rebuilt each time the menu opens, so nothing has to track windows
    // being opened, closed or renamed.
    connect(Window2, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
}

// Builds the buttons from their own table, with the same availability rule and the same runHandler
// as the menu items. Names share available_ with the menus, so a name used in both tables would
// have the button's value, written last if this runs after buildMenus.
void TMainForm::buildSpeedPanel()
{
    SpeedPanel = new QToolBar(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setMovable(false);
    SpeedPanel->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, SpeedPanel);
    for (const tButtonDef& def : SpeedButtons()) {
        if (def.SeparatorBefore)
            SpeedPanel->addSeparator();
        const QString name = QString::fromLatin1(def.Name);
        auto* button = new QToolButton(SpeedPanel);
        button->setObjectName(name);
        button->setText(QString::fromLatin1(def.Label));
        button->setToolTip(button->text());
        button->setStatusTip(button->text());  // the hint panel shows it
        button->setAutoRaise(true);
        // A value of zero or more is a standard pixmap number of the Qt style; a negative one
        // makes a button that shows its text.
        if (def.Icon >= 0) {
            button->setIcon(style()->standardIcon(QStyle::StandardPixmap(def.Icon)));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        const bool can = def.Handler && IsBuilt(def.Needs);
        available_.insert(name, can);
        button->setEnabled(can);
        connect(button, &QToolButton::clicked, this, [this, name] { runHandler(name); });
        buttons_.insert(name, button);
        // A tool bar lays out a widget through the action returned here. Hiding and showing must
        // go through that action, so it is kept beside the button.
        buttonActions_.insert(name, SpeedPanel->addWidget(button));
    }
}

// Availability is checked again at the moment of the call, because it can depend on the active
// child. The menu table is searched first, so its handler wins where both tables hold the name.
void TMainForm::runHandler(const QString& name)
{
    if (!available(name))
        return;
    if (const tMenuItemDef* item = findItem(name))
        item->Handler(*this);
    else if (const tButtonDef* button = findButton(name))
        button->Handler(*this);
}

bool TMainForm::available(const QString& name) const
{
    // The fixed answer from building the menus comes first; an unknown name counts as not
    // available here.
    if (available_.value(name, false))
        return true;
    // The technique commands a chart browser serves itself run from a
    // browser even where their text windows are not in the program yet.
    return ServedByBrowsers(name) && ClassOf(ActiveChild()).AstroBrowser;
}

QAction* TMainForm::Action(const QString& name) const { return actions_.value(name); }

QToolButton* TMainForm::Button(const QString& name) const { return buttons_.value(name); }

bool TMainForm::ButtonVisible(const QString& name) const
{
    // Asks the button's place in the tool bar. The button's own isVisible() would also be false
    // whenever the form itself is not on screen.
    QAction* place = buttonActions_.value(name);
    return place && place->isVisible();
}

// Can run again for each change of language, since it rewrites texts and creates nothing. Entries
// without a caption number keep the text they were built with.
void TMainForm::TranslateMenus()
{
    for (const tMenuItemDef& def : MainMenuItems()) {
        QAction* action = actions_.value(QString::fromLatin1(def.Name));
        if (!action || def.Kind == tMenuItemDef::Separator)
            continue;
        // Here Fixed is a suffix to the translated caption, unlike in buildMenus, where it stands
        // alone.
        if (def.Caption > 0)
            action->setText(text(def.Caption) + (def.Fixed ? QString::fromUtf8(def.Fixed) : QString()));
    }
    // Set after the loop, so the application's title replaces any caption the table gave this
    // item.
    if (QAction* about = actions_.value(QStringLiteral("QuintaraWindows")))
        about->setText(ApplicationTitle::Get());
    for (const tButtonDef& def : SpeedButtons()) {
        QToolButton* button = buttons_.value(QString::fromLatin1(def.Name));
        if (!button || def.Hint == 0)
            continue;
        // Tool tip: the first part; status line: the second (or the only) one.
        const QString first = text(def.Hint);
        // Two texts are joined by a bar: "Open" and "Open a chart" become "Open|Open a chart".
        // With one text the status tip equals the tool tip.
        const QString hint = def.Hint2 ? first + QLatin1Char('|') + text(def.Hint2) : first;
        button->setToolTip(first);
        button->setStatusTip(hint);
        if (def.Icon < 0)
            button->setText(first);
    }
}

// The flags do not exclude one another: an object also sets those of its base classes. A null
// child is allowed, as dynamic_cast of null gives null and every flag stays false.
tChildClass TMainForm::ClassOf(const QWidget* child)
{
    tChildClass c;
    c.AstroBase = dynamic_cast<const TAstroBaseWindow*>(child) != nullptr;
    c.AstroWindow = dynamic_cast<const TAstroWindow*>(child) != nullptr;
    c.NatalWindow = dynamic_cast<const TNatalWindow*>(child) != nullptr;
    c.TwoChartWindow = dynamic_cast<const TTwoChartWindow*>(child) != nullptr;
    c.GraphicWindow = dynamic_cast<const TGraphicWindow*>(child) != nullptr;
    c.Browser = dynamic_cast<const TBrowser*>(child) != nullptr;
    c.AstroBrowser = dynamic_cast<const tAstroBrowser*>(child) != nullptr;
    c.NatalBrowser = dynamic_cast<const tNatalBrowser*>(child) != nullptr;
    return c;
}

QWidget* TMainForm::ActiveChild() const
{
    // The current child, also while a dialog of the program has the focus.
    QMdiSubWindow* sub = MdiArea->currentSubWindow();
    // Null when no child is current; ClassOf and the casts below accept that.
    return sub ? sub->widget() : nullptr;
}

TAstroBaseWindow* TMainForm::ActiveTextWindow() const { return dynamic_cast<TAstroBaseWindow*>(ActiveChild()); }

TGraphicWindow* TMainForm::ActiveGraphicWindow() const { return dynamic_cast<TGraphicWindow*>(ActiveChild()); }
TBrowser* TMainForm::ActiveBrowser() const { return dynamic_cast<TBrowser*>(ActiveChild()); }

// Gathers the state of the form, has MenuUpdate turn it into a list of changes, and applies them
// by name. Names found neither among the actions nor the buttons are passed over.
void TMainForm::UpdateMenus()
{
    // FMenuLanguage remembers the language last shown, so the texts are rewritten only when it has
    // changed.
    if (Language && Language->LanguageNumber() != FMenuLanguage) {
        TranslateMenus();
        FMenuLanguage = Language->LanguageNumber();
    }
    tMenuInput input;
    input.Any = !MdiArea->subWindowList().isEmpty();
    input.Active = ClassOf(ActiveChild());
    if (MenuRef) {
        // With the last child closed its flags must not linger, so they are reset before being
        // copied into the input.
        if (!input.Any)
            MenuRef->Reset();
        input.Flags = *MenuRef;
    }
    if (Options) {
        input.DefaultGraphic = Options->DefaultGraphic;
        input.Display = Options->Display;
        input.HtmlTemplate = Options->HtmlTemplate;
    }
    std::vector<tMenuChange> changes = MenuUpdate(input);
    // Needs the finished list, and has to come before the changes are applied to the actions.
    HideEmptySubmenus(MainMenuItems(), changes);
    for (const tMenuChange& change : changes) {
        const QString name = QString::fromLatin1(change.Name);
        if (QAction* action = actions_.value(name)) {
            switch (change.Property) {
            case tMenuChange::Visible: action->setVisible(change.Value); break;
            // A change can only enable what is also available; disabling needs no such check.
            case tMenuChange::Enabled: action->setEnabled(change.Value && available(name)); break;
            case tMenuChange::Checked: action->setChecked(change.Value); break;
            }
        } else if (QToolButton* button = buttons_.value(name)) {
            if (change.Property == tMenuChange::Visible)
                buttonActions_.value(name)->setVisible(change.Value);
            else if (change.Property == tMenuChange::Enabled)
                button->setEnabled(change.Value && available(name));
        }
    }
    // Whether a browser serves a command changes with the active child.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        if (ServedByBrowsers(it.key()))
            it.value()->setEnabled(available(it.key()));
}

// The kinds are tried in order and the first match gets the code. With no child, or one of another
// kind, the command is dropped.
void TMainForm::SendCommandToActiveChild(int code)
{
    if (TAstroBaseWindow* window = ActiveTextWindow())
        window->DoCommand(code);
    else if (TGraphicWindow* graphic = ActiveGraphicWindow())
        graphic->DoCommand(code);
    else if (auto* browser = dynamic_cast<tAstroBrowser*>(ActiveChild()))
        browser->DoCommand(code);
}

void TMainForm::SendCommandToNatalChild(int code)
{
    // ClassOf has already tested the child, so the calls below use the casts without checking for
    // null.
    const tChildClass c = ClassOf(ActiveChild());
    if (c.NatalWindow)
        ActiveTextWindow()->DoCommand(code);
    else if (c.NatalBrowser)
        static_cast<tAstroBrowser*>(ActiveChild())->DoCommand(code);
}

QAction* TMainForm::shortcutAction(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : actions_) {
        // Items without a shortcut are skipped. The first match ends the search even if it cannot
        // be reached, which counts on a shortcut belonging to one action.
        if (action->shortcut().isEmpty() || action->shortcut() != pressed)
            continue;
        // Only a command the user could choose from the menu right now.
        bool reachable = action->isEnabled() && action->isVisible();
        // Walks up the owners, since an item may be enabled while the menu or submenu holding it
        // is hidden or disabled. One such menu on the way is enough to refuse the key.
        for (QObject* up = action->parent(); reachable && up; up = up->parent())
            if (auto* menu = qobject_cast<QMenu*>(up))
                reachable = menu->menuAction()->isVisible() && menu->menuAction()->isEnabled();
        return reachable ? action : nullptr;
    }
    return nullptr;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A text edit takes Ctrl+X, Ctrl+C and the like for itself before the
    // shortcuts are tried (shortcut override); in this frame the menu's
    // shortcut wins: the override is accepted for the key to arrive as a
    // key press, which then runs the menu item instead of reaching the edit.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed in another window, such as a dialog, keep their usual meaning.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    QAction* action = shortcutAction(*static_cast<QKeyEvent*>(event));
    if (!action)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride)
        event->accept();
    else
        action->trigger();
    return true;
}

void TMainForm::fillWindowList()
{
    // Deleting an action also takes it out of the menu. Only entries added by this method are in
    // windowList_, so the fixed items of Window2 stay.
    for (QAction* action : std::as_const(windowList_))
        delete action;
    windowList_.clear();
    const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
    if (children.isEmpty())
        return;
    windowList_ << Window2->addSeparator();
    int number = 0;
    for (QMdiSubWindow* child : children) {
        const QString title = child->widget() ? child->widget()->windowTitle() : child->windowTitle();
        // The third child, titled "Moon", becomes "&3 Moon", with 3 as its access key. The title
        // is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction* entry = Window2->addAction(QStringLiteral("&%1 %2").arg(++number).arg(title));
        entry->setObjectName(QStringLiteral("WindowListItem%1").arg(number));
        entry->setCheckable(true);
        entry->setChecked(child == MdiArea->currentSubWindow());
        connect(entry, &QAction::triggered, this, [this, child] { MdiArea->setActiveSubWindow(child); });
        windowList_ << entry;
    }
}
