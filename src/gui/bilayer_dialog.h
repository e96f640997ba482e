#pragma once

#include <QDialog>
#include <array>

#include "core/bilayer_model.h"

class QButtonGroup;
class QRadioButton;
class QWidget;

namespace zorvel {

// "Bilayer - Choose Numbers of Open Channels": two groups of six radio buttons, 0 to 5 open
// K+ and Na+ channels, and an OK button only. Escape or the close box leave it without OK.
class CBilayerDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstKId = 100;
    static constexpr int kFirstNaId = 110;

    explicit CBilayerDlg(QWidget* parent = nullptr);

    void SetChoice(const ChannelChoice& choice);
    ChannelChoice Choice() const;

    // The radio button "n" of a group, for scripted clicks in tests.
    QRadioButton* KButton(int n) const;
    QRadioButton* NaButton(int n) const;

private:
    QButtonGroup* kGroup_ = nullptr;
    QButtonGroup* naGroup_ = nullptr;
};

// Puts the question to the student in the modal dialog above.
class DialogChannelChooser : public ChannelChooser {
public:
    explicit DialogChannelChooser(QWidget* parent) : parent_(parent) {}
    std::optional<ChannelChoice> ChooseChannels(const ChannelChoice& current) override;

private:
    QWidget* parent_;
};

}  // namespace zorvel
