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
class BilayerDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstKId = 100;
    static constexpr int kFirstNaId = 110;

    explicit BilayerDialog(QWidget* parent = nullptr);

    void SetChoice(const ChannelChoice& choice);
    ChannelChoice Choice() const;

    // The radio button "n" of a group, for scripted clicks in tests.
    QRadioButton* KButton(int n) const;
    QRadioButton* NaButton(int n) const;

private:
    QButtonGroup* m_kGroup = nullptr;
    QButtonGroup* m_naGroup = nullptr;
};

// Puts the question to the student in the modal dialog above.
class DialogChannelChooser : public ChannelChooser {
public:
    explicit DialogChannelChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<ChannelChoice> ChooseChannels(const ChannelChoice& current) override;

private:
    QWidget* m_parent;
};

}  // namespace zorvel
