/*
 * Builds the main window around one CZorvelView and routes its commands. AddCommand makes one
 * QAction for a command id, keeps it in actions_ and connects it to OnCommand, which refreshes the
 * states, drops a disabled command and then acts itself or passes the id to the view. The toolbar
 * reuses the menu's actions, so the menus are built first. The document's m_bExptActive locks
 * opening, saving, mode changes and recent files while it is set.
 */
#include "gui/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "gui/app_texts.h"
#include "drawing/command_ids.h"
#include "gui/deferred_wave_output.h"
#include "core/message_service.h"
#include "gui/print_commands.h"
#include "gui/toolbar_icons.h"
#include "gui/zorvel_app.h"
#include "gui/zorvel_view.h"
#include "core/document.h"
#include "core/tone_player.h"

namespace zorvel {

// Set at the start of the constructor and cleared at the start of the destructor, so it is null
// whenever no frame exists.
CMainFrame* CMainFrame::instance_ = nullptr;

// A point is 1/72 inch. Multiplying first keeps the precision, and the division then drops the
// fraction: at 96 dpi, 8 points give 768 / 72 = 10 pixels, 10 points give 13 and 14 points give
// 18.
int FontPixelHeight(int dotsPerInch, int points) {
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

// An entry without a line feed, such as kModeMenu, has no second part; value(1) then gives an
// empty string instead of failing, and AddCommand leaves Qt's own tooltip in place. An id that is
// not in the table gives an empty string for both parts.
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
    int id;
    const char* text;
    int mode;
};
// This table drives both the Mode menu and its check marks in UpdateCommandStates, so a new entry
// gets both. The command itself is left to the view, through the default case of OnCommand.
constexpr ModeItem kModeItems[] = {
    {cmd::kModeMenu, "Menu", kModeMainMenu},
    {cmd::kModeBilayer, "Hypothetical Bilayer", kModeBilayerPage},
    {cmd::kModeResting, "Resting Potential", kModeRestingExpt},
    {cmd::kModeAction, "Action Potential", kModeActionExpt},
    {cmd::kModeGraphResting, "Graph Resting Potentials", kModeRestingGraph},
    {cmd::kModeGraphAction, "Graph Action Potentials", kModeActionGraph},
};

}  // namespace

// The order of the steps matters. The fonts come before the speed strip that uses them, the view
// before CreateMenus because UpdateCommandStates asks for its mode, and the toolbars before
// SetSpeed because it writes to speedCombo_.
CMainFrame::CMainFrame(CZorvelApp& app) : app_(app) {
    instance_ = this;
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromLatin1(kUntitled),
                                                 QString::fromLatin1(kAppTitle)));
    CreateFonts();
    view_ = new CZorvelView(app_, this);
    setCentralWidget(view_);
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    PlaceOnScreen();
    SetSpeed(app_.ProgramPrefs().defaultSpeed);
    // The tone player now; its sound device only when the first tone plays.
    soundDevice_ = std::make_unique<DeferredWaveOutput>(app_.Services().soundDevice);
    // The player is made last, so tonePlayer_ is still null while the view's constructor runs. It
    // gets a bare pointer to the device, which therefore has to outlive it.
    tonePlayer_ = std::make_unique<CTonePlayer>(soundDevice_.get(), app_.Services().messages);
}

CMainFrame::~CMainFrame() {
    // From here on the static pointer is null, even while the view shuts down. The view is a child
    // widget that Qt deletes only in the base class destructor, after this class's members, hence
    // the explicit Shutdown ahead of the two resets.
    instance_ = nullptr;
    // The pages go before the tone player they may hold (the view is destroyed first), and
    // the player stops its tone on the device before the device goes.
    view_->Shutdown();
    tonePlayer_.reset();
    soundDevice_.reset();
}

void CMainFrame::CreateFonts() {
    // Heights in pixels from the screen's vertical resolution, as for the pages.
    const int dpi = logicalDpiY();
    dialogBarFont_ = QFont(QStringLiteral("MS Sans Serif"));
    // A pixel size keeps the rounding of FontPixelHeight; with a point size Qt would work out the
    // height itself.
    dialogBarFont_.setPixelSize(FontPixelHeight(dpi, 8));
    buttonFont_ = QFont(QStringLiteral("Arial"));
    buttonFont_.setPixelSize(FontPixelHeight(dpi, 10));
    largeFont_ = QFont(QStringLiteral("Arial"));
    largeFont_.setPixelSize(FontPixelHeight(dpi, 14));
    for (QFont* font : {&buttonFont_, &largeFont_, &dialogBarFont_}) {
        font->setWeight(QFont::Normal);
        font->setItalic(false);
    }
}

