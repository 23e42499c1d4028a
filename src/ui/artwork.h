#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn here rather than taken from anywhere: the start window's
// scene (a cockpit under a sky with an airliner in flight, a white band along the top, and a
// yellow folder crossed out in red at the lower right) and the windows' icon (that folder).
namespace qm::ui {

QPixmap StartPicture();                // 591 x 317
QPixmap ProgramIconPicture(int side);  // the icon drawn at side x side
QIcon ProgramIcon();                   // the icon the windows show: 32 x 32

}  // namespace qm::ui
