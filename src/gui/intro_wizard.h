#pragma once

#include <QWizard>
#include <QWizardPage>

class QPaintEvent;
class QShowEvent;

namespace zorvel {

// Runs the five-page introduction modally over `parent` (command 1140 of the main menu).
// The student leaves it with Cancel, Escape or the close box, from any page; nothing is
// stored or returned.
void RunIntroduction(QWidget* parent);

// One page of the introduction: it paints its heading, white box and text itself.
class IntroPage : public QWizardPage {
    Q_OBJECT
public:
    IntroPage(int pageIndex, QWidget* parent);
    int PageIndex() const { return m_pageIndex; }
    // Where the equation picture lies on this page (the fifth page's picture control), in
    // widget coordinates; empty on the other pages.
    QRect PictureRect() const;
    // 332 x 215 dialog units.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pageIndex;
};

class IntroPage1 : public IntroPage {
    Q_OBJECT
public:
    explicit IntroPage1(QWidget* parent = nullptr) : IntroPage(0, parent) {}
};
class IntroPage2 : public IntroPage {
    Q_OBJECT
public:
    explicit IntroPage2(QWidget* parent = nullptr) : IntroPage(1, parent) {}
};
class IntroPage3 : public IntroPage {
    Q_OBJECT
public:
    explicit IntroPage3(QWidget* parent = nullptr) : IntroPage(2, parent) {}
};
class IntroPage4 : public IntroPage {
    Q_OBJECT
public:
    explicit IntroPage4(QWidget* parent = nullptr) : IntroPage(3, parent) {}
};
class IntroPage5 : public IntroPage {
    Q_OBJECT
public:
    explicit IntroPage5(QWidget* parent = nullptr) : IntroPage(4, parent) {}
};

// The introduction sheet in wizard style: Back, Next and Cancel, no Finish button. Back is
// disabled on the first page and Next on the last. The window shows the current page's
// caption ("Introduction - page 1 of 5" ...).
class IntroSheet : public QWizard {
    Q_OBJECT
public:
    explicit IntroSheet(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPageChanged(int id);
};

}  // namespace zorvel
