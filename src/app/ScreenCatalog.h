#pragma once
// Every action of the main window, one row each: what it is called, where it stands (action manager group, side
// bar, application menu), which screen access code guards it and what it opens. The main window's actions, menu and
// side bar, the users screen's rights list and the screen registry are all read from these rows, so a new screen is
// one row here and its class.
#include "app/ScreenRegistry.h"

#include <QList>
#include <QString>

struct DireitoTela;

// How an action runs.
enum class ActionKind {
    Register, // register screen: access check, opened with Acesso
    Screen,   // screen without level: access check only
    Chart,    // chart: access check, year prompt, opened with pAno
    Report,   // report: access check (none without a code), report preview
    Tool,     // opened without a check
    Shortcut, // runs another action, under that action's check
    Internal, // handled by the main window itself (side bar, wallpaper, leaving); opened without a check otherwise
    Inert,    // kept in the action manager, bound to nothing
};

enum class SideBarPlace {
    None,
    Item,       // an item of the side bar group named by the row's group
    Header,     // a group of its own, without items, whose header runs the action
};

enum class MenuPlace {
    None,
    LeftPane,  // the application menu's left pane, under the row's menu caption
    RightPane, // the right pane, as the action itself
    Wallpaper, // the wallpaper submenu of the left pane, under the row's menu caption
};

struct ScreenEntry
{
    QString action;     // Act_...; empty for an entry that is only a caption in the side bar or the rights list
    QString caption;
    QString group;      // the action manager's group; the side bar group of an item
    QString accessCode; // three digits; empty when no check runs
    ActionKind kind = ActionKind::Inert;
    ScreenRegistry::Factory open;  // what opens, if this version has it
    ScreenRegistry::Report print;  // reports: what prints
    QString screenClass;           // the class `open` creates
    QString runs;                  // shortcuts: the action they run
    SideBarPlace sideBar = SideBarPlace::None;
    MenuPlace menu = MenuPlace::None;
    QString menuCaption; // left pane and wallpaper entries, with their accelerator
    QString hint;        // a tool tip other than the caption
    QString rightText;   // the rights row's DIREITO when it is not the caption
    bool fullAccessOnly = false; // a read-only level is refused as no level is
};

struct SideBarGroup
{
    QString caption;
    bool hidden = false;
};

namespace ScreenCatalog {

// In the action manager's order; the rights list and every side bar and menu pane keep this order too.
const QList<ScreenEntry> &entries();
const ScreenEntry *find(const QString &action);
// The side bar's groups, top to bottom. A group is either a header row of its own caption or the item rows of
// that group.
const QList<SideBarGroup> &sideBarGroups();
// The rights a new user or access group receives: one per access code, from the first row that carries it, in
// catalogue order.
QList<DireitoTela> rights();
// Puts every screen and report of this version in the screen registry.
void registerScreens();

} // namespace ScreenCatalog
