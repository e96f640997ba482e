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

class TonePlayer;
class Application;
class DeferredWaveOutput;
class PageView;

// The one top-level window: menus, toolbar, speed selector, status bar, the view as central
// widget, the three program-wide fonts, the current speed and the tone player.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Application& app);
    ~MainWindow() override;

    // The one frame while it exists (null before and after).
    static MainWindow* Instance() { return m_instance; }

    PageView* View() const { return m_view; }
    Application& App() const { return m_app; }
    // The one tone player (silent when there is no sound device).
    TonePlayer* GetTonePlayer() const { return m_tonePlayer.get(); }

    const QFont& DialogBarFont() const { return m_dialogBarFont; }
    const QFont& ButtonFont() const { return m_buttonFont; }
    const QFont& LargeFont() const { return m_largeFont; }

    int CurrentSpeed() const { return m_currentSpeed; }
    // The speed and the selector's entry (Preferences dialog; start-up).
    void SetSpeed(int speed);

    // The action of a command id (menus and toolbar share them); null when none.
    QAction* Action(int id) const;
    QComboBox* SpeedCombo() const { return m_speedCombo; }
    QToolBar* MainToolBar() const { return m_toolBar; }
    QMenu* FileMenu() const { return m_fileMenu; }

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

    static MainWindow* m_instance;

    Application& m_app;
    PageView* m_view = nullptr;
    std::map<int, QAction*> m_actions;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::vector<QAction*> m_recentActions;
    QToolBar* m_toolBar = nullptr;
    QToolBar* m_speedBar = nullptr;
    QComboBox* m_speedCombo = nullptr;
    QFont m_dialogBarFont;
    QFont m_buttonFont;
    QFont m_largeFont;
    int m_currentSpeed = 5;
    std::unique_ptr<DeferredWaveOutput> m_soundDevice;
    std::unique_ptr<TonePlayer> m_tonePlayer;
};

// Pixel height of a font of `points` on a surface of `dotsPerInch`: trunc(dpi * pt / 72).
int FontPixelHeight(int dotsPerInch, int points);

}  // namespace zorvel
