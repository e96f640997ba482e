#pragma once

class QWidget;

namespace zorvel {

// The About box and the introduction wizard, modal over `owner`.
void RunAboutBox(QWidget* owner);
void RunIntroduction(QWidget* owner);

}  // namespace zorvel
