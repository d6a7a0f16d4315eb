#pragma once
// How the batch-file dialog shows a script it wrote.
#include <functional>

#include <QString>

class QWidget;

namespace pentra {

// Shows the file to the user.
using TFileShower = std::function<void(QWidget* parent, const QString& fileName)>;

}  // namespace pentra