// Makes the action for one command, owned by the frame, and records it under its id. A null menu
// gives an action without a menu entry, and an empty statusTip takes the text from kPrompts. Ids
// must be unique: a second call with the same id would replace the map entry, and the first action
// would stay in its menu without further state updates.
QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text,
                                const QString& statusTip) {
    auto* action = new QAction(text, this);
    action->setData(id);
    const QString tip = statusTip.isEmpty() ? PromptPart(id, false) : statusTip;
    action->setStatusTip(tip);
    const QString toolTip = PromptPart(id, true);
    if (!toolTip.isEmpty()) {
        action->setToolTip(toolTip);
    }
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    if (menu != nullptr) {
        menu->addAction(action);
    }
    actions_[id] = action;
    return action;
}

// Gives null for an id that was never added. CreateToolBars and UpdateCommandStates use the result
// unchecked, so the ids they list must have been added in CreateMenus.
QAction* CMainFrame::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(fileMenu_, cmd::kFileNew, QStringLiteral("&New"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    AddCommand(fileMenu_, cmd::kFileOpen, QStringLiteral("&Open..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    AddCommand(fileMenu_, cmd::kFileSave, QStringLiteral("&Save"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    AddCommand(fileMenu_, cmd::kFileSaveAs, QStringLiteral("Save &As..."));
    fileMenu_->addSeparator();
    AddCommand(fileMenu_, cmd::kFilePrint, QStringLiteral("&Print..."))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    AddCommand(fileMenu_, cmd::kFilePrintPreview, QStringLiteral("Print Pre&view"));
    AddCommand(fileMenu_, cmd::kFilePrintSetup, QStringLiteral("P&rint Setup..."));
    // The recent files go between this separator and the next one. UpdateRecentFiles finds its
    // place from this pointer, so both separators have to be in the menu before it is called.
    recentSeparator_ = fileMenu_->addSeparator();
    fileMenu_->addSeparator();
    AddCommand(fileMenu_, cmd::kAppExit, QStringLiteral("E&xit"));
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
    AddCommand(edit, cmd::kPreferences, QStringLiteral("&Preferences..."));

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    AddCommand(viewMenu, cmd::kViewToolbar, QStringLiteral("&Toolbar"))->setCheckable(true);
    AddCommand(viewMenu, cmd::kViewStatusBar, QStringLiteral("&Status Bar"))->setCheckable(true);
    viewMenu->addSeparator();
    AddCommand(viewMenu, cmd::kGraphScaling, QStringLiteral("&Graph Scaling..."))
        ->setShortcut(QKeySequence(Qt::Key_F2));
    AddCommand(viewMenu, cmd::kRedraw, QStringLiteral("&Redraw"));

    QMenu* mode = menuBar()->addMenu(QStringLiteral("Mode"));
    for (const ModeItem& item : kModeItems) {
        AddCommand(mode, item.id, QString::fromLatin1(item.text))->setCheckable(true);
    }

    QMenu* sound = menuBar()->addMenu(QStringLiteral("Sound"));
    AddCommand(sound, cmd::kSoundNone, QStringLiteral("None"))->setCheckable(true);
    AddCommand(sound, cmd::kSoundBeep, QStringLiteral("Beep"))->setCheckable(true);
    AddCommand(sound, cmd::kSoundFull, QStringLiteral("Full"))->setCheckable(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, cmd::kAppAbout, QStringLiteral("&About Zorvel..."));

    for (QMenu* menu : {fileMenu_, edit, viewMenu, mode, sound, help}) {
        // The states are worked out afresh whenever a menu opens, so a change in the document or
        // the view needs no signal to the frame to show up here.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
    UpdateCommandStates();
}

void CMainFrame::CreateToolBars() {
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    // A 0 stands for a separator, so a command whose id is 0 could not be placed in this list.
    const int entries[] = {cmd::kFileNew,   cmd::kFileOpen, cmd::kFileSave,  0,
                           cmd::kEditCut,   cmd::kEditCopy, cmd::kEditPaste, 0,
                           cmd::kFilePrint, cmd::kAppAbout};
    for (const int id : entries) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // The button shares the menu entry's action, so both are greyed together and both run
        // through OnCommand.
        QAction* action = Action(id);
        action->setIcon(ToolbarIcon(id));
        toolBar_->addAction(action);
    }

    // The speed strip sits in the same top row, to the right of the toolbar.
    speedBar_ = addToolBar(QStringLiteral("Microelectrode Speed"));
    speedBar_->setObjectName(QStringLiteral("speedBar"));
    auto* label = new QLabel(QStringLiteral("Microelectrode Speed :"));
    label->setFont(dialogBarFont_);
    label->setContentsMargins(6, 0, 4, 0);
    speedBar_->addWidget(label);
    speedCombo_ = new QComboBox;
    speedCombo_->setObjectName(QStringLiteral("speedCombo"));
    speedCombo_->setFont(dialogBarFont_);
    for (int speed = 1; speed <= 9; ++speed) {
        speedCombo_->addItem(QString::number(speed));
    }
    speedBar_->addWidget(speedCombo_);
    // activated reports only the user's own choice, so setCurrentIndex in SetSpeed does not come
    // through here and does not move the focus. Index 0 is speed 1, so index 4 gives 5. The focus
    // goes back to the view so that the next keys reach it and not the combo box.
    connect(speedCombo_, &QComboBox::activated, this, [this](int index) {
        currentSpeed_ = index + 1;
        FocusView();
    });
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->showMessage(QString::fromLatin1(kReadyPrompt));
    // Between prompts the message pane says "Ready".
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& message) {
        // The text is empty when a status tip is withdrawn or a message is cleared. Showing the
        // prompt raises this signal again, but with text, so it does not repeat endlessly.
        if (message.isEmpty()) {
            bar->showMessage(QString::fromLatin1(kReadyPrompt));
        }
    });
}

void CMainFrame::PlaceOnScreen() {
    move(0, 0);
    // Without a window manager showMaximized() does nothing: fill the available area too.
    if (QScreen* screen = this->screen()) {
        setGeometry(screen->availableGeometry());
    }
    // This also makes the frame visible, with its menus and bars already in place, so no separate
    // show() is needed.
    showMaximized();
}

void CMainFrame::SetSpeed(int speed) {
    // A value outside 1 to 9 is not clamped to the nearer end: 0 and 10 both become 5. The combo
    // box index is one less than the speed, so 5 selects index 4.
    if (speed < 1 || speed > 9) {
        speed = 5;
    }
    currentSpeed_ = speed;
    speedCombo_->setCurrentIndex(speed - 1);
}

void CMainFrame::FocusView() {
    view_->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::UpdateTitle(const QString& documentTitle) {
    setWindowTitle(QStringLiteral("%1 - %2").arg(documentTitle, QString::fromLatin1(kAppTitle)));
}

void CMainFrame::UpdateRecentFiles() {
    // Each old entry leaves the menu at once, so the search for the insertion point below meets
    // only the fixed entries. Its deletion waits for the event loop, because an action must not be
    // destroyed while it is still delivering its triggered signal.
    for (QAction* action : recentActions_) {
        fileMenu_->removeAction(action);
        action->deleteLater();
    }
    recentActions_.clear();
    // With the old entries gone, the action after recentSeparator_ is the closing separator.
    // Inserting each new entry in front of it keeps the order of the list. If nothing followed,
    // value() would give null, and insertAction would append.
    QAction* before =
        fileMenu_->actions().value(fileMenu_->actions().indexOf(recentSeparator_) + 1);
    const QStringList& entries = app_.Recent().Entries();
    if (entries.isEmpty()) {
        // The placeholder entry, greyed, until a document has been opened or saved.
        auto* placeholder = new QAction(QStringLiteral("Recent File"), this);
        placeholder->setEnabled(false);
        fileMenu_->insertAction(before, placeholder);
        recentActions_.push_back(placeholder);
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = entries.at(i);
        auto* action = new QAction(RecentFiles::MenuText(i, path), this);
        // The third entry gets kFileMru1 + 2. The data also marks a real entry for
        // UpdateCommandStates; the click goes to the lambda below and not through OnCommand.
        action->setData(cmd::kFileMru1 + i);
        action->setStatusTip(QStringLiteral("Open this document"));
        // The path is captured by value, so the entry opens the file it shows even if the list has
        // changed since. The experiment flag is tested at the click because the entry's enabled
        // state dates from the last refresh.
        connect(action, &QAction::triggered, this, [this, path] {
            if (app_.Document()->m_bExptActive == 0) {
                app_.Files().OpenPath(path);
            }
        });
        fileMenu_->insertAction(before, action);
        recentActions_.push_back(action);
    }
}

// Derives enabled and checked states from the document, the view and the bars themselves, with no
// copy of its own to keep in step. No document counts as idle, just like m_bExptActive being 0.
void CMainFrame::UpdateCommandStates() {
    const CZorvelDoc* doc = app_.Document();
    const bool idle = doc == nullptr || doc->m_bExptActive == 0;
    for (const int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs}) {
        Action(id)->setEnabled(idle);
    }
    for (const int id : {cmd::kEditUndo, cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste}) {
        Action(id)->setEnabled(false);  // no handler
    }
    for (QAction* action : recentActions_) {
        // The placeholder carries no data and is passed over; otherwise an idle program would
        // enable it.
        if (action->data().isValid()) {
            action->setEnabled(idle);
        }
    }
    // The first call comes from CreateMenus, before the toolbar exists, hence the null test.
    Action(cmd::kViewToolbar)->setChecked(toolBar_ != nullptr && toolBar_->isVisible());
    Action(cmd::kViewStatusBar)->setChecked(statusBar()->isVisible());
    const int mode = view_->Mode();
    for (const ModeItem& item : kModeItems) {
        QAction* action = Action(item.id);
        // No QActionGroup ties these entries together; comparing each one with the view's mode
        // clears the old mark as well as setting the new one.
        action->setChecked(mode == item.mode);
        action->setEnabled(idle);
    }
    // Without a document the sound counts as 0, None. The values 0, 1 and 2 are the ones OnCommand
    // derives from the command ids.
    const int sound = doc == nullptr ? 0 : doc->m_Prefs.soundMode;
    Action(cmd::kSoundNone)->setChecked(sound == 0);
    Action(cmd::kSoundBeep)->setChecked(sound == 1);
    Action(cmd::kSoundFull)->setChecked(sound == 2);
}

void CMainFrame::OnCommand(int id) {
    // Toolbar buttons and shortcuts arrive without a menu having been opened, so the states may be
    // out of date. Qt has also flipped the mark of a checkable action before triggered arrives,
    // and this puts the true mark back.
    UpdateCommandStates();
    // An id that has no action passes this test and goes on to the switch.
    if (QAction* action = Action(id); action != nullptr && !action->isEnabled()) {
        return;
    }
    switch (id) {
        case cmd::kFileNew:
            app_.Files().New();
            break;
        case cmd::kFileOpen:
            app_.Files().Open();
            break;
        case cmd::kFileSave:
            app_.Files().Save();
            break;
        case cmd::kFileSaveAs:
            app_.Files().SaveAs();
            break;
        case cmd::kFilePrint:
            PrintCurrentPage(app_, *view_);
            break;
        case cmd::kFilePrintPreview:
            PreviewCurrentPage(app_, *view_);
            break;
        case cmd::kFilePrintSetup:
            SetUpPrinter(app_, this);
            break;
        case cmd::kAppExit:
            // close() leads to closeEvent, where the question about unsaved work is asked and can
            // still stop the exit.
            close();
            break;
        case cmd::kPreferences:
            app_.RunPreferencesDialog();
            break;
        case cmd::kSoundNone:
        case cmd::kSoundBeep:
        case cmd::kSoundFull:
            // This relies on the three sound ids being consecutive: kSoundBeep has to give 1 and
            // kSoundFull 2, the values UpdateCommandStates compares with.
            app_.SetSoundMode(id - cmd::kSoundNone);
            break;
        case cmd::kViewToolbar:
            toolBar_->setVisible(!toolBar_->isVisible());
            break;
        case cmd::kViewStatusBar:
            statusBar()->setVisible(!statusBar()->isVisible());
            break;
        case cmd::kAppAbout:
            ShowAboutBox();
            break;
        default:
            // Graph scaling, redraw and the mode entries have no case above and are left to the
            // view.
            view_->OnCommand(id);
            break;
    }
    // The command may have changed the mode, the sound or a bar's visibility, so the marks are
    // brought up to date again.
    UpdateCommandStates();
}

void CMainFrame::ShowAboutBox() {
    // The about box is a callable that may be unset; the command then does nothing.
    if (app_.Services().aboutBox) {
        app_.Services().aboutBox(this);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The framework's question about unsaved work comes first; Cancel keeps the program.
    if (!app_.Files().SaveModified()) {
        // Ignoring the event keeps the window open; accepting it below lets Qt carry on with the
        // close.
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace zorvel
