#pragma once

#include "store/Alert.h"

class QWidget;

namespace nimbral::AlertDialog {

// Shows the alert as a modal message box and returns the index of the button the user chose
// (the cancel button's when the box is closed another way).
qsizetype present(const Alert& alert, QWidget* parent = nullptr);

} // namespace nimbral::AlertDialog
