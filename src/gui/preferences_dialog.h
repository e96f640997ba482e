#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/preferences.h"

class QCheckBox;
class QLineEdit;

namespace zorvel {

class MessageService;

// An integer as the dialogs read it: optional blanks, an optional sign and decimal digits,
// optional blanks; always in the C locale. None when it is not such a number or does not
// fit in 32 bits.
std::optional<std::int32_t> ParseDialogInteger(std::string_view text);

inline constexpr char kEnterIntegerMessage[] = "Please enter an integer.";
inline constexpr char kEnterIntegerRangeMessage[] = "Please enter an integer between %1 and %2.";

// The modal "Preferences" dialog: Computer ID, "Allow for SEM" and the default speed.
// OK checks the two numbers in control order and keeps the dialog open on the first bad one.
class CPreferencesDlg : public QDialog {
    Q_OBJECT
public:
    CPreferencesDlg(const Preferences& initial, MessageService& messages, QWidget* parent);

    // The values accepted by OK (the initial ones before that).
    std::int32_t ComputerId() const { return computerId_; }
    std::int32_t AllowForSem() const { return allowForSem_; }
    std::int32_t DefaultSpeed() const { return defaultSpeed_; }

    QLineEdit* ComputerIdEdit() const { return computerIdEdit_; }
    QCheckBox* AllowForSemCheck() const { return semCheck_; }
    QLineEdit* SpeedEdit() const { return speedEdit_; }

    void accept() override;

private:
    bool Refuse(QLineEdit* edit, const std::string& message);

    MessageService& messages_;
    QLineEdit* computerIdEdit_ = nullptr;
    QCheckBox* semCheck_ = nullptr;
    QLineEdit* speedEdit_ = nullptr;
    std::int32_t computerId_;
    std::int32_t allowForSem_;
    std::int32_t defaultSpeed_;
};

}  // namespace zorvel
