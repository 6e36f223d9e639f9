// Boxes the plug-in shows its host: a modal message box, or with VELTRIANE_UNATTENDED=1 a line
// on standard error, so unattended hosts never wait on a box.
#pragma once

#include <QString>

namespace navlet {

void Show_Notice(const QString& text);

}  // namespace navlet
