/*
 * Builds the top-level window and routes its commands. AddCommand makes one QAction per command id
 * and files it in m_actions, where the toolbar, UpdateCommandStates and OnCommand look it up
 * again. A triggered action runs OnCommand, which refreshes the states, drops a disabled command,
 * hands the rest to the file, print, application or view code, and refreshes once more. The
 * construction order matters: fonts and menus come before the toolbars that use them, and the view
 * comes before the menus, whose first refresh reads it.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "core/document.h"
#include "core/message_service.h"
#include "core/tone_player.h"
#include "drawing/command_ids.h"
#include "gui/accessible_view.h"
#include "gui/app_texts.h"
#include "gui/application.h"
#include "gui/deferred_wave_output.h"
#include "gui/page_view.h"
#include "gui/print_commands.h"
#include "gui/qt_text.h"
#include "gui/toolbar_icons.h"

namespace zorvel {

// Set at the start of the constructor and cleared at the start of the destructor, so Instance()
// already returns null while the pages and the sound objects are being taken down.
MainWindow* MainWindow::m_instance = nullptr;

int FontPixelHeight(int dotsPerInch, int points) {
    // Multiplying before dividing keeps the precision: 96 dpi and 8 points give 768 / 72 = 10,
    // while 8 / 72 first would give 0. A product below 72 still yields 0, which is no valid pixel
    // size.
    return dotsPerInch * points / 72;
}

namespace {

// Prompts of the standard commands (status bar text, then the tooltip after the line feed).
struct Prompt {
    int id;
    const char* text;
};
constexpr Prompt kPrompts[] = {
    {cmd::kFileNew, "Create a new document\nNew"},
    {cmd::kFileOpen, "Open an existing document\nOpen"},
    {cmd::kFileSave, "Save the active document\nSave"},
    {cmd::kFileSaveAs, "Save the active document with a new name\nSave As"},
    {cmd::kFilePrint, "Print the active page\nPrint"},
    {cmd::kFilePrintPreview, "Display the active page as it will print\nPrint Preview"},
    {cmd::kFilePrintSetup, "Change the printer and printing options\nPrint Setup"},
    {cmd::kAppExit, "Quit the application; prompts to save documents\nExit"},
    {cmd::kEditUndo, "Undo the last action\nUndo"},
    {cmd::kEditCut, "Cut the selection and put it on the Clipboard\nCut"},
    {cmd::kEditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
    {cmd::kEditPaste, "Insert Clipboard contents\nPaste"},
    {cmd::kPreferences,
     "Change the Computer ID, the SEM option and the default speed\nPreferences"},
    {cmd::kViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
    {cmd::kViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
    {cmd::kAppAbout, "Display program information and version number\nAbout"},
    // The program's own commands.
    {cmd::kGraphScaling, "Set the X- and Y-Scaling of the Graph\nGraph Scaling"},
    {cmd::kRedraw, "Redraw the Window\nRedraw"},
    {cmd::kSoundNone, "Turn Sound Off\nNo Sound"},
    {cmd::kSoundBeep, "Beeps when you enter a Cell\nBeep Only"},
    {cmd::kSoundFull, "Varying Sound Pitch indicates Voltage. Requires Sound Card.\nFull Sound"},
    {cmd::kModeMenu, "Go to the Main Menu Page"},
};

// Finds the id by linear search and splits its text at the line feed. An unknown id gives an empty
// string, and so does the tooltip of an entry without a line feed, such as kModeMenu, because
// value(1) tolerates a missing part.
QString PromptPart(int id, bool tooltip) {
    for (const Prompt& p : kPrompts) {
        if (p.id == id) {
            const QStringList parts = QString::fromLatin1(p.text).split(QLatin1Char('\n'));
            return tooltip ? parts.value(1) : parts.value(0);
        }
    }
    return {};
}

// Mode menu entries and the page each selects.
struct ModeItem {
    // The id is what the menu action sends to OnCommand; the mode is what UpdateCommandStates
    // compares with the view's current mode to place the check mark.
    int id;
    const char* text;
    int mode;
};
constexpr ModeItem kModeItems[] = {
    {cmd::kModeMenu, "Menu", kModeMainMenu},
    {cmd::kModeBilayer, "Hypothetical Bilayer", kModeBilayerPage},
    {cmd::kModeResting, "Resting Potential", kModeRestingExpt},
    {cmd::kModeAction, "Action Potential", kModeActionExpt},
    {cmd::kModeGraphResting, "Graph Resting Potentials", kModeRestingGraph},
    {cmd::kModeGraphAction, "Graph Action Potentials", kModeActionGraph},
};

}  // namespace

MainWindow::MainWindow(Application& app) : m_app(app) {
    // Set before any child is built, so Instance() works during construction. View() stays null
    // until the PageView constructor has returned.
    m_instance = this;
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromLatin1(kUntitled),
                                                 QString::fromLatin1(kAppTitle)));
    CreateFonts();
    m_view = new PageView(m_app, this);
    setCentralWidget(m_view);
    // Needs m_view, because CreateMenus ends with UpdateCommandStates, which asks the view for its
    // mode and its copy state.
    CreateMenus();
    // Must follow CreateMenus: the toolbar takes over actions already registered there and uses
    // them without a null test.
    CreateToolBars();
    CreateStatusBar();
    PlaceOnScreen();
    // Has to wait for CreateToolBars, since SetSpeed also selects the entry in the speed combo
    // box.
    SetSpeed(m_app.ProgramPrefs().defaultSpeed);
    // The tone player now; its sound device only when the first tone plays.
    m_soundDevice = std::make_unique<DeferredWaveOutput>(m_app.Services().soundDevice);
    // The player gets a plain pointer to the device, which m_soundDevice keeps owning; the device
    // must therefore be made first and outlive the player.
    m_tonePlayer = std::make_unique<TonePlayer>(m_soundDevice.get(), m_app.Services().messages);
}

// Qt deletes child widgets in the base class destructor, after this body has run and the members
// are gone. The view is such a child, so it has to be shut down by hand here while the player
// still exists.
MainWindow::~MainWindow() {
    m_instance = nullptr;
    // The pages go before the tone player they may hold (the view is destroyed first), and
    // the player stops its tone on the device before the device goes.
    m_view->Shutdown();
    m_tonePlayer.reset();
    m_soundDevice.reset();
}

void MainWindow::CreateFonts() {
    // Heights in pixels from the screen's vertical resolution, as for the pages.
    const int dpi = logicalDpiY();
    m_dialogBarFont = QFont(QStringLiteral("MS Sans Serif"));
    m_dialogBarFont.setPixelSize(FontPixelHeight(dpi, 8));
    m_buttonFont = QFont(QStringLiteral("Arial"));
    // At 96 dpi the button font becomes 960 / 72 = 13 pixels high and the large font below 1344 /
    // 72 = 18.
    m_buttonFont.setPixelSize(FontPixelHeight(dpi, 10));
    m_largeFont = QFont(QStringLiteral("Arial"));
    m_largeFont.setPixelSize(FontPixelHeight(dpi, 14));
    for (QFont* font : {&m_buttonFont, &m_largeFont, &m_dialogBarFont}) {
        font->setWeight(QFont::Normal);
        font->setItalic(false);
    }
}

// Creates the action, gives it its prompts, connects it and registers it under its id. A null menu
// is allowed and leaves the action reachable through Action() only. An id should be added once: a
// second call replaces the map entry, and the first action would no longer be refreshed.
QAction* MainWindow::AddCommand(QMenu* menu, int id, const QString& text,
                                const QString& statusTip) {
    auto* action = new QAction(text, this);
    action->setData(id);
    const QString tip = statusTip.isEmpty() ? PromptPart(id, false) : statusTip;
    action->setStatusTip(tip);
    const QString toolTip = PromptPart(id, true);
    // Without a tooltip of its own the action keeps Qt's default, which is derived from the menu
    // text.
    if (!toolTip.isEmpty()) {
        action->setToolTip(toolTip);
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    if (menu != nullptr) {
        menu->addAction(action);
    }
    m_actions[id] = action;
    return action;
}

QAction* MainWindow::Action(int id) const {
    // Uses find rather than operator[], which would insert a null action for an unknown id and is
    // not available on a const map.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void MainWindow::CreateMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(m_fileMenu, cmd::kFileNew, QStringLiteral("&New"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    AddCommand(m_fileMenu, cmd::kFileOpen, QStringLiteral("&Open..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    AddCommand(m_fileMenu, cmd::kFileSave, QStringLiteral("&Save"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    AddCommand(m_fileMenu, cmd::kFileSaveAs, QStringLiteral("Save &As..."));
    m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, cmd::kFilePrint, QStringLiteral("&Print..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    AddCommand(m_fileMenu, cmd::kFilePrintPreview, QStringLiteral("Print Pre&view"));
    AddCommand(m_fileMenu, cmd::kFilePrintSetup, QStringLiteral("P&rint Setup..."));
    // Marks the place of the recent files: UpdateRecentFiles inserts them between this separator
    // and the one added next.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addSeparator();
    AddCommand(m_fileMenu, cmd::kAppExit, QStringLiteral("E&xit"));
    // Both separators must exist by now, as the insertion point is found from their positions.
    UpdateRecentFiles();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddCommand(edit, cmd::kEditUndo, QStringLiteral("&Undo"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Z")),
                        QKeySequence(QStringLiteral("Alt+Backspace"))});
    AddCommand(edit, cmd::kEditCut, QStringLiteral("Cu&t"))
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del"))});
    AddCommand(edit, cmd::kEditCopy, QStringLiteral("&Copy"))
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins"))});
    AddCommand(edit, cmd::kEditPaste, QStringLiteral("&Paste"))
        ->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins"))});
    edit->addSeparator();
    // "&Paste" has P.
    AddCommand(edit, cmd::kPreferences, QStringLiteral("Pr&eferences..."));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    AddCommand(viewMenu, cmd::kViewToolbar, QStringLiteral("&Toolbar"))->setCheckable(true);
    AddCommand(viewMenu, cmd::kViewStatusBar, QStringLiteral("&Status Bar"))->setCheckable(true);
    viewMenu->addSeparator();
    AddCommand(viewMenu, cmd::kGraphScaling, QStringLiteral("&Graph Scaling..."))
        ->setShortcut(QKeySequence(Qt::Key_F2));
    AddCommand(viewMenu, cmd::kRedraw, QStringLiteral("&Redraw"));

    // Every menu has its Alt letter here: a desktop without them leaves keyboard users and
    // screen readers no way into Mode and Sound.
    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    // These entries are checkable but form no exclusive group. UpdateCommandStates sets each mark
    // from the view's mode, so a page missing from the table, such as a report, leaves them all
    // unchecked.
    for (const ModeItem& item : kModeItems) {
        AddCommand(mode, item.id, QString::fromLatin1(item.text))->setCheckable(true);
    }

    QMenu* sound = menuBar()->addMenu(QStringLiteral("&Sound"));
    // One of three: radio marks, and readers hear which one is chosen.
    auto* soundGroup = new QActionGroup(this);
    soundGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const auto& [id, text] :
         {std::pair{cmd::kSoundNone, "None"}, std::pair{cmd::kSoundBeep, "Beep"},
          std::pair{cmd::kSoundFull, "Full"}}) {
        QAction* action = AddCommand(sound, id, QString::fromLatin1(text));
        action->setCheckable(true);
        soundGroup->addAction(action);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, cmd::kAppAbout, QStringLiteral("&About Zorvel..."));

    // Refreshing just before a menu opens means that changes in the document or the view need not
    // be announced to the menus as they happen.
    for (QMenu* menu : {m_fileMenu, edit, viewMenu, mode, sound, help}) {
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
    }
    UpdateCommandStates();
}

void MainWindow::CreateToolBars() {
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    // A 0 stands for a separator. Each other id must have been added in CreateMenus, because the
    // loop uses the result of Action() untested.
    const int entries[] = {cmd::kFileNew,   cmd::kFileOpen, cmd::kFileSave,  0,
                           cmd::kEditCut,   cmd::kEditCopy, cmd::kEditPaste, 0,
                           cmd::kFilePrint, cmd::kAppAbout};
    for (const int id : entries) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        action->setIcon(ToolbarIcon(id));
        m_toolBar->addAction(action);
    }

    // The speed strip sits in the same top row, to the right of the toolbar.
    m_speedBar = addToolBar(QStringLiteral("Microelectrode Speed"));
    m_speedBar->setObjectName(QStringLiteral("speedBar"));
    auto* label = new QLabel(QStringLiteral("Microelectrode Speed :"));
    label->setFont(m_dialogBarFont);
    label->setContentsMargins(6, 0, 4, 0);
    m_speedBar->addWidget(label);
    m_speedCombo = new QComboBox;
    m_speedCombo->setObjectName(QStringLiteral("speedCombo"));
    m_speedCombo->setFont(m_dialogBarFont);
    // Entry index and speed differ by one: index 0 is speed 1 and index 8 is speed 9. SetSpeed and
    // the handler below rely on this.
    for (int speed = 1; speed <= 9; ++speed) {
        m_speedCombo->addItem(QString::number(speed));
    }
    m_speedBar->addWidget(m_speedCombo);
    // The activated signal comes from a user's choice only, so setCurrentIndex in SetSpeed does
    // not run this handler. Choosing the fourth entry gives index 3 and speed 4; the keyboard then
    // goes back to the page.
    connect(m_speedCombo, &QComboBox::activated, this, [this](int index) {
        m_currentSpeed = index + 1;
        FocusView();
    });
}

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->showMessage(QString::fromLatin1(kReadyPrompt));
    // Between prompts the message pane says "Ready".
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& message) {
        // showMessage emits this signal again with the prompt as its text; that second call fails
        // the test, which ends the cycle.
        if (message.isEmpty()) {
            bar->showMessage(QString::fromLatin1(kReadyPrompt));
        }
    });
}

void MainWindow::PlaceOnScreen() {
    move(0, 0);
    // Without a window manager showMaximized() does nothing: fill the available area too.
    if (QScreen* screen = this->screen()) {
        setGeometry(screen->availableGeometry());
    }
    // Shows the window while the constructor is still running; GetTonePlayer() returns null until
    // the constructor reaches its end.
    showMaximized();
}

void MainWindow::SetSpeed(int speed) {
    // A value out of range is replaced by the middle speed, not by the nearest limit: 0 and 12
    // both become 5, which selects index 4.
    if (speed < 1 || speed > 9) {
        speed = 5;
    }
    m_currentSpeed = speed;
    m_speedCombo->setCurrentIndex(speed - 1);
}

void MainWindow::FocusView() {
    m_view->setFocus(Qt::OtherFocusReason);
}

void MainWindow::UpdateTitle(const QString& documentTitle) {
    // Passing both strings in one arg() call replaces the markers in a single pass, so a document
    // title that itself contains "%2" is left as it is.
    setWindowTitle(QStringLiteral("%1 - %2").arg(documentTitle, QString::fromLatin1(kAppTitle)));
}

void MainWindow::UpdateRecentFiles() {
    // Deletion is put off until the event loop runs, so a rebuild started from an entry's own
    // triggered signal does not destroy the action that is still sending it.
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    // Looked up after the old entries are gone, so the action following the marker is the second
    // separator. Taken earlier, it could be an entry about to be deleted.
    QAction* before =
        m_fileMenu->actions().value(m_fileMenu->actions().indexOf(m_recentSeparator) + 1);
    const QStringList& entries = m_app.Recent().Entries();
    if (entries.isEmpty()) {
        // The placeholder entry, greyed, until a document has been opened or saved.
        auto* placeholder = new QAction(QStringLiteral("Recent File"), this);
        // It is given no data, and by that UpdateCommandStates knows to leave it greyed.
        placeholder->setEnabled(false);
        m_fileMenu->insertAction(before, placeholder);
        m_recentActions.push_back(placeholder);
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        // The handler captures its own copy of the path, so later changes to the list do not alter
        // what the entry opens.
        const QString path = entries.at(i);
        auto* action = new QAction(RecentFiles::MenuText(i, path), this);
        // Valid data marks a real entry for UpdateCommandStates. These actions are kept in
        // m_recentActions, not in m_actions, so Action() does not find them and a click does not
        // pass through OnCommand.
        action->setData(cmd::kFileMru1 + i);
        action->setStatusTip(QStringLiteral("Open this document"));
        connect(action, &QAction::triggered, this, [this, path] {
            if (m_app.GetDocument()->experiment.active == 0) {
                m_app.Files().OpenPath(path);
            }
        });
        // Each entry goes in front of the same fixed action, so entries 0, 1 and 2 end up in that
        // order.
        m_fileMenu->insertAction(before, action);
        m_recentActions.push_back(action);
    }
}

void MainWindow::UpdateCommandStates() {
    const Document* doc = m_app.GetDocument();
    // Without a document the window counts as idle. A nonzero active value blocks opening, saving,
    // the recent files and changing the mode.
    const bool idle = doc == nullptr || doc->experiment.active == 0;
    for (const int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs}) {
        Action(id)->setEnabled(idle);
    }
    for (const int id : {cmd::kEditUndo, cmd::kEditCut, cmd::kEditPaste}) {
        Action(id)->setEnabled(false);  // no handler
    }
    // Copy takes a report or a table as text (for a screen reader's user as for anyone).
    AccessibleViewState* reading = m_view->Accessibility();
    // OnCommand relies on this rule: Copy can run only when the accessibility state exists.
    Action(cmd::kEditCopy)->setEnabled(reading != nullptr && reading->CanCopy());
    for (QAction* action : m_recentActions) {
        if (action->data().isValid()) {
            action->setEnabled(idle);
        }
    }
    // The first call comes from CreateMenus, before the toolbar exists, hence the null test.
    // isVisible() is also false while the window itself is hidden, so both marks stay off until a
    // refresh after it is shown.
    Action(cmd::kViewToolbar)->setChecked(m_toolBar != nullptr && m_toolBar->isVisible());
    Action(cmd::kViewStatusBar)->setChecked(statusBar()->isVisible());
    const int mode = m_view->Mode();
    for (const ModeItem& item : kModeItems) {
        QAction* action = Action(item.id);
        action->setChecked(mode == item.mode);
        action->setEnabled(idle);
    }
    // No document counts as mode 0, which marks "None".
    const int sound = doc == nullptr ? 0 : doc->prefs.soundMode;
    Action(cmd::kSoundNone)->setChecked(sound == 0);
    Action(cmd::kSoundBeep)->setChecked(sound == 1);
    Action(cmd::kSoundFull)->setChecked(sound == 2);
}

void MainWindow::OnCommand(int id) {
    // The enable flags may date from the last time a menu opened, so they are renewed before being
    // tested. Qt has also flipped the mark of a clicked checkable action by now, and this puts it
    // back to the real state.
    UpdateCommandStates();
    // An id without an action passes this test and reaches the view through the default case.
    if (QAction* action = Action(id); action != nullptr && !action->isEnabled()) {
        return;
    }
    switch (id) {
        case cmd::kFileNew:
            m_app.Files().New();
            break;
        case cmd::kFileOpen:
            m_app.Files().Open();
            break;
        case cmd::kFileSave:
            m_app.Files().Save();
            break;
        case cmd::kFileSaveAs:
            m_app.Files().SaveAs();
            break;
        case cmd::kFilePrint:
            PrintCurrentPage(m_app, *m_view);
            break;
        case cmd::kFilePrintPreview:
            PreviewCurrentPage(m_app, *m_view);
            break;
        case cmd::kFilePrintSetup:
            SetUpPrinter(m_app, this);
            break;
        case cmd::kAppExit:
            // Goes through closeEvent, so the question about unsaved work is asked here too.
            close();
            break;
        case cmd::kEditCopy:
            // The pointer needs no test, since a null state has disabled Copy above. When there is
            // no text, the clipboard keeps its contents.
            if (const auto text = m_view->Accessibility()->CopyText()) {
                QGuiApplication::clipboard()->setText(FromAnsi(*text));
            }
            break;
        case cmd::kPreferences:
            m_app.RunPreferencesDialog();
            break;
        case cmd::kSoundNone:
        case cmd::kSoundBeep:
        case cmd::kSoundFull:
            // Depends on the three ids being consecutive in this order: kSoundFull must be
            // kSoundNone + 2 to give mode 2, the value UpdateCommandStates checks for.
            m_app.SetSoundMode(id - cmd::kSoundNone);
            break;
        case cmd::kViewToolbar:
            // Toggles from the real visibility, not from the check mark, which the refresh below
            // then brings into line.
            m_toolBar->setVisible(!m_toolBar->isVisible());
            break;
        case cmd::kViewStatusBar:
            statusBar()->setVisible(!statusBar()->isVisible());
            break;
        case cmd::kAppAbout:
            ShowAboutBox();
            break;
        default:
            // The mode entries, Redraw and Graph Scaling have no case above and are handled by the
            // view.
            m_view->OnCommand(id);
            break;
    }
    // Picks up what the command changed, such as another page or a hidden toolbar.
    UpdateCommandStates();
}

void MainWindow::ShowAboutBox() {
    // When no about box is supplied, the command does nothing.
    if (m_app.Services().aboutBox) {
        m_app.Services().aboutBox(this);
    }
}

// Runs for the Exit command and for the window's own close button alike, so neither can skip the
// question.
void MainWindow::closeEvent(QCloseEvent* event) {
    // The framework's question about unsaved work comes first; Cancel keeps the program.
    if (!m_app.Files().SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace zorvel
