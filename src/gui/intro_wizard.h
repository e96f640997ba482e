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
class CIntroPage : public QWizardPage {
    Q_OBJECT
public:
    CIntroPage(int pageIndex, QWidget* parent);
    int PageIndex() const { return pageIndex_; }
    // Where the equation picture lies on this page (the fifth page's picture control), in
    // widget coordinates; empty on the other pages.
    QRect PictureRect() const;
    // 332 x 215 dialog units.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pageIndex_;
};

class CIntroPage1 : public CIntroPage {
    Q_OBJECT
public:
    explicit CIntroPage1(QWidget* parent = nullptr) : CIntroPage(0, parent) {}
};
class CIntroPage2 : public CIntroPage {
    Q_OBJECT
public:
    explicit CIntroPage2(QWidget* parent = nullptr) : CIntroPage(1, parent) {}
};
class CIntroPage3 : public CIntroPage {
    Q_OBJECT
public:
    explicit CIntroPage3(QWidget* parent = nullptr) : CIntroPage(2, parent) {}
};
class CIntroPage4 : public CIntroPage {
    Q_OBJECT
public:
    explicit CIntroPage4(QWidget* parent = nullptr) : CIntroPage(3, parent) {}
};
class CIntroPage5 : public CIntroPage {
    Q_OBJECT
public:
    explicit CIntroPage5(QWidget* parent = nullptr) : CIntroPage(4, parent) {}
};

// The introduction sheet in wizard style: Back, Next and Cancel, no Finish button. Back is
// disabled on the first page and Next on the last. The window shows the current page's
// caption ("Introduction - page 1 of 5" ...).
class CIntroSheet : public QWizard {
    Q_OBJECT
public:
    explicit CIntroSheet(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPageChanged(int id);
};

}  // namespace zorvel
