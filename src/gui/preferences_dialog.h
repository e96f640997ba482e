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
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(const Preferences& initial, MessageService& messages, QWidget* parent);

    // The values accepted by OK (the initial ones before that).
    std::int32_t ComputerId() const { return m_computerId; }
    std::int32_t AllowForSem() const { return m_allowForSem; }
    std::int32_t DefaultSpeed() const { return m_defaultSpeed; }

    QLineEdit* ComputerIdEdit() const { return m_computerIdEdit; }
    QCheckBox* AllowForSemCheck() const { return m_semCheck; }
    QLineEdit* SpeedEdit() const { return m_speedEdit; }

    void accept() override;

private:
    bool Refuse(QLineEdit* edit, const std::string& message);

    MessageService& m_messages;
    QLineEdit* m_computerIdEdit = nullptr;
    QCheckBox* m_semCheck = nullptr;
    QLineEdit* m_speedEdit = nullptr;
    std::int32_t m_computerId;
    std::int32_t m_allowForSem;
    std::int32_t m_defaultSpeed;
};

}  // namespace zorvel
