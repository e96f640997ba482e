#pragma once

#include <QDialog>

class QPaintEvent;
class QPushButton;

namespace zorvel {

// Shows the About box modally over `parent` (Help > About, the toolbar's About button and
// the welcome screen at start-up).
void ShowAboutBox(QWidget* parent);

// The About box: a popup with a thin border and no caption, the apparatus picture on the
// left, the welcome texts on the right and a Close button (also Escape and Enter).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    QPushButton* CloseButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_close;
};

}  // namespace zorvel
