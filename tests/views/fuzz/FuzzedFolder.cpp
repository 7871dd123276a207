#include "FuzzedFolder.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QFile>

namespace nimbral::test {

FuzzedFolder::FuzzedFolder(const QString& fileName, const QByteArray& bytes) {
    QFile file(m_dir.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    file.close();
    m_store = std::make_unique<NoteStore>(m_settings.defaults, m_settings.prefs, m_dir.path());
}

void FuzzedFolder::startApplication(int* argc, char*** argv) {
    TempHome::instance();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), when the shared editor bridge and
    // other statics may already be gone, and taking Qt down after them crashes.
    new QApplication(*argc, *argv);
}

void FuzzedFolder::settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace nimbral::test
