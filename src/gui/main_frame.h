#pragma once

#include <QFont>
#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QToolBar;

namespace zorvel {

class CTonePlayer;
class CZorvelApp;
class DeferredWaveOutput;
class CZorvelView;

// The one top-level window: menus, toolbar, speed selector, status bar, the view as central
// widget, the three program-wide fonts, the current speed and the tone player.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CZorvelApp& app);
    ~CMainFrame() override;

    // The one frame while it exists (null before and after).
    static CMainFrame* Instance() { return instance_; }

    CZorvelView* View() const { return view_; }
    CZorvelApp& App() const { return app_; }
    // The one tone player (silent when there is no sound device).
    CTonePlayer* TonePlayer() const { return tonePlayer_.get(); }

    const QFont& DialogBarFont() const { return dialogBarFont_; }
    const QFont& ButtonFont() const { return buttonFont_; }
    const QFont& LargeFont() const { return largeFont_; }

    int CurrentSpeed() const { return currentSpeed_; }
    // The speed and the selector's entry (Preferences dialog; start-up).
    void SetSpeed(int speed);

    // The action of a command id (menus and toolbar share them); null when none.
    QAction* Action(int id) const;
    QComboBox* SpeedCombo() const { return speedCombo_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    QMenu* FileMenu() const { return fileMenu_; }

    // Runs a command as a menu click would (after its enable rule).
    void OnCommand(int id);
    // Brings enable and check marks up to date with the document and the view.
    void UpdateCommandStates();
    // Rebuilds the recent-file entries of the File menu.
    void UpdateRecentFiles();
    // The caption "<title> - ZORVEL for Windows".
    void UpdateTitle(const QString& documentTitle);

    void ShowAboutBox();
    void FocusView();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int id, const QString& text, const QString& statusTip = {});
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateFonts();
    void PlaceOnScreen();

    static CMainFrame* instance_;

    CZorvelApp& app_;
    CZorvelView* view_ = nullptr;
    std::map<int, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentActions_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* speedBar_ = nullptr;
    QComboBox* speedCombo_ = nullptr;
    QFont dialogBarFont_;
    QFont buttonFont_;
    QFont largeFont_;
    int currentSpeed_ = 5;
    std::unique_ptr<DeferredWaveOutput> soundDevice_;
    std::unique_ptr<CTonePlayer> tonePlayer_;
};

// Pixel height of a font of `points` on a surface of `dotsPerInch`: trunc(dpi * pt / 72).
int FontPixelHeight(int dotsPerInch, int points);

}  // namespace zorvel
